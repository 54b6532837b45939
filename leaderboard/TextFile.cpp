#include "leaderboard/TextFile.h"

#include "platform/shell/AtomicFile.h"

#include <algorithm>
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

std::string TextFile::AsWritten(std::string line)
{
    std::replace_if(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return line;
}

bool TextFile::WriteLines(const std::vector<std::string>& lines)
{
    readFailed = false;
    notOpened = false;

    // A line stays one line whatever its caller gives: a control character inside it is written as
    // a blank, so a line feed cannot split it and a NUL cannot cut it short when it is read back.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += AsWritten(line) + "\r\n";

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
