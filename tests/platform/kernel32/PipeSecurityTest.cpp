/*
 * Tests the emulated Win32 pipe and token security. The checks cover who may open a named pipe or
 * add an instance to it, judged by its DACL, its mandatory label, and the caller's user, integrity
 * level and AppContainer. They also cover what a server learns of its client by impersonation,
 * plus flush, no-wait, instance-count and server-id behaviour. AsProcess changes the identity the
 * host reports for this process for one scope. Dacl and AnyPackage build the descriptors handed to
 * Server, and OpenError cycles the one free instance so each case can reuse it. InstanceMaker
 * reruns this binary with an environment marker set, so the child enters the same TEST_F, diverts
 * into InstanceMaker::Run and reports its result over stdout.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Platform.h"
#include "host/advapi32/ProcessUser.h"
#include "support/TempSystemRoot.h"

// Passed to posix_spawn so the child inherits this environment, including the marker set just
// before the spawn.
extern char** environ;

namespace {

// Server passes FILE_FLAG_FIRST_PIPE_INSTANCE, so each case must close its server before the next
// one can create this name again.
const char16_t kName[] = u"\\\\.\\pipe\\LutemSecuredPipe";
// Set, to the test's system root, in a run of this program that plays
// another process adding an instance to the test's pipe.
const char kInstanceMaker[] = "LUTEM_TEST_INSTANCE_MAKER";

// Runs the test as another user, at another integrity level or in an
// AppContainer, and back.
class AsProcess {
 public:
  // An empty integrity string is the default level, which the token test reads as medium.
  AsProcess(const std::string& user, bool appContainer, const std::string& integrity = "") {
    host::SetProcessUser(user);
    host::SetProcessAppContainer(appContainer);
    host::SetProcessIntegrity(integrity);
  }
  // Restores the fixed defaults rather than the identity in force before, so a nested AsProcess
  // would leave the outer scope at the defaults.
  ~AsProcess() {
    host::SetProcessUser(host::DefaultUserSid());
    host::SetProcessAppContainer(false);
    host::SetProcessIntegrity("");
  }
};

// Uses the two-call pattern: a null buffer first reports the size and must fail with
// ERROR_INSUFFICIENT_BUFFER. Returns an empty vector when the token can't be opened, which callers
// ASSERT against.
std::vector<BYTE> TokenUserOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  EXPECT_FALSE(GetTokenInformation(token, TokenUser, nullptr, 0, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  std::vector<BYTE> buffer(size);
  EXPECT_TRUE(GetTokenInformation(token, TokenUser, buffer.data(), size, &size));
  CloseHandle(token);
  auto* user = reinterpret_cast<TOKEN_USER*>(buffer.data());
  const BYTE* sid = static_cast<const BYTE*>(user->User.Sid);
  // Copies just GetLengthSid bytes out of the TOKEN_USER buffer, so the result outlives that
  // buffer and two results compare by size and EqualSid.
  return std::vector<BYTE>(sid, sid + GetLengthSid(user->User.Sid));
}

// The last sub-authority of a token's label: its integrity level.
DWORD IntegrityOf(HANDLE token) {
  // alignas makes the cast to TOKEN_MANDATORY_LABEL aligned; a label that doesn't fit makes the
  // call fail and yields 0xFFFFFFFF.
  alignas(TOKEN_MANDATORY_LABEL) BYTE buffer[64];
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenIntegrityLevel, buffer, sizeof(buffer), &size))
    return 0xFFFFFFFF;
  PSID label = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
  // A low label SID has one sub-authority, so a count of 1 minus 1 picks index 0,
  // SECURITY_MANDATORY_LOW_RID.
  return *GetSidSubAuthority(label, *GetSidSubAuthorityCount(label) - 1);
}

// 0xFFFFFFFF means the query failed; the tests expect it for TokenImpersonationLevel on a primary
// token.
DWORD DwordOf(HANDLE token, TOKEN_INFORMATION_CLASS information) {
  DWORD value = 0xFFFFFFFF, size = 0;
  if (!GetTokenInformation(token, information, &value, sizeof(value), &size)) return 0xFFFFFFFF;
  return value;
}

// A DACL that lets in only the given SIDs, with the given access each, and
// a mandatory label when one is given.
struct Dacl {
  // Fixed sizes: the DACL takes a few allow ACEs, and the SACL takes the one mandatory ACE. An ACE
  // that doesn't fit fails its EXPECT.
  std::vector<BYTE> acl = std::vector<BYTE>(512);
  std::vector<BYTE> sacl = std::vector<BYTE>(64);
  SECURITY_DESCRIPTOR descriptor{};
  // Points at descriptor inside this same object, and the descriptor points into acl and sacl, so
  // a Dacl must stay in place and unresized while its attributes are in use.
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), &descriptor, FALSE};

  // Only allow ACEs are added, so any SID not in grants is denied. A label of 0 adds no SACL.
  Dacl(const std::vector<std::pair<PSID, DWORD>>& grants, DWORD label = 0) {
    auto* list = reinterpret_cast<PACL>(acl.data());
    EXPECT_TRUE(InitializeAcl(list, static_cast<DWORD>(acl.size()), ACL_REVISION));
    for (const auto& grant : grants)
      EXPECT_TRUE(AddAccessAllowedAce(list, ACL_REVISION, grant.second, grant.first));
    EXPECT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    // The DACL is marked present, so an empty grant list denies everyone instead of acting as a
    // null DACL.
    EXPECT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE));
    if (label == 0) return;
    SID_IDENTIFIER_AUTHORITY mandatory = SECURITY_MANDATORY_LABEL_AUTHORITY;
    PSID labelSid = nullptr;
    EXPECT_TRUE(AllocateAndInitializeSid(&mandatory, 1, label, 0, 0, 0, 0, 0, 0, 0, &labelSid));
    auto* labels = reinterpret_cast<PACL>(sacl.data());
    EXPECT_TRUE(InitializeAcl(labels, static_cast<DWORD>(sacl.size()), ACL_REVISION));
    // NO_WRITE_UP refuses write rights to callers below the label but leaves reading alone, which
    // the open cases rely on.
    EXPECT_TRUE(AddMandatoryAce(labels, ACL_REVISION, 0, SYSTEM_MANDATORY_LABEL_NO_WRITE_UP,
                                labelSid));
    EXPECT_TRUE(SetSecurityDescriptorSacl(&descriptor, TRUE, labels, FALSE));
    // AddMandatoryAce has already copied the SID into the SACL, so freeing it here leaves the
    // descriptor intact.
    FreeSid(labelSid);
  }
};

// ALL APPLICATION PACKAGES, for the grants of a test.
struct AnyPackage {
  PSID sid = nullptr;
  AnyPackage() {
    SID_IDENTIFIER_AUTHORITY packages = SECURITY_APP_PACKAGE_AUTHORITY;
    // The two sub-authorities are the package base RID followed by the any-package RID.
    EXPECT_TRUE(AllocateAndInitializeSid(&packages, 2, SECURITY_APP_PACKAGE_BASE_RID,
                                         SECURITY_BUILTIN_PACKAGE_ANY_PACKAGE, 0, 0, 0, 0, 0, 0,
                                         &sid));
  }
  ~AnyPackage() { FreeSid(sid); }
};

class PipeSecurityTest : public ::testing::Test {
 protected:
  // FILE_FLAG_FIRST_PIPE_INSTANCE makes this fail if kName still exists, for example when an
  // earlier case left its server open. It allows up to 4 message-mode instances.
  HANDLE Server(LPSECURITY_ATTRIBUTES attributes) {
    return CreateNamedPipeW(kName, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 4, 4096, 4096, 0,
                            attributes);
  }
  // Opens and lets go again, so that the one instance is free for the next.
  DWORD OpenError(HANDLE server, DWORD access) {
    // Share mode 0 and no SQOS flags, so only the descriptor, label and identity decide; failure
    // returns GetLastError unchanged.
    HANDLE client = CreateFileW(kName, access, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (client == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(client);
    // The client is already closed; the results are ignored, and connecting then disconnecting
    // just puts the instance back to listening for the next open.
    ConnectNamedPipe(server, nullptr);
    DisconnectNamedPipe(server);
    return ERROR_SUCCESS;
  }

  TempSystemRoot root_;
};

TEST_F(PipeSecurityTest, TokenUserFollowsWhoTheProcessRunsAs) {
  // Read before any switch, so it is the default user's SID.
  std::vector<BYTE> mine = TokenUserOf(GetCurrentProcess());
  ASSERT_FALSE(mine.empty());
  std::vector<BYTE> other;
  {
    AsProcess as(host::OtherUserSid(), false);
    other = TokenUserOf(GetCurrentProcess());
  }
  // Sizes are compared first so that EqualSid never reads past the shorter buffer.
  ASSERT_EQ(mine.size(), other.size());
  EXPECT_FALSE(EqualSid(mine.data(), other.data()));
  // After AsProcess's destructor the token reports the default user again.
  EXPECT_TRUE(EqualSid(mine.data(), TokenUserOf(GetCurrentProcess()).data()));
  // The process found by id answers for the same user.
  HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
  ASSERT_NE(self, nullptr);
  EXPECT_TRUE(EqualSid(mine.data(), TokenUserOf(self).data()));
  CloseHandle(self);
}

TEST_F(PipeSecurityTest, AppContainerMayOpenOnlyItself) {
  AsProcess as(host::DefaultUserSid(), true);
  HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
  EXPECT_NE(self, nullptr);
  CloseHandle(self);
  // The parent process is another process, so an AppContainer is refused it with
  // ERROR_ACCESS_DENIED.
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(getppid())),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(PipeSecurityTest, TokensTellIntegrityAppContainerAndSession) {
  struct Case {
    const char* who;
    bool appContainer;
    std::string integrity;
    DWORD level;
  } cases[] = {
      {"default", false, "", SECURITY_MANDATORY_MEDIUM_RID},
      {"low", false, "low", SECURITY_MANDATORY_LOW_RID},
      {"elevated", false, "high", SECURITY_MANDATORY_HIGH_RID},
      // Windows runs every AppContainer process at low integrity.
      {"app container asking for medium", true, "medium", SECURITY_MANDATORY_LOW_RID},
  };
  for (const Case& c : cases) {
    // Built inside the loop body, so the defaults return before the next case.
    AsProcess as(host::DefaultUserSid(), c.appContainer, c.integrity);
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) << c.who;
    EXPECT_EQ(IntegrityOf(token), c.level) << c.who;
    EXPECT_EQ(DwordOf(token, TokenIsAppContainer), c.appContainer ? 1u : 0u) << c.who;
    // A process's own token is no impersonation token.
    EXPECT_EQ(DwordOf(token, TokenImpersonationLevel), 0xFFFFFFFFu) << c.who;
    CloseHandle(token);
  }
  // EXPECT rather than ASSERT lets the session be set back to 1 even when the check fails, so
  // later tests see session 1.
  host::SetProcessSession(3);
  DWORD session = 0;
  EXPECT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &session));
  EXPECT_EQ(session, 3u);
  host::SetProcessSession(1);
}

// Who may open a pipe, by its DACL and its mandatory label: a caller below
// the label is refused writing whatever the DACL grants, and is not refused
// reading.
TEST_F(PipeSecurityTest, OpenIsCheckedAgainstTheDescriptorAndTheLabel) {
  const DWORD readWrite = GENERIC_READ | GENERIC_WRITE;
  {
    // With null attributes the default descriptor applies: the owner may open read/write, and the
    // other user below may read but not write.
    HANDLE server = Server(nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenError(server, readWrite), static_cast<DWORD>(ERROR_SUCCESS));
    AsProcess as(host::OtherUserSid(), false);
    EXPECT_EQ(OpenError(server, GENERIC_READ), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(OpenError(server, readWrite), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(server);
  }
  // Taken once at the default identity; every Dacl below points into this vector while building,
  // so it must outlive them.
  std::vector<BYTE> user = TokenUserOf(GetCurrentProcess());
  AnyPackage anyPackage;
  const std::string me = host::DefaultUserSid(), other = host::OtherUserSid();
  const DWORD kLow = SECURITY_MANDATORY_LOW_RID;
  struct Case {
    const char* who;
    std::string user;
    bool appContainer;
    std::string integrity;
    bool packagesGranted;
    DWORD label;  // 0: none, which counts as medium
    DWORD access;
    DWORD expected;
  } cases[] = {
      {"own user", me, false, "", true, 0, readWrite, ERROR_SUCCESS},
      {"other user", other, false, "", true, 0, readWrite, ERROR_ACCESS_DENIED},
      {"own user's app container", me, true, "", true, 0, readWrite, ERROR_ACCESS_DENIED},
      {"own user's app container, reading", me, true, "", true, 0, GENERIC_READ, ERROR_SUCCESS},
      {"own user's app container, low label", me, true, "", true, kLow, readWrite, ERROR_SUCCESS},
      {"app container, packages not named", me, true, "", false, kLow, readWrite,
       ERROR_ACCESS_DENIED},
      {"other user's app container", other, true, "", true, kLow, readWrite, ERROR_ACCESS_DENIED},
      {"own user at low integrity", me, false, "low", false, 0, readWrite, ERROR_ACCESS_DENIED},
      {"own user at low integrity, writing data only", me, false, "low", false, 0,
       FILE_WRITE_DATA, ERROR_ACCESS_DENIED},
      {"own user at low integrity, reading", me, false, "low", false, 0, GENERIC_READ,
       ERROR_SUCCESS},
      {"own user at low integrity, low label", me, false, "low", false, kLow, readWrite,
       ERROR_SUCCESS},
      {"own user elevated, low label", me, false, "high", false, kLow, readWrite, ERROR_SUCCESS},
  };
  // For example, "own user's app container, low label" grants the user and packages read/write
  // under a low label. The AppContainer runs at low integrity, which is not below the label, so
  // the open succeeds. With label 0 (medium), the same read/write open is denied while a read
  // succeeds.
  for (const Case& c : cases) {
    // The own user's SID is always granted; ALL APPLICATION PACKAGES is granted only when the case
    // says so.
    std::vector<std::pair<PSID, DWORD>> grants{{user.data(), readWrite}};
    if (c.packagesGranted) grants.push_back({anyPackage.sid, readWrite});
    Dacl dacl(grants, c.label);
    HANDLE server = Server(&dacl.attributes);
    ASSERT_NE(server, INVALID_HANDLE_VALUE) << c.who;
    {
      // Only the open runs under the case's identity; the server is created and closed as the
      // default identity.
      AsProcess as(c.user, c.appContainer, c.integrity);
      EXPECT_EQ(OpenError(server, c.access), c.expected) << c.who;
    }
    CloseHandle(server);
  }
}

// A pipe made by a process below medium integrity is labelled with its level
// without being asked, so others of that level may write to it.
TEST_F(PipeSecurityTest, LowProcessesPipeIsLabelledLow) {
  HANDLE server;
  {
    AsProcess as(host::DefaultUserSid(), false, "low");
    // Created with null attributes while at low integrity, so the host's automatic low label is
    // what lets the low open succeed.
    server = Server(nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenError(server, GENERIC_READ | GENERIC_WRITE), static_cast<DWORD>(ERROR_SUCCESS));
  }
  // Back at medium the open still succeeds: a label restrains only callers below it.
  EXPECT_EQ(OpenError(server, GENERIC_READ | GENERIC_WRITE), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(server);
}

// A handle does what it was opened for and no more: reading needs
// FILE_READ_DATA, writing FILE_WRITE_DATA, a change of mode
// FILE_WRITE_ATTRIBUTES (which GENERIC_WRITE holds).
TEST_F(PipeSecurityTest, HandleRightsFollowTheAccessAskedFor) {
  HANDLE server = Server(nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  // Requests data rights without FILE_WRITE_ATTRIBUTES, so the mode change below is denied while
  // the write is allowed.
  HANDLE client = CreateFileW(kName, FILE_READ_DATA | FILE_WRITE_DATA, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(ConnectNamedPipe(server, nullptr));
  DWORD mode = PIPE_READMODE_MESSAGE, done = 0;
  EXPECT_FALSE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(WriteFile(client, "x", 1, &done, nullptr));
  CloseHandle(client);
  // Disconnecting discards the unread "x" and frees the instance for the second client.
  DisconnectNamedPipe(server);
  // Adding FILE_WRITE_ATTRIBUTES is the only change, and it makes SetNamedPipeHandleState succeed.
  client = CreateFileW(kName, FILE_READ_DATA | FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES, 0, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
  CloseHandle(client);
  CloseHandle(server);
}

// The server learns its client from what the client captured when it opened
// the pipe, only after it has read from the connection, and only as far as
// the client allowed.
TEST_F(PipeSecurityTest, ServerIdentifiesItsClientByImpersonation) {
  // "no quality of service" passes no flags and gets SecurityImpersonation. For "anonymous",
  // OpenThreadToken fails with ERROR_CANT_OPEN_ANONYMOUS, so its level fields (0) are never
  // compared.
  struct Case {
    const char* who;
    bool appContainer;
    std::string integrity;
    DWORD flags;
    DWORD tokenError;  // of OpenThreadToken
    DWORD level;
    DWORD integrityLevel;
  } cases[] = {
      {"identification", false, "", SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
       ERROR_SUCCESS, SecurityIdentification, SECURITY_MANDATORY_MEDIUM_RID},
      {"no quality of service", false, "high", 0, ERROR_SUCCESS, SecurityImpersonation,
       SECURITY_MANDATORY_HIGH_RID},
      {"app container", true, "", SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, ERROR_SUCCESS,
       SecurityIdentification, SECURITY_MANDATORY_LOW_RID},
      {"anonymous", false, "", SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS,
       ERROR_CANT_OPEN_ANONYMOUS, 0, 0},
  };
  AnyPackage anyPackage;
  // Low label plus grants to packages and the own user, so every case's client, including the
  // low-integrity AppContainer, may open read/write. The temporary SID vector lives to the end of
  // this full expression, after the ACL has copied it.
  Dacl everyone({{anyPackage.sid, GENERIC_READ | GENERIC_WRITE},
                 {TokenUserOf(GetCurrentProcess()).data(), GENERIC_READ | GENERIC_WRITE}},
                SECURITY_MANDATORY_LOW_RID);
  for (const Case& c : cases) {
    HANDLE server = Server(&everyone.attributes);
    ASSERT_NE(server, INVALID_HANDLE_VALUE) << c.who;
    HANDLE client;
    {
      // AsProcess ends before any server call, so the server side runs as the default identity.
      AsProcess as(host::DefaultUserSid(), c.appContainer, c.integrity);
      client = CreateFileW(kName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           c.flags, nullptr);
    }
    ASSERT_NE(client, INVALID_HANDLE_VALUE) << c.who;
    ASSERT_TRUE(ConnectNamedPipe(server, nullptr));
    // Before any read from the connection, impersonation fails with ERROR_CANNOT_IMPERSONATE.
    EXPECT_FALSE(ImpersonateNamedPipeClient(server)) << c.who;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_IMPERSONATE)) << c.who;
    DWORD done = 0;
    char buffer[8];
    ASSERT_TRUE(WriteFile(client, "hi", 2, &done, nullptr));
    // Reading the client's message is what enables the impersonation below.
    ASSERT_TRUE(ReadFile(server, buffer, sizeof(buffer), &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "hi") << c.who;
    ASSERT_TRUE(ImpersonateNamedPipeClient(server)) << c.who;
    HANDLE token = nullptr;
    // OpenAsSelf TRUE checks access against the process's own identity rather than the
    // impersonated client's.
    BOOL opened = OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token);
    // Success is folded into ERROR_SUCCESS so a single value can be compared with tokenError.
    EXPECT_EQ(opened ? static_cast<DWORD>(ERROR_SUCCESS) : GetLastError(), c.tokenError) << c.who;
    if (opened) {
      EXPECT_EQ(DwordOf(token, TokenImpersonationLevel), c.level) << c.who;
      EXPECT_EQ(IntegrityOf(token), c.integrityLevel) << c.who;
      EXPECT_EQ(DwordOf(token, TokenIsAppContainer), c.appContainer ? 1u : 0u) << c.who;
      CloseHandle(token);
    }
    // Must revert before the next case; ERROR_NO_TOKEN afterwards shows the thread holds no
    // impersonation token.
    EXPECT_TRUE(RevertToSelf());
    EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_TOKEN)) << c.who;
    CloseHandle(client);
    CloseHandle(server);
  }
}

// Another process adding an instance of kName: a new run of this program,
// filtered to the test that started it, as the given user and level. It
// reports CreateNamedPipeW's error on its first line and, with an instance,
// answers one client "other" and ends when that client is gone.
class InstanceMaker {
 public:
  InstanceMaker(const std::string& test, const std::string& user, bool appContainer,
                const std::string& integrity) {
    // If pipe fails, pid_ stays -1 and report_ null, so Error returns 0xFFFFFFFF and the
    // destructor does nothing.
    int output[2];
    if (pipe(output) != 0) return;
    // The spawn happens while the given identity is in force.
    AsProcess as(user, appContainer, integrity);
    // The marker carries this process's system root; it is removed right after the spawn so only
    // the child acts as instance maker.
    setenv(kInstanceMaker, std::getenv("LUTEM_SYSTEM_ROOT"), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the write end, and the child drops the read end.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // Reruns this same binary, filtered to one test, so the child enters that TEST_F with the
    // marker set.
    std::string program = "/proc/self/exe", filter = "--gtest_filter=" + test;
    char* argv[] = {program.data(), filter.data(), nullptr};
    // pid_ is reset to -1 on failure so the destructor kills nothing.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    unsetenv(kInstanceMaker);
    // Closing this process's write end lets fgets see end of file once the child is gone.
    close(output[1]);
    report_ = fdopen(output[0], "r");
  }
  ~InstanceMaker() {
    if (pid_ > 0) {
      // On success the child sits in ConnectNamedPipe or its read loop, so it is killed rather
      // than awaited; waitpid then reaps it.
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (report_ != nullptr) fclose(report_);
  }
  // CreateNamedPipeW's error in that process.
  DWORD Error() {
    char line[256];
    // The child is a gtest run and prints its own lines too, so lines are skipped until one
    // matches. This blocks until the report arrives or the pipe closes; 0xFFFFFFFF means neither
    // gave a code.
    while (report_ != nullptr && std::fgets(line, sizeof(line), report_) != nullptr) {
      unsigned long error = 0;
      if (std::sscanf(line, "instance error %lu", &error) == 1) return static_cast<DWORD>(error);
    }
    return 0xFFFFFFFF;
  }
  pid_t pid() const { return pid_; }

  // The body of that process, on the drive C: of the test that started it.
  static void Run() {
    setenv("LUTEM_SYSTEM_ROOT", std::getenv(kInstanceMaker), 1);
    // Has no FILE_FLAG_FIRST_PIPE_INSTANCE, since it adds to the pipe the parent already holds;
    // null attributes.
    HANDLE pipe = CreateNamedPipeW(kName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE,
                                   PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    // Prints 0 on success, which equals ERROR_SUCCESS in the parent's comparison.
    std::printf("instance error %lu\n",
                pipe == INVALID_HANDLE_VALUE ? static_cast<unsigned long>(GetLastError()) : 0ul);
    // Stdout is a pipe here, so without the flush the parent's fgets would wait for the buffer.
    std::fflush(stdout);
    if (pipe != INVALID_HANDLE_VALUE && ConnectNamedPipe(pipe, nullptr)) {
      DWORD done = 0;
      WriteFile(pipe, "other", 5, &done, nullptr);
      char buffer[8];
      // Reads until ReadFile fails, that is, until the client closes.
      while (ReadFile(pipe, buffer, sizeof(buffer), &done, nullptr)) {
      }
    }
    // _Exit keeps the child from returning into the test body or running gtest's teardown.
    std::_Exit(0);
  }

 private:
  pid_t pid_ = -1;
  FILE* report_ = nullptr;
};

// Another process may add instances to a pipe only with
// FILE_CREATE_PIPE_INSTANCE, which GENERIC_WRITE holds, and not past the
// label; a client may then reach the instance that process serves, and
// finds it served by that process.
TEST_F(PipeSecurityTest, OtherProcessesAddInstancesOnlyWithTheRightToCreateThem) {
  // In the child, Run never returns, so nothing below runs there.
  if (std::getenv(kInstanceMaker) != nullptr) InstanceMaker::Run();
  // Must match the full gtest name for the filter to select this test in the child.
  const std::string test = "PipeSecurityTest.OtherProcessesAddInstancesOnlyWithTheRightToCreateThem";
  std::vector<BYTE> user = TokenUserOf(GetCurrentProcess());
  AnyPackage anyPackage;
  const DWORD readWrite = GENERIC_READ | GENERIC_WRITE;
  // These are data, attribute and SYNCHRONIZE rights without FILE_CREATE_PIPE_INSTANCE, which is
  // what the cases probe against readWrite.
  const DWORD dataOnly = FILE_READ_DATA | FILE_WRITE_DATA | FILE_READ_ATTRIBUTES |
                         FILE_WRITE_ATTRIBUTES | SYNCHRONIZE;
  const std::string me = host::DefaultUserSid(), other = host::OtherUserSid();
  const DWORD kLow = SECURITY_MANDATORY_LOW_RID;
  struct Case {
    const char* who;
    DWORD userGrant;
    DWORD packageGrant;
    DWORD label;
    std::string user;
    bool appContainer;
    std::string integrity;
    DWORD expected;
  } cases[] = {
      {"own user granted GENERIC_WRITE", readWrite, 0, 0, me, false, "", ERROR_SUCCESS},
      {"own user granted data rights only", dataOnly, 0, 0, me, false, "", ERROR_ACCESS_DENIED},
      {"other user", readWrite, 0, 0, other, false, "", ERROR_ACCESS_DENIED},
      {"own user at low integrity", readWrite, 0, 0, me, false, "low", ERROR_ACCESS_DENIED},
      {"app container, packages granted GENERIC_WRITE", readWrite, readWrite, 0, me, true, "",
       ERROR_ACCESS_DENIED},
      // What a low label to let app containers in would open.
      {"app container, low label", readWrite, readWrite, kLow, me, true, "", ERROR_SUCCESS},
      {"app container, low label, packages granted data rights", readWrite, dataOnly, kLow, me,
       true, "", ERROR_ACCESS_DENIED},
  };
  // For example, "app container, packages granted GENERIC_WRITE" has no label, which counts as
  // medium, so the low-integrity child is refused. Adding a low label in the next case lets it
  // create the instance.
  for (const Case& c : cases) {
    std::vector<std::pair<PSID, DWORD>> grants{{user.data(), c.userGrant}};
    if (c.packageGrant != 0) grants.push_back({anyPackage.sid, c.packageGrant});
    Dacl dacl(grants, c.label);
    HANDLE server = Server(&dacl.attributes);
    ASSERT_NE(server, INVALID_HANDLE_VALUE) << c.who;
    // Spawned while server is open, so the pipe exists for the child to add to.
    InstanceMaker maker(test, c.user, c.appContainer, c.integrity);
    EXPECT_EQ(maker.Error(), c.expected) << c.who;
    if (c.expected == ERROR_SUCCESS) {
      // The pipe lasts while any instance does: with this process's gone,
      // a client reaches the other's.
      CloseHandle(server);
      HANDLE client = CreateFileW(kName, FILE_READ_DATA | FILE_WRITE_DATA, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(client, INVALID_HANDLE_VALUE) << c.who << ": " << GetLastError();
      ULONG served = 0;
      EXPECT_TRUE(GetNamedPipeServerProcessId(client, &served));
      // Matching the child's pid shows the instance really is served by the other process.
      EXPECT_EQ(served, static_cast<ULONG>(maker.pid())) << c.who;
      char buffer[8];
      DWORD done = 0;
      EXPECT_TRUE(ReadFile(client, buffer, sizeof(buffer), &done, nullptr));
      EXPECT_EQ(std::string(buffer, done), "other") << c.who;
      CloseHandle(client);
    } else {
      CloseHandle(server);
    }
  }
}

// PIPE_UNLIMITED_INSTANCES sets no limit (the number is 255, but no more
// than it is meant).
TEST_F(PipeSecurityTest, UnlimitedInstancesHaveNoFixedCap) {
  std::vector<HANDLE> instances;
  // 300 exceeds the PIPE_UNLIMITED_INSTANCES value of 255; no first-instance flag is used, so each
  // call adds to the same pipe.
  for (int i = 0; i < 300; ++i) {
    HANDLE instance = CreateNamedPipeW(kName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE,
                                       PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    ASSERT_NE(instance, INVALID_HANDLE_VALUE) << "instance " << i;
    instances.push_back(instance);
  }
  for (HANDLE instance : instances) CloseHandle(instance);
}

TEST_F(PipeSecurityTest, ClientLearnsTheServingProcess) {
  HANDLE server = Server(nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  HANDLE client = CreateFileW(kName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  ULONG id = 0;
  // Server and client are this same process, so the id must be our own; no ConnectNamedPipe is
  // needed first.
  EXPECT_TRUE(GetNamedPipeServerProcessId(client, &id));
  EXPECT_EQ(id, GetCurrentProcessId());
  CloseHandle(client);
  CloseHandle(server);
}

// As on Windows, the flush of a reply lasts until the client has read it.
TEST_F(PipeSecurityTest, FlushWaitsForTheReader) {
  HANDLE server = Server(nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  HANDLE client = CreateFileW(kName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(ConnectNamedPipe(server, nullptr));
  DWORD done = 0;
  // The reply is written before the flusher starts, so the flush has data to wait on.
  ASSERT_TRUE(WriteFile(server, "reply", 5, &done, nullptr));
  std::atomic<bool> flushed{false};
  std::thread flusher([&] {
    FlushFileBuffers(server);
    flushed = true;
  });
  // Gives a flush that wasn't waiting time to return; flushed is atomic because the flusher thread
  // sets it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(flushed.load());
  char buffer[8];
  // Reading the reply is what releases the flush; join before the final check.
  EXPECT_TRUE(ReadFile(client, buffer, sizeof(buffer), &done, nullptr));
  flusher.join();
  EXPECT_TRUE(flushed.load());
  CloseHandle(client);
  CloseHandle(server);
}

// Without waiting, an empty message is a message and no message is an error.
TEST_F(PipeSecurityTest, NoWaitModeTellsAnEmptyMessageFromNone) {
  HANDLE server = Server(nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  DWORD noWait = PIPE_READMODE_MESSAGE | PIPE_NOWAIT;
  ASSERT_TRUE(SetNamedPipeHandleState(server, &noWait, nullptr, nullptr));
  // In no-wait mode a connect with no client returns ERROR_PIPE_LISTENING instead of blocking.
  EXPECT_FALSE(ConnectNamedPipe(server, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_LISTENING));
  HANDLE client = CreateFileW(kName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(ConnectNamedPipe(server, nullptr));
  ASSERT_TRUE(SetNamedPipeHandleState(client, &noWait, nullptr, nullptr));
  char buffer[8];
  DWORD done = 99;
  // Nothing written yet: the read fails with ERROR_NO_DATA.
  EXPECT_FALSE(ReadFile(client, buffer, sizeof(buffer), &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_DATA));
  // A zero-length write still makes a message, so the next read succeeds with 0 bytes.
  ASSERT_TRUE(WriteFile(server, buffer, 0, &done, nullptr));
  EXPECT_TRUE(ReadFile(client, buffer, sizeof(buffer), &done, nullptr));
  EXPECT_EQ(done, 0u);
  CloseHandle(client);
  CloseHandle(server);
}

}  // namespace
