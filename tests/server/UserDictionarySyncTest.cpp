#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "host/kernel32/PipeTraffic.h"
#endif
#include "PipeRequests.h"
#include "ScriptedServer.h"
#include "ServerProcess.h"
#include "SettingsTestRoot.h"
#include "service/engine/CCompositionProcessorEngine.h"
#include "service/settings/LearningQueue.h"
#include "service/settings/SendSettingsCommand.h"

namespace {

CStringRange Range(const std::u16string& s) { return {s.size(), AsWchar(s.c_str())}; }

std::u16string Number(int value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

class UserDictionarySyncTest : public ::testing::Test {
 protected:
  // What a test learned is sent before its server and root go, so that it
  // never reaches the next test's.
  void TearDown() override {
    EXPECT_TRUE(LearningQueue::Process().WaitUntilSent(std::chrono::seconds(20)));
  }

  SettingsTestRoot root_;
  CCompositionProcessorEngine engine_;
};

// The first page: its number, then its lines. The server that answers one
// request is gone for the next page, which ends the reading.
TEST_F(UserDictionarySyncTest, LoadReadsLinesAndSkipsMalformedOnes) {
  ScriptedServer server(Utf16Bytes(
      u"9\nami:\u0986\u09AE\u09BF\ntumi:\u09A4\u09C1\u09AE\u09BF\nami:\u0986\u09AE\u09BF\u0993\n"
      u"nocolon\n:text\nkeys:\na:b:c\ncr:x\r\nlast:y"));
  ASSERT_TRUE(server.ready());
  engine_.StoreUserChoice(u"old", u"gone");
  engine_.LoadUserDictionary();
  std::vector<char> request = Utf16Bytes(u"LOAD_USER_DICT 0");
  request.insert(request.end(), {0, 0});
  EXPECT_EQ(request, server.Request());

  EXPECT_EQ(u"\u0986\u09AE\u09BF\u0993", engine_.FindUserChoice(u"ami"));
  EXPECT_EQ(u"\u09A4\u09C1\u09AE\u09BF", engine_.FindUserChoice(u"tumi"));
  EXPECT_EQ(u"b:c", engine_.FindUserChoice(u"a"));
  EXPECT_EQ(u"x\r", engine_.FindUserChoice(u"cr"));
  EXPECT_EQ(u"y", engine_.FindUserChoice(u"last"));
  for (const char16_t* absent : {u"old", u"nocolon", u"", u"keys"})
    EXPECT_FALSE(engine_.FindUserChoice(absent)) << std::u16string(absent).size();
}

TEST_F(UserDictionarySyncTest, ErrorReplyLeavesTheDictionaryEmpty) {
  // An error, and a reply that is no page (a server that knows only the
  // bare request's answer), are no dictionary.
  for (const char16_t* reply : {u"Error: ami:x", u"ami:x\ntumi:y", u"12a\nami:x", u""}) {
    ScriptedServer server(Utf16Bytes(reply));
    ASSERT_TRUE(server.ready());
    engine_.StoreUserChoice(u"old", u"gone");
    engine_.LoadUserDictionary();
    EXPECT_FALSE(engine_.FindUserChoice(u"old"));
    EXPECT_FALSE(engine_.FindUserChoice(u"ami"));
    EXPECT_FALSE(engine_.FindUserChoice(u"Error"));
  }

  engine_.LoadUserDictionary();  // no server now: the connect error
  EXPECT_FALSE(engine_.FindUserChoice(u"ami"));
}

// The request is written on the process's learning thread, which waits for
// the answer; the thread that learned (the application's UI thread) goes on
// at once and never waits for the server.
TEST_F(UserDictionarySyncTest, LearningWritesOneRequestOf46BytesOffTheLearningThread) {
  ScriptedServer server({}, ScriptedServer::Answer::Silence);
  ASSERT_TRUE(server.ready());
#ifndef _WIN32
  const uint64_t mark = host::PipeTrafficMark();
#endif
  const std::u16string keys = u"ami", text = u"\u0986\u09AE\u09BF";
  engine_.AddUserDictionaryEntry(Range(keys), Range(text));
  EXPECT_EQ(text, engine_.FindUserChoice(keys));
  std::vector<char> expected = Utf16Bytes(u"SAVE_USER_DICT ami:\u0986\u09AE\u09BF");
  expected.insert(expected.end(), {0, 0});
  EXPECT_EQ(46u, expected.size());
  EXPECT_EQ(expected, server.Request());
#ifndef _WIN32
  // The stand-in logs a write once it is done, which may be after the
  // server has read it.
  std::vector<host::PipeClientWrite> writes;
  for (int tries = 0; writes.empty() && tries < 500; ++tries) {
    if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    writes = host::PipeClientWritesSince(mark);
  }
  ASSERT_FALSE(writes.empty());
  for (const host::PipeClientWrite& write : writes) EXPECT_NE(write.threadId, GetCurrentThreadId());
#endif
}

// Choices learned back to back on several UI threads, while other
// applications keep the server busy: for each keys the server keeps the
// choice learned last (unanswered requests sent back to back used to be
// stored in whatever order the server's workers woke).
TEST_F(UserDictionarySyncTest, TheChoiceLearnedLastIsTheOneTheServerKeeps) {
  ServerProcess server;
  ASSERT_TRUE(server.Start());
  constexpr int kThreads = 3, kChoices = 30;
  std::atomic<bool> busy{true};
  std::thread others([&] {
    for (int i = 0; busy.load(); ++i)
      SendSettingsCommand(u"SAVE_USER_DICT other" + Number(i % 40) + u":x", std::chrono::seconds(5));
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      CCompositionProcessorEngine engine;
      const std::u16string keys = u"dup" + Number(t);
      for (int i = 1; i <= kChoices; ++i) {
        // Appended, not u"v" + Number(i): gcc 12 at -O3 inlines that
        // operator+ here and warns (-Wrestrict) of an overlap that cannot
        // happen, a known false positive of the compiler.
        std::u16string text = u"v";
        text += Number(i);
        engine.AddUserDictionaryEntry(Range(keys), Range(text));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(LearningQueue::Process().WaitUntilSent(std::chrono::seconds(20)));
  busy = false;
  others.join();
  ASSERT_EQ(SendSettingsCommand(u"FLUSH_USER_DICT"), u"OK");
  std::map<std::u16string, std::u16string> stored;
  for (const std::u16string& line :
       PipeRequests::StoredLines(u"Software\\Hollin\\Lutem Settings Server\\User Dictionary"))
    stored[line.substr(0, line.find(u':'))] = line.substr(line.find(u':') + 1);
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(stored[u"dup" + Number(t)], u"v" + Number(kChoices)) << t;
}

TEST_F(UserDictionarySyncTest, WithoutServerLearningStaysInMemoryAndLastChoiceWins) {
  const std::u16string keys = u"ami";
  engine_.AddUserDictionaryEntry(Range(keys), Range(u"\u0986\u09AE\u09BF"));
  engine_.AddUserDictionaryEntry(Range(keys), Range(u"\u0986\u09AE\u09BF\u0993"));
  EXPECT_EQ(u"\u0986\u09AE\u09BF\u0993", engine_.FindUserChoice(keys));
}

// A choice learned while the dictionary thread waits for a page that holds
// the server's older choice for the same keys: the newer one stays.
TEST_F(UserDictionarySyncTest, AChoiceLearnedWhileThePagesAreReadIsNotUndone) {
  ScriptedServer server(Utf16Bytes(u"5\nami:old\ntumi:t"), ScriptedServer::Answer::Late);
  ASSERT_TRUE(server.ready());
  std::thread dictionaryThread([&] { engine_.LoadUserDictionary(); });
  server.Request();  // the page is asked for and on its way
  engine_.AddUserDictionaryEntry(Range(u"ami"), Range(u"new"));
  dictionaryThread.join();
  EXPECT_EQ(engine_.FindUserChoice(u"ami"), u"new");
  EXPECT_EQ(engine_.FindUserChoice(u"tumi"), u"t");
}

// The issue a user met: after 600 later choices only the newest that fit one
// reply came back, and earlier ones silently stopped being offered. Every
// stored pair reaches a new engine now, in pages, the earliest too.
TEST_F(UserDictionarySyncTest, EveryStoredChoiceReachesTheNextEngine) {
  ServerProcess server;
  ASSERT_TRUE(server.Start());
  const std::u16string amii = u"\u0986\u09AE\u09BF\u0987";
  ASSERT_EQ(SendSettingsCommand(u"SAVE_USER_DICT ami:" + amii), u"OK");
  constexpr int kLater = 600;
  for (int i = 0; i < kLater; ++i)
    ASSERT_EQ(SendSettingsCommand(u"SAVE_USER_DICT word" + Number(i) + u":\u09B6" + Number(i)), u"OK");
  // The bare request still gives only what fits one reply.
  EXPECT_EQ(SendSettingsCommand(u"LOAD_USER_DICT").find(u"ami:"), std::u16string::npos);
  CCompositionProcessorEngine next;
  next.LoadUserDictionary();
  EXPECT_EQ(next.FindUserChoice(u"ami"), amii);
  for (int i = 0; i < kLater; ++i)
    EXPECT_EQ(next.FindUserChoice(u"word" + Number(i)), u"\u09B6" + Number(i)) << i;
}

// A choice learned by one engine is there for the next engine's load.
TEST_F(UserDictionarySyncTest, LearnedChoicesReachTheNextEngine) {
  ServerProcess server;
  ASSERT_TRUE(server.Start());
  const std::u16string keys = u"bhalo", text = u"\u09AD\u09BE\u09B2\u09CB";
  engine_.AddUserDictionaryEntry(Range(keys), Range(text));
  CCompositionProcessorEngine next;
  for (int i = 0; i < 200 && !next.FindUserChoice(keys); ++i) {
    next.LoadUserDictionary();
    if (!next.FindUserChoice(keys)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(text, next.FindUserChoice(keys));
}

}  // namespace
