/*
 * Keeps the user's choices in a sorted map with lookup and replace. It also parses the
 * "LOAD_USER_DICT" reply text into key and value pairs, including a paged form whose first line is
 * the number to ask for next.
 */
#include "suggest/UserDictionary.h"

#include <algorithm>

std::optional<std::u16string> UserDictionary::Find(std::u16string_view keys) const {
  // The map's std::less<> comparator lets the string_view be looked up without building a
  // std::u16string first.
  auto it = entries_.find(keys);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void UserDictionary::Set(std::u16string_view keys, std::u16string_view value) {
  entries_.insert_or_assign(std::u16string(keys), std::u16string(value));
}

std::vector<std::pair<std::u16string, std::u16string>> ParseUserDictionaryReply(
    std::u16string_view reply) {
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  size_t start = 0;
  while (start < reply.size()) {
    size_t end = reply.find(u'\n', start);
    if (end == std::u16string_view::npos) end = reply.size();
    std::u16string_view line = reply.substr(start, end - start);
    size_t colon = line.find(u':');
    // Example: the lines "ab:x", ":y", "c:" and "d:e:f" give (ab, x) and (d, e:f). A final newline
    // adds no empty line, because start then equals the size and the loop stops.
    if (colon != std::u16string_view::npos && colon > 0 && colon + 1 < line.size())
      pairs.emplace_back(std::u16string(line.substr(0, colon)), std::u16string(line.substr(colon + 1)));
    start = end + 1;
  }
  return pairs;
}

bool ParseUserDictionaryPage(std::u16string_view reply, uint64_t& next,
                             std::vector<std::pair<std::u16string, std::u16string>>& pairs) {
  // npos is larger than any size, so a reply without a newline is all first line.
  const size_t end = std::min(reply.find(u'\n'), reply.size());
  if (end == 0 || end > 20) return false;
  uint64_t number = 0;
  for (char16_t unit : reply.substr(0, end)) {
    if (unit < u'0' || unit > u'9') return false;
    const uint64_t digit = static_cast<uint64_t>(unit - u'0');
    // This check refuses a digit before overflow can happen. 18446744073709551615 is the largest
    // number accepted and one more fails; on every false return, next and pairs are left
    // untouched.
    if (number > (UINT64_MAX - digit) / 10) return false;
    number = number * 10 + digit;
  }
  next = number;
  // Capping at the size keeps substr from being given a position past the end, which would throw,
  // when the reply is only the number.
  pairs = ParseUserDictionaryReply(reply.substr(std::min(end + 1, reply.size())));
  return true;
}
