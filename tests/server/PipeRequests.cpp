/*
 * Client calls for tests that reach the settings pipe on their own terms, and readers of what the
 * server stored in the current user's registry. Each pipe call opens the pipe by its shared name,
 * makes one exchange and closes it, keeping no state between calls; only SendOpenedWith hands its
 * handle on, to SendOnSettingsPipe.
 */
#include "PipeRequests.h"

#include "common/SettingsIpcConstants.h"
#include "common/SettingsPipeAccess.h"
#include "service/settings/SendSettingsCommand.h"

namespace PipeRequests {

namespace {

LPCWSTR PipeName() { return reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data()); }

}  // namespace

bool SendRaw(const std::vector<char>& message, std::u16string& reply) {
  HANDLE pipe =
      CreateFileW(PipeName(), kSettingsPipeRequestAccess, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return false;
  // Message read mode makes one ReadFile return exactly one reply message.
  DWORD mode = PIPE_READMODE_MESSAGE, done = 0;
  bool ok = SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr) &&
            WriteFile(pipe, message.data(), static_cast<DWORD>(message.size()), &done, nullptr);
  // 4096 bytes: a longer reply message makes ReadFile fail in message mode, so the call returns
  // false.
  char16_t buffer[2048];
  ok = ok && ReadFile(pipe, buffer, sizeof(buffer), &done, nullptr);
  // done counts bytes, so a 4-byte "OK" reply becomes 2 UTF-16 units.
  if (ok) reply.assign(buffer, done / 2);
  CloseHandle(pipe);
  return ok;
}

std::u16string SendOpenedWith(DWORD flags, std::u16string_view request) {
  HANDLE pipe = CreateFileW(PipeName(), kSettingsPipeRequestAccess, 0, nullptr, OPEN_EXISTING,
                            flags, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return ErrorReply(u"Could not connect to settings server.");
  return SendOnSettingsPipe(pipe, request);
}

bool Learn(const std::u16string& keys, const std::u16string& text) {
  // Write access only, so no reply can be read on this handle.
  HANDLE pipe = CreateFileW(PipeName(), FILE_WRITE_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return false;
  std::u16string request = std::u16string(SettingsIpcConstants::commandSaveUserDict) + u" " +
                           keys + u":" + text;
  DWORD written = 0;
  // The NUL goes too: a 20-unit request is sent as (20 + 1) * 2 = 42 bytes.
  bool ok = WriteFile(pipe, request.c_str(), static_cast<DWORD>((request.size() + 1) * 2),
                      &written, nullptr);
  CloseHandle(pipe);
  return ok;
}

size_t CountValues(const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, AsWchar(path.c_str()), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  size_t count = 0;
  // count is both the index asked for and the result: the loop stops at the first index
  // RegEnumValueW refuses, so values 0 to count - 1 were found.
  for (;; ++count) {
    WCHAR name[256];
    DWORD length = 256;
    if (RegEnumValueW(key, static_cast<DWORD>(count), name, &length, nullptr, nullptr, nullptr,
                      nullptr) != ERROR_SUCCESS)
      break;
  }
  RegCloseKey(key);
  return count;
}

std::vector<std::u16string> StoredLines(const std::u16string& path) {
  std::vector<std::u16string> lines;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, AsWchar(path.c_str()), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return lines;
  for (DWORD index = 0;; ++index) {
    WCHAR name[256], data[4096];
    // One WCHAR is held back so that the terminator written below always fits.
    DWORD nameLength = 256, size = sizeof(data) - sizeof(WCHAR), type = 0;
    if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                      &size) != ERROR_SUCCESS)
      break;
    if (type != REG_SZ) continue;
    // Registry string data need not end in a NUL, so one is put after the bytes read.
    data[size / sizeof(WCHAR)] = 0;
    lines.emplace_back(AsChar16(data));
  }
  RegCloseKey(key);
  return lines;
}

}  // namespace PipeRequests
