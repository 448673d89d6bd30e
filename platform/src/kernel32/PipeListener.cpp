#include "kernel32/PipeListener.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "host/SystemRoot.h"
#include "kernel32/PipeSecurity.h"

namespace platform {

std::mutex PipeListener::registryLock_;
std::map<std::string, std::weak_ptr<PipeListener>> PipeListener::registry_;

namespace {

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// A socket file whose owner is gone refuses connections; a live one accepts
// (or is busy). Only the refused one may be replaced.
bool SocketIsStale(const std::string& path, int type) {
  int probe = socket(AF_UNIX, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe < 0) return false;
  sockaddr_un address = AddressOf(path);
  int result = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  int error = errno;
  close(probe);
  return result != 0 && (error == ECONNREFUSED || error == ENOENT);
}

std::string InstanceSocketPath(const std::string& path, pid_t process) {
  return path + "#" + std::to_string(process);
}

// The sockets other processes bound for their instances of the pipe, of
// processes still alive; those left by processes that are gone are removed.
std::vector<std::string> InstanceSockets(const std::string& path, bool withOwn) {
  std::vector<std::string> sockets;
  size_t slash = path.rfind('/');
  std::string folder = path.substr(0, slash);
  std::string prefix = path.substr(slash + 1) + "#";
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return sockets;
  while (dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    char* end = nullptr;
    long process = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (end == name.c_str() + prefix.size() || *end != '\0' || process <= 0) continue;
    std::string socketPath = folder + "/" + name;
    if (process == getpid()) {
      if (withOwn) sockets.push_back(socketPath);
      continue;
    }
    if (kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH) {
      unlink(socketPath.c_str());
      continue;
    }
    sockets.push_back(socketPath);
  }
  closedir(listing);
  std::sort(sockets.begin(), sockets.end());
  return sockets;
}

}  // namespace

std::vector<std::string> PipeSocketsOf(const std::string& path) {
  std::vector<std::string> sockets{path};
  std::vector<std::string> others = InstanceSockets(path, true);
  sockets.insert(sockets.end(), others.begin(), others.end());
  return sockets;
}

DWORD PipeListener::Join(const std::string& path, bool messageType, DWORD maxInstances,
                         bool firstInstance, const SECURITY_ATTRIBUTES* security,
                         const ProcessIdentity& creator, std::shared_ptr<PipeListener>& listener,
                         bool& bound) {
  bound = false;
  std::unique_lock<std::mutex> hold(registryLock_);
  for (auto it = registry_.find(path); it != registry_.end(); it = registry_.find(path)) {
    listener = it->second.lock();
    if (!listener) {
      // The last instance is closing; its socket goes as soon as the
      // destructor gets the lock, and only then may the name be bound again.
      hold.unlock();
      std::this_thread::yield();
      hold.lock();
      continue;
    }
    {
      std::lock_guard<std::mutex> holdListener(listener->lock_);
      if (firstInstance) return ERROR_ACCESS_DENIED;
      // Every later instance is checked, the maker's own too.
      DWORD error = CheckPipeInstanceCreation(path, messageType, creator);
      if (error != ERROR_SUCCESS) return error;
      if (listener->maxInstances_ != PIPE_UNLIMITED_INSTANCES &&
          listener->instances_ >= listener->maxInstances_)
        return ERROR_PIPE_BUSY;
      ++listener->instances_;
      ++listener->free_;
      listener->UpdateBacklog();
      return ERROR_SUCCESS;
    }
  }
  std::string folder = path.substr(0, path.rfind('/'));
  if (!EnsureFolder(folder)) return ERROR_PATH_NOT_FOUND;
  int type = messageType ? SOCK_SEQPACKET : SOCK_STREAM;
  int fd = socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return ERROR_NOT_ENOUGH_MEMORY;
  auto fail = [fd](DWORD error) {
    close(fd);
    return error;
  };
  // Instances of another process keep the pipe even after its maker has gone.
  bool made = false;
  if (InstanceSockets(path, false).empty()) {
    sockaddr_un address = AddressOf(path);
    int result = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    if (result != 0 && errno == EADDRINUSE && SocketIsStale(path, type)) {
      unlink(path.c_str());
      result = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    if (result != 0 && errno != EADDRINUSE) return fail(ERROR_PATH_NOT_FOUND);
    made = result == 0;
  }
  std::string socketPath = path;
  if (made) {
    // Before the socket listens: no client finds the pipe without it.
    WritePipeSecurity(path, security, creator, messageType);
  } else {
    if (firstInstance) return fail(ERROR_ACCESS_DENIED);
    DWORD error = CheckPipeInstanceCreation(path, messageType, creator);
    if (error != ERROR_SUCCESS) return fail(error);
    socketPath = InstanceSocketPath(path, getpid());
    if (socketPath.size() >= sizeof(sockaddr_un{}.sun_path))
      return fail(ERROR_FILENAME_EXCED_RANGE);
    unlink(socketPath.c_str());  // left by an earlier process of this id
    sockaddr_un address = AddressOf(socketPath);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
      return fail(ERROR_PATH_NOT_FOUND);
  }
  listener.reset(new PipeListener(path, socketPath, fd, messageType, maxInstances));
  listener->instances_ = 1;
  listener->free_ = 1;
  listener->UpdateBacklog();
  registry_[path] = listener;
  bound = true;
  return ERROR_SUCCESS;
}

PipeListener::PipeListener(std::string path, std::string socketPath, int fd, bool messageType,
                           DWORD maxInstances)
    : path_(std::move(path)), socketPath_(std::move(socketPath)), fd_(fd),
      messageType_(messageType), maxInstances_(maxInstances) {}

PipeListener::~PipeListener() {
  std::lock_guard<std::mutex> hold(registryLock_);
  auto it = registry_.find(path_);
  if (it != registry_.end() && it->second.expired()) registry_.erase(it);
  unlink(socketPath_.c_str());
  close(fd_);
  // The pipe goes with its last instance, whichever process made it.
  if (access(path_.c_str(), F_OK) != 0 && InstanceSockets(path_, false).empty())
    RemovePipeSecurity(path_);
}

void PipeListener::UpdateBacklog() {
  // Linux lets backlog + 1 connections wait; one waiting client with no free
  // instance is the nearest the socket gets to Windows' refusal.
  listen(fd_, free_ > 0 ? static_cast<int>(free_) - 1 : 0);
}

int PipeListener::Accept() {
  for (;;) {
    int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0 && errno == EINTR) continue;
    if (fd >= 0) Taken();
    return fd;
  }
}

int PipeListener::AcceptWaiting() {
  pollfd ready{fd_, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0 || (ready.revents & POLLIN) == 0) {
    errno = EAGAIN;
    return -1;
  }
  // Another instance may take that client first; this one then waits for
  // the next, as Accept does.
  return Accept();
}

void PipeListener::Taken() {
  std::lock_guard<std::mutex> hold(lock_);
  if (free_ > 0) --free_;
  UpdateBacklog();
}

void PipeListener::InstanceFreed() {
  std::lock_guard<std::mutex> hold(lock_);
  ++free_;
  UpdateBacklog();
}

void PipeListener::InstanceLeft(bool wasFree) {
  std::lock_guard<std::mutex> hold(lock_);
  --instances_;
  if (wasFree && free_ > 0) --free_;
  UpdateBacklog();
}

}  // namespace platform
