#include "PipeServer.h"

#include "SettingsRequestHandler.h"
#include "common/PipeMessageWait.h"
#include "common/SettingsIpcConstants.h"

namespace {

HANDLE CreateInstance(bool first, LPSECURITY_ATTRIBUTES security) {
  DWORD openMode = PIPE_ACCESS_DUPLEX | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
  DWORD pipeMode =
      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS;
  return CreateNamedPipeW(reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data()),
                          openMode, pipeMode, PipeServer::kMaxInstances, 4096, 4096, 0, security);
}

// A connection that says nothing: a worker waiting for a client takes it,
// finds it gone and looks at what it is asked to do.
void WakeWorker() {
  HANDLE wake = CreateFileW(reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data()),
                            FILE_WRITE_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (wake != INVALID_HANDLE_VALUE) CloseHandle(wake);
}

}  // namespace

PipeServer::PipeServer(SettingsRequestHandler& handler) : handler_(handler) {}

bool PipeServer::Start() {
  if (!security_.ok()) return false;
  // The first-instance flag below refuses a name already taken; Wine lets
  // a second first instance through, so an open of the name is tried too.
  HANDLE probe = CreateFileW(reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data()),
                             GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                             SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
  DWORD probeError = probe == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
  if (probeError != ERROR_FILE_NOT_FOUND) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // The first instance must be the pipe's first: where another program
  // made the name its own first, this server does not serve beside it.
  {
    std::lock_guard<std::mutex> hold(lock_);
    lastClient_ = std::chrono::steady_clock::now();
    if (!AddInstance(true)) return false;
  }
  KeepListening();
  return true;
}

bool PipeServer::AddInstance(bool first) {
  HANDLE pipe = CreateInstance(first, security_.attributes());
  if (pipe == INVALID_HANDLE_VALUE) return false;
  try {
    threads_.emplace_back();
    threads_.back() = std::thread(&PipeServer::Serve, this, pipe);
  } catch (...) {
    if (!threads_.empty() && !threads_.back().joinable()) threads_.pop_back();
    CloseHandle(pipe);
    return false;
  }
  // A new instance takes a client at once, before its worker waits.
  ++listening_;
  ++serving_;
  return true;
}

bool PipeServer::KeepListening() {
  std::lock_guard<std::mutex> hold(lock_);
  while (listening_ < kListening && serving_ < kMaxInstances && !stopping_)
    if (!AddInstance(false)) return false;
  return true;
}

void PipeServer::Run() {
  {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopRequested_) {
      stopAsked_.wait_for(hold, kIdleTimeout / 4, [this] { return stopRequested_; });
      JoinEndedWorkers(hold);
      if (!stopRequested_) RetireIdleWorkers(hold);
    }
  }
  Stop();
  std::list<std::thread> workers;
  {
    std::unique_lock<std::mutex> hold(lock_);
    ended_.wait(hold, [this] { return serving_ == 0; });
    workers.swap(threads_);
    endedIds_.clear();
  }
  for (std::thread& worker : workers) worker.join();
}

void PipeServer::RequestStop() {
  std::lock_guard<std::mutex> hold(lock_);
  stopRequested_ = true;
  stopAsked_.notify_all();
}

void PipeServer::RetireIdleWorkers(std::unique_lock<std::mutex>& hold) {
  if (listening_ <= kListening ||
      std::chrono::steady_clock::now() - lastClient_ < kIdleTimeout)
    return;
  // Whichever workers come to look next end, a wake-up's or a client's.
  retiring_ = listening_ - kListening;
  const unsigned wakes = retiring_;
  hold.unlock();
  for (unsigned i = 0; i < wakes; ++i) WakeWorker();
  hold.lock();
}

void PipeServer::JoinEndedWorkers(std::unique_lock<std::mutex>& hold) {
  std::list<std::thread> ended;
  for (std::thread::id id : endedIds_) {
    for (auto it = threads_.begin(); it != threads_.end(); ++it) {
      if (it->get_id() == id) {
        ended.splice(ended.end(), threads_, it);
        break;
      }
    }
  }
  endedIds_.clear();
  hold.unlock();
  for (std::thread& worker : ended) worker.join();
  hold.lock();
}

