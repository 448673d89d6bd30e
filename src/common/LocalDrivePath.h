#pragma once

#include <string_view>

// Whether a path names a place on a local drive from its root ("C:\..."; a
// forward slash serves as well): the only kind of installation root the
// settings accept. Anything else is refused: a UNC path (reading there
// hands the user's network credentials to that host), a device path
// ("\\.\...", "\\?\..."), and paths relative to the current folder or the
// current drive, whose meaning depends on the process reading them.
bool IsLocalDrivePath(std::u16string_view path);
