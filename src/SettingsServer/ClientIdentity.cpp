#include "ClientIdentity.h"

#include <cstdlib>

#include "common/ProcessUser.h"

ClientIdentity ClientIdentity::OfPipeClient(HANDLE pipe) {
  if (!ImpersonateNamedPipeClient(pipe)) return Untrusted();
  HANDLE token = nullptr;
  // Opened as the server itself: the client's token is only read.
  BOOL opened = OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token);
  // A thread that cannot stop being the client must not serve anyone.
  if (!RevertToSelf()) std::abort();
  if (!opened) return Untrusted();
  DWORD integrity = 0;
  bool appContainer = true;
  bool read = ReadTokenSandboxing(token, integrity, appContainer);
  CloseHandle(token);
  return ClientIdentity(read && integrity >= SECURITY_MANDATORY_MEDIUM_RID && !appContainer);
}
