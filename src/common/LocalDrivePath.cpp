/*
 * Checks for an ASCII drive letter, a colon and a slash or backslash at the start.
 */
#include "common/LocalDrivePath.h"

bool IsLocalDrivePath(std::u16string_view path) {
  if (path.size() < 3) return false;
  char16_t drive = path[0];
  bool letter = (drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z');
  return letter && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
}
