#pragma once

#include <string>

#include "Platform.h"

// Who serves the settings pipe when this server may not, so that a second
// start names the server to use or to stop instead of leaving the user to
// guess.
struct PipeHolder {
  enum class Kind {
    kUnknown,   // the pipe could not be opened or its server not asked
    kThisUser,  // a process the input method would take for its server
    kOther,     // another user's, another session's or a sandboxed process
  };
  Kind kind = Kind::kUnknown;
  DWORD process = 0;  // its id, unless kUnknown

  // Asks the process serving the pipe now; a pipe that stays busy, or
  // whose DACL refuses this user, leaves it unknown.
  static PipeHolder Find();
  // The line the server writes on standard error before it ends.
  std::string Message() const;
};
