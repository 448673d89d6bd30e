#pragma once

#include <vector>

#include "Platform.h"

// The SID of the user a process runs as (its token's user), in binary form;
// empty when the token cannot be read.
std::vector<BYTE> ProcessUserSid(HANDLE process);

// A token's integrity level (its label's last sub-authority) and whether it
// is an AppContainer's; false when they cannot be read.
bool ReadTokenSandboxing(HANDLE token, DWORD& integrity, bool& appContainer);

// Whether the process serving a pipe is one the calling process may trust
// with what it sends: it runs as the same user, at medium integrity or
// above, outside an AppContainer (a sandboxed program of the user's may make
// a pipe of the name when none is served), and in the caller's own session.
// False when any of it cannot be told (the serving process may not be
// opened, as from an AppContainer).
bool PipeServerIsTrusted(HANDLE pipe);
