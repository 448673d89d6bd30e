/*
 * Builds a one-entry DACL for the server's own user SID and wraps it in the security descriptor
 * that attributes_ points at.
 */
#include "PipeSecurity.h"

#include "common/ProcessUser.h"
#include "common/SettingsPipeAccess.h"

PipeSecurity::PipeSecurity() {
  user_ = ProcessUserSid(GetCurrentProcess());
  if (user_.empty()) return;
  const DWORD access = kSettingsPipeRequestAccess | FILE_READ_ATTRIBUTES | SYNCHRONIZE |
                       FILE_CREATE_PIPE_INSTANCE;
  // The ACE's trailing SidStart DWORD is where the SID begins, so it is counted once, inside the
  // SID's length.
  DWORD aceBytes = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
  DWORD size = sizeof(ACL) + aceBytes + static_cast<DWORD>(user_.size());
  // Rounded up to whole DWORDs: 45 becomes 48.
  acl_.resize((size + 3) & ~3u);
  auto* acl = reinterpret_cast<PACL>(acl_.data());
  ok_ = InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) &&
        AddAccessAllowedAce(acl, ACL_REVISION, access, user_.data()) &&
        InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
        SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE);
  attributes_.nLength = sizeof(attributes_);
  attributes_.lpSecurityDescriptor = &descriptor_;
  attributes_.bInheritHandle = FALSE;
}
