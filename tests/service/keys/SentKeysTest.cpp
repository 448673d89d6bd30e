// The keys the text service sends the application again: what SendInput
// gets, and which returning key events are recognised as its own. SendInput
// is read back from the stand-in, so these run here only.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <vector>

#include "host/FailureSwitch.h"
#include "host/user32/Keyboard.h"
#include "service/keys/SentKeys.h"

namespace {

using Returning = SentKeys::Returning;

class SentKeysTest : public ::testing::Test {
 protected:
  // Starting from a released keyboard keeps keys held by earlier tests from changing which
  // modifiers Send presses.
  void SetUp() override { host::ResetKeyboard(); }
  void TearDown() override {
    // Undoes any FailCall so that a refused SendInput does not reach the next test.
    host::ClearFailures();
    host::ResetKeyboard();
  }
  // The sent entries as (virtual key, up); VK_PACKET for a character.
  static std::vector<std::pair<UINT, bool>> Sent() {
    std::vector<std::pair<UINT, bool>> sent;
    for (const INPUT& input : host::SentInput()) {
      // Unicode entries carry their character in wScan, not wVk, so they are reported as
      // VK_PACKET.
      const bool unicode = (input.ki.dwFlags & KEYEVENTF_UNICODE) != 0;
      sent.emplace_back(unicode ? UINT{VK_PACKET} : UINT{input.ki.wVk},
                        (input.ki.dwFlags & KEYEVENTF_KEYUP) != 0);
    }
    return sent;
  }
};

TEST_F(SentKeysTest, ModifiersThatWereDownAndAreUpNowArePressedAroundTheKey) {
  SentKeys keys;
  KeyToSend at;
  at.vk = '2';
  at.shift = true;
  at.control = true;
  ASSERT_TRUE(keys.Send(at));
  using Event = std::pair<UINT, bool>;
  // With neither modifier held, Ctrl and then Shift are pressed before the key and released in
  // reverse order. All six events are then expected back.
  EXPECT_EQ(Sent(), (std::vector<Event>{{VK_CONTROL, false}, {VK_SHIFT, false}, {'2', false},
                                        {'2', true}, {VK_SHIFT, true}, {VK_CONTROL, true}}));
  EXPECT_EQ(keys.Pending(), 6u);

  host::ResetKeyboard();
  host::KeyDown(VK_SHIFT);  // still held: not pressed again
  SentKeys held;
  KeyToSend shifted;
  shifted.vk = '2';
  shifted.shift = true;
  ASSERT_TRUE(held.Send(shifted));
  EXPECT_EQ(Sent(), (std::vector<Event>{{'2', false}, {'2', true}}));
  host::KeyUp(VK_SHIFT);
}

TEST_F(SentKeysTest, AnInjectedCharacterGoesBackAsTheSameCharacter) {
  SentKeys keys;
  KeyToSend packet;
  packet.vk = VK_PACKET;
  packet.packet = 0xF003;
  ASSERT_TRUE(keys.Send(packet));
  ASSERT_EQ(host::SentInput().size(), 2u);
  EXPECT_EQ(host::SentInput()[0].ki.wScan, 0xF003);
  EXPECT_EQ(host::SentInput()[0].ki.dwFlags, DWORD{KEYEVENTF_UNICODE});
  // A returning packet key names its character in the high word above VK_PACKET.
  EXPECT_EQ(keys.Take(VK_PACKET | (0xF003u << 16), false), Returning::Pass);
}

TEST_F(SentKeysTest, ReturningEventsAreTakenInOrderAndAStrangerForgetsTheRest) {
  SentKeys keys;
  KeyToSend tab;
  tab.vk = VK_TAB;
  KeyToSend retyped;
  retyped.vk = 'K';
  retyped.retype = true;
  retyped.typedStamp = 7;
  ASSERT_TRUE(keys.Send(tab));
  ASSERT_TRUE(keys.Send(retyped));
  // Events must return in sending order. A key-up arriving where the Tab's key-down was expected
  // drops every pending event, including the K.
  EXPECT_EQ(keys.Take(VK_TAB, true), Returning::No) << "the key-up is not next";
  EXPECT_EQ(keys.Pending(), 0u) << "an event out of turn: the rest went elsewhere";

  ASSERT_TRUE(keys.Send(tab));
  ASSERT_TRUE(keys.Send(retyped));
  EXPECT_EQ(keys.Take(VK_TAB, false), Returning::Pass);
  EXPECT_EQ(keys.Take(VK_TAB, true), Returning::Pass);
  uint64_t typedStamp = 0;
  // typedStamp is filled only for a key sent to be typed again.
  EXPECT_EQ(keys.Take('K', false, nullptr, &typedStamp), Returning::Retype);
  EXPECT_EQ(typedStamp, 7u) << "a key typed again comes back with where it was typed";
  EXPECT_EQ(keys.Take('K', true), Returning::Retype);
  // Both K events were already taken, so a further K is not one of the sent keys.
  EXPECT_EQ(keys.Take('K', false), Returning::No) << "the user's own key";
}

// Two text service objects of one thread (the keyboard picked again) share
// the list: what either sent for the application passes either's key sink,
// and a key sent to be typed again is its sender's, whichever sink sees it.
TEST_F(SentKeysTest, AKeyToBeTypedAgainIsItsSendersAndAnyPassesTheApplicationsOn) {
  SentKeys keys;
  KeyToSend enter;
  enter.vk = VK_RETURN;
  enter.sender = 1;
  KeyToSend retyped;
  retyped.vk = 'K';
  retyped.retype = true;
  retyped.typedStamp = 3;
  retyped.sender = 1;
  ASSERT_TRUE(keys.Send(enter));
  ASSERT_TRUE(keys.Send(retyped));
  ASSERT_TRUE(keys.Send(retyped));
  // Asked for sender 2 with stamp 0, all three key-downs count. For sender 1 with stamp 3, only
  // the Enter counts, since it carries no typedStamp.
  EXPECT_EQ(keys.PendingKeyDownsTypedBefore(2, 0), 3u) << "an older object's Enter and Ks";
  EXPECT_EQ(keys.PendingKeyDownsTypedBefore(1, 3), 1u) << "the Enter, sent without its number";
  EXPECT_EQ(keys.PendingRetypesFrom(1), 2u);
  // A plain sent key passes whichever object's sink sees it, here one with id 2.
  EXPECT_EQ(keys.Take(VK_RETURN, false, nullptr, nullptr, 2), Returning::Pass);
  EXPECT_EQ(keys.Take(VK_RETURN, true, nullptr, nullptr, 2), Returning::Pass);
  EXPECT_EQ(keys.PendingRetypesFrom(2), 0u);
  EXPECT_EQ(keys.PendingKeyDownsTypedBefore(1, 3), 0u);
  uint64_t sender = 0;
  uint64_t typedStamp = 0;
  // The out parameters return the sender's id 1 and its stamp 3 to the sink with id 2.
  EXPECT_EQ(keys.Take('K', false, nullptr, &typedStamp, 2, &sender), Returning::RetypeForAnother)
      << "its number and settings are the sender's";
  EXPECT_EQ(sender, 1u);
  EXPECT_EQ(typedStamp, 3u);
  EXPECT_EQ(keys.Take('K', true, nullptr, nullptr, 2), Returning::RetypeForAnother);
  // Taken by its own sender, the second K is an ordinary Retype. Only its key-up stays pending.
  EXPECT_EQ(keys.Take('K', false, nullptr, nullptr, 1), Returning::Retype);
  EXPECT_EQ(keys.PendingRetypesFrom(1), 0u) << "only the last key-up is left";
  EXPECT_EQ(keys.Pending(), 1u);
}

TEST_F(SentKeysTest, NothingIsExpectedWhenSendInputRefuses) {
  // Send reports the refusal and records nothing, so a later Enter is treated as the user's own.
  host::FailCall("SendInput");
  SentKeys keys;
  KeyToSend enter;
  enter.vk = VK_RETURN;
  EXPECT_FALSE(keys.Send(enter));
  EXPECT_EQ(keys.Pending(), 0u);
  EXPECT_EQ(keys.Take(VK_RETURN, false), Returning::No);
}

}  // namespace
#endif  // _WIN32
