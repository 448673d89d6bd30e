/*
 * Resolves the settings program's path once, in the constructor, from the command line or else
 * beside the running executable; Start launches it through the shell, optionally with "/about",
 * and returns an ok or error reply.
 */
#include "SettingsProgramLauncher.h"

#include <vector>

#include "Platform.h"
#include "common/SettingsIpcConstants.h"

namespace {

// LutemSettings.exe in the folder of the running program.
std::u16string ProgramBesideThisOne() {
  std::vector<WCHAR> path(MAX_PATH);
  // GetModuleFileNameW returns the buffer size when the path was cut short, so the buffer doubles
  // until the length fits below it: 260, 520, 1040.
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::u16string();
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::u16string own(reinterpret_cast<const char16_t*>(path.data()));
  // Either separator may end the folder; the one found is kept.
  size_t end = own.find_last_of(u"\\/");
  // A path with no separator gives an empty program, which Start reports as an error.
  if (end == std::u16string::npos) return std::u16string();
  return own.substr(0, end + 1) + u"LutemSettings.exe";
}

}  // namespace

SettingsProgramLauncher::SettingsProgramLauncher(std::u16string configuredProgram)
    : program_(configuredProgram.empty() ? ProgramBesideThisOne() : std::move(configuredProgram)) {}

std::u16string SettingsProgramLauncher::Start(bool aboutOnly) {
  if (program_.empty()) return ErrorReply(u"Could not start the settings program.");
  HINSTANCE result = ShellExecuteW(nullptr, reinterpret_cast<LPCWSTR>(u"open"),
                                   reinterpret_cast<LPCWSTR>(program_.c_str()),
                                   aboutOnly ? reinterpret_cast<LPCWSTR>(u"/about") : nullptr,
                                   nullptr, SW_SHOWNORMAL);
  // ShellExecuteW reports success as a value above 32.
  if (reinterpret_cast<INT_PTR>(result) <= 32)
    return ErrorReply(u"Could not start the settings program.");
  return std::u16string(SettingsIpcConstants::replyOk);
}
