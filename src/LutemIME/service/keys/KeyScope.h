#pragma once

#include <cstdint>
#include <optional>

#include "service/settings/TypingSettings.h"

// Gives a key that waited what stood when it was typed for as long as it is
// classified or handled (LutemIME::keyTypedIn, LutemIME::keyTypedStamp),
// and puts back what stood there before: a session may run inside another
// key's event.
template <typename Value>
class KeyScope {
 public:
  KeyScope(Value* slot, Value value) : slot_(slot), saved_(*slot) { *slot_ = value; }
  ~KeyScope() { *slot_ = saved_; }
  KeyScope(const KeyScope&) = delete;
  KeyScope& operator=(const KeyScope&) = delete;

 private:
  Value* slot_;
  Value saved_;
};

using KeySettingsScope = KeyScope<std::optional<TypingSettings>>;
using KeyStampScope = KeyScope<uint64_t>;
