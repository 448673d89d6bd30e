#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform.h"
#include "advapi32/ProcessIdentity.h"

namespace platform {

// The listening socket behind every instance of one pipe name in this
// process. Windows lets a client connect only to a free instance and answers
// ERROR_PIPE_BUSY otherwise; the stand-in comes close by keeping the socket's
// backlog at the number of free instances (instances not connected), so a
// burst beyond them is refused at connect time.
// The process that makes a pipe binds its socket path; another process
// allowed to add instances (FILE_CREATE_PIPE_INSTANCE) binds a socket of its
// own beside it, <path>#<pid>, and clients try the pipe's sockets in turn
// (PipeSocketsOf). The pipe lasts while any of them does. A finite instance
// limit is counted within each process.
class PipeListener {
 public:
  // Joins the listener of this socket path, or creates it. Returns a Win32
  // error code: ERROR_ACCESS_DENIED for the first-instance flag on a pipe
  // that exists, a different pipe type, or a creator refused
  // FILE_CREATE_PIPE_INSTANCE; ERROR_PIPE_BUSY past the instance limit.
  // bound tells whether this call bound a socket (a new pipe, or this
  // process's first instance of another's); a new pipe gets its security
  // descriptor before any client can find it.
  static DWORD Join(const std::string& path, bool messageType, DWORD maxInstances,
                    bool firstInstance, const SECURITY_ATTRIBUTES* security,
                    const ProcessIdentity& creator, std::shared_ptr<PipeListener>& listener,
                    bool& bound);

  ~PipeListener();
  PipeListener(const PipeListener&) = delete;
  PipeListener& operator=(const PipeListener&) = delete;

  // Blocks until a client connects; the connected socket, or -1 and errno.
  int Accept();
  // A client already waiting; -1 (errno EAGAIN) at once when there is none.
  int AcceptWaiting();
  // Book-keeping of the instances for the backlog.
  void InstanceFreed();
  void InstanceLeft(bool wasFree);
  bool messageType() const { return messageType_; }

 private:
  PipeListener(std::string path, std::string socketPath, int fd, bool messageType,
               DWORD maxInstances);
  void UpdateBacklog();
  void Taken();

  static std::mutex registryLock_;
  static std::map<std::string, std::weak_ptr<PipeListener>> registry_;

  std::string path_;        // the pipe's own socket path
  std::string socketPath_;  // the one this process bound
  int fd_;
  bool messageType_;
  DWORD maxInstances_;
  std::mutex lock_;
  DWORD instances_ = 0;
  DWORD free_ = 0;
};

// The sockets a client may find a pipe's free instance on, in the order to
// try them: the pipe's own path, then those of other processes' instances
// whose process is alive.
std::vector<std::string> PipeSocketsOf(const std::string& path);

}  // namespace platform
