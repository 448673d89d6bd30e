/*
 * Reports Wine when the loaded ntdll exports wine_get_version; elsewhere, false.
 */
#include "UnderWine.h"

#include "Platform.h"

bool UnderWine() {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}
