/*
 * Tests writing a 64-bit number as Bengali words, grouped by crore, lakh, thousand and hundred.
 * Above a crore the same grouping repeats, so a crore of crores is possible. The function returns
 * a WCHAR pointer into a buffer that each thread has for itself. The tests check one case per
 * grouping, the longest possible output, that ya with nukta stays decomposed, and that one
 * thread's result survives another thread's call.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "suggest/NumberToBengaliWords.h"

namespace {

const std::u16string kEk = u"\u098F\u0995";
const std::u16string kPanch = u"\u09AA\u09BE\u0981\u099A";
const std::u16string kSat = u"\u09B8\u09BE\u09A4";
const std::u16string kUnish = u"\u098A\u09A8\u09BF\u09B6";
const std::u16string kBaro = u"\u09AC\u09BE\u09B0\u09CB";
const std::u16string kBish = u"\u09AC\u09BF\u09B6";
const std::u16string kChoutrish = u"\u099A\u09CC\u09A4\u09CD\u09B0\u09BF\u09B6";
const std::u16string kChhappanno = u"\u099B\u09BE\u09AA\u09CD\u09AA\u09BE\u09A8\u09CD\u09A8";
const std::u16string kUnanobboi = u"\u0989\u09A8\u09A8\u09AC\u09CD\u09AC\u0987";
const std::u16string kShato = u"\u09B6\u09A4";
const std::u16string kHajar = u"\u09B9\u09BE\u099C\u09BE\u09B0";
const std::u16string kLakh = u"\u09B2\u0995\u09CD\u09B7";
const std::u16string kKoti = u"\u0995\u09CB\u099F\u09BF";

std::u16string Words(std::initializer_list<std::u16string> parts) {
  std::u16string out;
  // Joins the parts with single spaces, with no space before the first part.
  for (const auto& p : parts) out += (out.empty() ? u"" : u" ") + p;
  return out;
}

struct Case {
  int64_t number;
  std::u16string words;
};

TEST(NumberToBengaliWords, WritesGroupsFromCroreDown) {
  // Negative numbers give the empty string. 123456789 splits as 12 crore, 34 lakh, 56 thousand, 7
  // hundred and 89. In 200000005 the empty groups are skipped. 10^12 is one lakh crore, and 10^14
  // is one crore crore.
  const Case cases[] = {
      {-1, u""},
      {INT64_MIN, u""},
      {0, u"\u09B6\u09C2\u09A8\u09CD\u09AF"},
      {5, kPanch},
      {19, kUnish},
      {100, Words({kEk, kShato})},
      {101, Words({kEk, kShato, kEk})},
      {1000, Words({kEk, kHajar})},
      {100000, Words({kEk, kLakh})},
      {10000000, Words({kEk, kKoti})},
      {123456789,
       Words({kBaro, kKoti, kChoutrish, kLakh, kChhappanno, kHajar, kSat, kShato, kUnanobboi})},
      {200000005, Words({kBish, kKoti, kPanch})},
      {1000000000000, Words({kEk, kLakh, kKoti})},
      {100000000000000, Words({kEk, kKoti, kKoti})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(std::u16string(AsChar16(NumberToBengaliWords(c.number))), c.words);
  }
}

// The longest words a 64-bit number has (157 units: each group takes its
// longest name) come out whole, as the words of their three levels joined.
TEST(NumberToBengaliWords, LongestWordsComeOutWhole) {
  // The number 4554545455454545545 splits into 45545 crore crore, 4545545 crore and 4545545, so
  // each level is written by its own call and joined by koti.
  const std::u16string koti = u" " + std::u16string(kKoti) + u" ";
  std::u16string expected = AsChar16(NumberToBengaliWords(45545));
  expected += koti;
  expected += AsChar16(NumberToBengaliWords(4545545));
  expected += koti;
  expected += AsChar16(NumberToBengaliWords(4545545));
  const std::u16string words = AsChar16(NumberToBengaliWords(4554545455454545545));
  EXPECT_EQ(words.size(), 157u);
  EXPECT_EQ(words, expected);
}

TEST(NumberToBengaliWords, KeepsYaWithNuktaDecomposed) {
  EXPECT_EQ(std::u16string(AsChar16(NumberToBengaliWords(6))), u"\u099B\u09AF\u09BC");
  EXPECT_EQ(std::u16string(AsChar16(NumberToBengaliWords(9))), u"\u09A8\u09AF\u09BC");
  // From 1 to 99, no word may hold the precomposed U+09DF; ya is always written as U+09AF followed
  // by U+09BC.
  for (int n = 1; n < 100; ++n)
    EXPECT_EQ(std::u16string(AsChar16(NumberToBengaliWords(n))).find(u'\u09DF'),
              std::u16string::npos)
        << n;
}

TEST(NumberToBengaliWords, EachThreadHasItsOwnBuffer) {
  // The call on the other thread writes to its own buffer, so mine still reads kPanch after the
  // join, since this thread makes no call in between.
  const WCHAR* mine = NumberToBengaliWords(5);
  std::u16string theirs;
  std::thread([&] { theirs = AsChar16(NumberToBengaliWords(123456789)); }).join();
  EXPECT_EQ(std::u16string(AsChar16(mine)), kPanch);
  EXPECT_EQ(theirs.substr(0, kBaro.size()), kBaro);
}

}  // namespace
