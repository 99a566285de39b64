/*
 * Rewrites text byte by byte so that it stays on one line, escaping the backslash too so that an
 * escape cannot be confused with literal text.
 */
#include "engine/text/Escape.h"

namespace engine {

std::string EscapeControlCharacters(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xc3 is negative and would pass the test for
        // control bytes.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                escaped += "\\x";
                // High half first: byte 0x1b becomes \x1b.
                escaped += kHex[byte >> 4];
                escaped += kHex[byte & 0xf];
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

} // namespace engine
