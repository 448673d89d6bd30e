/*
 * Process calls: GetCurrentProcess gives the pseudo-handle -1 rather than a table entry, and the
 * process id is the host's pid. OpenProcess and ProcessIdToSessionId both look up the target's
 * identity first, then refuse a caller in an AppContainer any process but its own.
 */
#include <unistd.h>

#include "advapi32/AccessToken.h"
#include "kernel32/HandleTable.h"

using platform::HandleTable;
using platform::ProcessIdentity;

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId) {
  (void)desiredAccess;
  (void)inheritHandle;
  ProcessIdentity target;
  // This check runs before the AppContainer rule, so an unknown id gives ERROR_INVALID_PARAMETER
  // even to a contained caller.
  if (!platform::IdentityOfProcess(processId, target)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A process in an AppContainer may open itself and nothing outside.
  if (platform::CurrentProcessIdentity().appContainer && processId != GetCurrentProcessId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  // desiredAccess and inheritHandle are ignored; the handle holds only the process id.
  return HandleTable::Instance().Add(std::make_shared<platform::ProcessObject>(processId));
}

BOOL ProcessIdToSessionId(DWORD processId, DWORD* sessionId) {
  ProcessIdentity target;
  if (sessionId == nullptr || !platform::IdentityOfProcess(processId, target)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // It needs the access to the process that an AppContainer is refused.
  if (platform::CurrentProcessIdentity().appContainer && processId != GetCurrentProcessId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *sessionId = target.session;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
