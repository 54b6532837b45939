#include "tools/sim/NameEntryModel.h"

namespace VarnocleSim {

void NameEntryModel::Type(char character)
{
    if (text.size() >= MaxLength)
        return;
    auto byte = static_cast<unsigned char>(character);
    // Capitals as the upper-case text box makes them: ASCII and the Latin-1 small letters.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        byte = static_cast<unsigned char>(byte - 0x20);
    text.push_back(static_cast<char>(byte));
}

} // namespace VarnocleSim
