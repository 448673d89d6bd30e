#pragma once

#include <string>

#include "Platform.h"
#include "advapi32/ProcessIdentity.h"

namespace platform {

// A pipe's security descriptor and type, kept beside its socket
// (<socket>.security) so that every process checks it when it opens the
// pipe or adds an instance. Its owner is the user of the process that
// created the first instance; its DACL is the one given, or Windows'
// default for a pipe when none is (full access for the owner, reading for
// everyone); its mandatory label is the one a SACL gives, else the
// creator's integrity level when that is below medium, else none, which
// counts as medium.
void WritePipeSecurity(const std::string& socketPath, const SECURITY_ATTRIBUTES* attributes,
                       const ProcessIdentity& creator, bool messageType);
void RemovePipeSecurity(const std::string& socketPath);
bool PipeSecurityExists(const std::string& socketPath);

// Rights asked for, with the generic ones mapped to a pipe's (as
// CreateFileW's desiredAccess).
DWORD MapPipeAccess(DWORD desiredAccess);

// ERROR_SUCCESS or ERROR_ACCESS_DENIED for a client asking for access (as
// CreateFileW's desiredAccess). The mandatory label is checked first: a
// caller below the pipe's level is refused every right of writing (no write
// up) whatever the DACL grants. Then the DACL: a client in an AppContainer
// is let in only where ALL APPLICATION PACKAGES is granted the access too,
// as Windows checks such a token twice. The owner has READ_CONTROL and
// WRITE_DAC besides. No pipe there (or not made yet): ERROR_FILE_NOT_FOUND.
DWORD CheckPipeAccess(const std::string& socketPath, DWORD desiredAccess,
                      const ProcessIdentity& client);
// Whether a process may add an instance to the existing pipe:
// FILE_CREATE_PIPE_INSTANCE by the same checks, and the same pipe type.
DWORD CheckPipeInstanceCreation(const std::string& socketPath, bool messageType,
                                const ProcessIdentity& creator);

}  // namespace platform
