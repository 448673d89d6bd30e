/*
 * Implements one connected end of a named pipe over a Unix socket, turning Win32 read, write, peek
 * and mode calls into socket calls and errno into Win32 codes. On a message-type end, each write
 * is one packet led by a tag byte. A read pulls a whole packet into pending_, and DeliverPending
 * hands it out over as many calls as the caller's buffer needs. A server end first strips the
 * client's context, sent as a tagged packet or a length-prefixed stream header, through
 * KeepContext. ClientContextToImpersonate releases that context only after a read has succeeded.
 * Read, Peek and SetReadMode serialise on readLock_.
 */
#include "kernel32/PipeEnd.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "kernel32/PipeTraffic.h"

namespace platform {

namespace {

// The first byte of every message-type packet marks data from Write apart from the client context,
// so ReceiveMessage and Peek can tell the two apart.
constexpr char kMessageTag = 0;
constexpr char kContextTag = 1;

}  // namespace

// A closed or reset peer maps to ERROR_NO_DATA here, but the read paths turn ECONNRESET and a
// zero-length receive into ERROR_BROKEN_PIPE before calling this; any unlisted errno becomes
// ERROR_GEN_FAILURE.
DWORD PipeErrorFromErrno(int error) {
  switch (error) {
    case EPIPE:
    case ECONNRESET:
      return ERROR_NO_DATA;
    case ENOTCONN:
      return ERROR_PIPE_NOT_CONNECTED;
    case ENOMEM:
    case ENOBUFS:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EMSGSIZE:
      return ERROR_INVALID_PARAMETER;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// contextPending_ starts true only on a server end, the only kind that strips a context, and
// messageRead_ starts false, so reads stay in byte mode until SetReadMode asks for messages.
PipeEnd::PipeEnd(int fd, bool messageType, DWORD access, bool serverSide)
    : fd_(fd), messageType_(messageType), messageRead_(false),
      canRead_((access & FILE_READ_DATA) != 0), canWrite_((access & FILE_WRITE_DATA) != 0),
      canSetMode_((access & FILE_WRITE_ATTRIBUTES) != 0), contextPending_(serverSide) {}

PipeEnd::~PipeEnd() { close(fd_); }

DWORD PipeEnd::SetReadMode(DWORD mode) {
  if (!canSetMode_) return ERROR_ACCESS_DENIED;
  bool message = (mode & PIPE_READMODE_MESSAGE) != 0;
  // Any bit besides the message-read and no-wait bits fails the whole call and leaves both
  // settings unchanged.
  if ((mode & ~static_cast<DWORD>(PIPE_READMODE_MESSAGE | PIPE_NOWAIT)) != 0)
    return ERROR_INVALID_PARAMETER;
  // A byte-type pipe carries no message boundaries to read by.
  if (message && !messageType_) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> hold(readLock_);
  messageRead_ = message;
  noWait_ = (mode & PIPE_NOWAIT) != 0;
  return ERROR_SUCCESS;
}

DWORD PipeEnd::Flush() {
  // A Unix socket charges what it sent to the sender until the reader takes
  // it out of its queue (or the reader's end goes with it unread).
  for (;;) {
    int unread = 0;
    // SIOCOUTQ counts bytes still charged to this socket's send queue; the loop polls every 500
    // microseconds with no upper bound.
    if (ioctl(fd_, SIOCOUTQ, &unread) != 0) return PipeErrorFromErrno(errno);
    if (unread <= 0) return ERROR_SUCCESS;
    usleep(500);
  }
}

bool PipeEnd::PeerProcess(DWORD& processId) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  // A pid of zero or less counts as unknown, and processId is left untouched.
  if (getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid <= 0) return false;
  processId = static_cast<DWORD>(peer.pid);
  return true;
}

DWORD PipeEnd::SendClientContext(const ClientContext& context) {
  // The context travels as text: the identity's text form, a space, then the level as a number,
  // which KeepContext splits back into four identity words and an integer.
  std::string text = IdentityText(context.identity) + " " +
                     std::to_string(static_cast<int>(context.level));
  if (messageType_) {
    // Adding the char to the string puts the tag in front, giving one packet that ReceiveMessage
    // and Peek recognise by its first byte.
    std::string packet = kContextTag + text;
    return send(fd_, packet.data(), packet.size(), MSG_NOSIGNAL) ==
                   static_cast<ssize_t>(packet.size())
               ? ERROR_SUCCESS
               : PipeErrorFromErrno(errno);
  }
  // A stream has no packet boundaries, so the text follows a two-byte length in host byte order,
  // which TakeStreamContext reads back the same way.
  uint16_t length = static_cast<uint16_t>(text.size());
  std::string header(reinterpret_cast<const char*>(&length), sizeof(length));
  header += text;
  return send(fd_, header.data(), header.size(), MSG_NOSIGNAL) ==
                 static_cast<ssize_t>(header.size())
             ? ERROR_SUCCESS
             : PipeErrorFromErrno(errno);
}

void PipeEnd::KeepContext(const char* text, size_t size) {
  // Cleared first, so a malformed context is dropped and never looked for again; client_ then
  // stays empty and impersonation fails.
  contextPending_ = false;
  std::istringstream fields(std::string(text, size));
  std::string identity[4];
  int level = 0;
  // Exactly four identity words and an integer are required; any fields after the level are
  // ignored.
  if (!(fields >> identity[0] >> identity[1] >> identity[2] >> identity[3] >> level)) return;
  ClientContext context;
  if (!IdentityFromText(identity[0] + " " + identity[1] + " " + identity[2] + " " + identity[3],
                        context.identity))
    return;
  context.level = static_cast<SECURITY_IMPERSONATION_LEVEL>(level);
  client_ = context;
}

void PipeEnd::TakeStreamContext() {
  if (!contextPending_ || messageType_) return;
  // The client sends the header as soon as it is connected, before its
  // CreateFileW returns, so it is there or on its way.
  uint16_t length = 0;
  // MSG_WAITALL waits for both length bytes; a short or failed receive gives up on the context
  // instead of failing the read.
  if (recv(fd_, &length, sizeof(length), MSG_WAITALL) != sizeof(length)) {
    contextPending_ = false;
    return;
  }
  std::vector<char> text(length);
  if (recv(fd_, text.data(), length, MSG_WAITALL) != length) {
    contextPending_ = false;
    return;
  }
  KeepContext(text.data(), text.size());
}

DWORD PipeEnd::ClientContextToImpersonate(ClientContext& context) {
  std::lock_guard<std::mutex> hold(readLock_);
  // Both conditions must hold, so a context that arrived before any data was read still refuses
  // impersonation.
  if (!dataRead_ || !client_) return ERROR_CANNOT_IMPERSONATE;
  context = *client_;
  return ERROR_SUCCESS;
}

DWORD PipeEnd::ReceiveMessage(std::vector<char>& message) {
  for (;;) {
    char probe;
    // MSG_PEEK with MSG_TRUNC returns the next packet's full length without removing it, so a
    // one-byte probe is enough to size the buffer exactly; a live packet is always at least one
    // byte long, its tag, so zero means the peer closed.
    ssize_t length = recv(fd_, &probe, 1, MSG_PEEK | MSG_TRUNC | (noWait_ ? MSG_DONTWAIT : 0));
    if (length < 0 && errno == EINTR) continue;
    if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ERROR_NO_DATA;
    if (length == 0) return ERROR_BROKEN_PIPE;
    if (length < 0) return errno == ECONNRESET ? ERROR_BROKEN_PIPE : PipeErrorFromErrno(errno);
    std::vector<char> packet(static_cast<size_t>(length));
    ssize_t got = recv(fd_, packet.data(), packet.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return ERROR_BROKEN_PIPE;
    // The context packet is consumed and the loop fetches the next one; once the context is kept,
    // a later packet with that tag is handed out as data minus its first byte.
    if (packet[0] == kContextTag && contextPending_) {
      KeepContext(packet.data() + 1, static_cast<size_t>(got - 1));
      continue;
    }
    message.assign(packet.begin() + 1, packet.begin() + got);
    return ERROR_SUCCESS;
  }
}

// Copies what fits and erases it from the front. For example, a 10-byte message read with a 4-byte
// buffer returns 4, 4, then 2 bytes; the first two calls report ERROR_MORE_DATA in message-read
// mode, and the last clears hasPending_.
DWORD PipeEnd::DeliverPending(void* buffer, DWORD size, DWORD& read) {
  size_t count = std::min<size_t>(size, pending_.size());
  if (count > 0) std::memcpy(buffer, pending_.data(), count);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(count));
  read = static_cast<DWORD>(count);
  if (!pending_.empty()) return messageRead_ ? ERROR_MORE_DATA : ERROR_SUCCESS;
  hasPending_ = false;
  return ERROR_SUCCESS;
}

DWORD PipeEnd::Read(void* buffer, DWORD size, DWORD& read) {
  read = 0;
  if (!canRead_) return ERROR_ACCESS_DENIED;
  // A null buffer is accepted only with size zero, which on a byte pipe still strips the client's
  // header before returning.
  if (buffer == nullptr && size > 0) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> hold(readLock_);
  if (!messageType_) {
    TakeStreamContext();
    if (size == 0) return ERROR_SUCCESS;
    for (;;) {
      ssize_t got = recv(fd_, buffer, size, noWait_ ? MSG_DONTWAIT : 0);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ERROR_NO_DATA;
      if (got == 0 || (got < 0 && errno == ECONNRESET)) return ERROR_BROKEN_PIPE;
      if (got < 0) return PipeErrorFromErrno(errno);
      read = static_cast<DWORD>(got);
      dataRead_ = true;
      return ERROR_SUCCESS;
    }
  }
  // The rest of a partly read message stays in pending_, and a new packet is received only once
  // nothing is left.
  if (!hasPending_) {
    DWORD error = ReceiveMessage(pending_);
    if (error != ERROR_SUCCESS) return error;
    hasPending_ = true;
    dataRead_ = true;
  }
  return DeliverPending(buffer, size, read);
}

DWORD PipeEnd::Write(const void* buffer, DWORD size, DWORD& written) {
  written = 0;
  if (!canWrite_) return ERROR_ACCESS_DENIED;
  if (buffer == nullptr && size > 0) return ERROR_INVALID_PARAMETER;
  if (messageType_) {
    char tag = kMessageTag;
    // Tag and payload go out as one packet by scatter-gather, so an empty write still sends its
    // tag byte and is not taken for a closed connection.
    iovec parts[2] = {{&tag, 1}, {const_cast<void*>(buffer), size}};
    msghdr header{};
    header.msg_iov = parts;
    header.msg_iovlen = 2;
    for (;;) {
      ssize_t sent = sendmsg(fd_, &header, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent < 0) return PipeErrorFromErrno(errno);
      written = size;
      // Only an end marked by MarkClientOf records its writes, and only after the send succeeded.
      if (!clientOf_.empty()) RecordPipeClientWrite(clientOf_, buffer, size);
      return ERROR_SUCCESS;
    }
  }
  const char* bytes = static_cast<const char*>(buffer);
  // A stream send may take part of the buffer, so the rest is resent; on an error, written keeps
  // the count already sent.
  while (written < size) {
    ssize_t sent = send(fd_, bytes + written, size - written, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return PipeErrorFromErrno(errno);
    written += static_cast<DWORD>(sent);
  }
  if (!clientOf_.empty()) RecordPipeClientWrite(clientOf_, buffer, size);
  return ERROR_SUCCESS;
}

DWORD PipeEnd::Peek(void* buffer, DWORD size, DWORD& read, DWORD& available,
                    DWORD& leftInMessage) {
  read = available = leftInMessage = 0;
  std::lock_guard<std::mutex> hold(readLock_);
  // A partly read message is peeked from pending_ without touching the socket.
  if (hasPending_) {
    size_t count = std::min<size_t>(size, pending_.size());
    if (buffer != nullptr && count > 0) std::memcpy(buffer, pending_.data(), count);
    read = static_cast<DWORD>(buffer != nullptr ? count : 0);
    available = leftInMessage = static_cast<DWORD>(pending_.size());
    return ERROR_SUCCESS;
  }
  while (messageType_) {
    char probe;
    // Peek never blocks: an empty queue or an interrupt returns success with every count zero.
    ssize_t length = recv(fd_, &probe, 1, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
      return ERROR_SUCCESS;
    if (length == 0 || (length < 0 && errno == ECONNRESET)) return ERROR_BROKEN_PIPE;
    if (length < 0) return PipeErrorFromErrno(errno);
    std::vector<char> packet(static_cast<size_t>(length));
    ssize_t got = recv(fd_, packet.data(), packet.size(), MSG_PEEK | MSG_DONTWAIT);
    if (got <= 0) return ERROR_BROKEN_PIPE;
    if (packet[0] == kContextTag && contextPending_) {
      // Taken off for good: no read or peek is to see it.
      got = recv(fd_, packet.data(), packet.size(), MSG_DONTWAIT);
      if (got > 0)
        KeepContext(packet.data() + 1, static_cast<size_t>(got - 1));
      else
        contextPending_ = false;
      continue;
    }
    // The counts exclude the tag byte: a 6-byte packet reports 5 available.
    available = leftInMessage = static_cast<DWORD>(got - 1);
    size_t count = std::min<size_t>(size, available);
    if (buffer != nullptr && count > 0) std::memcpy(buffer, packet.data() + 1, count);
    read = static_cast<DWORD>(buffer != nullptr ? count : 0);
    return ERROR_SUCCESS;
  }
  TakeStreamContext();
  int queued = 0;
  if (ioctl(fd_, FIONREAD, &queued) != 0) return PipeErrorFromErrno(errno);
  // A non-blocking one-byte peek tells an empty queue from a closed peer, since only a closed peer
  // returns zero.
  if (queued == 0) {
    char probe;
    ssize_t got = recv(fd_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got == 0) return ERROR_BROKEN_PIPE;
    return ERROR_SUCCESS;
  }
  available = static_cast<DWORD>(queued);
  if (buffer != nullptr && size > 0) {
    ssize_t got = recv(fd_, buffer, std::min<size_t>(size, available), MSG_PEEK | MSG_DONTWAIT);
    read = got > 0 ? static_cast<DWORD>(got) : 0;
  }
  return ERROR_SUCCESS;
}

}  // namespace platform
