// A program that floods the settings pipe must neither grow the server
// without bound nor cost any other program a setting or a learned choice.
// The flooding program is a process of its own, which the stand-in can fork.
#ifndef _WIN32
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "PipeRequests.h"
#include "Platform.h"
#include "ServerProcess.h"
#include "SettingsTestRoot.h"
#include "common/SettingsIpcConstants.h"
#include "service/settings/LearningQueue.h"
#include "service/settings/SendSettingsCommand.h"

namespace {

// The server's bound: 32 instances, a worker thread each.
constexpr size_t kMaxWorkers = 32;
constexpr auto kFlood = std::chrono::milliseconds(3000);

const std::u16string kDictionaryKey = u"Software\\Hollin\\Lutem Settings Server\\User Dictionary";

size_t ThreadsOf(pid_t pid) {
  DIR* tasks = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
  if (tasks == nullptr) return 0;
  size_t count = 0;
  while (dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
  return count;
}

std::u16string Number(int value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Four threads that open connection after connection, say nothing on any of
// them, keep up to 64 each and close only those the server has let go.
void Flood() {
  const auto until = std::chrono::steady_clock::now() + kFlood;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([until] {
      std::vector<HANDLE> held;
      while (std::chrono::steady_clock::now() < until) {
        HANDLE pipe = CreateFileW(AsWchar(SettingsIpcConstants::pipeName.data()),
                                  GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        if (pipe != INVALID_HANDLE_VALUE) held.push_back(pipe);
        if (pipe != INVALID_HANDLE_VALUE && held.size() < 64) continue;
        auto letGo = [](HANDLE end) {
          DWORD available = 0;
          if (PeekNamedPipe(end, nullptr, 0, nullptr, &available, nullptr)) return false;
          CloseHandle(end);
          return true;
        };
        const size_t before = held.size();
        held.erase(std::remove_if(held.begin(), held.end(), letGo), held.end());
        if (held.size() == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      for (HANDLE pipe : held) CloseHandle(pipe);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// While one program floods the pipe, another saves a setting and learns a
// pair every 100 ms the way the input method does: each setting within the
// short wait of an application's UI thread. The server never has more than
// its bounded workers, and once the flood is over the extra ones end.
TEST(ServerLoadTest, AFloodingProgramCostsOthersNothingAndTheServerStaysBounded) {
  SettingsTestRoot root;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  // Forked before this program starts any thread; it floods once told to.
  pid_t flooder = fork();
  if (flooder == 0) {
    close(go[1]);
    char signal = 0;
    if (read(go[0], &signal, 1) == 1) Flood();
    _exit(0);
  }
  close(go[0]);
  ASSERT_GT(flooder, 0);
  ServerProcess server;
  const bool started = server.Start();
  const size_t idle = started ? ThreadsOf(server.pid()) : 0;
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  ASSERT_TRUE(started);

  constexpr int kRequests = 25;
  int saved = 0, learned = 0;
  size_t most = 0;
  std::vector<std::u16string> failures;
  for (int i = 0; i < kRequests; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::u16string layout = u"SAVE CurrentLayout " + Number(i % 8 + 1);
    std::u16string reply = SendSettingsCommand(layout);
    if (reply == u"OK") ++saved;
    else failures.push_back(layout + u" -> " + reply);
    const std::u16string learn = u"SAVE_USER_DICT f" + Number(i) + u":v";
    reply = SendSettingsCommand(learn, LearningQueue::kBusyWait);
    if (reply == u"OK") ++learned;
    else failures.push_back(learn + u" -> " + reply);
    most = std::max(most, ThreadsOf(server.pid()));
  }
  int status = 0;
  waitpid(flooder, &status, 0);
  for (const std::u16string& failure : failures)
    ADD_FAILURE() << std::string(failure.begin(), failure.end());
  EXPECT_EQ(saved, kRequests);
  EXPECT_EQ(learned, kRequests);
  // The idle server has its listening workers; a flood adds at most the rest.
  EXPECT_LE(most, idle + kMaxWorkers);

  size_t after = ThreadsOf(server.pid());
  for (int i = 0; i < 60 && after > idle; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    after = ThreadsOf(server.pid());
  }
  EXPECT_LE(after, idle) << "the workers a flood made end once idle";
  EXPECT_EQ(SendSettingsCommand(u"FLUSH_USER_DICT"), u"OK");
  EXPECT_EQ(SendSettingsCommand(u"LOAD CurrentLayout"), Number((kRequests - 1) % 8 + 1));
  EXPECT_EQ(PipeRequests::CountValues(kDictionaryKey), static_cast<size_t>(kRequests));
  std::cout << "[ figures  ] server threads: " << idle << " idle, " << most
            << " at most during the flood, " << after << " after it\n";
}

}  // namespace
#endif
