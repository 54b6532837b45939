#pragma once
// Reading and writing a text file whole, one narrow line per entry, CR LF line ends.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace VornUtility {

struct TextFile {
    // Every line in file order, without its line end (a CR just before the LF goes too); a line is cut
    // at its first NUL byte; a last line without a line end counts like any other. A file that cannot
    // be opened (missing, a folder, a device) gives nothing and sets both flags; a read error part-way
    // sets readFailed and gives the lines read before it.
    std::vector<std::string> ReadLines();

    // Replaces the whole file with the lines, each followed by CR LF (a control character inside a
    // line is written as a blank). Either every line is written or the file stays as it was: true in
    // the first case.
    bool WriteLines(const std::vector<std::string>& lines);

    // The line as WriteLines writes it: every control character a blank.
    static std::string AsWritten(std::string line);

    bool readFailed = false; // the file could not be opened or read whole, or the write failed
    bool notOpened = false;  // the file could not be opened (for a write: the file or its folder
                             // takes no writing)
    std::error_code error;   // the system's reason for the failure, clear when there was none
    std::filesystem::path path; // the file's name in the system's own form
};

} // namespace VornUtility
