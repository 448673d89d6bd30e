/*
 * Implements the access-token, SID, ACL and security-descriptor calls. OpenProcessToken stores a
 * process's identity in an AccessToken in the handle table, and GetTokenInformation answers from
 * that token. The SID, ACL and descriptor functions work directly on caller memory in the Windows
 * layouts. A SID is an 8-byte header followed by 32-bit sub-authorities, and an ACL is a header
 * followed by ACEs packed end to end.
 */
#include <cstring>
#include <vector>

#include "advapi32/AccessToken.h"
#include "advapi32/Sid.h"
#include "kernel32/HandleTable.h"

using platform::AccessToken;
using platform::HandleTable;
using platform::ProcessIdentity;
using platform::ProcessObject;

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// A SID holds revision and count bytes, six authority bytes, then four bytes per sub-authority.
// For example, 5 sub-authorities take 8 + 20 = 28 bytes.
size_t SidBytes(const SID* sid) { return 8 + 4 * static_cast<size_t>(sid->SubAuthorityCount); }

}  // namespace

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token) {
  (void)desiredAccess;
  if (token == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  *token = nullptr;
  // The identity is moved into the new token, so later changes to the process's identity do not
  // show in a token already opened.
  ProcessIdentity identity;
  // The pseudo handle reads the live environment. Any other handle must be a ProcessObject made by
  // OpenProcess, and its identity is looked up again here.
  if (process == GetCurrentProcess()) {
    identity = platform::CurrentProcessIdentity();
  } else {
    auto object = HandleTable::Instance().FindAs<ProcessObject>(process);
    if (!object) return Fail(ERROR_INVALID_HANDLE);
    if (!platform::IdentityOfProcess(object->id, identity)) return Fail(ERROR_ACCESS_DENIED);
  }
  *token = HandleTable::Instance().Add(std::make_shared<AccessToken>(std::move(identity)));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

namespace {

// A TOKEN_USER or TOKEN_MANDATORY_LABEL: one SID_AND_ATTRIBUTES with its SID
// behind it in the same buffer.
BOOL CopySidAndAttributes(const std::vector<BYTE>& sid, DWORD attributes, LPVOID information,
                          DWORD length, PDWORD returnLength) {
  if (sid.empty()) return Fail(ERROR_INVALID_DATA);
  // The needed size is reported before the buffer is checked, so a first call with no buffer
  // learns how much to allocate.
  DWORD needed = static_cast<DWORD>(sizeof(SID_AND_ATTRIBUTES) + sid.size());
  *returnLength = needed;
  if (length < needed || information == nullptr) return Fail(ERROR_INSUFFICIENT_BUFFER);
  auto* entry = static_cast<SID_AND_ATTRIBUTES*>(information);
  BYTE* sidAt = static_cast<BYTE*>(information) + sizeof(SID_AND_ATTRIBUTES);
  std::memcpy(sidAt, sid.data(), sid.size());
  // Sid points into the caller's buffer, just after the entry, so it stays valid only as long as
  // that buffer does.
  entry->Sid = sidAt;
  entry->Attributes = attributes;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL CopyDword(DWORD value, LPVOID information, DWORD length, PDWORD returnLength) {
  *returnLength = sizeof(DWORD);
  if (length < sizeof(DWORD) || information == nullptr) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(information, &value, sizeof(value));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

}  // namespace

BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass,
                         LPVOID information, DWORD length, PDWORD returnLength) {
  auto object = HandleTable::Instance().FindAs<AccessToken>(token);
  if (!object) return Fail(ERROR_INVALID_HANDLE);
  // returnLength is required even when the buffer is big enough, because every helper writes it.
  if (returnLength == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  const ProcessIdentity& identity = object->identity;
  switch (informationClass) {
    case TokenUser:
      return CopySidAndAttributes(platform::SidFromString(identity.userSid), 0, information,
                                  length, returnLength);
    // The integrity RID becomes the label SID S-1-16-<rid>. For example, the medium RID 8192 gives
    // S-1-16-8192.
    case TokenIntegrityLevel:
      return CopySidAndAttributes(
          platform::SidFromString("S-1-16-" + std::to_string(identity.integrity)),
          SE_GROUP_INTEGRITY | SE_GROUP_INTEGRITY_ENABLED, information, length, returnLength);
    case TokenIsAppContainer:
      return CopyDword(identity.appContainer ? 1 : 0, information, length, returnLength);
    case TokenSessionId:
      return CopyDword(identity.session, information, length, returnLength);
    case TokenImpersonationLevel:
      // Only tokens opened by OpenThreadToken carry an impersonation level. Process tokens have
      // none, so they fail here.
      if (!object->impersonation) return Fail(ERROR_INVALID_PARAMETER);
      return CopyDword(static_cast<DWORD>(*object->impersonation), information, length,
                       returnLength);
  }
  return Fail(ERROR_INVALID_PARAMETER);
}

BOOL IsValidSid(PSID sid) {
  const auto* value = static_cast<const SID*>(sid);
  return value != nullptr && value->Revision == SID_REVISION &&
         value->SubAuthorityCount <= SID_MAX_SUB_AUTHORITIES;
}

PUCHAR GetSidSubAuthorityCount(PSID sid) {
  SetLastError(ERROR_SUCCESS);
  return &static_cast<SID*>(sid)->SubAuthorityCount;
}

// As on Windows, the index is not checked against the count.
PDWORD GetSidSubAuthority(PSID sid, DWORD subAuthority) {
  SetLastError(ERROR_SUCCESS);
  // Sub-authority n lies at byte 8 + 4n. For example, index 2 lies at byte 16.
  return reinterpret_cast<PDWORD>(static_cast<BYTE*>(sid) + 8 + 4 * subAuthority);
}

DWORD GetLengthSid(PSID sid) {
  return IsValidSid(sid) ? static_cast<DWORD>(SidBytes(static_cast<const SID*>(sid))) : 0;
}

BOOL EqualSid(PSID sid1, PSID sid2) {
  if (!IsValidSid(sid1) || !IsValidSid(sid2)) return Fail(ERROR_INVALID_PARAMETER);
  // Lengths are compared first, so memcmp reads no further than both SIDs reach. Equal SIDs then
  // match byte for byte, revision and authority included.
  DWORD length = GetLengthSid(sid1);
  SetLastError(ERROR_SUCCESS);
  return length == GetLengthSid(sid2) && std::memcmp(sid1, sid2, length) == 0;
}

BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE subAuthorityCount,
                              DWORD subAuthority0, DWORD subAuthority1, DWORD subAuthority2,
                              DWORD subAuthority3, DWORD subAuthority4, DWORD subAuthority5,
                              DWORD subAuthority6, DWORD subAuthority7, PSID* sid) {
  // Eight is the most the fixed parameter list can supply, and only the first subAuthorityCount
  // values are copied.
  if (authority == nullptr || sid == nullptr || subAuthorityCount > 8)
    return Fail(ERROR_INVALID_PARAMETER);
  const DWORD values[8] = {subAuthority0, subAuthority1, subAuthority2, subAuthority3,
                           subAuthority4, subAuthority5, subAuthority6, subAuthority7};
  auto* bytes = new (std::nothrow) BYTE[8 + 4 * subAuthorityCount];
  if (bytes == nullptr) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  bytes[0] = SID_REVISION;
  bytes[1] = subAuthorityCount;
  std::memcpy(bytes + 2, authority->Value, 6);
  std::memcpy(bytes + 8, values, 4 * subAuthorityCount);
  *sid = bytes;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

PVOID FreeSid(PSID sid) {
  delete[] static_cast<BYTE*>(sid);
  return nullptr;
}

BOOL InitializeAcl(PACL acl, DWORD length, DWORD revision) {
  // length must fit the 16-bit AclSize, so a buffer over 65535 bytes is refused rather than
  // truncated.
  if (acl == nullptr || length < sizeof(ACL) || length > 0xFFFF || revision != ACL_REVISION)
    return Fail(ERROR_INVALID_PARAMETER);
  std::memset(acl, 0, sizeof(ACL));
  acl->AclRevision = static_cast<BYTE>(revision);
  // The size is rounded down to a multiple of four, so 30 becomes 28, which keeps every ACE on a
  // four-byte boundary.
  acl->AclSize = static_cast<WORD>(length & ~3u);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

namespace {

// Appends an ACE of a type to the ACEs that lie one after the other behind
// the ACL's header.
BOOL AddAce(PACL acl, DWORD revision, BYTE type, BYTE flags, DWORD mask, PSID sid) {
  if (acl == nullptr || revision != ACL_REVISION || !IsValidSid(sid))
    return Fail(ERROR_INVALID_PARAMETER);
  size_t used = sizeof(ACL);
  BYTE* base = reinterpret_cast<BYTE*>(acl);
  // The end of the existing ACEs is found by adding up each header's AceSize, which relies on the
  // ACL having been built by InitializeAcl and these adders.
  for (WORD i = 0; i < acl->AceCount; ++i) {
    const auto* header = reinterpret_cast<const ACE_HEADER*>(base + used);
    used += header->AceSize;
  }
  // An ACE is its 4-byte header and 4-byte mask followed by the SID, rounded up to four bytes. For
  // example, a 12-byte SID gives 8 + 12 = 20 bytes.
  size_t aceSize = offsetof(ACCESS_ALLOWED_ACE, SidStart) + GetLengthSid(sid);
  aceSize = (aceSize + 3) & ~static_cast<size_t>(3);
  if (used + aceSize > acl->AclSize) return Fail(ERROR_ALLOTTED_SPACE_EXCEEDED);
  auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(base + used);
  std::memset(ace, 0, aceSize);
  ace->Header.AceType = type;
  ace->Header.AceFlags = flags;
  ace->Header.AceSize = static_cast<WORD>(aceSize);
  ace->Mask = mask;
  std::memcpy(&ace->SidStart, sid, GetLengthSid(sid));
  ++acl->AceCount;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

}  // namespace

BOOL AddAccessAllowedAce(PACL acl, DWORD revision, DWORD accessMask, PSID sid) {
  return AddAce(acl, revision, ACCESS_ALLOWED_ACE_TYPE, 0, accessMask, sid);
}

BOOL AddMandatoryAce(PACL acl, DWORD revision, DWORD aceFlags, DWORD mandatoryPolicy,
                     PSID labelSid) {
  // A label SID must have authority 16 and exactly one sub-authority, the same form
  // GetTokenInformation builds. The mandatory policy may use only its three low bits.
  const auto* label = static_cast<const SID*>(labelSid);
  const BYTE labelAuthority[6] = {0, 0, 0, 0, 0, 16};
  if (!IsValidSid(labelSid) || label->SubAuthorityCount != 1 ||
      std::memcmp(label->IdentifierAuthority.Value, labelAuthority, 6) != 0 ||
      (mandatoryPolicy & ~static_cast<DWORD>(7)) != 0)
    return Fail(ERROR_INVALID_PARAMETER);
  return AddAce(acl, revision, SYSTEM_MANDATORY_LABEL_ACE_TYPE, static_cast<BYTE>(aceFlags),
                mandatoryPolicy, labelSid);
}

BOOL InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR descriptor, DWORD revision) {
  if (descriptor == nullptr || revision != SECURITY_DESCRIPTOR_REVISION)
    return Fail(ERROR_INVALID_PARAMETER);
  // Zeroing leaves the descriptor with no owner, group, DACL or SACL, and with no control flags.
  std::memset(descriptor, 0, sizeof(SECURITY_DESCRIPTOR));
  static_cast<SECURITY_DESCRIPTOR*>(descriptor)->Revision = SECURITY_DESCRIPTOR_REVISION;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR descriptor, BOOL daclPresent, PACL dacl,
                               BOOL daclDefaulted) {
  auto* value = static_cast<SECURITY_DESCRIPTOR*>(descriptor);
  if (value == nullptr || value->Revision != SECURITY_DESCRIPTOR_REVISION)
    return Fail(ERROR_INVALID_PARAMETER);
  // Both DACL bits are cleared first, so a repeated call leaves no stale flag. When the DACL is
  // not present, it is stored as null whatever pointer was passed.
  value->Control &= static_cast<WORD>(~(SE_DACL_PRESENT | SE_DACL_DEFAULTED));
  if (daclPresent) value->Control |= SE_DACL_PRESENT;
  if (daclPresent && daclDefaulted) value->Control |= SE_DACL_DEFAULTED;
  value->Dacl = daclPresent ? dacl : nullptr;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL SetSecurityDescriptorSacl(PSECURITY_DESCRIPTOR descriptor, BOOL saclPresent, PACL sacl,
                               BOOL saclDefaulted) {
  auto* value = static_cast<SECURITY_DESCRIPTOR*>(descriptor);
  if (value == nullptr || value->Revision != SECURITY_DESCRIPTOR_REVISION)
    return Fail(ERROR_INVALID_PARAMETER);
  // The SACL follows the same rules as the DACL above.
  value->Control &= static_cast<WORD>(~(SE_SACL_PRESENT | SE_SACL_DEFAULTED));
  if (saclPresent) value->Control |= SE_SACL_PRESENT;
  if (saclPresent && saclDefaulted) value->Control |= SE_SACL_DEFAULTED;
  value->Sacl = saclPresent ? sacl : nullptr;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
