// The server's store of learned pairs, driven in process: the pages of the
// whole dictionary and the bound on its size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PipeRequests.h"
#include "SettingsTestRoot.h"
#include "UserDictionaryStore.h"

namespace {

const std::u16string kDictionaryKey = u"Software\\Hollin\\Lutem Settings Server\\User Dictionary";

std::u16string Number(uint64_t value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Every page from the first, as the input method asks for them: the lines
// of all, and the pages' lengths.
std::vector<std::u16string> ReadAllPages(UserDictionaryStore& store, size_t maxUnits,
                                         std::vector<size_t>* lengths = nullptr) {
  std::vector<std::u16string> lines;
  uint64_t after = 0;
  for (int page = 0; page < 100000; ++page) {
    const std::u16string reply = store.Page(after, maxUnits);
    if (lengths != nullptr) lengths->push_back(reply.size());
    const size_t end = std::min(reply.find(u'\n'), reply.size());
    const uint64_t next = std::stoull(std::string(reply.begin(), reply.begin() + end));
    if (end == reply.size()) break;
    for (size_t start = end + 1; start <= reply.size();) {
      size_t stop = std::min(reply.find(u'\n', start), reply.size());
      lines.push_back(reply.substr(start, stop - start));
      start = stop + 1;
    }
    EXPECT_GT(next, after);
    after = next;
  }
  return lines;
}

class UserDictionaryStoreTest : public ::testing::Test {
 protected:
  SettingsTestRoot root_;
};

TEST_F(UserDictionaryStoreTest, PagesGiveEveryPairOnceInLearningOrder) {
  UserDictionaryStore store;
  ASSERT_TRUE(store.Open());
  EXPECT_EQ(store.Page(0, 1023), u"0") << "an empty store: the last page at once";
  std::vector<std::u16string> expected;
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(store.Learn(u"k" + Number(i), u"v" + Number(i)));
    expected.push_back(u"k" + Number(i) + u":v" + Number(i));
  }
  // Learned again: it moves to the end, with its new text.
  ASSERT_TRUE(store.Learn(u"k7", u"again"));
  expected.erase(expected.begin() + 7);
  expected.push_back(u"k7:again");
  // Longer than any page can hold: passed over, those after it still come.
  ASSERT_TRUE(store.Learn(u"long", std::u16string(1100, u'x')));
  ASSERT_TRUE(store.Learn(u"after", u"long"));
  expected.push_back(u"after:long");

  std::vector<size_t> lengths;
  EXPECT_EQ(ReadAllPages(store, 1023, &lengths), expected);
  EXPECT_GT(lengths.size(), 3u);
  for (size_t length : lengths) EXPECT_LE(length, 1023u);
  EXPECT_GT(lengths.front(), 1000u) << "a page is filled as far as whole lines go";
  // Pages as small as one line each give the same.
  EXPECT_EQ(ReadAllPages(store, 40), expected);
  // Past the newest pair, and past every number there is: nothing more.
  EXPECT_EQ(store.Page(UINT64_MAX, 1023), Number(UINT64_MAX));
}

// At most 10,000 pairs: one more drops the least recently learned, in memory
// and in the registry, and a store that finds more at its start keeps the
// newest.
TEST_F(UserDictionaryStoreTest, TheStoreKeepsTheNewestTenThousandPairs) {
  constexpr size_t kMax = UserDictionaryStore::kMaxPairs;
  {
    UserDictionaryStore store;
    ASSERT_TRUE(store.Open());
    for (size_t i = 0; i < kMax + 3; ++i) ASSERT_TRUE(store.Learn(u"k" + Number(i), u"v"));
    // k0 to k2 are gone; k3 learned again is the newest now, k4 the oldest.
    ASSERT_TRUE(store.Learn(u"k3", u"again"));
    EXPECT_EQ(store.size(), kMax);
    std::vector<std::u16string> lines = ReadAllPages(store, 1023);
    ASSERT_EQ(lines.size(), kMax);
    EXPECT_EQ(lines.front(), u"k4:v");
    EXPECT_EQ(lines.back(), u"k3:again");
    store.Flush();
  }
  EXPECT_EQ(PipeRequests::CountValues(kDictionaryKey), kMax);
  UserDictionaryStore reopened;
  ASSERT_TRUE(reopened.Open());
  EXPECT_EQ(reopened.size(), kMax);
  EXPECT_EQ(ReadAllPages(reopened, 1023).front(), u"k4:v");
}

}  // namespace
