/*
 * Implements the server side of named pipes and the handle queries that work on either end.
 * CreateNamedPipeW checks the modes, maps the name to a socket path, joins or creates a listener
 * and wraps a new instance in a handle; ConnectNamedPipe and DisconnectNamedPipe act on that
 * instance. Mode and query calls first look the handle up as a server instance and otherwise as a
 * pipe end. Every call sets the last error, success included.
 */
#include "advapi32/Impersonation.h"
#include "kernel32/HandleTable.h"
#include "kernel32/PipeInstance.h"
#include "kernel32/PipePath.h"
#include "kernel32/PipeSecurity.h"

using platform::HandleTable;
using platform::PipeEnd;
using platform::PipeEndOfHandle;
using platform::PipeInstance;
using platform::PipeListener;

namespace {

// The last error is set even on success, so GetLastError reads ERROR_SUCCESS afterwards.
BOOL Result(DWORD error) {
  SetLastError(error);
  return error == ERROR_SUCCESS ? TRUE : FALSE;
}

}  // namespace

HANDLE CreateNamedPipeW(LPCWSTR name, DWORD openMode, DWORD pipeMode, DWORD maxInstances,
                        DWORD outBufferSize, DWORD inBufferSize, DWORD defaultTimeOut,
                        LPSECURITY_ATTRIBUTES securityAttributes) {
  // PIPE_ACCESS_DUPLEX is the inbound and outbound bits together, so the mask keeps only the
  // direction bits.
  DWORD access = openMode & PIPE_ACCESS_DUPLEX;
  bool messageType = (pipeMode & PIPE_TYPE_MESSAGE) != 0;
  bool messageRead = (pipeMode & PIPE_READMODE_MESSAGE) != 0;
  // Overlapped pipes are not simulated.
  bool unsupported = (openMode & FILE_FLAG_OVERLAPPED) != 0;
  // Rejects a message read mode on a byte-type pipe, zero instances, and any count above
  // PIPE_UNLIMITED_INSTANCES.
  if (access == 0 || unsupported || (messageRead && !messageType) || maxInstances == 0 ||
      maxInstances > PIPE_UNLIMITED_INSTANCES) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string path;
  DWORD error = platform::PipeSocketPath(name, path);
  std::shared_ptr<PipeListener> listener;
  bool bound = false;
  // bound reports whether this call created the listening socket rather than joining an existing
  // listener.
  if (error == ERROR_SUCCESS)
    error = PipeListener::Join(path, messageType, maxInstances,
                               (openMode & FILE_FLAG_FIRST_PIPE_INSTANCE) != 0, securityAttributes,
                               platform::CurrentProcessIdentity(), listener, bound);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  // Clients of other processes learn who serves the pipe.
  if (bound) platform::RecordCurrentProcessIdentity();
  auto instance = std::make_shared<PipeInstance>(std::move(listener),
                                                 (access & PIPE_ACCESS_INBOUND) != 0,
                                                 (access & PIPE_ACCESS_OUTBOUND) != 0, messageRead);
  // SetMode takes the whole mode word, so the message read mode is passed again together with
  // PIPE_NOWAIT.
  if ((pipeMode & PIPE_NOWAIT) != 0)
    instance->SetMode((messageRead ? PIPE_READMODE_MESSAGE : 0) | PIPE_NOWAIT);
  SetLastError(ERROR_SUCCESS);
  return HandleTable::Instance().Add(std::move(instance));
}

BOOL ConnectNamedPipe(HANDLE pipe, LPOVERLAPPED overlapped) {
  if (overlapped != nullptr) return Result(ERROR_INVALID_PARAMETER);
  auto instance = HandleTable::Instance().FindAs<PipeInstance>(pipe);
  if (!instance) return Result(ERROR_INVALID_HANDLE);
  return Result(instance->Connect());
}

BOOL DisconnectNamedPipe(HANDLE pipe) {
  auto instance = HandleTable::Instance().FindAs<PipeInstance>(pipe);
  if (!instance) return Result(ERROR_INVALID_HANDLE);
  return Result(instance->Disconnect());
}

