/*
 * Turns the settings server's reply into the process-wide settings. ParseSettingsReply cuts the
 * text into a key map, ReadSettingsReply checks each known key into a SettingsUpdate, and
 * StoreSettings writes only the fields that were set. ApplySettings runs the last two in that
 * order, so a key that is missing or not a number leaves its setting as it was, and a number out
 * of range resets it to its default.
 */
#include "service/settings/SettingsReply.h"

#include "Platform.h"
#include "common/LocalDrivePath.h"
#include "common/SettingsIpcConstants.h"
#include "service/settings/DebugLog.h"
#include "service/settings/ProcessSettings.h"

std::map<std::u16string, std::u16string> ParseSettingsReply(std::u16string_view reply) {
  std::map<std::u16string, std::u16string> pairs;
  size_t start = 0;
  while (start < reply.size()) {
    size_t end = reply.find(u';', start);
    if (end == std::u16string_view::npos) end = reply.size();
    // Each piece runs up to the next ';' or the end, so "a=1;;b" gives only {a: 1}: the empty
    // piece and "b" have no '=' and are skipped.
    std::u16string_view piece = reply.substr(start, end - start);
    size_t eq = piece.find(u'=');
    if (eq != std::u16string_view::npos && eq > 0)
      pairs[std::u16string(piece.substr(0, eq))] = std::u16string(piece.substr(eq + 1));
    // When end is the reply's size, start passes it and the loop stops, so a trailing ';' adds
    // nothing.
    start = end + 1;
  }
  return pairs;
}

std::optional<uint32_t> ReadSettingsNumber(std::u16string_view value) {
  size_t i = 0;
  auto isSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  while (i < value.size() && isSpace(value[i])) ++i;
  bool negative = false;
  // The sign is read and skipped in one step, and only '-' sets negative.
  if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) negative = value[i++] == u'-';
  if (i >= value.size() || value[i] < u'0' || value[i] > u'9') return std::nullopt;
  uint64_t n = 0;
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
    n = n * 10 + static_cast<uint64_t>(value[i] - u'0');
    // Checking after every digit keeps n far below 64-bit overflow, since it is at most UINT32_MAX
    // * 10 + 9 before the check; "4294967296" is not a number.
    if (n > UINT32_MAX) return std::nullopt;
  }
  uint32_t result = static_cast<uint32_t>(n);
  // Negation is modulo 2^32: "-1" gives 4294967295, which lies outside every range ReadNumber
  // checks and so becomes the default.
  return negative ? static_cast<uint32_t>(0u - result) : result;
}

namespace {

// A number the setting can hold keeps it, any other gives the default; a
// value that is not a number leaves the setting alone.
template <typename T>
void ReadNumber(const std::u16string& value, uint32_t low, uint32_t high, T fallback,
                std::optional<T>* setting) {
  // Example: a layout of "9" is outside 1 to 8 and stores the default 2, while "x" reads as no
  // number and leaves the field empty.
  if (std::optional<uint32_t> n = ReadSettingsNumber(value))
    *setting = *n >= low && *n <= high ? static_cast<T>(*n) : fallback;
}

}  // namespace

void ReadSettingsReply(const std::map<std::u16string, std::u16string>& pairs,
                       bool withSaveCandidates, SettingsUpdate* into) {
  using C = SettingsIpcConstants;
  auto value = [&](std::u16string_view key) -> const std::u16string* {
    auto it = pairs.find(std::u16string(key));
    // A key whose value is empty counts as absent, so it changes nothing.
    return it == pairs.end() || it->second.empty() ? nullptr : &it->second;
  };
  if (auto v = value(C::keyRootDir)) {
    // Every application reads the theme file there, at every activation.
    if (IsLocalDrivePath(*v))
      into->rootDir = *v;
    else
      DebugLogW(TEXT("Settings: rootDir '%s' is not a folder on a local drive; it is ignored."),
                AsWchar(v->c_str()));
  }
  if (auto v = value(C::keyThemeId)) into->themeId = *v;
  if (auto v = value(C::keySmartCorrection))
    ReadNumber(*v, 0, 1, kDefaultSmartCorrection, &into->smartCorrection);
  if (withSaveCandidates) {
    if (auto v = value(C::keySaveCandidates))
      ReadNumber(*v, 0, 1, kDefaultSaveCandidates, &into->saveCandidates);
  }
  if (auto v = value(C::keyCandidateWindow))
    ReadNumber(*v, 0, 1, kDefaultCandidateWindow, &into->candidateWindow);
  if (auto v = value(C::keyCurrentLayout))
    ReadNumber(*v, 1, 8, kDefaultCurrentLayout, &into->currentLayout);
  if (auto v = value(C::keyCurrentEncoding))
    ReadNumber(*v, 0, 1, kDefaultCurrentEncoding, &into->currentEncoding);
}

void StoreSettings(const SettingsUpdate& update) {
  if (update.rootDir) rootDir = *update.rootDir;
  if (update.themeId) ThemeID = *update.themeId;
  if (update.smartCorrection) SmartCorrection = *update.smartCorrection;
  if (update.saveCandidates) SaveCandidates = *update.saveCandidates;
  if (update.candidateWindow) CandidateWindow = *update.candidateWindow;
  if (update.currentLayout) CurrentLayout = *update.currentLayout;
  if (update.currentEncoding) CurrentEncoding = *update.currentEncoding;
}

void ApplySettings(const std::map<std::u16string, std::u16string>& pairs,
                   bool applySaveCandidates) {
  SettingsUpdate update;
  ReadSettingsReply(pairs, applySaveCandidates, &update);
  StoreSettings(update);
}
