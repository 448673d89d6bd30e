/*
 * Turns a typed query into the decoder's input lattice. The gate first judges the raw query,
 * punctuation bytes are then dropped, and the rest is split into UTF-8 code points. Each code
 * point is mapped to a symbol label, and the labels become a lattice of every reading as single or
 * multi-label units.
 */
#include "suggest/LanguageModelQuery.h"

#include <cstring>
#include <regex>

#include <utf8cpp/utf8.h>

namespace {

bool IsStrippedByte(unsigned char byte) {
  static const char kStripped[] = "!\"#$%&'()*+,./:;<>?@^_{}~";
  // The zero check matters: strchr also finds the string's terminating NUL, so without it a NUL
  // byte would count as stripped.
  return byte != 0 && std::strchr(kStripped, byte) != nullptr;
}

}  // namespace

bool PassesLanguageModelQueryGate(const std::string& query, bool modelReady) {
  if (!modelReady || query.size() > kMaxLanguageModelQueryBytes) return false;
  static const std::regex kRepeatedByte("(.)\\1{5,}", std::regex::ECMAScript);
  return !std::regex_search(query, kRepeatedByte);
}

std::string PrepareLanguageModelQuery(const std::string& query) {
  std::string prepared;
  prepared.reserve(query.size());
  for (char c : query) {
    // Only ASCII bytes are listed, so the bytes of a multi-byte UTF-8 character, all 0x80 or
    // above, are always kept and no code point is split.
    if (!IsStrippedByte(static_cast<unsigned char>(c))) prepared.push_back(c);
  }
  return prepared;
}

std::vector<std::string> SplitUtf8IntoCharacters(const std::string& text) {
  const char* begin = text.c_str();
  const char* end = begin + std::strlen(begin);
  std::vector<std::string> characters;
  for (const char* it = begin; it != end;) {
    const char* start = it;
    utf8::next(it, end);
    characters.emplace_back(start, it);
  }
  return characters;
}

LabelList MapCharactersToInputLabels(const std::string& prepared, const fst::SymbolTable& inputSymbols) {
  LabelList labels;
  for (const std::string& character : SplitUtf8IntoCharacters(prepared)) {
    const int64_t label = inputSymbols.Find(character);
    // A digit or sign the model has no unit for is ordinary typing, not a
    // fault: it is left out without a word, or every such key would write two
    // lines into the host application's standard error.
    if (label == fst::kNoSymbol) continue;
    labels.push_back(static_cast<int32_t>(label));
  }
  return labels;
}

void BuildInputLattice(const LabelList& labels, fst::MutableFst<fst::StdArc>& lattice, int32_t spanLimit,
                       const PiecesLabelMap& piecesToLabel) {
  using Arc = fst::StdArc;
  const size_t n = labels.size();
  // State i is reached after i labels, and one state is added per label, so the lattice ends with
  // n + 1 states with state n final. Example: with labels [a, b, c], spanLimit 2 and [a, b] a unit
  // U, the arcs are 0-a-1, 0-U-2, 1-b-2 and 2-c-3, so the readings are "a b c" and "U c". No arc
  // carries weight, and a spanLimit of 0 or less leaves only the chain.
  lattice.SetStart(lattice.AddState());
  LabelList span;
  for (size_t i = 0; i < n; ++i) {
    const auto from = static_cast<Arc::StateId>(i);
    lattice.AddArc(from, Arc(labels[i], labels[i], Arc::Weight::One(), from + 1));
    for (size_t k = 2; k <= static_cast<size_t>(spanLimit > 0 ? spanLimit : 0) && i + k <= n; ++k) {
      span.assign(labels.begin() + static_cast<std::ptrdiff_t>(i), labels.begin() + static_cast<std::ptrdiff_t>(i + k));
      const auto unit = piecesToLabel.find(span);
      if (unit != piecesToLabel.end()) {
        lattice.AddArc(from, Arc(unit->second, unit->second, Arc::Weight::One(), from + static_cast<Arc::StateId>(k)));
      }
    }
    lattice.AddState();
  }
  lattice.SetFinal(static_cast<Arc::StateId>(n), Arc::Weight::One());
}