BOOL SetNamedPipeHandleState(HANDLE pipe, LPDWORD mode, LPDWORD maxCollectionCount,
                             LPDWORD collectDataTimeout) {
  // For a server instance only the mode is applied, and the two collection arguments are ignored.
  if (auto instance = HandleTable::Instance().FindAs<PipeInstance>(pipe))
    return Result(mode == nullptr ? ERROR_SUCCESS : instance->SetMode(*mode));
  DWORD error = ERROR_SUCCESS;
  std::shared_ptr<PipeEnd> end = PipeEndOfHandle(pipe, error);
  if (!end) return Result(error);
  // The collection settings concern remote byte pipes only; none exist here.
  if (mode == nullptr) return Result(ERROR_SUCCESS);
  return Result(end->SetReadMode(*mode));
}

BOOL PeekNamedPipe(HANDLE pipe, LPVOID buffer, DWORD bufferSize, LPDWORD bytesRead,
                   LPDWORD totalBytesAvail, LPDWORD bytesLeftThisMessage) {
  DWORD error = ERROR_SUCCESS;
  std::shared_ptr<PipeEnd> end = PipeEndOfHandle(pipe, error);
  if (!end) return Result(error);
  // Peek always writes into these locals, so the caller may pass null for any output; the outputs
  // are filled even when Peek fails.
  DWORD read = 0, available = 0, left = 0;
  error = end->Peek(buffer, bufferSize, read, available, left);
  if (bytesRead != nullptr) *bytesRead = read;
  if (totalBytesAvail != nullptr) *totalBytesAvail = available;
  if (bytesLeftThisMessage != nullptr) *bytesLeftThisMessage = left;
  return Result(error);
}

BOOL GetNamedPipeServerProcessId(HANDLE pipe, PULONG serverProcessId) {
  if (serverProcessId == nullptr) return Result(ERROR_INVALID_PARAMETER);
  // A server instance handle belongs to this process, so its own id is the answer.
  if (HandleTable::Instance().FindAs<PipeInstance>(pipe)) {
    *serverProcessId = GetCurrentProcessId();
    return Result(ERROR_SUCCESS);
  }
  auto end = HandleTable::Instance().FindAs<PipeEnd>(pipe);
  if (!end) return Result(ERROR_INVALID_HANDLE);
  DWORD processId = 0;
  if (!end->PeerProcess(processId)) return Result(ERROR_PIPE_NOT_CONNECTED);
  *serverProcessId = processId;
  return Result(ERROR_SUCCESS);
}

BOOL GetNamedPipeServerSessionId(HANDLE pipe, PULONG serverSessionId) {
  if (serverSessionId == nullptr) return Result(ERROR_INVALID_PARAMETER);
  ULONG processId = 0;
  // The id lookup's errors pass through unchanged, and the session is then read from the recorded
  // identity of that process.
  if (!GetNamedPipeServerProcessId(pipe, &processId)) return FALSE;
  platform::ProcessIdentity server;
  if (!platform::IdentityOfProcess(processId, server)) return Result(ERROR_PIPE_NOT_CONNECTED);
  *serverSessionId = server.session;
  return Result(ERROR_SUCCESS);
}

BOOL ImpersonateNamedPipeClient(HANDLE pipe) {
  auto instance = HandleTable::Instance().FindAs<PipeInstance>(pipe);
  if (!instance) return Result(ERROR_INVALID_HANDLE);
  DWORD error = ERROR_SUCCESS;
  std::shared_ptr<PipeEnd> connection = instance->Connection(error);
  if (!connection) return Result(error);
  platform::ClientContext client;
  // The context is the one the client sent when it opened the pipe, so the impersonation level it
  // chose then applies.
  error = connection->ClientContextToImpersonate(client);
  if (error != ERROR_SUCCESS) return Result(error);
  platform::ImpersonateOnThisThread(client);
  return Result(ERROR_SUCCESS);
}
