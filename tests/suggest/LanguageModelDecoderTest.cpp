/*
 * Tests decoding a typed query with a small language model built in memory. Each test fills a
 * LanguageModelBuilder with words keyed by input units, or with raw arcs, and loads it into
 * process-wide globals. It then decodes and compares the list of distinct words that comes back.
 * TearDown clears those globals so that no model carries over to the next test. The cases cover
 * word order, pruning, spellings that merge into one word, unit matching, the query gate, bad
 * UTF-8, weight normalisation and decoding from several threads at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "conversion/CodePoints.h"
#include "suggest/LanguageModelDecoder.h"
#include "suggest/LanguageModelGlobals.h"
#include "suggest/LanguageModelTestFiles.h"
#include "suggest/LogPlus.h"

namespace {

using Words = std::vector<std::string>;

// As the byte comments show, kA sorts before kKa byte by byte, because 0x85 is below 0x95.
const std::string kA = Utf8FromCodePoints(U"\u0985");           // bytes E0 A6 85
const std::string kKa = Utf8FromCodePoints(U"\u0995");          // bytes E0 A6 95
const std::string kKi = Utf8FromCodePoints(U"\u0995\u09BF");
const std::string kKha = Utf8FromCodePoints(U"\u0996\u09BE");
const std::string kAmi = Utf8FromCodePoints(U"\u0986\u09AE\u09BF");

class LanguageModelDecoderTest : public ::testing::Test {
 protected:
  // The loaded model lives in globals that every decode call reads, so it is reset after each
  // test.
  void TearDown() override { ResetLanguageModelGlobals(); }
  void Load(const LanguageModelBuilder& builder) { ASSERT_TRUE(LoadBuiltModel(builder)); }
  static Words Decode(const std::string& query) { return DecodeWithLanguageModel(query, true); }
};

TEST_F(LanguageModelDecoderTest, TwoWordsComeInByteOrderNotScoreOrder) {
  LanguageModelBuilder builder;
  builder.AddWord(KeyUnits("ka", "+"), kKa, 1.0f);
  builder.AddWord(KeyUnits("ka", "+"), kA, 2.0f);
  Load(builder);
  // kKa has the better, lower weight 1.0, yet kA comes first, so the result is sorted by bytes and
  // not by score.
  EXPECT_EQ((Words{kA, kKa}), Decode("ka"));
}

TEST_F(LanguageModelDecoderTest, OneOutputOneWordNoOutputNoWord) {
  LanguageModelBuilder builder;
  builder.AddWord(KeyUnits("a", "+"), kA, 1.0f);
  builder.AddWord(KeyUnits("ka", "+"), kKa, 1.0f);
  builder.AddWord(KeyUnits("ka", "+"), kKi, 5.5f);  // more than 4.0 worse than the best: pruned
  // z gets an input label but no word, so zz maps to known labels and still no path writes
  // anything; kak fails because no path goes on after ka.
  builder.InputLabel("z");
  Load(builder);
  EXPECT_EQ((Words{kA}), Decode("a"));
  EXPECT_EQ((Words{kKa}), Decode("ka"));
  EXPECT_EQ(Words{}, Decode("zz"));
  EXPECT_EQ(Words{}, Decode("kak"));
}

TEST_F(LanguageModelDecoderTest, TwoOutputsThatSpellTheSameWordGiveOneWord) {
  LanguageModelBuilder builder("+");
  builder.AddWord(KeyUnits("ki", "+"), kKi, 1.0f);
  // With + as the builder's separator, this output has + between its pieces and spells the same
  // word as kKi, so the two paths give one entry.
  builder.AddWord(KeyUnits("ki", "+"), Utf8FromCodePoints(U"\u0995+\u09BF"), 1.5f);
  Load(builder);
  EXPECT_EQ((Words{kKi}), Decode("ki"));
}

// Two outputs that spell one word count once: the search goes on to the
// next word the model has, rather than stopping at two outputs that come out
// as one word.
TEST_F(LanguageModelDecoderTest, SecondWordIsFoundPastAnotherSpellingOfTheFirst) {
  const std::string kKii = Utf8FromCodePoints(U"\u0995\u09C0");
  LanguageModelBuilder builder("+");
  builder.AddWord(KeyUnits("ki", "+"), kKi, 1.0f);
  builder.AddWord(KeyUnits("ki", "+"), Utf8FromCodePoints(U"\u0995+\u09BF"), 1.5f);
  builder.AddWord(KeyUnits("ki", "+"), kKii, 2.0f);
  Load(builder);
  // Three paths give only two words; kKii, at weight 2.0, is still found after the second path
  // repeats the first word.
  EXPECT_EQ((Words{kKi, kKii}), Decode("ki"));
}

TEST_F(LanguageModelDecoderTest, OutputsOfOnlyUnspelledLabelsGiveNoWord) {
  LanguageModelBuilder builder("+");
  const int32_t x = builder.InputLabel("x");
  // These arcs beat kKa's 1.0 with weights 0.5 and 0.7, but their outputs 2 and 1 spell nothing,
  // so neither path adds a word.
  builder.AddArc(LanguageModelBuilder::kStart, LanguageModelBuilder::kWordEnd, x, 2, 0.5f);
  builder.AddArc(LanguageModelBuilder::kStart, LanguageModelBuilder::kWordEnd, x, 1, 0.7f);
  builder.AddWord(KeyUnits("x", "+"), kKa, 1.0f);
  Load(builder);
  EXPECT_EQ((Words{kKa}), Decode("x"));
}

TEST_F(LanguageModelDecoderTest, UnitsMatchAcrossCharactersAndUnknownOnes) {
  LanguageModelBuilder builder("+");
  // The parenthesised group forms one unit out of several characters, so a query of kha matches
  // the pieces (kh) and a.
  builder.AddWord(KeyUnits("(kh)a", "+"), kKha, 1.0f);
  builder.AddWord(KeyUnits("(ab)", "+"), kAmi, 1.0f);
  Load(builder);
  EXPECT_EQ((Words{kKha}), Decode("kha"));
  ::testing::internal::CaptureStderr();
  // q has no input label, so it is dropped and a and b meet as the unit (ab).
  EXPECT_EQ((Words{kAmi}), Decode("aqb"));
  EXPECT_EQ("", ::testing::internal::GetCapturedStderr());  // left out, not reported
  // Preparation removes the dot, so a.b reads the same as ab.
  EXPECT_EQ((Words{kAmi}), Decode("a.b"));  // stripped
}

TEST_F(LanguageModelDecoderTest, GateDecidesBeforeAnythingIsStripped) {
  // Every letter loops on the start state; one epsilon-input arc writes the word.
  LanguageModelBuilder builder("+");
  // Every letter loops on the start state at weight 0, so any string of letters is accepted, and
  // the one word arc reads no input at all.
  for (char c = 'a'; c <= 'z'; ++c) {
    builder.AddArc(LanguageModelBuilder::kStart, LanguageModelBuilder::kStart, builder.InputLabel(std::string(1, c)),
                   0, 0.0f);
  }
  builder.AddWord({}, kA, 1.0f);
  Load(builder);
  // 19 bytes pass the gate and 20 bytes do not. Five a's in a row pass and six do not. The six
  // dots count as a run because the gate sees the query before it is stripped.
  EXPECT_EQ((Words{kA}), Decode("abcdefghijklmnopqrs"));
  EXPECT_EQ(Words{}, Decode("abcdefghijklmnopqrst"));
  EXPECT_EQ((Words{kA}), Decode("aaaaab"));
  EXPECT_EQ(Words{}, Decode("baaaaaa"));
  EXPECT_EQ(Words{}, Decode("a......"));
  // Every character is punctuation, so stripping leaves no labels and only the word arc that reads
  // nothing can match.
  EXPECT_EQ((Words{kA}), Decode("!?."));  // nothing left: only paths that read no input
  EXPECT_EQ(Words{}, DecodeWithLanguageModel("amar", false));
}

TEST_F(LanguageModelDecoderTest, NoExceptionLeavesADecode) {
  LanguageModelBuilder builder;
  builder.AddWord(KeyUnits("a", "+"), kA, 1.0f);
  Load(builder);
  // A truncated three-byte sequence and a lone 0xff make the split throw, as the query tests show,
  // and the decode returns an empty list instead of letting the exception out.
  EXPECT_EQ(Words{}, DecodeWithLanguageModel("a\xE0\xA6", true));
  EXPECT_EQ(Words{}, DecodeWithLanguageModel("\xff", true));
}

TEST_F(LanguageModelDecoderTest, OneRecordOfWeightFiveNormalisesToZero) {
  LanguageModelBuilder builder;
  builder.AddWord(KeyUnits("a", "+"), kA, 5.0f);
  Load(builder);
  // The arguments are the query, a beam of 4.0 and a cutoff of 0.0. The running sum starts at 99,
  // and LogPlus(99, 5) rounds to 5 in float, so the one record's weight 5 minus that sum is
  // exactly 0.
  const std::vector<DecodedPath> records = RunLanguageModelDecoder("a", 4.0f, 0.0);
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ(0.0f, records[0].weight);
  // The running sum after it: a tiny negative number, below the cutoff 0.
  const float cumulative = LogPlus(99.0f, 0.0f);
  EXPECT_LT(cumulative, 0.0f);
  EXPECT_GT(cumulative, -1e-40f);
  EXPECT_EQ((Words{kA}), Decode("a"));
}

TEST_F(LanguageModelDecoderTest, TwoRecordsShareTheMassFound) {
  LanguageModelBuilder builder;
  builder.AddWord(KeyUnits("ka", "+"), kKa, 1.0f);
  builder.AddWord(KeyUnits("ka", "+"), kA, 2.5f);
  Load(builder);
  const std::vector<DecodedPath> records = RunLanguageModelDecoder("ka", 4.0f, 0.0);
  ASSERT_EQ(2u, records.size());
  // Worked example: e^-1 + e^-2.5 is about 0.368 + 0.082 = 0.450, so the total is about 0.798. The
  // normalised weights are about 0.202 and 1.702, and their exp(-w) add up to 1.
  const float total = LogPlus(LogPlus(99.0f, 1.0f), 2.5f);
  EXPECT_EQ(1.0f - total, records[0].weight);  // found first: the better one
  EXPECT_EQ(2.5f - total, records[1].weight);
  EXPECT_NEAR(1.0, std::exp(-records[0].weight) + std::exp(-records[1].weight), 1e-6);

  // Without normalisation (a cutoff at or above the seed) the weights stay.
  const std::vector<DecodedPath> raw = RunLanguageModelDecoder("ka", 4.0f, 99.0);
  ASSERT_EQ(2u, raw.size());
  EXPECT_EQ(1.0f, raw[0].weight);
  EXPECT_EQ(2.5f, raw[1].weight);
}

TEST_F(LanguageModelDecoderTest, ThreadsDecodeTheSameModelAtOnce) {
  LanguageModelBuilder builder("+");
  builder.AddWord(KeyUnits("(kh)a", "+"), kKha, 1.0f);
  builder.AddWord(KeyUnits("ka", "+"), kKa, 1.0f);
  builder.AddWord(KeyUnits("ka", "+"), kA, 2.0f);
  Load(builder);
  // Each thread counts failures in its own slot, so the threads share no counter while four of
  // them run 200 rounds of both queries against one loaded model.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &mismatches] {
      for (int i = 0; i < 200; ++i) {
        if (Decode("ka") != Words{kA, kKa}) ++mismatches[t];
        if (Decode("kha") != Words{kKha}) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), mismatches);
}

}  // namespace
