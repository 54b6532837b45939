// varnocle-sim: the game without a window, for tests, benchmarks and bug reports.
#include <iostream>

#include "tools/sim/Runner.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return VarnocleSim::RunSimulator(arguments, std::cin, std::cout, std::cerr);
}
