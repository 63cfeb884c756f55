#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "FadeCommand.h"
#include "fileio/TemporaryFiles.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // An interrupted run leaves no half-written temporary file beside the output file.
    vantrel::RemoveTemporariesOnSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return vantrel::cli::RunFadeCommand(arguments, std::cin, std::cout, std::cerr, STDIN_FILENO);
}
