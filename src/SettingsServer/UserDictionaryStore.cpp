/*
 * Keeps learned pairs of typed keys and text in two maps and in the registry, with one string
 * value per pair named by its zero-padded learning number. Open reads every value back, settles
 * duplicate keys in favour of the higher number, trims to kMaxPairs and then starts the writer
 * thread. Learn, Recent, Page and size work on the maps under lock_, while Learn only queues
 * registry changes in writes_ for WriteLoop to apply outside the lock. byKeys_ and byNumber_ must
 * describe the same pairs, since Recent and Page walk numbers and then look texts up by keys.
 */
#include "UserDictionaryStore.h"

#include <algorithm>
#include <vector>

#include "RequestText.h"

namespace {

constexpr std::u16string_view kRegistryPath{
    u"Software\\Hollin\\Lutem Settings Server\\User Dictionary"};
constexpr size_t kNameDigits = 12;

// Reinterprets UTF-16 text as the wide pointer the registry calls take; the pointer is valid only
// while text lives.
LPCWSTR W(const std::u16string& text) { return reinterpret_cast<LPCWSTR>(text.c_str()); }

std::u16string ValueName(uint64_t number) {
  std::u16string digits = RequestText::FormatUnsigned(number);
  // Pads to twelve units with leading zeros, so 42 gives "000000000042"; std::min keeps the pad
  // count from wrapping below zero when there are more digits.
  return std::u16string(kNameDigits - std::min(kNameDigits, digits.size()), u'0') + digits;
}

bool ParseName(const std::u16string& name, uint64_t& number) {
  if (name.size() != kNameDigits) return false;
  number = 0;
  for (char16_t unit : name) {
    if (unit < u'0' || unit > u'9') return false;
    number = number * 10 + static_cast<uint64_t>(unit - u'0');
  }
  // Zero is refused because a Write uses 0 to mean no value.
  return number != 0;
}

}  // namespace

UserDictionaryStore::~UserDictionaryStore() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // stopping_ is set under the lock so the writer's wait predicate sees it; WriteLoop still
    // empties the queue before returning, so the join also waits for pending writes.
    stopping_ = true;
  }
  queued_.notify_all();
  if (writer_.joinable()) writer_.join();
  // The key is closed only after the writer can no longer use it.
  if (key_ != nullptr) RegCloseKey(key_);
}

bool UserDictionaryStore::Open() {
  std::lock_guard<std::mutex> hold(lock_);
  std::u16string path(kRegistryPath);
  if (RegCreateKeyExW(HKEY_CURRENT_USER, W(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) != ERROR_SUCCESS)
    return false;
  std::vector<std::u16string> stale;
  std::vector<BYTE> data(4096);
  for (DWORD index = 0;; ++index) {
    WCHAR name[64];
    DWORD nameLength = 64, type = 0, size = static_cast<DWORD>(data.size());
    LONG result = RegEnumValueW(key_, index, name, &nameLength, nullptr, &type, data.data(), &size);
    // ERROR_MORE_DATA with a larger size means the data buffer was too small: it grows and the
    // decrement makes the loop read the same index again. A name longer than 64 units also gives
    // ERROR_MORE_DATA, and that value is skipped by the next checks.
    if (result == ERROR_MORE_DATA && size > data.size()) {
      data.resize(size);
      --index;
      continue;
    }
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) continue;
    std::u16string valueName(reinterpret_cast<const char16_t*>(name), nameLength);
    uint64_t number = 0;
    std::u16string line;
    // Decodes little-endian UTF-16 from the raw bytes and stops at the first NUL; an odd trailing
    // byte is ignored.
    for (DWORD i = 0; i + 1 < size; i += 2) {
      char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
      if (unit == 0) break;
      line += unit;
    }
    // The first colon splits keys from text, so keys cannot hold a colon but text can.
    size_t colon = line.find(u':');
    // Values of another type, with a name ParseName refuses, with empty keys or with no colon are
    // skipped and stay in the registry.
    if (type != REG_SZ || !ParseName(valueName, number) || colon == 0 ||
        colon == std::u16string::npos)
      continue;
    std::u16string keys = line.substr(0, colon);
    auto found = byKeys_.find(keys);
    if (found != byKeys_.end()) {
      // Two numbers for one key: a crash came between writing the newer
      // and removing the older.
      if (found->second.number > number) {
        stale.push_back(valueName);
        continue;
      }
      stale.push_back(ValueName(found->second.number));
      byNumber_.erase(found->second.number);
    }
    byKeys_[keys] = {number, line.substr(colon + 1)};
    byNumber_[number] = keys;
    // next_ ends up one past the highest number kept, so new learnings sort after every stored
    // pair.
    if (number >= next_) next_ = number + 1;
  }
  // Deletion waits until enumeration ends, because removing values would shift the indices being
  // enumerated.
  for (const std::u16string& name : stale) RegDeleteValueW(key_, W(name));
  // Stored by a store with a larger bound, or by hand: the oldest go.
  while (byKeys_.size() > kMaxPairs) {
    auto oldest = byNumber_.begin();
    RegDeleteValueW(key_, W(ValueName(oldest->first)));
    byKeys_.erase(oldest->second);
    byNumber_.erase(oldest);
  }
  // The writer starts only once the maps are complete and key_ is open.
  writer_ = std::thread(&UserDictionaryStore::WriteLoop, this);
  return true;
}

