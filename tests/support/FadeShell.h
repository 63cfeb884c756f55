#pragma once
// Runs a shell command in a test's folder, with the built vantrel-fade's path in $FADE, and
// collects its exit status, standard output and standard error apart. The one way the tests run
// the real program through a shell (pipes, redirections, special files, signals).

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"

namespace vantrel::test {

struct ShellResult {
    int status;  // the exit status; -1 when the shell did not end normally
    std::string out;
    std::string err;
};

inline ShellResult RunShell(const TempFolder& folder, const std::string& command) {
    const std::string script = "cd '" + folder.File("") +
                               "' && FADE='" VANTREL_FADE_BINARY "' && { " + command + "; } >'" +
                               folder.File("stdout") + "' 2>'" + folder.File("stderr") + "'";
    const int status = std::system(script.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("stdout")),
            ReadFile(folder.File("stderr"))};
}

}  // namespace vantrel::test
