/*
 * Tests the steps that turn a typed query into an input lattice for the language model. The steps
 * are the gate that decides whether to decode at all, punctuation stripping, splitting into UTF-8
 * characters and mapping characters to input labels. The last step builds the lattice: a chain of
 * character arcs plus arcs for units of several pieces, up to a span limit.
 */
#include <gtest/gtest.h>

#include <fst/vector-fst.h>

#include "modelbuild/LanguageModelBuilder.h"
#include "suggest/LanguageModelQuery.h"

namespace {

TEST(LanguageModelQueryTest, GateOnLengthRepeatsAndReadiness) {
  struct Case {
    std::string query;
    bool modelReady;
    bool decoded;
  };
  // The gate counts bytes. The Bengali row is six three-byte characters plus one stray lead byte,
  // 19 bytes in all, and it passes without being checked as UTF-8. Six equal bytes in a row
  // anywhere fail the gate; five pass, and alternating bytes never count as a run. The empty query
  // passes.
  const Case cases[] = {
      {"abcdefghijklmnopqrs", true, true},    // 19 bytes
      {"abcdefghijklmnopqrst", true, false},  // 20 bytes
      {"\xE0\xA6\x95\xE0\xA6\x95\xE0\xA6\x95\xE0\xA6\x95\xE0\xA6\x95\xE0\xA6\x95\xE0", true, true},  // 19 bytes
      {"aaaaab", true, true},                 // five in a row
      {"aaaaaa", true, false},                // six in a row
      {"xyaaaaaaaaz", true, false},           // six or more anywhere
      {"ab......", true, false},              // stripped later, but tested as typed
      {"ababababab", true, true},
      {"", true, true},
      {"amar", false, false},                 // model not ready
  };
  // The second argument is readiness: when it is false, the query fails the gate whatever it
  // holds.
  for (const Case& c : cases) EXPECT_EQ(c.decoded, PassesLanguageModelQueryGate(c.query, c.modelReady)) << c.query;
}

TEST(LanguageModelQueryTest, PreparationStripsExactlyTheListedPunctuation) {
  EXPECT_EQ("", PrepareLanguageModelQuery("!\"#$%&'()*+,./:;<>?@^_{}~"));
  // Only the listed marks go, so the space, digits, -, =, [, ], \, | and ` stay.
  EXPECT_EQ("az AZ09-=[]\\|`", PrepareLanguageModelQuery("a!z AZ09-=[]\\|`?"));
  const std::string bengali = "\xE0\xA6\x95.\xE0\xA6\xBE";
  // The dot is a single ASCII byte, so removing it leaves the multi-byte characters around it
  // whole.
  EXPECT_EQ("\xE0\xA6\x95\xE0\xA6\xBE", PrepareLanguageModelQuery(bengali));
}

TEST(LanguageModelQueryTest, SplitsIntoCodePointsUpToTheFirstNul) {
  using Parts = std::vector<std::string>;
  // Sequences of one, three and four bytes each become one part. The literal is split before b
  // because \x80b would otherwise be read as one hex escape.
  EXPECT_EQ((Parts{"a", "\xE0\xA6\x95", "\xF0\x9F\x98\x80", "b"}),
            SplitUtf8IntoCharacters("a\xE0\xA6\x95\xF0\x9F\x98\x80"
                                    "b"));
  // The explicit length 5 keeps the NUL inside the string, and the split stops there.
  EXPECT_EQ((Parts{"a", "b"}), SplitUtf8IntoCharacters(std::string("ab\0cd", 5)));
  EXPECT_TRUE(SplitUtf8IntoCharacters("").empty());
  EXPECT_ANY_THROW(SplitUtf8IntoCharacters("a\xE0\xA6"));
  EXPECT_ANY_THROW(SplitUtf8IntoCharacters("\xff"));
}

// Digits and keys the model has no unit for are typed all the time: they are
// left out quietly, never reported on the host application's standard error.
TEST(LanguageModelQueryTest, UnknownCharactersAreLeftOutQuietly) {
  LanguageModelBuilder builder("+");
  const int32_t a = builder.InputLabel("a"), b = builder.InputLabel("b");
  ::testing::internal::CaptureStderr();
  // x, 1 and the Bengali character have no labels here, so only the labels of a and b remain.
  const LabelList labels = MapCharactersToInputLabels("ax1b\xE0\xA6\x95", builder.inputSymbols());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ((LabelList{a, b}), labels);
  EXPECT_EQ("", err);
}

struct LatticeArc {
  int from, to, label;
  bool operator==(const LatticeArc& o) const { return from == o.from && to == o.to && label == o.label; }
};

// Flattens the lattice in state order and checks that each arc has the same input and output label
// and weight One, so only the endpoints and the label need comparing.
std::vector<LatticeArc> Arcs(const fst::VectorFst<fst::StdArc>& lattice) {
  std::vector<LatticeArc> arcs;
  for (int s = 0; s < lattice.NumStates(); ++s) {
    for (fst::ArcIterator<fst::VectorFst<fst::StdArc>> it(lattice, s); !it.Done(); it.Next()) {
      EXPECT_EQ(it.Value().ilabel, it.Value().olabel);
      EXPECT_EQ(fst::TropicalWeight::One(), it.Value().weight);
      arcs.push_back({s, it.Value().nextstate, it.Value().ilabel});
    }
  }
  return arcs;
}

TEST(LanguageModelQueryTest, LatticeHoldsCharactersAndUnits) {
  // a 3, b 4, a+b 5; c 6 and the three-piece unit a+b+c 7.
  const PiecesLabelMap units = {{{3, 4}, 5}, {{3, 4, 6}, 7}};
  fst::VectorFst<fst::StdArc> lattice;
  // With a span limit of 2 and two labels, the lattice has states 0 to 2, and only state 2 is
  // final. Unit 5 adds a direct arc from 0 to 2 beside the character chain.
  BuildInputLattice({3, 4}, lattice, 2, units);
  EXPECT_EQ(3, lattice.NumStates());
  EXPECT_EQ(0, lattice.Start());
  EXPECT_EQ(fst::TropicalWeight::One(), lattice.Final(2));
  EXPECT_EQ(fst::TropicalWeight::Zero(), lattice.Final(1));
  EXPECT_EQ((std::vector<LatticeArc>{{0, 1, 3}, {0, 2, 5}, {1, 2, 4}}), Arcs(lattice));

  fst::VectorFst<fst::StdArc> wider;
  // A span limit of 3 also lets the three-piece unit 7 cover the whole input, from 0 to 3.
  BuildInputLattice({3, 4, 6}, wider, 3, units);
  EXPECT_EQ((std::vector<LatticeArc>{{0, 1, 3}, {0, 2, 5}, {0, 3, 7}, {1, 2, 4}, {2, 3, 6}}), Arcs(wider));

  fst::VectorFst<fst::StdArc> chain;  // a span limit of 1 ignores every unit
  BuildInputLattice({3, 4}, chain, 1, units);
  EXPECT_EQ((std::vector<LatticeArc>{{0, 1, 3}, {1, 2, 4}}), Arcs(chain));
}

TEST(LanguageModelQueryTest, NoLabelsGiveOneStateThatIsStartAndFinal) {
  fst::VectorFst<fst::StdArc> lattice;
  BuildInputLattice({}, lattice, 2, {});
  EXPECT_EQ(1, lattice.NumStates());
  EXPECT_EQ(0, lattice.Start());
  EXPECT_EQ(fst::TropicalWeight::One(), lattice.Final(0));
}

TEST(LanguageModelQueryTest, AUnitWithAnUnknownPieceGetsNoArc) {
  // A piece of -1 never equals an input label, so this unit matches nothing.
  const PiecesLabelMap units = {{{3, -1}, 5}};
  fst::VectorFst<fst::StdArc> lattice;
  BuildInputLattice({3, 4}, lattice, 2, units);
  EXPECT_EQ((std::vector<LatticeArc>{{0, 1, 3}, {1, 2, 4}}), Arcs(lattice));
}

}  // namespace
