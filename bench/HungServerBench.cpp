// What a language-bar icon request costs the application's UI thread. The
// bar asks for the icon at every focus and every switch of the keyboard,
// and each request also refreshes the settings from the server: with a
// server that answers, and with one that stopped answering (once the input
// method has seen a refresh fail). "finding_it_hung" is the one request
// that meets the hung server first and waits for its reply in full.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "BenchData.h"
#include "DictionaryAndModel.h"
#include "Platform.h"
#include "StubSettingsServer.h"
#include "host/msctf/LanguageBar.h"
#include "host/msctf/Profiles.h"
#include "host/msctf/TsfApplication.h"
#include "service/module/TextServiceGuids.h"
#include "service/settings/ProcessSettings.h"
#include "service/tsf/LutemIME.h"

namespace {

const std::u16string kStored = u"CurrentLayout=3;CurrentEncoding=0;CandidateWindow=1;";

// A drive C: of its own with the stub server on its pipe.
StubSettingsServer* SetUpServer() {
  static StubSettingsServer* server = []() -> StubSettingsServer* {
    if (!LoadDefaultDictionaryAndModel().empty()) return nullptr;
    const std::string root = BenchTempFolder("lutem-bench");
    if (root.empty()) return nullptr;
    setenv("LUTEM_SYSTEM_ROOT", root.c_str(), 1);
    host::SetDefaultProfile(0x0845, GUID_TFCAT_TIP_KEYBOARD, CLSID_TextService,
                            GUID_KeyboardProfile);
    auto* stub = new StubSettingsServer;  // serves until the process ends
    return stub->WaitUntilListening() ? stub : nullptr;
  }();
  return server;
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
  StubSettingsServer* server = SetUpServer();
  if (server == nullptr) {
    state.SkipWithError("cannot set up the drive and the server");
    return;
  }
  server->Answer(kStored);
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
  if (state.range(0) != 0) server->Hang();
  if (state.range(0) == 1) AskForIcon();
  for (auto _ : state) AskForIcon();
  server->Answer(kStored);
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
