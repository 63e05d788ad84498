// tumblo-save: prints a save file as JSON, or writes one from JSON.

#include <iostream>
#include <string>
#include <vector>

#include "game/data/save_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Data::RunSaveTool(args, std::cin, std::cout, std::cerr);
}
