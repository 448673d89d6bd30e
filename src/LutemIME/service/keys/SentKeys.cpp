/*
 * Sends a key through SendInput, with any modifiers it needs pressed around it, and queues one
 * expected event for each input SendInput accepted. The key sink later checks each returning event
 * against the front of that queue with Take, which hands back the sender, stamp and settings
 * recorded when the key was sent. The two counting methods scan the queue for key-downs that have
 * not come back yet. Events must be taken in the order they were sent: a mismatch empties the
 * queue.
 */
#include "service/keys/SentKeys.h"

#include <vector>

namespace {

// The key is narrowed to WORD, and the flags combine, so an extended key-up gets
// KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP.
INPUT KeyInput(UINT vk, WORD scan, bool extended, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(vk);
  input.ki.wScan = scan;
  input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

// GetKeyState sets the sign bit while a key is down, so a non-negative value means up.
bool IsUp(int vk) { return GetKeyState(vk) >= 0; }

}  // namespace

// The inputs go in this order: modifier downs (Ctrl, Alt, Shift), key down, key up, then modifier
// ups in reverse. Ctrl+Shift+A with both modifiers up gives six inputs.
bool SentKeys::Send(const KeyToSend& key) {
  std::vector<UINT> pressed;
  try {
    if (key.control && IsUp(VK_CONTROL)) pressed.push_back(VK_CONTROL);
    if (key.alt && IsUp(VK_MENU)) pressed.push_back(VK_MENU);
    if (key.shift && IsUp(VK_SHIFT)) pressed.push_back(VK_SHIFT);
    std::vector<INPUT> inputs;
    for (UINT modifier : pressed) inputs.push_back(KeyInput(modifier, 0, false, false));
    // For VK_PACKET, SendInput wants wVk zero and the character in wScan with KEYEVENTF_UNICODE.
    for (bool up : {false, true}) {
      INPUT input = KeyInput(key.vk, key.scan, key.extended, up);
      if (key.vk == VK_PACKET) {
        input.ki.wVk = 0;
        input.ki.wScan = key.packet;
        input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      }
      inputs.push_back(input);
    }
    for (auto modifier = pressed.rbegin(); modifier != pressed.rend(); ++modifier)
      inputs.push_back(KeyInput(*modifier, 0, false, true));

    // Only the events SendInput inserted are expected back: if it inserts 3 of 6, only the first 3
    // are queued.
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    for (UINT i = 0; i < sent && i < inputs.size(); ++i) {
      const KEYBDINPUT& sentKey = inputs[i].ki;
      // A Unicode event comes back as VK_PACKET, so it is recorded under that key for Take to
      // compare.
      const UINT vk = (sentKey.dwFlags & KEYEVENTF_UNICODE) != 0 ? UINT{VK_PACKET} : UINT{sentKey.wVk};
      // The modifiers pressed around a key typed again only make its chord:
      // the user's own press of them was handled in its time. Classified
      // again, a Shift would type layout 8's marker once more, and the key
      // would wait behind it, be sent again with it, and so on.
      const bool modifier = i < pressed.size() || i >= inputs.size() - pressed.size();
      expected_.push_back(Event{vk, (sentKey.dwFlags & KEYEVENTF_KEYUP) != 0,
                                key.retype && !modifier, key.typedIn, key.typedStamp,
                                key.sender});
    }
    return sent != 0;
  } catch (...) {
    // No memory for the list: the key is not sent.
    return false;
  }
}

// For sender 2 and stamp 5, downs queued as (1,9) and (2,0) count, but (2,5) and (2,7) do not.
// Key-ups never count.
size_t SentKeys::PendingKeyDownsTypedBefore(uint64_t sender, uint64_t typedStamp) const {
  size_t pending = 0;
  for (const Event& event : expected_) {
    const bool before =
        event.sender < sender ||
        (event.sender == sender && (event.typedStamp == 0 || event.typedStamp < typedStamp));
    if (!event.up && before) ++pending;
  }
  return pending;
}

size_t SentKeys::PendingRetypesFrom(uint64_t sender) const {
  size_t pending = 0;
  for (const Event& event : expected_)
    if (event.retype && !event.up && event.sender == sender) ++pending;
  return pending;
}

SentKeys::Returning SentKeys::Take(UINT vk, bool up, TypingSettings* typedIn,
                                   uint64_t* typedStamp, uint64_t taker, uint64_t* sender) {
  // With nothing expected, the event is the user's.
  if (expected_.empty()) return Returning::No;
  const Event next = expected_.front();
  // The queue is cleared on a mismatch, and this event counts as the user's.
  if (next.vk != (vk & 0xFFFF) || next.up != up) {
    expected_.clear();
    return Returning::No;
  }
  expected_.pop_front();
  // The outputs are written only on a match.
  if (typedIn != nullptr) *typedIn = next.typedIn;
  if (typedStamp != nullptr) *typedStamp = next.typedStamp;
  if (sender != nullptr) *sender = next.sender;
  // Events not marked retype, which includes the modifiers around a retyped key, go to the
  // application as they are.
  if (!next.retype) return Returning::Pass;
  return next.sender == taker ? Returning::Retype : Returning::RetypeForAnother;
}
