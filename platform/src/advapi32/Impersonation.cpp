/*
 * Keeps, for each thread, the pipe client context that thread has taken on, and turns it into an
 * impersonation token when OpenThreadToken is called. ImpersonateOnThisThread sets the context,
 * ThreadImpersonation reads it, and StopImpersonating (through RevertToSelf) clears it. Each of
 * these touches only the calling thread's copy.
 */
#include "advapi32/Impersonation.h"

#include <optional>

#include "advapi32/AccessToken.h"
#include "kernel32/HandleTable.h"

namespace platform {

namespace {

// Empty means the thread acts as its own process. Because the variable is thread_local, one
// thread's impersonation never shows on another thread.
thread_local std::optional<ClientContext> impersonated;

}  // namespace

void ImpersonateOnThisThread(const ClientContext& client) { impersonated = client; }

bool ThreadImpersonation(ClientContext& client) {
  if (!impersonated) return false;
  client = *impersonated;
  return true;
}

void StopImpersonating() { impersonated.reset(); }

}  // namespace platform

BOOL OpenThreadToken(HANDLE thread, DWORD desiredAccess, BOOL openAsSelf, PHANDLE token) {
  (void)desiredAccess;
  (void)openAsSelf;
  if (token != nullptr) *token = nullptr;
  if (token == nullptr || thread != GetCurrentThread()) {
    SetLastError(token == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  platform::ClientContext client;
  if (!platform::ThreadImpersonation(client)) {
    SetLastError(ERROR_NO_TOKEN);
    return FALSE;
  }
  // An anonymous client left its server nothing to open.
  if (client.level == SecurityAnonymous) {
    SetLastError(ERROR_CANT_OPEN_ANONYMOUS);
    return FALSE;
  }
  *token = platform::HandleTable::Instance().Add(
      std::make_shared<platform::AccessToken>(client.identity, client.level));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL RevertToSelf() {
  platform::StopImpersonating();
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
