#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The theme file of both deliverables: "themes.dov" in the "UI" folder of
// the installation root, JSON text in UTF-8 keyed by theme id.

// rootDir followed by "\UI\themes.dov", as stored (no separator check).
std::u16string ThemeFilePath(std::u16string_view rootDir);

// The longest theme file read. Every application reads it on its UI thread
// at activation; the shipped one is a few kilobytes.
constexpr size_t kMaxThemeFileBytes = 256 * 1024;

// The file's bytes as the runtime's text mode reads them (CR LF as LF, a
// byte 0x1A ends the input), opened through the wide path. False when it
// cannot be opened or holds more than kMaxThemeFileBytes: such a file counts
// as unreadable, and reading stops once past the limit.
bool ReadThemeFile(const std::u16string& path, std::string* text);
