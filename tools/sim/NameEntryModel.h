#pragma once
// The player-name entry as the runner plays it: the text box's rules (capitals, at most 10
// characters) and Enter, which confirms a name that is not empty.

#include <string>

namespace VarnocleSim {

class NameEntryModel {
public:
    static constexpr size_t MaxLength = 10;

    // Types one character: letters become capitals; past the tenth nothing is taken.
    void Type(char character);
    // Enter: true when the name was confirmed (it is not empty); the caller then closes the entry.
    bool PressEnter() const { return !text.empty(); }

    std::string text;
};

} // namespace VarnocleSim
