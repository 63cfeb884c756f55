#include <iostream>
#include <string>
#include <vector>

#include "FadeCommand.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return vantrel::cli::RunFadeCommand(arguments, std::cin, std::cout, std::cerr);
}
