// Named pipes, both ends. Message-type pipes keep each write as one message;
// a client handle starts in byte read mode, as on Windows. PIPE_NOWAIT on
// either end makes ReadFile with nothing there fail with ERROR_NO_DATA and
// ConnectNamedPipe with no client waiting fail with ERROR_PIPE_LISTENING.
// FlushFileBuffers waits until the other end has read what was written, or
// has closed. CreateNamedPipeW keeps the security descriptor it is given (or
// Windows' default) and CreateFileW checks the caller against it. A pipe's
// instances may be made by several processes: a later CreateNamedPipeW needs
// FILE_CREATE_PIPE_INSTANCE (which GENERIC_WRITE includes) on the pipe.
// PIPE_UNLIMITED_INSTANCES sets no limit.
#pragma once

#include "platform/kernel32/WinFile.h"

#define PIPE_ACCESS_INBOUND 0x00000001
#define PIPE_ACCESS_OUTBOUND 0x00000002
#define PIPE_ACCESS_DUPLEX 0x00000003
#define FILE_FLAG_FIRST_PIPE_INSTANCE 0x00080000

#define PIPE_TYPE_BYTE 0x00000000
#define PIPE_TYPE_MESSAGE 0x00000004
#define PIPE_READMODE_BYTE 0x00000000
#define PIPE_READMODE_MESSAGE 0x00000002
#define PIPE_WAIT 0x00000000
#define PIPE_NOWAIT 0x00000001
#define PIPE_ACCEPT_REMOTE_CLIENTS 0x00000000
#define PIPE_REJECT_REMOTE_CLIENTS 0x00000008

#define PIPE_UNLIMITED_INSTANCES 255

HANDLE CreateNamedPipeW(LPCWSTR name, DWORD openMode, DWORD pipeMode, DWORD maxInstances,
                        DWORD outBufferSize, DWORD inBufferSize, DWORD defaultTimeOut,
                        LPSECURITY_ATTRIBUTES securityAttributes);
BOOL ConnectNamedPipe(HANDLE pipe, LPOVERLAPPED overlapped);
BOOL DisconnectNamedPipe(HANDLE pipe);
// The process of the client connected to a server instance; asked on a
// client end, the calling process.
BOOL GetNamedPipeClientProcessId(HANDLE pipe, PULONG clientProcessId);
// Waits until an instance of the pipe may be free (timeout in milliseconds,
// or one of the NMPWAIT_ values); ERROR_FILE_NOT_FOUND when no pipe has the
// name. Another client may take the instance first, so a caller tries
// CreateFileW again and waits again while it finds the pipe busy. The
// stand-in cannot see another process's free instances: it returns after a
// short pause, as if one had come free.
#define NMPWAIT_USE_DEFAULT_WAIT 0x00000000
#define NMPWAIT_WAIT_FOREVER 0xffffffff
BOOL WaitNamedPipeW(LPCWSTR name, DWORD timeout);
BOOL SetNamedPipeHandleState(HANDLE pipe, LPDWORD mode, LPDWORD maxCollectionCount,
                             LPDWORD collectDataTimeout);
// The process that created the pipe's server end, asked on either end.
BOOL GetNamedPipeServerProcessId(HANDLE pipe, PULONG serverProcessId);
// The session that process runs in.
BOOL GetNamedPipeServerSessionId(HANDLE pipe, PULONG serverSessionId);
// The server's thread takes the client's identity as the client captured it
// when it opened the pipe, at the level it allowed (SECURITY_SQOS_PRESENT and
// a level in CreateFileW's flags; without them, SecurityImpersonation).
// ERROR_CANNOT_IMPERSONATE until something has been read on the connection.
BOOL ImpersonateNamedPipeClient(HANDLE pipe);
BOOL PeekNamedPipe(HANDLE pipe, LPVOID buffer, DWORD bufferSize, LPDWORD bytesRead,
                   LPDWORD totalBytesAvail, LPDWORD bytesLeftThisMessage);
