// Who a process of the stand-in runs as. A process's user (a SID in its
// string form), its integrity level, whether it runs in an AppContainer and
// its session come from its environment: LUTEM_PROCESS_USER (default:
// DefaultUserSid()), LUTEM_PROCESS_INTEGRITY ("untrusted", "low", "medium",
// "high" or "system"; default medium), LUTEM_PROCESS_APPCONTAINER ("1": in
// one; such a process is always at low integrity, as on Windows) and
// LUTEM_PROCESS_SESSION (a number; default 1). The calling process reads its
// own environment at every call, so a test changes who it runs as with these
// setters; other processes learn it from the record a process leaves under
// the system root when it creates a pipe instance, or else from the
// environment it was started with, and a pipe's server from what its client
// captured when it opened the pipe. Tokens, OpenProcess, the check of a
// pipe's security descriptor at CreateFileW and CreateNamedPipeW, and
// ImpersonateNamedPipeClient all follow this.
#pragma once

#include <string>

namespace host {

constexpr const char* kProcessUserVariable = "LUTEM_PROCESS_USER";
constexpr const char* kProcessIntegrityVariable = "LUTEM_PROCESS_INTEGRITY";
constexpr const char* kProcessAppContainerVariable = "LUTEM_PROCESS_APPCONTAINER";
constexpr const char* kProcessSessionVariable = "LUTEM_PROCESS_SESSION";

// The user every process runs as unless told otherwise.
std::string DefaultUserSid();
// A second user of the same machine.
std::string OtherUserSid();

// For the calling process, from now on (and for the processes it starts).
void SetProcessUser(const std::string& sid);
// One of the names above; an empty name goes back to the default.
void SetProcessIntegrity(const std::string& level);
void SetProcessAppContainer(bool inAppContainer);
void SetProcessSession(unsigned session);

}  // namespace host
