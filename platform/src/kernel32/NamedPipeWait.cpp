#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "kernel32/HandleTable.h"
#include "kernel32/PipeInstance.h"
#include "kernel32/PipePath.h"

using platform::HandleTable;
using platform::PipeEnd;
using platform::PipeInstance;

namespace {

BOOL Result(DWORD error) {
  SetLastError(error);
  return error == ERROR_SUCCESS ? TRUE : FALSE;
}

// The pause that stands for the wait: long enough that a caller looping on
// a busy pipe does not spin, short enough that it sees a free instance soon.
constexpr std::chrono::milliseconds kPause(1);

}  // namespace

BOOL GetNamedPipeClientProcessId(HANDLE pipe, PULONG clientProcessId) {
  if (clientProcessId == nullptr) return Result(ERROR_INVALID_PARAMETER);
  if (auto instance = HandleTable::Instance().FindAs<PipeInstance>(pipe)) {
    DWORD error = ERROR_SUCCESS;
    std::shared_ptr<PipeEnd> connection = instance->Connection(error);
    DWORD processId = 0;
    if (!connection) return Result(error);
    // The peer's credentials are the ones it had when it connected, so a
    // client that wrote and closed is still known.
    if (!connection->PeerProcess(processId)) return Result(ERROR_PIPE_NOT_CONNECTED);
    *clientProcessId = processId;
    return Result(ERROR_SUCCESS);
  }
  if (!HandleTable::Instance().FindAs<PipeEnd>(pipe)) return Result(ERROR_INVALID_HANDLE);
  *clientProcessId = GetCurrentProcessId();
  return Result(ERROR_SUCCESS);
}

BOOL WaitNamedPipeW(LPCWSTR name, DWORD timeout) {
  if (name == nullptr) return Result(ERROR_INVALID_PARAMETER);
  std::string path;
  DWORD error = platform::PipeSocketPath(name, path);
  if (error != ERROR_SUCCESS) return Result(ERROR_BAD_PATHNAME);
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
    return Result(ERROR_FILE_NOT_FOUND);
  const std::chrono::milliseconds asked(timeout == NMPWAIT_USE_DEFAULT_WAIT ? 50 : timeout);
  std::this_thread::sleep_for(std::min(asked, kPause));
  return Result(ERROR_SUCCESS);
}
