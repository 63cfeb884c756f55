#pragma once
// A child process that does one thing (takes a lock, starts writing a file, ...) and then waits
// to be signalled, so a test can look at the world while that thing is held.

#include <signal.h>
#include <unistd.h>

#include <functional>

namespace vantrel::test {

// Forks; the child runs `prepare` and then waits for ever. Returns once `prepare` is done: the
// child's id, or -1 when the fork failed or the child ended before it was ready.
inline pid_t StartPausedChild(const std::function<void()>& prepare) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        prepare();
        (void)!::write(ready[1], "r", 1);
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char byte = 0;
    ssize_t got = -1;
    if (child > 0) {
        got = ::read(ready[0], &byte, 1);
    }
    ::close(ready[0]);
    return got == 1 ? child : -1;
}

}  // namespace vantrel::test
