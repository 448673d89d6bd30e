#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "Platform.h"

// How long a request waits for the server's reply. A server that accepts the
// connection and never answers must not hold an application's UI thread
// longer than this.
constexpr std::chrono::milliseconds kSettingsReplyTimeout{1000};
// How long a request of an application's UI thread waits for its turn while
// every instance of the server's pipe is in use (or the server let its
// connection go because the application already had its share).
constexpr std::chrono::milliseconds kSettingsBusyWait{250};

// Sends one request to the settings server over its pipe, one connection per
// attempt, and returns the reply (at most 1023 UTF-16 units, cut at its first
// NUL). Waits up to busyWait for a busy pipe. Never fails outward: every
// failure is a reply beginning with "Error: ". Keeps no state, so any thread
// may call it.
std::u16string SendSettingsCommand(std::u16string_view request,
                                   std::chrono::milliseconds busyWait = kSettingsBusyWait);

// The same exchange, once, on a pipe the caller opened for it (reading,
// writing and setting the read mode); closes the handle.
std::u16string SendOnSettingsPipe(HANDLE pipe, std::u16string_view request);
