#pragma once

#include "advapi32/ProcessIdentity.h"

namespace platform {

// What a pipe client let its server know of it: who it is, captured when it
// opened the pipe, and the impersonation level it allowed.
struct ClientContext {
  ProcessIdentity identity;
  SECURITY_IMPERSONATION_LEVEL level = SecurityImpersonation;
};

// The calling thread takes on the client's context until RevertToSelf.
void ImpersonateOnThisThread(const ClientContext& client);
// The context the calling thread impersonates; false when none.
bool ThreadImpersonation(ClientContext& client);
void StopImpersonating();

}  // namespace platform
