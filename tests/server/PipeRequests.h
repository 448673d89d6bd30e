#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform.h"

// Client calls the tests make besides SendSettingsCommand.
namespace PipeRequests {

// Sends raw bytes as one message and reads one reply; false when there was
// no connection or no reply.
bool SendRaw(const std::vector<char>& message, std::u16string& reply);
// One request from a program that opens the pipe itself, with these flags
// of CreateFileW (its quality of service among them) and none of the input
// method's checks of the server; the reply, or an "Error: " one.
std::u16string SendOpenedWith(DWORD flags, std::u16string_view request);
// The learning request: write-only, "SAVE_USER_DICT keys:text" and a NUL,
// no reply read. False when the pipe could not be opened or written.
bool Learn(const std::u16string& keys, const std::u16string& text);
// Number of values under a key of the current user's registry.
size_t CountValues(const std::u16string& path);
// The text values under a key of the current user's registry (the server
// keeps each learned pair as one, "keys:text").
std::vector<std::u16string> StoredLines(const std::u16string& path);

}  // namespace PipeRequests