void PipeServer::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  // A worker that waits for a client is woken by one that says nothing; it
  // then serves what is waiting and ends. Clients that came first are
  // served before these, in their turn.
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (serving_ == 0) break;
    }
    WakeWorker();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool PipeServer::TakeShare(HANDLE pipe, DWORD& process, bool& own) {
  ULONG client = 0;
  if (!GetNamedPipeClientProcessId(pipe, &client)) client = 0;
  process = client;
  own = process == GetCurrentProcessId();
  if (own) return true;
  std::lock_guard<std::mutex> hold(lock_);
  lastClient_ = std::chrono::steady_clock::now();
  unsigned& held = shares_[process];
  if (held >= kProcessShare) return false;
  ++held;
  return true;
}

void PipeServer::Serve(HANDLE pipe) {
  bool draining = false;
  bool retired = false;
  for (;;) {
    if (stopping_ && !draining) {
      // From now on a connect only takes a client that is already there.
      DWORD mode = PIPE_READMODE_MESSAGE | PIPE_NOWAIT;
      SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
      draining = true;
    }
    // A client may connect before this thread is waiting for it
    // (ERROR_PIPE_CONNECTED), and may even have written and closed by then
    // (ERROR_NO_DATA): a learning request used to be sent that way, and its
    // message is still in the pipe to be read.
    DWORD error = ConnectNamedPipe(pipe, nullptr) ? ERROR_SUCCESS : GetLastError();
    if (error == ERROR_SUCCESS || error == ERROR_PIPE_CONNECTED || error == ERROR_NO_DATA) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        --listening_;
      }
      // The next client must not wait for this one to be served.
      KeepListening();
      DWORD process = 0;
      bool own = false;
      const bool served = TakeShare(pipe, process, own);
      if (served) Answer(pipe);
      DisconnectNamedPipe(pipe);
      std::lock_guard<std::mutex> hold(lock_);
      if (served && !own) {
        auto share = shares_.find(process);
        if (share != shares_.end() && --share->second == 0) shares_.erase(share);
      }
      if (retiring_ > 0 && !stopping_) {
        --retiring_;
        retired = true;
        break;
      }
      // Back to waiting: after a burst, more instances listen than are
      // kept ahead, and they serve the next ones as well until idle.
      ++listening_;
    } else if (draining) {
      break;  // nobody is waiting any more
    } else {
      // Out of handles or memory: wait a little rather than spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      DisconnectNamedPipe(pipe);
    }
  }
  CloseHandle(pipe);
  std::lock_guard<std::mutex> hold(lock_);
  if (!retired) --listening_;
  --serving_;
  endedIds_.push_back(std::this_thread::get_id());
  ended_.notify_all();
}

void PipeServer::Answer(HANDLE pipe) {
  // A client writes its request right after it connects; one that connects
  // and says nothing must not keep the instance from the others for good.
  // A client that has gone gives a failed read below.
  if (!WaitForPipeMessage(pipe, kRequestTimeout)) return;
  std::vector<BYTE> request(kMaxRequestBytes);
  DWORD read = 0;
  std::u16string reply;
  if (ReadFile(pipe, request.data(), kMaxRequestBytes, &read, nullptr)) {
    reply = handler_.Handle(request.data(), read, ClientIdentity::OfPipeClient(pipe));
  } else if (GetLastError() == ERROR_MORE_DATA) {
    std::vector<BYTE> rest(kMaxRequestBytes);
    while (!ReadFile(pipe, rest.data(), kMaxRequestBytes, &read, nullptr) &&
           GetLastError() == ERROR_MORE_DATA) {
    }
    reply = u"Error: Request too long.";
  } else {
    return;  // the client went away before it asked anything
  }
  // The reply goes without a NUL: the client reads at most 2046 bytes and
  // ends the text there, so 1023 units arrive whole. An empty reply is one
  // NUL instead of an empty message, which a client waiting with
  // PeekNamedPipe could not tell from no reply yet.
  if (reply.empty()) reply.push_back(u'\0');
  DWORD written = 0;
  if (WriteFile(pipe, reply.data(), static_cast<DWORD>(reply.size() * sizeof(char16_t)), &written,
                nullptr))
    WaitForPipeEnd(pipe, kReplyTimeout);
}
