#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Bytes of file text that `LogText` keeps; names in our files are far shorter.
inline constexpr std::size_t kLogTextBytes = 64;

/// Text taken from a file (a class name, a key), made fit for a log or error line: the backslash and every byte
/// outside printable ASCII are written as escapes (\\, \n, \r, \t, \xHH), and text beyond `kLogTextBytes` bytes is
/// cut, with the size it had. So a damaged or forged file can neither start a line of its own, nor send escape
/// sequences to a terminal, nor flood the log.
std::string LogText(std::string_view text);

} // namespace engine
