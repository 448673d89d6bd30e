// What the dictionary thread pays at every activation to read a full user
// dictionary from the settings server: the store's bound of 10,000 learned
// pairs, read in pages. The server runs in this process on the stand-in's
// pipe, on a drive C: of the benchmark's own.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "BenchData.h"
#include "PipeServer.h"
#include "Platform.h"
#include "SettingsProgramLauncher.h"
#include "SettingsRequestHandler.h"
#include "SettingsStore.h"
#include "UserDictionaryStore.h"
#include "service/engine/CCompositionProcessorEngine.h"

namespace {

constexpr size_t kPairs = UserDictionaryStore::kMaxPairs;

// The benchmark's drive while it runs; the one before comes back after.
class DriveSwitch {
 public:
  explicit DriveSwitch(const std::string& root) {
    if (const char* old = std::getenv("LUTEM_SYSTEM_ROOT")) old_ = old;
    setenv("LUTEM_SYSTEM_ROOT", root.c_str(), 1);
  }
  ~DriveSwitch() {
    if (old_.empty()) unsetenv("LUTEM_SYSTEM_ROOT");
    else setenv("LUTEM_SYSTEM_ROOT", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

// Typed keys and a chosen word of the lengths users learn: five letters,
// four Bengali units.
std::u16string Keys(size_t i) {
  std::u16string keys;
  for (int place = 0; place < 5; ++place, i /= 26) keys += static_cast<char16_t>(u'a' + i % 26);
  return keys;
}
std::u16string Text(size_t i) {
  std::u16string text;
  for (int place = 0; place < 4; ++place, i /= 35) text += static_cast<char16_t>(0x0995 + i % 35);
  return text;
}

// The drive, with a server that holds kPairs pairs and serves until the
// process ends; empty when it cannot be made.
const std::string& FullDictionaryDrive() {
  static const std::string drive = []() -> std::string {
    const std::string root = BenchTempFolder("lutem-dictionary-bench");
    if (root.empty()) return {};
    DriveSwitch use(root);
    auto* settings = new SettingsStore;
    auto* dictionary = new UserDictionaryStore;
    if (!settings->Open() || !dictionary->Open()) return {};
    for (size_t i = 0; i < kPairs; ++i) dictionary->Learn(Keys(i), Text(i));
    dictionary->Flush();
    auto* launcher = new SettingsProgramLauncher(u"");
    auto* handler = new SettingsRequestHandler(*settings, *dictionary, *launcher);
    auto* server = new PipeServer(*handler);
    if (!server->Start()) return {};
    std::thread([server] { server->Run(); }).detach();
    return root;
  }();
  return drive;
}

void BM_LoadFullUserDictionary(benchmark::State& state) {
  const std::string& drive = FullDictionaryDrive();
  if (drive.empty()) {
    state.SkipWithError("cannot set up the settings server");
    return;
  }
  DriveSwitch use(drive);
  CCompositionProcessorEngine engine;
  for (auto _ : state) engine.LoadUserDictionary();
  if (engine.FindUserChoice(Keys(0)) != Text(0) ||
      engine.FindUserChoice(Keys(kPairs - 1)) != Text(kPairs - 1))
    state.SkipWithError("not every pair arrived");
  state.counters["pairs"] = static_cast<double>(kPairs);
}
BENCHMARK(BM_LoadFullUserDictionary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
