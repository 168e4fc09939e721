#pragma once

// Named pipes over AF_UNIX SOCK_SEQPACKET sockets.
//
// The pipe "\\.\pipe\NAME" is the socket NAME in the runtime folder: $XDG_RUNTIME_DIR, or
// /tmp/arcpane-<uid> when that is unset (created 0700). The folder must be a real directory
// of this user that nobody else can write to; otherwise no pipe is created or opened. The
// instance that holds the name also holds the lock file NAME.lock beside the socket, so that
// one instance of a name exists on the machine at a time. An instance takes one client and
// stops listening; a client counts as connected once the instance has taken it (it sends a
// one-byte message first, which platform::connectPipe reads), and clients that come while the
// instance serves another retry (see platform::connectPipe).
//
// One write is one message. Only peers of the same user are accepted, on either side.
// The calls that block take a stop event and fail with ERROR_OPERATION_ABORTED once it is
// signalled; INVALID_HANDLE_VALUE as stop event waits without one.

#include "wintypes.h"

#include <QString>

// The instance, listening; INVALID_HANDLE_VALUE on failure (ERROR_PIPE_BUSY: another instance
// holds the name). Message mode, local clients only, one instance.
HANDLE CreateNamedPipeW(LPCWSTR name);

// Waits for a client of this user (others are closed at once and the wait goes on). The
// listener then closes: the instance serves this one client and is closed afterwards.
BOOL ConnectNamedPipe(HANDLE pipe, HANDLE stopEvent);

// Reads one message. Fails on a message longer than size (it is dropped), when the peer has
// hung up or sent an empty message (the two look the same: ERROR_BROKEN_PIPE), when no
// message comes within milliseconds (ERROR_TIMEOUT), or on the stop event.
BOOL ReadFile(HANDLE pipe, void *buffer, DWORD size, DWORD *read, HANDLE stopEvent,
              DWORD milliseconds);

// Sends the bytes as one message; a peer that has hung up gives ERROR_BROKEN_PIPE, never a
// signal.
BOOL WriteFile(HANDLE pipe, const void *data, DWORD size, DWORD *written, HANDLE stopEvent);

// A message sent stays readable by the peer after this end disconnects, so there is nothing
// to wait for: returns TRUE for a connected pipe.
BOOL FlushFileBuffers(HANDLE pipe);

// Ends the connection, dropping unread messages; the peer reads what was sent, then the end of
// the stream.
BOOL DisconnectNamedPipe(HANDLE pipe);

namespace platform {

// The socket of the pipe name ("\\.\pipe\" prefix optional); empty when the runtime folder
// is missing or unsafe, or the name does not fit. create makes the folder when missing.
QString pipeSocketPath(const QString &pipeName, bool create);

// The client end: connects to the pipe, retrying until an instance takes the connection, for
// at most milliseconds; INVALID_HANDLE_VALUE on failure. A server of another user is refused.
HANDLE connectPipe(const QString &pipeName, int milliseconds);

// Closes the handle when it is a server instance (CloseHandle calls it); false otherwise.
bool closePipeInstance(HANDLE handle);

} // namespace platform
