#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "Platform.h"

// The learned pairs (typed keys and chosen text), in the server's own
// registry key "Software\Hollin\Lutem Settings Server\User Dictionary". Each
// pair is one REG_SZ value "keys:text" named by its learning number, so each
// learning is one committed write and the numbers give the order in which
// pairs were learned. A key learned again moves to the newest place: the new
// value is written before the old one is removed, and a start that finds
// both (a crash between the two writes) keeps the newer.
//
// A pair is taken into memory at once (the next LOAD_USER_DICT has it) and
// answered, and written by the store's own writer thread in learning order,
// which keeps the pipe instances free during a burst; Flush waits until
// everything taken has been written.
//
// The store keeps at most kMaxPairs pairs: learning one more drops the least
// recently learned, so a user's dictionary neither grows without end nor
// takes the input method long to read.
class UserDictionaryStore {
 public:
  static constexpr size_t kMaxPairs = 10000;

  UserDictionaryStore() = default;
  ~UserDictionaryStore();
  UserDictionaryStore(const UserDictionaryStore&) = delete;
  UserDictionaryStore& operator=(const UserDictionaryStore&) = delete;

  // Opens the key and reads every stored pair; false when it cannot.
  bool Open();
  // Takes one pair; false when the store is not open.
  bool Learn(const std::u16string& keys, const std::u16string& text);
  // The most recently learned pairs whose lines fit in maxUnits together,
  // as "keys:text" lines joined by U+000A, oldest first. Every pair stays
  // stored; a line that does not fit is passed over for older, shorter ones.
  std::u16string Recent(size_t maxUnits);
  // One page of every pair, in learning order: the pairs learned after the
  // learning number `after`, as many whole lines as fit in maxUnits with the
  // page's first line, the number to ask after next (that of its last pair).
  // A page without pairs ends the reading: it is that number alone. A pair
  // learned while the pages are read gets a number past every page already
  // given, and so comes in a later one; one learned again moves there too.
  // A pair too long for any page is passed over.
  std::u16string Page(uint64_t after, size_t maxUnits);
  // Blocks until every pair taken so far is written.
  void Flush();
  size_t size();

 private:
  struct Write {
    uint64_t number;    // 0: nothing to write, only a value to remove
    std::u16string line;
    uint64_t replaces;  // the value to remove; 0 for none
  };
  void WriteLoop();
  // Drops the least recently learned pairs beyond kMaxPairs (lock_ held);
  // their values go from the registry on the writer thread.
  void DropOldest();
  struct Entry {
    uint64_t number;
    std::u16string text;
  };

  std::mutex lock_;
  HKEY key_ = nullptr;
  uint64_t next_ = 1;
  std::map<std::u16string, Entry> byKeys_;
  std::map<uint64_t, std::u16string> byNumber_;

  std::condition_variable queued_;
  std::condition_variable written_;
  std::deque<Write> writes_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};
