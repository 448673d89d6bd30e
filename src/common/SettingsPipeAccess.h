#pragma once

#include "Platform.h"

// The rights a client of the settings pipe asks for to send a request, read
// its reply and read it as messages. The pipe's DACL grants its user these
// and no more (but for the server's own right to add instances), so an open
// that asks for GENERIC_READ or GENERIC_WRITE is refused: GENERIC_WRITE
// holds FILE_CREATE_PIPE_INSTANCE, with which a client could serve the
// pipe's later clients itself.
constexpr DWORD kSettingsPipeRequestAccess =
    FILE_READ_DATA | FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES;
