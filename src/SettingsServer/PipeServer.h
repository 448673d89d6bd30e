#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PipeSecurity.h"
#include "Platform.h"

class SettingsRequestHandler;

// Serves the settings pipe with a worker thread per instance: each waits
// for a client, reads one request, writes the reply, waits for the client
// to take it and waits again. The instances, and with them the threads, are
// bounded whatever clients do: a client that finds them all in use waits
// for one (WaitNamedPipeW) within its own time, so nothing it sends is lost
// while it waits its turn. A few instances are kept listening ahead: the
// worker that a client reaches first makes another, before it serves, up to
// the bound. Workers beyond those end once the server has been idle for a
// while. No client holds an instance for long: each has a bounded time to
// send its request and another to take its reply and close, after which it
// is disconnected; and one program holds at most its share of the instances
// at a time, so a program that floods the pipe leaves the rest to the others.
class PipeServer {
 public:
  // The most instances, so the most worker threads. A request holds its
  // instance for about a millisecond, so this many serve a burst of a
  // hundred applications (which wait for a busy pipe) at once, and leave
  // room for every other program while one floods the pipe with its share.
  static constexpr unsigned kMaxInstances = 32;
  // Instances kept listening ahead of the clients while the bound allows.
  static constexpr unsigned kListening = 4;
  // Connections of one client process served at a time. A further one of
  // that process is let go unread at once: a flooding program then holds no
  // more than this many instances whatever it does with them. One input
  // method has a connection or two at a time (a UI thread, its dictionary
  // and learning threads); a client let go tries again within its wait.
  static constexpr unsigned kProcessShare = 8;
  // Workers beyond kListening end once no client came for this long.
  static constexpr std::chrono::milliseconds kIdleTimeout{2000};
  // The longest request read; longer ones are drained and refused.
  static constexpr DWORD kMaxRequestBytes = 8192;
  // How long a connected client may take to send its request. An empty
  // message cannot be told from none yet, so it is dropped after this.
  static constexpr std::chrono::milliseconds kRequestTimeout{2000};
  // How long a client may take to read its reply and close. A flush would
  // wait for that without end, for a client that never reads.
  static constexpr std::chrono::milliseconds kReplyTimeout{2000};

  explicit PipeServer(SettingsRequestHandler& handler);

  // Creates the pipe's instances and starts their threads; false (with
  // GetLastError) when the pipe cannot be created: ERROR_ACCESS_DENIED when
  // its name is taken (another server, or a program posing as one).
  bool Start();
  // Serves until a stop is asked; then takes no new clients, but first
  // serves every client already connected or waiting for an instance, and
  // returns once every worker has ended. Meanwhile it ends idle workers.
  void Run();
  // Asks Run to stop and returns at once; any thread.
  void RequestStop();

 private:
  void Serve(HANDLE pipe);
  void Answer(HANDLE pipe);
  // Counts the connection on pipe into its client's share; false when that
  // client already has its share. own: the server's own wake-up.
  bool TakeShare(HANDLE pipe, DWORD& process, bool& own);
  // Makes instances and their workers until kListening are listening or the
  // bound is reached; false when not even one more could be made.
  bool KeepListening();
  // One more listening instance with its worker (lock_ held).
  bool AddInstance(bool first);
  // Ends the workers beyond kListening when no client came for a while.
  void RetireIdleWorkers(std::unique_lock<std::mutex>& hold);
  void JoinEndedWorkers(std::unique_lock<std::mutex>& hold);
  // Wakes the workers and lets each end once nobody waits any more.
  void Stop();

  SettingsRequestHandler& handler_;
  PipeSecurity security_;
  std::mutex lock_;
  std::condition_variable ended_;
  std::condition_variable stopAsked_;
  std::list<std::thread> threads_;         // every worker not yet joined
  std::vector<std::thread::id> endedIds_;  // workers that ended, to join
  std::map<DWORD, unsigned> shares_;       // connections served, by client process
  std::chrono::steady_clock::time_point lastClient_;
  unsigned listening_ = 0;  // workers waiting for a client
  unsigned serving_ = 0;    // workers not ended
  unsigned retiring_ = 0;   // idle workers asked to end
  bool stopRequested_ = false;
  std::atomic<bool> stopping_{false};
};
