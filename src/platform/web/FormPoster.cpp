/*
 * Builds the body of a form post by escaping each name and value byte by byte, so that a '&' or
 * '=' inside them cannot be taken for a separator.
 */
#include "platform/web/FormPoster.h"

namespace platform {

namespace {

void EncodeInto(const std::string& text, std::string& out) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // Unsigned, because a negative char would index outside the hex table below.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '*';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // High half first: '/' is 0x2F and becomes "%2F".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
}

} // namespace

std::string FormPoster::Encode(const std::vector<FormField>& fields) {
    std::string body;
    for (const FormField& field : fields) {
        if (!body.empty()) body += '&';
        EncodeInto(field.name, body);
        body += '=';
        EncodeInto(field.value, body);
    }
    return body;
}

} // namespace platform
