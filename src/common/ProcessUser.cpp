/*
 * Reads a process token's user SID, integrity level and AppContainer state, and combines them in
 * PipeServerIsTrusted to compare the process serving a named pipe with the caller. UserSidOfToken
 * copies the SID into a byte vector so it outlives the token buffer. ProcessUserSid opens and
 * closes its own token, while ReadTokenSandboxing works on a token its caller holds.
 */
#include "common/ProcessUser.h"

namespace {

std::vector<BYTE> UserSidOfToken(HANDLE token) {
  std::vector<BYTE> sid;
  DWORD size = 0;
  // This first call only learns the needed size and is expected to fail.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  if (size < sizeof(TOKEN_USER)) return sid;
  std::vector<BYTE> buffer(size);
  if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    if (IsValidSid(user)) {
      const BYTE* first = static_cast<const BYTE*>(user);
      sid.assign(first, first + GetLengthSid(user));
    }
  }
  return sid;
}

}  // namespace

bool ReadTokenSandboxing(HANDLE token, DWORD& integrity, bool& appContainer) {
  // The label must fit in this fixed 64-byte aligned buffer; a larger answer makes the call fail
  // and the function return false.
  alignas(TOKEN_MANDATORY_LABEL) BYTE label[64];
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenIntegrityLevel, label, sizeof(label), &size)) return false;
  PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(label)->Label.Sid;
  UCHAR count = *GetSidSubAuthorityCount(sid);
  if (count == 0) return false;
  // The label SID's last sub-authority is the integrity RID that is compared against
  // SECURITY_MANDATORY_MEDIUM_RID.
  integrity = *GetSidSubAuthority(sid, count - 1U);
  // Some systems answer without writing the value for a process outside one.
  DWORD isAppContainer = 0;
  if (!GetTokenInformation(token, TokenIsAppContainer, &isAppContainer, sizeof(isAppContainer),
                           &size))
    return false;
  appContainer = isAppContainer != 0;
  return true;
}

std::vector<BYTE> ProcessUserSid(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  std::vector<BYTE> sid = UserSidOfToken(token);
  CloseHandle(token);
  return sid;
}

bool PipeServerIsTrusted(HANDLE pipe) {
  ULONG serverId = 0, serverSession = 0;
  DWORD ownSession = 0;
  // Any query that fails, or a different session, counts as untrusted before the server process is
  // opened.
  if (!GetNamedPipeServerProcessId(pipe, &serverId) ||
      !GetNamedPipeServerSessionId(pipe, &serverSession) ||
      !ProcessIdToSessionId(GetCurrentProcessId(), &ownSession) || serverSession != ownSession)
    return false;
  HANDLE server = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, serverId);
  if (server == nullptr) return false;
  HANDLE token = nullptr;
  bool opened = OpenProcessToken(server, TOKEN_QUERY, &token) != FALSE;
  CloseHandle(server);
  if (!opened) return false;
  std::vector<BYTE> serverUser = UserSidOfToken(token);
  DWORD integrity = 0;
  // appContainer starts true so that an answer that was never written counts as sandboxed.
  bool appContainer = true;
  bool sandboxingKnown = ReadTokenSandboxing(token, integrity, appContainer);
  CloseHandle(token);
  std::vector<BYTE> ownUser = ProcessUserSid(GetCurrentProcess());
  // Both SIDs are checked for emptiness before EqualSid, so it is never given an empty buffer.
  return sandboxingKnown && integrity >= SECURITY_MANDATORY_MEDIUM_RID && !appContainer &&
         !serverUser.empty() && !ownUser.empty() && EqualSid(serverUser.data(), ownUser.data());
}
