/*
 * Keeps each pipe's security as a text file beside its socket and checks client opens and new
 * instances against it. WritePipeSecurity writes the maker's process, owner SID, pipe type, an
 * optional mandatory label and the allowed ACEs as lines, through a temporary file renamed into
 * place. ReadRecord parses those lines back, and drops the file when its maker is dead and no
 * other process holds an instance socket. Check applies the label policy first, then the owner's
 * implicit rights and the grants.
 */
#include "kernel32/PipeSecurity.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "advapi32/Sid.h"
#include "kernel32/PipeListener.h"

namespace platform {

namespace {

constexpr DWORD kFileAllAccess = 0x001F01FF;
constexpr DWORD kFileExecute = 0x0020;
constexpr DWORD kFileGenericExecute = READ_CONTROL | FILE_READ_ATTRIBUTES | kFileExecute | SYNCHRONIZE;
// What no write up refuses a caller below the object's level: every right of
// the pipe's generic write mapping but those reading shares with it, and the
// standard rights that change the object.
constexpr DWORD kWriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                               FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC | WRITE_OWNER;
constexpr DWORD kReadRights = FILE_READ_DATA | FILE_READ_EA;

std::string SecurityPath(const std::string& socketPath) { return socketPath + ".security"; }

std::string Hex(DWORD value) {
  char text[16];
  // Eight hex digits, the form ReadRecord parses back with base 16.
  std::snprintf(text, sizeof(text), "%08x", static_cast<unsigned>(value));
  return text;
}

// The ACEs of a DACL as "allow SID MASK" lines; a null DACL is "open".
std::string DaclLines(const ACL* dacl) {
  if (dacl == nullptr) return "open\n";
  std::string lines;
  // ACEs sit back to back after the ACL header and are stepped over by their own AceSize; types
  // other than access-allowed leave no line.
  const BYTE* at = reinterpret_cast<const BYTE*>(dacl) + sizeof(ACL);
  for (WORD i = 0; i < dacl->AceCount; ++i) {
    const auto* ace = reinterpret_cast<const ACCESS_ALLOWED_ACE*>(at);
    if (ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE) {
      // Masks are stored after generic rights are mapped, so Check compares plain file rights.
      lines += "allow " + SidToString(reinterpret_cast<const SID*>(&ace->SidStart)) + " " +
               Hex(MapPipeAccess(ace->Mask)) + "\n";
    }
    at += ace->Header.AceSize;
  }
  return lines;
}

// The label ACE of a SACL as "label RID POLICY"; nothing when it has none.
std::string LabelLine(const ACL* sacl) {
  if (sacl == nullptr) return std::string();
  const BYTE* at = reinterpret_cast<const BYTE*>(sacl) + sizeof(ACL);
  for (WORD i = 0; i < sacl->AceCount; ++i) {
    const auto* ace = reinterpret_cast<const SYSTEM_MANDATORY_LABEL_ACE*>(at);
    if (ace->Header.AceType == SYSTEM_MANDATORY_LABEL_ACE_TYPE) {
      const auto* sid = reinterpret_cast<const SID*>(&ace->SidStart);
      DWORD rid = 0;
      // The level is the label SID's single sub-authority; a SID with any other count records
      // level 0.
      if (sid->SubAuthorityCount == 1) rid = sid->SubAuthority[0];
      return "label " + std::to_string(rid) + " " + Hex(ace->Mask) + "\n";
    }
    at += ace->Header.AceSize;
  }
  return std::string();
}

// Any line missing from the file leaves its default: message type, a medium label with
// no-write-up, and no grants.
struct PipeRecord {
  long process = 0;  // the one that made the pipe
  std::string owner;
  bool messageType = true;
  DWORD label = SECURITY_MANDATORY_MEDIUM_RID;
  DWORD labelPolicy = SYSTEM_MANDATORY_LABEL_NO_WRITE_UP;
  bool open = false;  // a null DACL
  std::vector<std::pair<std::string, DWORD>> grants;
};

// The record of a pipe that still exists: one left by a process killed
// with its pipe is removed.
bool ReadRecord(const std::string& socketPath, PipeRecord& record) {
  std::ifstream file(SecurityPath(socketPath));
  if (!file) return false;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string kind, first, second;
    words >> kind >> first >> second;
    if (kind == "process") {
      record.process = std::stol(first);
    } else if (kind == "owner") {
      record.owner = first;
    } else if (kind == "type") {
      record.messageType = first == "message";
    } else if (kind == "label") {
      record.label = static_cast<DWORD>(std::stoul(first));
      record.labelPolicy = static_cast<DWORD>(std::stoul(second, nullptr, 16));
    } else if (kind == "open") {
      record.open = true;
    } else if (kind == "allow") {
      record.grants.emplace_back(first, static_cast<DWORD>(std::stoul(second, nullptr, 16)));
    }
  }
  // Signal 0 only probes the process, and ESRCH means it no longer exists.
  bool makerGone = record.process > 0 && kill(static_cast<pid_t>(record.process), 0) != 0 &&
                   errno == ESRCH;
  // PipeSocketsOf always lists the pipe's own path first, so a size of 1 means no living process
  // besides the maker holds an instance socket.
  if (makerGone && PipeSocketsOf(socketPath).size() == 1) {
    RemovePipeSecurity(socketPath);
    return false;
  }
  return true;
}

DWORD Check(const PipeRecord& record, DWORD desired, const ProcessIdentity& client) {
  // The mandatory check comes first, and no grant of the DACL undoes it.
  if (client.integrity < record.label) {
    DWORD refused = 0;
    if (record.labelPolicy & SYSTEM_MANDATORY_LABEL_NO_WRITE_UP) refused |= kWriteRights;
    if (record.labelPolicy & SYSTEM_MANDATORY_LABEL_NO_READ_UP) refused |= kReadRights;
    if (record.labelPolicy & SYSTEM_MANDATORY_LABEL_NO_EXECUTE_UP) refused |= kFileExecute;
    if ((desired & refused) != 0) return ERROR_ACCESS_DENIED;
  }
  if (record.open) return ERROR_SUCCESS;
  // The owner gets READ_CONTROL and WRITE_DAC on top of any grant; grants to the caller's SID and
  // to Everyone add up.
  DWORD byUser = client.userSid == record.owner ? (READ_CONTROL | WRITE_DAC) : 0;
  DWORD byPackage = 0;
  for (const auto& grant : record.grants) {
    if (grant.first == client.userSid || grant.first == kEveryoneSid) byUser |= grant.second;
    if (grant.first == kAllApplicationPackagesSid) byPackage |= grant.second;
  }
  // An app-container caller needs each right from both sets: a user grant of read and write with a
  // package grant of read leaves read only.
  DWORD granted = client.appContainer ? (byUser & byPackage) : byUser;
  return (desired & ~granted) == 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace

DWORD MapPipeAccess(DWORD mask) {
  // Generic bits are cleared and replaced by the file rights they map to, so GENERIC_READ alone
  // becomes FILE_GENERIC_READ.
  DWORD mapped = mask & 0x0FFFFFFF;
  if (mask & GENERIC_READ) mapped |= FILE_GENERIC_READ;
  if (mask & GENERIC_WRITE) mapped |= FILE_GENERIC_WRITE;
  if (mask & GENERIC_EXECUTE) mapped |= kFileGenericExecute;
  if (mask & GENERIC_ALL) mapped |= kFileAllAccess;
  return mapped;
}

void WritePipeSecurity(const std::string& socketPath, const SECURITY_ATTRIBUTES* attributes,
                       const ProcessIdentity& creator, bool messageType) {
  std::string text = "process " + std::to_string(getpid()) + "\n";
  text += "owner " + creator.userSid + "\n";
  text += std::string("type ") + (messageType ? "message" : "byte") + "\n";
  const auto* descriptor = attributes != nullptr
                               ? static_cast<const SECURITY_DESCRIPTOR*>(attributes->lpSecurityDescriptor)
                               : nullptr;
  std::string label;
  // A label in the caller's SACL wins; otherwise only a creator below medium integrity gets a
  // label, at its own level with no-write-up.
  if (descriptor != nullptr && (descriptor->Control & SE_SACL_PRESENT) != 0)
    label = LabelLine(descriptor->Sacl);
  if (label.empty() && creator.integrity < SECURITY_MANDATORY_MEDIUM_RID)
    label = "label " + std::to_string(creator.integrity) + " " +
            Hex(SYSTEM_MANDATORY_LABEL_NO_WRITE_UP) + "\n";
  text += label;
  // A present DACL is copied as given, a null one as open; with no DACL the creator gets full
  // access and Everyone gets read.
  if (descriptor != nullptr && (descriptor->Control & SE_DACL_PRESENT) != 0) {
    text += DaclLines(descriptor->Dacl);
  } else {
    text += "allow " + creator.userSid + " " + Hex(kFileAllAccess) + "\n";
    text += "allow " + std::string(kEveryoneSid) + " " + Hex(FILE_GENERIC_READ) + "\n";
  }
  std::string path = SecurityPath(socketPath);
  // The rename lets a reader see either no file or a whole one; if the write fails, no record
  // appears and opens report ERROR_FILE_NOT_FOUND.
  std::string temporary = path + ".new";
  {
    std::ofstream file(temporary, std::ios::trunc);
    file << text;
    if (!file) return;
  }
  std::rename(temporary.c_str(), path.c_str());
}

void RemovePipeSecurity(const std::string& socketPath) {
  unlink(SecurityPath(socketPath).c_str());
}

bool PipeSecurityExists(const std::string& socketPath) {
  return access(SecurityPath(socketPath).c_str(), F_OK) == 0;
}

DWORD CheckPipeAccess(const std::string& socketPath, DWORD desiredAccess,
                      const ProcessIdentity& client) {
  PipeRecord record;
  // A pipe is found only once its descriptor is there.
  if (!ReadRecord(socketPath, record)) return ERROR_FILE_NOT_FOUND;
  // CreateFileW always asks for these besides what the caller names.
  return Check(record, MapPipeAccess(desiredAccess) | SYNCHRONIZE | FILE_READ_ATTRIBUTES, client);
}

DWORD CheckPipeInstanceCreation(const std::string& socketPath, bool messageType,
                                const ProcessIdentity& creator) {
  PipeRecord record;
  // A missing record or a different pipe type refuses the instance before any rights are checked.
  if (!ReadRecord(socketPath, record) || record.messageType != messageType)
    return ERROR_ACCESS_DENIED;
  return Check(record, FILE_CREATE_PIPE_INSTANCE, creator);
}

}  // namespace platform
