// tumblo-sim: scripted headless play. Commands one per line from a file or standard input; one JSON answer each.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/platform/app_log.h"
#include "game/content/content_reader.h"
#include "game/data/content_folder.h"
#include "game/sim/sim_options.h"
#include "game/sim/sim_session.h"

int main(int argc, char** argv) {
    std::string problem;
    const auto options = game::sim::ParseSimArguments(argc, argv, problem);
    if (!options) {
        std::fprintf(stderr, "tumblo-sim: %s\n", problem.c_str());
        std::fprintf(stderr,
                     "usage: tumblo-sim [--seed N] [--data-dir DIR] [--content DIR] [--settings FILE] [--screen WxH] "
                     "[--verbose] [--debug] [SCRIPT]\n");
        return 2;
    }
    if (auto bad = Data::ContentFolderProblem(options->session.contentDir)) {
        std::fprintf(stderr, "tumblo-sim: %s\n", bad->c_str());
        return 1;
    }
    const engine::platform::AppLog log(engine::platform::DataFolder::Resolve(options->session.dataDir), "tumblo-sim",
                                       options->verbose);
    // A script file is read whole, within the size limit of every file the game reads; standard input streams.
    std::istringstream file;
    if (!options->script.empty()) {
        game::content::ContentReader reader(options->script);
        file.str(reader.ReadText(options->script));
        if (!reader.ok()) {
            std::fprintf(stderr, "tumblo-sim: %s\n", reader.error().c_str());
            return 2;
        }
    }
    std::istream& in = options->script.empty() ? std::cin : file;
    game::sim::SimSession session(options->session);
    for (std::string line; std::getline(in, line);) {
        if (auto answer = session.Execute(line)) {
            std::cout << game::sim::AnswerLine(*answer) << '\n' << std::flush;
        }
    }
    return session.failed() ? 1 : 0;
}
