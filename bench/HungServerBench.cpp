// What a language-bar icon request costs the application's UI thread. The
// bar asks for the icon at every focus and every switch of the keyboard,
// and each request also refreshes the settings from the server: with a
// server that answers, and with one that stopped answering (once the input
// method has seen a refresh fail). "finding_it_hung" is the one request
// that meets the hung server first and waits for its reply in full.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <string>

#include "BenchData.h"
#include "DictionaryAndModel.h"
#include "FakeSettingsServer.h"
#include "Platform.h"
#include "host/msctf/LanguageBar.h"
#include "host/msctf/Profiles.h"
#include "host/msctf/TsfApplication.h"
#include "service/module/TextServiceGuids.h"
#include "service/settings/ProcessSettings.h"
#include "service/tsf/LutemIME.h"

namespace {

// A drive C: of its own, whose pipe the server serves.
bool SetUpDrive() {
  static const bool ready = [] {
    if (!LoadDefaultDictionaryAndModel().empty()) return false;
    const std::string root = BenchTempFolder("lutem-bench");
    if (root.empty()) return false;
    setenv("LUTEM_SYSTEM_ROOT", root.c_str(), 1);
    host::SetDefaultProfile(0x0845, GUID_TFCAT_TIP_KEYBOARD, CLSID_TextService,
                            GUID_KeyboardProfile);
    return true;
  }();
  return ready;
}

// The bar's request. The text service runs in this process, which holds no
// module resources: the icon itself is not found (E_FAIL), a cost the same
// with either server, while the refresh runs as it does in the module.
void AskForIcon() {
  HICON icon = nullptr;
  if (host::LangBarItemIcon(GUID_LBI_INPUTMODE, &icon) == S_OK && icon != nullptr)
    DestroyIcon(icon);
}

// Arg: 0 the server answers, 1 it stopped answering, 2 the first request
// after it stopped (one iteration).
void BM_IconRequest(benchmark::State& state) {
  if (!SetUpDrive()) {
    state.SkipWithError("cannot set up the drive");
    return;
  }
  FakeSettingsServer server;
  server.Store(u"CurrentLayout", u"3");
  host::TsfApplication app;
  app.Focus(app.CreateDocument());
  ITfTextInputProcessorEx* service = nullptr;
  if (LutemIME::CreateInstance(nullptr, IID_ITfTextInputProcessorEx,
                               reinterpret_cast<void**>(&service)) != S_OK ||
      app.ActivateTextService(CLSID_TextService, service) != S_OK) {
    state.SkipWithError("cannot activate the text service");
    if (service != nullptr) service->Release();
    return;
  }
  if (CurrentLayout != 3) state.SkipWithError("the server's settings did not arrive");
  // It takes each request and answers none (until it goes).
  if (state.range(0) != 0) server.Delay(u"LOAD_ALL", std::chrono::hours(1));
  if (state.range(0) == 1) AskForIcon();
  for (auto _ : state) AskForIcon();
  app.DeactivateTextService(CLSID_TextService);
  service->Release();
}
BENCHMARK(BM_IconRequest)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconRequest)
    ->Name("BM_IconRequest/finding_it_hung")
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
