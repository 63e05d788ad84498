#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace Data {

/// The save tool: `dump FILE` prints the save as one JSON object keyed by the snapshot's member names;
/// `[--content DIR] write FILE` reads such an object from `in` and writes the save with the game's own writer, the
/// members the object leaves out taking a new player's values from DIR/newplayer.json (DIR: by default the content
/// folder the build was made from). On bad input or a failure: one line on `err`, status 1, and the target file is
/// left as it was; a command line of neither form gives the usage line and status 2, `--help` the usage on `out` and
/// status 0. Returns the exit status.
int RunSaveTool(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace Data