bool UserDictionaryStore::Learn(const std::u16string& keys, const std::u16string& text) {
  std::lock_guard<std::mutex> hold(lock_);
  if (key_ == nullptr) return false;
  // A key learned again also takes a fresh number, which moves it to the newest place.
  uint64_t number = next_++;
  uint64_t replaces = 0;
  auto found = byKeys_.find(keys);
  if (found != byKeys_.end()) {
    replaces = found->second.number;
    byNumber_.erase(replaces);
    found->second = {number, text};
  } else {
    byKeys_.emplace(keys, Entry{number, text});
  }
  byNumber_[number] = keys;
  // replaces carries the old number, so the writer removes the older value only after the new one
  // is written.
  writes_.push_back({number, keys + u":" + text, replaces});
  // With 10000 pairs, a new key makes 10001 and the lowest number is dropped; a key learned again
  // does not change the count.
  DropOldest();
  queued_.notify_one();
  return true;
}

void UserDictionaryStore::DropOldest() {
  while (byKeys_.size() > kMaxPairs) {
    auto oldest = byNumber_.begin();
    writes_.push_back({0, std::u16string(), oldest->first});
    byKeys_.erase(oldest->second);
    byNumber_.erase(oldest);
  }
}

void UserDictionaryStore::WriteLoop() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    queued_.wait(hold, [this] { return stopping_ || !writes_.empty(); });
    // Returns only when stopping with nothing queued.
    if (writes_.empty()) return;
    Write write = std::move(writes_.front());
    writes_.pop_front();
    // writing_ lets Flush see a write that has already left the queue.
    writing_ = true;
    hold.unlock();
    // New value first: a crash between the two leaves both, and the next
    // start keeps the newer. A failed write is not retried; the pair stays
    // in memory for this run.
    if (write.number != 0) {
      std::u16string name = ValueName(write.number);
      // The byte size includes the terminating NUL, so "ab:c" gives ten bytes.
      RegSetValueExW(key_, W(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(write.line.c_str()),
                     static_cast<DWORD>((write.line.size() + 1) * sizeof(char16_t)));
    }
    if (write.replaces != 0) RegDeleteValueW(key_, W(ValueName(write.replaces)));
    hold.lock();
    writing_ = false;
    written_.notify_all();
  }
}

void UserDictionaryStore::Flush() {
  std::unique_lock<std::mutex> hold(lock_);
  written_.wait(hold, [this] { return writes_.empty() && !writing_; });
}

std::u16string UserDictionaryStore::Recent(size_t maxUnits) {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<const std::u16string*> picked;
  size_t used = 0;
  // Walks from the highest number down, so the newest pairs are picked first.
  for (auto it = byNumber_.rbegin(); it != byNumber_.rend() && used < maxUnits; ++it) {
    const std::u16string& keys = it->second;
    // Keys, colon and text, plus a newline for every pick but the first; keys "ab" with text "cd"
    // cost 5, or 6 after the first pick.
    size_t length = keys.size() + 1 + byKeys_[keys].text.size() + (picked.empty() ? 0 : 1);
    if (used + length > maxUnits) continue;
    used += length;
    picked.push_back(&keys);
  }
  std::u16string reply;
  // picked runs newest first, so it is reversed to give the oldest first.
  for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
    if (!reply.empty()) reply += u'\n';
    reply += **it + u":" + byKeys_[**it].text;
  }
  return reply;
}

std::u16string UserDictionaryStore::Page(uint64_t after, size_t maxUnits) {
  std::lock_guard<std::mutex> hold(lock_);
  // The longest first line: twenty digits.
  constexpr size_t kNumberUnits = 20;
  std::u16string lines;
  uint64_t last = after;
  // UINT64_MAX has no successor, so that page holds no pairs.
  for (auto it = after == UINT64_MAX ? byNumber_.end() : byNumber_.lower_bound(after + 1);
       it != byNumber_.end(); ++it) {
    const std::u16string& keys = it->second;
    const std::u16string& text = byKeys_.at(keys).text;
    const size_t length = 1 + keys.size() + 1 + text.size();  // "\nkeys:text"
    // A line that cannot fit even behind the longest number moves last past it, so the caller
    // never asks for it again.
    if (kNumberUnits + length > maxUnits) {
      last = it->first;  // never fits: passed over, not waited for
      continue;
    }
    // The next page resumes at the first pair that does not fit behind the actual number.
    if (RequestText::FormatUnsigned(it->first).size() + lines.size() + length > maxUnits) break;
    lines += u'\n';
    lines += keys;
    lines += u':';
    lines += text;
    last = it->first;
  }
  // With after 0, pairs 3 "a:b" and 7 "c:d" and room for both, the page is "7\na:b\nc:d".
  return RequestText::FormatUnsigned(last) + lines;
}

size_t UserDictionaryStore::size() {
  std::lock_guard<std::mutex> hold(lock_);
  return byKeys_.size();
}
