#pragma once

#include "Platform.h"
#include "suggest/LutemIMEArray.h"

// A hot key preserved with TSF: its key combinations, its GUID (GUID_NULL
// while unregistered) and its description, a new[] copy owned here.
struct PreservedKeyRecord {
  PreservedKeyRecord() = default;
  ~PreservedKeyRecord() { delete[] description; }

  LutemIMEArray<TF_PRESERVEDKEY> keys;
  GUID guid = GUID_NULL;
  WCHAR* description = nullptr;
  // Its keys are preserved on TSF now. The same keys of the same GUID are
  // another object's once this one has let them go (a deactivated object's
  // record stays to tell its keys): it must not unpreserve them again.
  bool preserved = false;
};
