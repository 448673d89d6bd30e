/*
 * Works out who a process runs as: its user SID, AppContainer flag, integrity level and session.
 * The calling process reads these from environment variables that the host setters below write.
 * For another process, the code reads the record file written by RecordCurrentProcessIdentity.
 * When that record is missing or stale, it reads the environment the process started with from
 * /proc instead. Identities cross processes as one line of text, which IdentityText writes and
 * IdentityFromText parses.
 */
#include "advapi32/ProcessIdentity.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/SystemRoot.h"
#include "host/advapi32/ProcessUser.h"

namespace platform {

namespace {

// Each process id gets one record in a .processes folder under the system root. Ids are reused, so
// the record's first line holds a start time.
std::string RecordPath(DWORD processId) {
  return SystemRootFolder() + "/.processes/" + std::to_string(processId);
}

// The start time in /proc tells a process from a later one that got its id.
std::string StartTime(DWORD processId) {
  std::ifstream stat("/proc/" + std::to_string(processId) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::string();
  // The name in parentheses may itself contain spaces or ')', so fields are counted from the last
  // ')'.
  size_t close = line.rfind(')');
  if (close == std::string::npos) return std::string();
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  // Fields after the name start at the third; the start time is the 22nd.
  for (int index = 3; index <= 22 && fields >> field; ++index) {
    if (index == 22) return field;
  }
  return std::string();
}

// Unknown names count as the default, medium.
DWORD IntegrityFromName(const std::string& name) {
  if (name == "untrusted") return SECURITY_MANDATORY_UNTRUSTED_RID;
  if (name == "low") return SECURITY_MANDATORY_LOW_RID;
  if (name == "high") return SECURITY_MANDATORY_HIGH_RID;
  if (name == "system") return SECURITY_MANDATORY_SYSTEM_RID;
  return SECURITY_MANDATORY_MEDIUM_RID;
}

struct IdentityValues {
  std::string user, integrity, appContainer, session;
};

ProcessIdentity FromValues(const IdentityValues& values) {
  ProcessIdentity identity;
  identity.userSid = values.user.empty() ? host::DefaultUserSid() : values.user;
  identity.appContainer = values.appContainer == "1";
  // Every AppContainer process runs at low integrity, whatever else it asks.
  identity.integrity =
      identity.appContainer ? SECURITY_MANDATORY_LOW_RID : IntegrityFromName(values.integrity);
  char* end = nullptr;
  unsigned long session = std::strtoul(values.session.c_str(), &end, 10);
  // An empty or non-numeric session, or one with trailing characters such as "2x", gives session
  // 1. The text "3" gives 3.
  identity.session = values.session.empty() || *end != '\0' ? 1 : static_cast<DWORD>(session);
  return identity;
}

ProcessIdentity FromStartEnvironment(DWORD processId) {
  std::ifstream environ("/proc/" + std::to_string(processId) + "/environ", std::ios::binary);
  IdentityValues values;
  const std::pair<const char*, std::string*> variables[] = {
      {host::kProcessUserVariable, &values.user},
      {host::kProcessIntegrityVariable, &values.integrity},
      {host::kProcessAppContainerVariable, &values.appContainer},
      {host::kProcessSessionVariable, &values.session},
  };
  // The environ file holds NUL-separated NAME=value entries. An entry is kept for a variable only
  // when it starts with exactly that name followed by '='.
  for (std::string entry; std::getline(environ, entry, '\0');) {
    for (const auto& variable : variables) {
      std::string prefix = std::string(variable.first) + "=";
      if (entry.rfind(prefix, 0) == 0) *variable.second = entry.substr(prefix.size());
    }
  }
  return FromValues(values);
}

}  // namespace

ProcessIdentity CurrentProcessIdentity() {
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
  };
  return FromValues({variable(host::kProcessUserVariable),
                     variable(host::kProcessIntegrityVariable),
                     variable(host::kProcessAppContainerVariable),
                     variable(host::kProcessSessionVariable)});
}

// Writes four space-separated fields: the SID, 0 or 1 for AppContainer, then the integrity and the
// session as decimal numbers. IdentityFromText reads them back with >>, so the SID must hold no
// whitespace.
std::string IdentityText(const ProcessIdentity& identity) {
  return identity.userSid + " " + (identity.appContainer ? "1" : "0") + " " +
         std::to_string(identity.integrity) + " " + std::to_string(identity.session);
}

bool IdentityFromText(const std::string& text, ProcessIdentity& identity) {
  std::istringstream fields(text);
  std::string user;
  int appContainer = 0;
  unsigned long integrity = 0, session = 0;
  // A missing or non-numeric field fails the parse and leaves identity untouched.
  if (!(fields >> user >> appContainer >> integrity >> session)) return false;
  identity.userSid = user;
  identity.appContainer = appContainer == 1;
  identity.integrity = static_cast<DWORD>(integrity);
  identity.session = static_cast<DWORD>(session);
  return true;
}

bool IdentityOfProcess(DWORD processId, ProcessIdentity& identity) {
  // The calling process is answered from its live environment, so setter calls made since its
  // record was written show at once.
  if (processId == static_cast<DWORD>(getpid())) {
    identity = CurrentProcessIdentity();
    return true;
  }
  // kill with signal 0 only probes. ESRCH means no such process, while another error such as EPERM
  // still means the process exists.
  if (processId == 0 || (kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH))
    return false;
  std::string started = StartTime(processId);
  std::ifstream record(RecordPath(processId));
  std::string recordStart, line;
  // The record counts only when its first line equals a nonempty current start time. This way, a
  // record left by an earlier process with the same id is ignored, and the start environment is
  // read instead.
  if (!(std::getline(record, recordStart) && recordStart == started && !started.empty() &&
        std::getline(record, line) && IdentityFromText(line, identity)))
    identity = FromStartEnvironment(processId);
  // Once the process is known to exist, this succeeds even when its environ cannot be read; in
  // that case the identity gets the defaults.
  return true;
}

void RecordCurrentProcessIdentity() {
  DWORD self = static_cast<DWORD>(getpid());
  std::string folder = SystemRootFolder() + "/.processes";
  if (!EnsureFolder(folder)) return;
  std::string path = RecordPath(self);
  // The record is written to a .new file and then renamed over the old one, so a reader sees
  // either the old record or the complete new one.
  std::string temporary = path + ".new";
  {
    std::ofstream record(temporary, std::ios::trunc);
    record << StartTime(self) << '\n' << IdentityText(CurrentProcessIdentity()) << '\n';
    if (!record) return;
  }
  std::rename(temporary.c_str(), path.c_str());
}

}  // namespace platform

namespace host {

// These are fixed SIDs. The setters below change only the calling process's environment, which
// CurrentProcessIdentity reads.
std::string DefaultUserSid() { return "S-1-5-21-1004336348-1177238915-682003330-1001"; }
std::string OtherUserSid() { return "S-1-5-21-1004336348-1177238915-682003330-1002"; }

void SetProcessUser(const std::string& sid) { setenv(kProcessUserVariable, sid.c_str(), 1); }

// An empty level removes the variable, which then counts as medium.
void SetProcessIntegrity(const std::string& level) {
  if (level.empty())
    unsetenv(kProcessIntegrityVariable);
  else
    setenv(kProcessIntegrityVariable, level.c_str(), 1);
}

void SetProcessSession(unsigned session) {
  setenv(kProcessSessionVariable, std::to_string(session).c_str(), 1);
}

void SetProcessAppContainer(bool inAppContainer) {
  if (inAppContainer)
    setenv(kProcessAppContainerVariable, "1", 1);
  else
    unsetenv(kProcessAppContainerVariable);
}

}  // namespace host
