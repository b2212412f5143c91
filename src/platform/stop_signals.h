#pragma once

namespace quillabee::host {

// SIGTERM, SIGINT and SIGHUP (a closed terminal) end the program cleanly: the handler only
// notes the signal, and the program ends at its next wait as a game ends, its files whole.
// Without SA_RESTART, so that a read waiting on a pipe returns and sees the note.
void catchStopSignals();

// For the desktop host, whose SDL has made SIGTERM and SIGINT a quit event: each signal is
// noted and handed on to the handler found in place, SIGHUP as SIGTERM.
void forwardStopSignals();

// The first stop signal that came, 0 while none has.
int stopSignal();

// How a program ended by a signal exits, as a shell reports it: 128 + the signal's number.
int exitStatusOfSignal(int signal);

// The name of a stop signal for messages: "SIGTERM".
const char* signalName(int signal);

} // namespace quillabee::host
