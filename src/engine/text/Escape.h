#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text on one line with no control characters left in it, as messages and listings show
// outside input: backslash, newline, return and tab as \\ \n \r \t, other control bytes as \xNN.
// Bytes from 0x80 up (UTF-8) are kept.
std::string EscapeControlCharacters(std::string_view text);

} // namespace engine
