/*
 * Small protocol text helpers: UTF-16 surrogate checking, strict decimal parsing with overflow
 * refusal, and number formatting.
 */
#include "RequestText.h"


namespace RequestText {

bool IsWellFormedUtf16(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    // A high surrogate must be followed by a low one, which is then skipped; a lone low surrogate
    // fails.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

bool ParseCount(std::u16string_view text, uint64_t& value) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t number = 0;
  for (char16_t unit : text) {
    if (unit < u'0' || unit > u'9') return false;
    const uint64_t digit = static_cast<uint64_t>(unit - u'0');
    // Refuses before overflow: after 1844674407370955161, a digit 5 gives 2^64 - 1 but a 6 is
    // refused.
    if (number > (UINT64_MAX - digit) / 10) return false;
    number = number * 10 + digit;
  }
  value = number;
  return true;
}

bool ParseUnsigned(std::u16string_view text, uint32_t& value) {
  uint64_t number = 0;
  if (text.size() > 10 || !ParseCount(text, number) || number > 0xFFFFFFFFull) return false;
  value = static_cast<uint32_t>(number);
  return true;
}

std::u16string FormatUnsigned(uint64_t value) {
  std::u16string digits;
  // Runs once even for zero, which yields "0".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

}  // namespace RequestText
