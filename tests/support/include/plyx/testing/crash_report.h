#pragma once

// A test program that dies of a fatal signal says so before it goes: the signal, the thread, that thread's
// stack and, where gdb is installed, the stack of every thread. A crash seen once on a loaded machine can
// then be read from the test log alone. Under AddressSanitizer the sanitizer's own report does this, and
// nothing is installed.

#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace plyx::testing {

namespace crash_report {

inline char g_pid[24];
inline char g_gdb[] = "/usr/bin/gdb";
inline bool g_hasGdb = false;

// Only async-signal-safe calls from here on.
inline void put(const char* text) {
    const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(written);
}

inline void putNumber(long value) {
    char digits[24];
    int at = sizeof digits - 1;
    digits[at] = '\0';
    unsigned long rest =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0 && at > 1);
    if (value < 0)
        digits[--at] = '-';
    put(digits + at);
}

inline void onFatalSignal(int signal) {
    put("\n*** fatal signal ");
    putNumber(signal);
    const char* name = sigabbrev_np(signal);
    put(" (SIG");
    put(name ? name : "?");
    put(") in thread \"");
    char thread[17] = {};
    prctl(PR_GET_NAME, thread);
    put(thread);
    put("\" (");
    putNumber(gettid());
    put(")\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    if (g_hasGdb) {
        put("*** every thread:\n");
        const pid_t child = fork();
        if (child == 0) {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            char quiet[] = "-q", batch[] = "-batch", noInit[] = "-nx", attach[] = "-p", command[] = "-ex",
                 all[] = "thread apply all bt 40";
            char* arguments[] = {g_gdb, quiet, batch, noInit, attach, g_pid, command, all, nullptr};
            execv(g_gdb, arguments);
            _exit(127);
        }
        if (child > 0) {
            int status = 0;
            waitpid(child, &status, 0);
        }
    }
    put("*** end of the crash report\n");
    // The handler was reset on entry: the signal now ends the process as it would have.
    raise(signal);
}

} // namespace crash_report

inline void installCrashReport() {
#if !defined(__SANITIZE_ADDRESS__)
    using namespace crash_report;
    std::snprintf(g_pid, sizeof g_pid, "%ld", static_cast<long>(getpid()));
    g_hasGdb = access(g_gdb, X_OK) == 0;
    // A debugger started from the handler may attach where the kernel lets only ancestors trace.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    // backtrace() loads its unwinder on first use, which must not happen inside the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal, &action, nullptr);
#endif
}

} // namespace plyx::testing
