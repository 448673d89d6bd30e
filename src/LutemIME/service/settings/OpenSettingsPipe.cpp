#include "service/settings/OpenSettingsPipe.h"

#include "common/ProcessUser.h"
#include "common/SettingsIpcConstants.h"
#include "service/settings/DebugLog.h"

HANDLE OpenSettingsPipe(DWORD access) {
  DWORD rights = ((access & GENERIC_READ) != 0 ? FILE_READ_DATA : 0) |
                 ((access & GENERIC_WRITE) != 0 ? FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES : 0);
  HANDLE pipe = CreateFileW(reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data()),
                            rights, 0, nullptr, OPEN_EXISTING,
                            SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  if (!PipeServerIsTrusted(pipe)) {
    DebugLogW(TEXT("Settings pipe is not served by this user's settings server; using defaults.\n"));
    CloseHandle(pipe);
    return INVALID_HANDLE_VALUE;
  }
  return pipe;
}
