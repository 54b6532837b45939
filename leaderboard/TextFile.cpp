#include "leaderboard/TextFile.h"

#include "platform/shell/AtomicFile.h"
#include "platform/shell/FileReader.h"

#include <algorithm>
#include <filesystem>

namespace VornUtility {

std::vector<std::string> TextFile::ReadLines()
{
    readFailed = false;
    notOpened = false;
    error.clear();
    std::vector<std::string> lines;

    // Read through the shell, which shares the file so that another copy's replace is not refused
    // while this one reads, and opens only a regular file: a folder gives no lines, and a pipe or a
    // device standing there could block or never end.
    platform::FileReader file(path);
    if (!file.IsOpen()) {
        readFailed = true;
        notOpened = true;
        error = file.error;
        return lines;
    }
    std::string bytes;
    if (!file.ReadAll(bytes)) {
        readFailed = true;
        error = file.error;
    }

    for (size_t start = 0; start < bytes.size();) {
        const size_t lineFeed = bytes.find('\n', start);
        const size_t end = lineFeed == std::string::npos ? bytes.size() : lineFeed;
        std::string line = bytes.substr(start, end - start);
        if (lineFeed != std::string::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        if (const size_t nul = line.find('\0'); nul != std::string::npos)
            line.resize(nul);
        lines.push_back(std::move(line));
        start = end + 1;
    }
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
    error.clear();

    // A line stays one line whatever its caller gives: a control character inside it is written as
    // a blank, so a line feed cannot split it and a NUL cannot cut it short when it is read back.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += AsWritten(line) + "\r\n";

    switch (platform::ReplaceFileContents(path, bytes, error)) {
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
