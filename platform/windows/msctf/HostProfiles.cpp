// The profiles TSF keeps on Windows (host/msctf/Profiles.h), read from the
// system's registration (HKLM\SOFTWARE\Microsoft\CTF\TIP\{clsid}, under
// LanguageProfile\0x0000llll\{profile}), as regsvr32 left them.
#include "host/msctf/Profiles.h"

#include <optional>
#include <string>

namespace host {
namespace {

// Names of the direct subkeys of key, in enumeration order. The loop stops at the first index
// whose enumeration does not succeed. The returned length counts characters without the
// terminator, so each string is built from exactly that many.
std::vector<std::wstring> Subkeys(HKEY key) {
  std::vector<std::wstring> names;
  WCHAR name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.emplace_back(name, length);
  }
  return names;
}

// A REG_SZ value, or empty when the value is missing, has another type or does not fit in the
// buffer. The size passed is one WCHAR short of the buffer, so the zeroed last WCHAR ends the
// string even when the stored data has no terminator.
std::u16string Text(HKEY key, const wchar_t* name) {
  WCHAR value[1024] = {};
  DWORD size = sizeof(value) - sizeof(WCHAR);
  DWORD type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return {};
  return AsChar16(value);
}

// A REG_DWORD value, or nullopt when it is missing or of another type, so each caller picks its
// own default.
std::optional<DWORD> Number(HKEY key, const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  DWORD type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD)
    return std::nullopt;
  return value;
}

}  // namespace

// Walks three levels. It visits each TIP key whose name parses as a CLSID, then that key's
// language subkeys, then the profile keys under each whose names parse as GUIDs. A key that fails
// to open or parse is skipped with everything under it. A missing TIP key gives an empty list.
std::vector<RegisteredProfile> RegisteredProfiles() {
  std::vector<RegisteredProfile> profiles;
  HKEY tips = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\CTF\\TIP", 0, KEY_READ, &tips) !=
      ERROR_SUCCESS)
    return profiles;
  for (const std::wstring& tip : Subkeys(tips)) {
    CLSID clsid;
    if (FAILED(CLSIDFromString(tip.c_str(), &clsid))) continue;
    HKEY languages = nullptr;
    if (RegOpenKeyExW(tips, (tip + L"\\LanguageProfile").c_str(), 0, KEY_READ, &languages) !=
        ERROR_SUCCESS)
      continue;
    for (const std::wstring& language : Subkeys(languages)) {
      // Parsed as hex: wcstoul accepts the 0x prefix, so "0x00000409" gives 0x409, and the cast
      // keeps the low 16 bits. A name that is not hex gives 0.
      LANGID langid = static_cast<LANGID>(wcstoul(language.c_str(), nullptr, 16));
      HKEY profileKeys = nullptr;
      if (RegOpenKeyExW(languages, language.c_str(), 0, KEY_READ, &profileKeys) != ERROR_SUCCESS)
        continue;
      for (const std::wstring& name : Subkeys(profileKeys)) {
        RegisteredProfile profile{};
        profile.clsid = clsid;
        profile.langid = langid;
        if (FAILED(CLSIDFromString(name.c_str(), &profile.profile))) continue;
        HKEY values = nullptr;
        if (RegOpenKeyExW(profileKeys, name.c_str(), 0, KEY_READ, &values) != ERROR_SUCCESS)
          continue;
        profile.description = Text(values, L"Description");
        profile.iconFile = Text(values, L"IconFile");
        profile.iconIndex = Number(values, L"IconIndex").value_or(0);
        // A profile without the value was added and never disabled.
        profile.enabled = Number(values, L"Enable").value_or(1) != 0;
        RegCloseKey(values);
        profiles.push_back(profile);
      }
      RegCloseKey(profileKeys);
    }
    RegCloseKey(languages);
  }
  RegCloseKey(tips);
  return profiles;
}

}  // namespace host
