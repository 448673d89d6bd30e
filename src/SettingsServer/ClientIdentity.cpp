#include "ClientIdentity.h"

#include <cstdlib>

namespace {

// The token's integrity level (the last sub-authority of its label), and
// whether it is an AppContainer's; false when they cannot be read.
bool ReadToken(HANDLE token, DWORD& integrity, bool& appContainer) {
  BYTE label[64];
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenIntegrityLevel, label, sizeof(label), &size)) return false;
  PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(label)->Label.Sid;
  UCHAR count = *GetSidSubAuthorityCount(sid);
  if (count == 0) return false;
  integrity = *GetSidSubAuthority(sid, count - 1U);
  // Some systems answer without writing the value for a process outside one.
  DWORD isAppContainer = 0;
  if (!GetTokenInformation(token, TokenIsAppContainer, &isAppContainer, sizeof(isAppContainer),
                           &size))
    return false;
  appContainer = isAppContainer != 0;
  return true;
}

}  // namespace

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
  bool read = ReadToken(token, integrity, appContainer);
  CloseHandle(token);
  return ClientIdentity(read && integrity >= SECURITY_MANDATORY_MEDIUM_RID && !appContainer);
}
