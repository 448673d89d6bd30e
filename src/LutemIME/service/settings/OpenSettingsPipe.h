#pragma once

#include <chrono>

#include "Platform.h"

// Opens the settings server's pipe for a request, as a client that lets the
// server identify it and no more (so a program that took the pipe's name
// cannot act as the user inside the application), and only when the
// process serving it is a settings server the input method may trust (the
// application's own user, medium integrity or above, no AppContainer, the
// same session). While every instance is in use it waits for one, until
// busyUntil. Anything else (no server, a pipe still busy then, a server it
// may not trust or one it cannot tell) is INVALID_HANDLE_VALUE, a missing
// server to the caller; nothing has been sent then.
// access says what the caller does: GENERIC_READ to read a reply,
// GENERIC_WRITE to write a request and set the read mode. The pipe is asked
// for those rights alone (the server's pipe grants no generic ones).
HANDLE OpenSettingsPipe(DWORD access, std::chrono::steady_clock::time_point busyUntil);
