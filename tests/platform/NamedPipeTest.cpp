/*
 * Checks the named pipe calls of the platform layer against the behaviour expected of Windows
 * pipes. Names are matched without case, instance limits turn extra clients and servers away,
 * message mode keeps message edges, and byte pipes refuse message read mode. Further tests cover
 * access rights, client process ids, WaitNamedPipeW and the record of client writes. Every test
 * builds its pipes through the fixture's Server and Client helpers on the one name kName, and
 * closes its handles before it ends. The first test expects that name to have no instance at its
 * start.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "Platform.h"
#include "host/kernel32/PipeTraffic.h"
#include "support/TempSystemRoot.h"

namespace {

const char16_t kName[] = u"\\\\.\\pipe\\LutemTestPipe";

class NamedPipeTest : public ::testing::Test {
 protected:
  // Makes one duplex instance with 4096-byte buffers each way; maxInstances defaults to 1, so a
  // second client finds it busy. Extra flags are ORed onto the duplex access, as
  // FILE_FLAG_FIRST_PIPE_INSTANCE is below.
  HANDLE Server(DWORD pipeMode, DWORD maxInstances = 1, DWORD flags = 0) {
    return CreateNamedPipeW(kName, PIPE_ACCESS_DUPLEX | flags, pipeMode, maxInstances, 4096, 4096,
                            0, nullptr);
  }
  // Opens an existing instance with no sharing; the tests expect ERROR_FILE_NOT_FOUND when no
  // instance has the name and ERROR_PIPE_BUSY when every instance is taken.
  HANDLE Client(const char16_t* name = kName, DWORD access = GENERIC_READ | GENERIC_WRITE) {
    return CreateFileW(name, access, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  // A server instance with a connected client, both returned.
  void Connected(DWORD pipeMode, HANDLE& server, HANDLE& client) {
    server = Server(pipeMode);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // The client opens before ConnectNamedPipe, so the connect finds it there and the single test
    // thread is not left waiting for a client.
    client = Client();
    ASSERT_NE(client, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(ConnectNamedPipe(server, nullptr));
  }
  // A zero size is allowed and, on a message pipe, sends an empty message of its own.
  void Send(HANDLE pipe, const char* text, DWORD size) {
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(pipe, text, size, &written, nullptr));
    EXPECT_EQ(written, size);
  }

  TempSystemRoot root_;
};

TEST_F(NamedPipeTest, NamesAreFoundWithoutRegardToCase) {
  // Before any server exists the name is unknown.
  EXPECT_EQ(Client(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  HANDLE server = Server(PIPE_TYPE_MESSAGE);
  HANDLE client = Client(u"\\\\.\\PIPE\\lutemtestPIPE");
  EXPECT_NE(client, INVALID_HANDLE_VALUE);
  CloseHandle(client);
  CloseHandle(server);
  // Closing the only instance removes the name again.
  EXPECT_EQ(Client(), INVALID_HANDLE_VALUE);
}

TEST_F(NamedPipeTest, ClientsBeyondTheFreeInstancesFindThePipeBusy) {
  HANDLE server = Server(PIPE_TYPE_MESSAGE, 1);
  HANDLE first = Client();
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Client(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_BUSY));
  // The limit and the first-instance flag hold for new instances too.
  EXPECT_EQ(Server(PIPE_TYPE_MESSAGE, 1), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_BUSY));
  // The first-instance flag fails with access denied rather than busy, because an instance of the
  // name already exists.
  EXPECT_EQ(Server(PIPE_TYPE_MESSAGE, 1, FILE_FLAG_FIRST_PIPE_INSTANCE), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(first);
  CloseHandle(server);
}

TEST_F(NamedPipeTest, MessageModeReadsOneMessageInPieces) {
  HANDLE server, client;
  Connected(PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, server, client);
  DWORD mode = PIPE_READMODE_MESSAGE;
  ASSERT_TRUE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
  Send(server, "0123456789", 10);
  Send(server, "", 0);
  Send(server, "ab", 2);
  DWORD read = 0, available = 0, left = 0;
  // left counts what remains of the first message only: 10, not the 12 bytes of all three.
  ASSERT_TRUE(PeekNamedPipe(client, nullptr, 0, nullptr, &available, &left));
  EXPECT_EQ(left, 10u);
  char buffer[16] = {};
  // A 4-byte read of the 10-byte message returns FALSE with ERROR_MORE_DATA, yet still delivers
  // "0123"; the next read gets the other 6 bytes.
  EXPECT_FALSE(ReadFile(client, buffer, 4, &read, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
  EXPECT_EQ(std::string(buffer, read), "0123");
  EXPECT_TRUE(ReadFile(client, buffer, 16, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "456789");
  // The empty message is read as its own zero-byte read, and the "ab" after it is not joined to
  // it.
  EXPECT_TRUE(ReadFile(client, buffer, 16, &read, nullptr));
  EXPECT_EQ(read, 0u);
  EXPECT_TRUE(ReadFile(client, buffer, 16, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "ab");
  // The client's request reaches the server as one message as well.
  Send(client, "request", 7);
  EXPECT_TRUE(ReadFile(server, buffer, 16, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "request");
  ASSERT_TRUE(DisconnectNamedPipe(server));
  // Once the server disconnects, the client end reads a broken pipe and its writes fail.
  EXPECT_FALSE(ReadFile(client, buffer, 16, &read, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BROKEN_PIPE));
  EXPECT_FALSE(WriteFile(client, "x", 1, &read, nullptr));
  CloseHandle(client);
  CloseHandle(server);
}

TEST_F(NamedPipeTest, ByteTypePipeRefusesMessageMode) {
  HANDLE server, client;
  Connected(PIPE_TYPE_BYTE, server, client);
  DWORD mode = PIPE_READMODE_MESSAGE;
  // A byte-type pipe keeps byte reads, so a 4-byte read takes 4 of the 10 bytes and returns TRUE.
  EXPECT_FALSE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  Send(server, "0123456789", 10);
  char buffer[16];
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(client, buffer, 4, &read, nullptr));
  EXPECT_EQ(read, 4u);
  CloseHandle(client);
  CloseHandle(server);
}

TEST_F(NamedPipeTest, WriteOnlyClientCannotRead) {
  HANDLE server = Server(PIPE_TYPE_MESSAGE);
  HANDLE client = Client(kName, GENERIC_WRITE);
  ASSERT_TRUE(ConnectNamedPipe(server, nullptr));
  char buffer[4];
  DWORD read = 0;
  EXPECT_FALSE(ReadFile(client, buffer, 4, &read, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // A null handle is rejected as invalid, and a second close of the same handle fails.
  EXPECT_FALSE(ReadFile(nullptr, buffer, 4, &read, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(client);
  CloseHandle(server);
  EXPECT_FALSE(CloseHandle(server));
}

// Closing the last instance while another thread makes a new one must not
// leave the name looking served by someone else.
TEST_F(NamedPipeTest, InstancesComeAndGoOnSeveralThreads) {
  // With unlimited instances no create may fail, even while another thread closes what was the
  // last instance of the name.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        HANDLE server = Server(PIPE_TYPE_MESSAGE, PIPE_UNLIMITED_INSTANCES);
        if (server == INVALID_HANDLE_VALUE) {
          ++failures;
          continue;
        }
        CloseHandle(server);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

// A server tells its clients apart by their process: the instance names the
// process that connected, also after it has closed, and a client end names
// its own.
TEST_F(NamedPipeTest, AnInstanceKnowsItsClientsProcess) {
  HANDLE server = Server(PIPE_TYPE_MESSAGE);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  ULONG process = 0;
  // No client has connected, so there is no process id yet.
  EXPECT_FALSE(GetNamedPipeClientProcessId(server, &process));
  pid_t child = fork();
  // The child opens the pipe and writes one byte; its exit code reports that, and _exit leaves the
  // process without running exit handlers.
  if (child == 0) {
    HANDLE client = Client();
    DWORD written = 0;
    bool sent = client != INVALID_HANDLE_VALUE && WriteFile(client, "x", 1, &written, nullptr);
    _exit(sent ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The child has already connected and exited, so success, ERROR_NO_DATA or ERROR_PIPE_CONNECTED
  // all count.
  EXPECT_TRUE(ConnectNamedPipe(server, nullptr) || GetLastError() == ERROR_NO_DATA ||
              GetLastError() == ERROR_PIPE_CONNECTED);
  // The id of the child stays recorded after it has closed and exited.
  ASSERT_TRUE(GetNamedPipeClientProcessId(server, &process));
  EXPECT_EQ(process, static_cast<ULONG>(child));
  ASSERT_TRUE(DisconnectNamedPipe(server));

  HANDLE client = Client();
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  // On a client end the id is the caller's own process.
  ASSERT_TRUE(GetNamedPipeClientProcessId(client, &process));
  EXPECT_EQ(process, GetCurrentProcessId());
  CloseHandle(client);
  CloseHandle(server);
}

TEST_F(NamedPipeTest, WaitingForAnInstanceNeedsThePipe) {
  // Without the pipe the wait fails with file not found; a mailslot name fails too.
  EXPECT_FALSE(WaitNamedPipeW(kName, 10));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(WaitNamedPipeW(u"\\\\.\\mailslot\\x", 10));
  HANDLE server = Server(PIPE_TYPE_MESSAGE);
  HANDLE first = Client();
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // Busy now; a caller waits and tries again, and gets in once it is free.
  EXPECT_EQ(Client(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_BUSY));
  EXPECT_TRUE(WaitNamedPipeW(kName, NMPWAIT_USE_DEFAULT_WAIT));
  CloseHandle(first);
  CloseHandle(server);
  // After the last instance closes, even a wait with no time limit returns FALSE with file not
  // found.
  EXPECT_FALSE(WaitNamedPipeW(kName, NMPWAIT_WAIT_FOREVER));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace

namespace {

TEST_F(NamedPipeTest, TheTrafficRecordKeepsWhatClientsWroteWithTheirThread) {
  // Only writes after this mark are returned, so traffic from earlier tests does not count.
  uint64_t mark = host::PipeTrafficMark();
  HANDLE server, client;
  Connected(PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, server, client);
  const char16_t request[] = u"LOAD_ALL";
  Send(client, reinterpret_cast<const char*>(request), sizeof(request));
  Send(server, "OK", 2);  // a server's reply is not a client's write
  // A zero-length write from another thread is still recorded, with that thread's id.
  std::thread([&] { Send(client, "", 0); }).join();

  std::vector<host::PipeClientWrite> writes = host::PipeClientWritesSince(mark);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].pipe, kName);
  EXPECT_EQ(writes[0].Text(), u"LOAD_ALL");
  EXPECT_EQ(writes[0].bytes.size(), sizeof(request));
  EXPECT_EQ(writes[0].threadId, GetCurrentThreadId());
  EXPECT_TRUE(writes[1].bytes.empty());
  EXPECT_NE(writes[1].threadId, GetCurrentThreadId());
  // A fresh mark has no writes after it.
  EXPECT_TRUE(host::PipeClientWritesSince(host::PipeTrafficMark()).empty());
  CloseHandle(client);
  CloseHandle(server);
}

}  // namespace
