/*
 * Reads the process-wide layout and encoding into one TypingSettings value.
 */
#include "service/settings/TypingSettings.h"

#include "service/settings/ProcessSettings.h"

TypingSettings CurrentTypingSettings() {
  TypingSettings settings;
  settings.layout = CurrentLayout;
  settings.encoding = CurrentEncoding;
  return settings;
}
