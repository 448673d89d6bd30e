#pragma once

#include <optional>

#include "service/settings/TypingSettings.h"

// Gives a key that waited the settings it was typed in for as long as it is
// classified or handled (LutemIME::keyTypedIn), and puts back what stood
// there before: a session may run inside another key's event.
class KeySettingsScope {
 public:
  KeySettingsScope(std::optional<TypingSettings>* slot, std::optional<TypingSettings> settings)
      : slot_(slot), saved_(*slot) {
    *slot_ = settings;
  }
  ~KeySettingsScope() { *slot_ = saved_; }
  KeySettingsScope(const KeySettingsScope&) = delete;
  KeySettingsScope& operator=(const KeySettingsScope&) = delete;

 private:
  std::optional<TypingSettings>* slot_;
  std::optional<TypingSettings> saved_;
};
