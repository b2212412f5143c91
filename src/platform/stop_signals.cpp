#include "platform/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace quillabee::host {

namespace {

volatile std::sig_atomic_t caught = 0;

// The handlers found in place by forwardStopSignals(), for SIGTERM and SIGINT.
struct sigaction forwardTerm {};
struct sigaction forwardInterrupt {};
bool forwarding = false;

bool ignored(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void install(int signal, void (*handler)(int), bool restart) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = restart ? SA_RESTART : 0;
    sigaction(signal, &action, nullptr);
}

void noteSignal(int signal) {
    if (caught == 0) {
        caught = signal;
    }
    if (!forwarding) {
        return;
    }
    const int as = signal == SIGHUP ? SIGTERM : signal;
    const struct sigaction& found = as == SIGTERM ? forwardTerm : forwardInterrupt;
    if (found.sa_handler == SIG_DFL || found.sa_handler == SIG_IGN) {
        // Nothing in place would end the program: the signal does what it does by default.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    if ((found.sa_flags & SA_SIGINFO) == 0) {
        found.sa_handler(as);
    }
    // The handler found may have put itself back in place (SDL's does); ours goes in front again.
    install(as, noteSignal, true);
}

} // namespace

// A signal ignored at start (SIGINT and SIGHUP of a job in the background, nohup) stays ignored.
void catchStopSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (!ignored(signal)) {
            install(signal, noteSignal, false);
        }
    }
}

void forwardStopSignals() {
    sigaction(SIGTERM, nullptr, &forwardTerm);
    sigaction(SIGINT, nullptr, &forwardInterrupt);
    forwarding = true;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (!ignored(signal)) {
            install(signal, noteSignal, true);
        }
    }
}

int stopSignal() {
    return caught;
}

int exitStatusOfSignal(int signal) {
    return 128 + signal;
}

const char* signalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace quillabee::host
