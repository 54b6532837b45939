#include "leaderboard/TextFile.h"

#include "platform/shell/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace VornUtility {

std::vector<std::string> TextFile::ReadLines()
{
    readFailed = false;
    notOpened = false;
    std::vector<std::string> lines;

    // Only a regular file is read: a folder gives no lines, and a pipe or a device standing there
    // could block or never end.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    std::ifstream in;
    if (!error && status.type() == std::filesystem::file_type::regular)
        in.open(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        readFailed = true;
        notOpened = true;
        return lines;
    }

    std::string line;
    while (std::getline(in, line)) {
        const bool endedByLineFeed = !in.eof();
        if (endedByLineFeed && !line.empty() && line.back() == '\r')
            line.pop_back();
        if (const size_t nul = line.find('\0'); nul != std::string::npos)
            line.resize(nul);
        lines.push_back(std::move(line));
        line.clear();
    }
    if (in.bad())
        readFailed = true;
    return lines;
}

bool TextFile::WriteLines(const std::vector<std::string>& lines)
{
    readFailed = false;
    notOpened = false;

    // A line feed inside a line would make two lines of it, and a NUL would cut it when it is read
    // back: each is written as a blank, so every line comes back as one line.
    std::string bytes;
    for (const std::string& line : lines) {
        for (char c : line)
            bytes += c == '\n' || c == '\0' ? ' ' : c;
        bytes += "\r\n";
    }

    switch (platform::ReplaceFileContents(path, bytes)) {
    case platform::ReplaceResult::Replaced:
        return true;
    case platform::ReplaceResult::NotOpened:
        notOpened = true;
        readFailed = true;
        return false;
    case platform::ReplaceResult::WriteFailed:
        break;
    }
    readFailed = true;
    return false;
}

} // namespace VornUtility
