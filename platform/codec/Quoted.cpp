// Quoting for one-line messages.
#include "platform/codec/Quoted.h"

namespace platform {

std::string Quoted(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL become four characters: a newline, 0x0A, becomes \x0A from
        // digits[0] and digits[10].
        if (byte < 0x20 || byte == 0x7F)
            quoted += {'\\', 'x', digits[byte >> 4], digits[byte & 15]};
        else
            quoted += c;
    }
    // The closing quote comes after every byte.
    return quoted + "\"";
}

} // namespace platform
