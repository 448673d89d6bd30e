#pragma once

#include <optional>

#include "advapi32/ProcessIdentity.h"
#include "kernel32/KernelObject.h"

namespace platform {

// An access token: who a process ran as when it was opened, or, for an
// impersonation token, the pipe client a thread took on and the level the
// client allowed.
class AccessToken : public KernelObject {
 public:
  explicit AccessToken(ProcessIdentity identity,
                       std::optional<SECURITY_IMPERSONATION_LEVEL> impersonation = std::nullopt)
      : identity(std::move(identity)), impersonation(impersonation) {}
  const ProcessIdentity identity;
  const std::optional<SECURITY_IMPERSONATION_LEVEL> impersonation;
};

// The process behind an OpenProcess handle.
class ProcessObject : public KernelObject {
 public:
  explicit ProcessObject(DWORD id) : id(id) {}
  const DWORD id;
};

}  // namespace platform
