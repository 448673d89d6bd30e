#pragma once

#include <cstdint>

// The two settings a word is typed in: the layout its keys are read in and
// the encoding its text is written in. A word keeps the ones it began with
// until it ends, so a change of either (from the menu, another UI thread or
// the server) never rewrites a word the user has on screen.
struct TypingSettings {
  int32_t layout = 0;
  int32_t encoding = 0;

  bool operator==(const TypingSettings& other) const {
    return layout == other.layout && encoding == other.encoding;
  }
  bool operator!=(const TypingSettings& other) const { return !(*this == other); }
};

// The process-wide CurrentLayout and CurrentEncoding as they stand.
TypingSettings CurrentTypingSettings();
