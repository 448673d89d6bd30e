#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "PipeRequests.h"
#include "Platform.h"
#include "ServerProcess.h"
#include "SettingsTestRoot.h"
#include "UnderWine.h"
#include "common/PipeMessageWait.h"
#include "common/SettingsIpcConstants.h"
#include "common/SettingsPipeAccess.h"
#include "service/settings/SendSettingsCommand.h"

namespace {

constexpr int kPairsPerClient = 5;
// Each thread stands for an application of its own, but here they are one
// program and share its part of the server's instances, so they may wait
// their turn longer than an application's UI thread would.
constexpr std::chrono::seconds kClientWait(10);

// Under Wine every pipe call of every process goes through its one server
// process, so a server instance is made ready again far more slowly than on
// Windows: a burst of 100 clients there finds every instance busy for a
// third to a half of its connections (ERROR_PIPE_BUSY), while 30 clients
// still all get through.
int ClientCount() { return UnderWine() ? 10 : 100; }

const std::u16string kDictionaryKey = u"Software\\Hollin\\Lutem Settings Server\\User Dictionary";

std::u16string Number(int value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Many applications at once: each saves two settings and learns a few pairs
// the way the input method does. Every request must be served within the
// client's wait, and every pair must survive a crash of the server once it
// is stored.
TEST(ServerLoadTest, ManyClientsAtOnceLoseNothing) {
  const int kClients = ClientCount();
  const size_t kPairs = static_cast<size_t>(kClients * kPairsPerClient);
  SettingsTestRoot root;
  ServerProcess server;
  ASSERT_TRUE(server.Start());

  std::atomic<int> waiting{kClients};
  std::atomic<int> answered{0}, learned{0}, failed{0};
  std::mutex failuresLock;
  std::vector<std::u16string> failures;  // the first few, to tell a time-out from a busy pipe
  auto fail = [&](std::u16string what) {
    ++failed;
    std::lock_guard<std::mutex> lock(failuresLock);
    if (failures.size() < 5) failures.push_back(std::move(what));
  };
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      --waiting;
      while (waiting.load() > 0) std::this_thread::yield();
      for (const std::u16string& request :
           {u"SAVE CurrentLayout " + Number(i % 8 + 1), u"SAVE SmartCorrection " + Number(i % 2)}) {
        std::u16string reply = SendSettingsCommand(request, kClientWait);
        if (reply == u"OK") ++answered;
        else fail(request + u" -> " + reply);
      }
      for (int j = 0; j < kPairsPerClient; ++j) {
        const std::u16string request =
            u"SAVE_USER_DICT k" + Number(i) + u"_" + Number(j) + u":v" + Number(i * j);
        std::u16string reply = SendSettingsCommand(request, kClientWait);
        if (reply == u"OK") ++learned;
        else fail(request + u" -> " + reply);
      }
    });
  }
  for (std::thread& client : clients) client.join();
  auto burst = std::chrono::steady_clock::now() - start;

  EXPECT_EQ(failed.load(), 0);
  for (const std::u16string& f : failures) ADD_FAILURE() << std::string(f.begin(), f.end());
  EXPECT_EQ(answered.load(), 2 * kClients);
  EXPECT_EQ(learned.load(), kClients * kPairsPerClient);
  // A pair is answered once the server holds it; give it a bounded moment to
  // store it (a busy machine writes the registry slowly).
  size_t stored = 0;
  for (int i = 0; i < 3000 && stored < kPairs; ++i) {
    stored = PipeRequests::CountValues(kDictionaryKey);
    if (stored < kPairs)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  auto settled = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(stored, kPairs);

  server.Kill();
  ASSERT_TRUE(server.Start());
  EXPECT_EQ(PipeRequests::CountValues(kDictionaryKey), kPairs);
  std::u16string layout = SendSettingsCommand(u"LOAD CurrentLayout");
  EXPECT_TRUE(layout.size() == 1 && layout[0] >= u'1' && layout[0] <= u'8');
  std::u16string dictionary = SendSettingsCommand(u"LOAD_USER_DICT");
  EXPECT_FALSE(dictionary.empty());
  EXPECT_LE(dictionary.size(), 1023u);

  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  std::cout << "[ figures  ] " << kClients << " clients, " << answered.load() << " answered, "
            << learned.load() << " pairs learned, " << failed.load() << " failed; burst "
            << duration_cast<milliseconds>(burst).count() << " ms, all stored after "
            << duration_cast<milliseconds>(settled).count() << " ms\n";
}

}  // namespace

