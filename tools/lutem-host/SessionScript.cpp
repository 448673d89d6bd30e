/*
 * Turns a session script into an ordered list of steps. ParseScript walks the bytes: white space
 * is skipped, each UTF-8 character outside braces becomes a Type step, and each brace pair goes to
 * ParseItem. ParseItem tries fixed words first, then words that take a number (checked by
 * NumberItem and explained by NumberForm), then the host keyboard's chord names. Parsing stops at
 * the first bad character or item, and the error is written through the caller's string.
 */
#include "SessionScript.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "conversion/WideToUtf8.h"
#include "host/user32/Keyboard.h"

namespace {

// Each byte goes through unsigned char, so bytes of 0x80 and above never reach tolower as negative
// values. Item words are matched without regard to case, so "{CLICK 3}" reads as "{click 3}".
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "NAME N" with N a whole number in [low, high].
bool NumberItem(const std::string& lower, const std::string& name, int low, int high, int* value) {
  if (lower.rfind(name + " ", 0) != 0) return false;
  std::string digits = lower.substr(name.size() + 1);
  // When nothing follows the space, digits[0] reads the string's terminating null, so at is 0 and
  // the size check below rejects the item.
  size_t at = digits[0] == '-' ? 1 : 0;
  // The number may have a minus sign and then one to six digits, with nothing else. The cap keeps
  // stoi from overflowing, so Caret and Focus stop at 999999 even though their high is INT_MAX.
  // "click 05" is row 5, but "+3" and a second space are refused.
  if (digits.size() <= at || digits.size() > at + 6 ||
      digits.find_first_not_of("0123456789", at) != std::string::npos)
    return false;
  *value = std::stoi(digits);
  // The value is stored even when it is out of range; the caller then reports the item with
  // NumberForm.
  return *value >= low && *value <= high;
}

// How an item with a number is written, for the message about a bad one.
const char* NumberForm(const std::string& lower) {
  // ParseItem calls this only for items that begin with one of the five numbered words, so it
  // never gets the nullptr. "focus none" never arrives here because it has already matched as a
  // whole word.
  if (lower.rfind("click", 0) == 0) return "{Click N} takes a row from 1 to 9";
  if (lower.rfind("wheel", 0) == 0) return "{Wheel N} takes notches from -99 to 99, not 0";
  if (lower.rfind("caret", 0) == 0) return "{Caret N} takes an offset from 0";
  if (lower.rfind("dpi", 0) == 0) return "{Dpi N} takes a DPI from 48 to 480";
  if (lower.rfind("focus", 0) == 0) return "{Focus N} takes a document from 1";
  return nullptr;
}

bool ParseItem(const std::string& inside, ScriptStep* step, std::string* error) {
  const std::string lower = Lower(inside);
  // The prefix is matched in lower case, but the text is cut from the original, so "{Menu Avro
  // Phonetic}" keeps "Avro Phonetic" as written. The size test needs at least one character after
  // the space.
  if (lower.rfind("menu ", 0) == 0 && inside.size() > 5) {
    step->kind = ScriptStep::Kind::Menu;
    step->menuItem = inside.substr(5);
    return true;
  }
  // The items that are a word alone.
  struct Named {
    const char* name;
    ScriptStep::Kind kind;
  };
  // These are whole-item matches. A bare "menu" gives Menu with an empty menuItem, which dismisses
  // the menu. A bare "focus" gives Focus with number 0, a new document. This loop runs before the
  // numbered one, so "focus" and "focus none" are not rejected as bad Focus numbers.
  for (const Named& n : {Named{"menu", ScriptStep::Kind::Menu},
                         Named{"focus", ScriptStep::Kind::Focus},
                         Named{"focus none", ScriptStep::Kind::FocusNone},
                         Named{"terminate", ScriptStep::Kind::Terminate},
                         Named{"pump", ScriptStep::Kind::Pump},
                         Named{"deactivate", ScriptStep::Kind::Deactivate},
                         Named{"activate", ScriptStep::Kind::Activate}}) {
    if (lower != n.name) continue;
    step->kind = n.kind;
    return true;
  }
  struct Numbered {
    const char* name;
    ScriptStep::Kind kind;
    int low;
    int high;
  };
  for (const Numbered& n : {Numbered{"click", ScriptStep::Kind::Click, 1, 9},
                            Numbered{"wheel", ScriptStep::Kind::Wheel, -99, 99},
                            Numbered{"caret", ScriptStep::Kind::Caret, 0, INT_MAX},
                            Numbered{"dpi", ScriptStep::Kind::Dpi, 48, 480},
                            Numbered{"focus", ScriptStep::Kind::Focus, 1, INT_MAX}}) {
    // The item must be the word alone or the word and a space, so "clicks" passes on to the chord
    // check. A bare "click" enters here and fails with the Click message.
    if (lower != n.name && lower.rfind(std::string(n.name) + " ", 0) != 0) continue;
    // Wheel's range includes 0, so zero notches is refused separately.
    if (!NumberItem(lower, n.name, n.low, n.high, &step->number) ||
        (n.kind == ScriptStep::Kind::Wheel && step->number == 0)) {
      *error = NumberForm(lower);
      return false;
    }
    step->kind = n.kind;
    return true;
  }
  // Anything left over goes to the host keyboard's chord check in its original case, and the same
  // text is kept as the chord.
  if (host::IsKnownChord(inside)) {
    step->kind = ScriptStep::Kind::Chord;
    step->chord = inside;
    return true;
  }
  *error = "unknown item {" + inside + "}";
  return false;
}

// The length of the UTF-8 sequence that begins with lead; 0 for a byte that
// begins none.
size_t SequenceLength(unsigned char lead) {
  // Lead bytes 0xxxxxxx, 110xxxxx, 1110xxxx and 11110xxx give 1, 2, 3 and 4. Continuation bytes
  // (10xxxxxx) and 0xF8 to 0xFF give 0.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

bool ParseScript(const std::string& script, std::vector<ScriptStep>* steps, std::string* error) {
  // On failure, steps keeps every step parsed before the bad one.
  steps->clear();
  size_t at = 0;
  while (at < script.size()) {
    const unsigned char c = static_cast<unsigned char>(script[at]);
    if (std::isspace(c)) {
      ++at;
      continue;
    }
    if (c != '{') {
      const size_t length = SequenceLength(c);
      // A length of 0 still takes one byte, so there is something to report. A sequence cut off at
      // the script's end yields a shorter string, which the size check catches.
      const std::string character = script.substr(at, length == 0 ? 1 : length);
      std::u16string units = Utf8ToWide(character);
      // For example, "é" (C3 A9) has length 2 and becomes one UTF-16 unit, while a four-byte
      // character becomes two. Because any U+FFFD in the result counts as bad text, a literal
      // U+FFFD in the script is refused too. The error's byte offset counts from 0.
      if (length == 0 || character.size() != length || units.empty() ||
          units.find(u'\uFFFD') != std::u16string::npos) {
        *error = "text that is not UTF-8 at byte " + std::to_string(at);
        return false;
      }
      ScriptStep step{};
      step.kind = ScriptStep::Kind::Type;
      step.item = character;
      step.text = units;
      steps->push_back(step);
      at += length;
      continue;
    }
    // An item ends at the first '}' after its '{', with no nesting, so "{a{b}" passes "a{b" to
    // ParseItem. A '}' outside braces is typed like any other character.
    size_t close = script.find('}', at);
    if (close == std::string::npos) {
      *error = "unclosed item \"" + script.substr(at) + "\"";
      return false;
    }
    ScriptStep step{};
    step.item = script.substr(at, close + 1 - at);
    // ParseItem gets the text without the braces, while step.item keeps them as written.
    if (!ParseItem(step.item.substr(1, step.item.size() - 2), &step, error)) return false;
    steps->push_back(step);
    at = close + 1;
  }
  return true;
}