namespace {

enum class Stall { Silent, NeverReads, ReadsHalf };

// A client that holds its connection and checks, by writing again now and
// then, when the server has let go of it. True when that happened in time.
bool StallUntilLetGo(Stall stall, std::chrono::seconds limit) {
  const LPCWSTR name = reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data());
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 1000 && pipe == INVALID_HANDLE_VALUE; ++attempt) {
    pipe = CreateFileW(name, kSettingsPipeRequestAccess, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_PIPE_BUSY || !WaitNamedPipeW(name, 1000)))
      return false;
  }
  if (pipe == INVALID_HANDLE_VALUE) return false;
  DWORD mode = PIPE_READMODE_MESSAGE, done = 0;
  SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
  const std::u16string request = u"LOAD_ALL";
  if (stall != Stall::Silent)
    WriteFile(pipe, request.c_str(), static_cast<DWORD>((request.size() + 1) * 2), &done, nullptr);
  if (stall == Stall::ReadsHalf) {
    char half[8];
    WaitForPipeMessage(pipe, std::chrono::milliseconds(1000));
    ReadFile(pipe, half, sizeof(half), &done, nullptr);  // ERROR_MORE_DATA: the rest stays
  }
  auto deadline = std::chrono::steady_clock::now() + limit;
  bool letGo = false;
  while (!letGo && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    char16_t probe = u'\0';
    letGo = !WriteFile(pipe, &probe, sizeof(probe), &done, nullptr);
  }
  CloseHandle(pipe);
  return letGo;
}

// Stuck connections cannot keep the pipe from the others: while 30 of 100
// clients stall (connect and say nothing; ask and never read; read half the
// reply and stop), the other 70 are all served within their wait, and the
// server lets go of every stalled one within its time bounds.
TEST(ServerLoadTest, StalledClientsStallNobody) {
  SettingsTestRoot root;
  ServerProcess server;
  ASSERT_TRUE(server.Start());
  constexpr int kClients = 100, kStalledEach = 10;
  const auto limit = std::chrono::seconds(15);
  std::atomic<int> waiting{kClients}, letGo{0}, answered{0}, learned{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      --waiting;
      while (waiting.load() > 0) std::this_thread::yield();
      if (i < 3 * kStalledEach) {
        if (StallUntilLetGo(static_cast<Stall>(i % 3), limit)) ++letGo;
        return;
      }
      // Let the stalled ones take their instances first. Being one program
      // with them, the others then wait until the server has let them go.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (SendSettingsCommand(u"SAVE CurrentLayout " + Number(i % 8 + 1), kClientWait) == u"OK")
        ++answered;
      if (SendSettingsCommand(u"SAVE_USER_DICT s" + Number(i) + u":v", kClientWait) == u"OK")
        ++learned;
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(answered.load(), kClients - 3 * kStalledEach);
  EXPECT_EQ(learned.load(), kClients - 3 * kStalledEach);
  EXPECT_EQ(letGo.load(), 3 * kStalledEach);
  EXPECT_EQ(SendSettingsCommand(u"FLUSH_USER_DICT"), u"OK");
  EXPECT_EQ(PipeRequests::CountValues(kDictionaryKey),
            static_cast<size_t>(kClients - 3 * kStalledEach));
  std::cout << "[ figures  ] " << kClients << " clients, " << 3 * kStalledEach << " stalled, "
            << answered.load() << " answered\n";
}

}  // namespace
