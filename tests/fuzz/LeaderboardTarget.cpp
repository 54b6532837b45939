// Classifica.txt as any bytes on disk, and any text for the new result's line.
#include "FuzzTargets.h"

#include "leaderboard/Leaderboard.h"
#include "leaderboard/Ranking.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fuzz {

namespace {

constexpr const char* kName = "leaderboard";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A control character inside a line (a line feed would split it, a NUL would end it when it is read)
// is written as a blank, and lines are ranked as they are written.
std::string AsWritten(const std::string& line)
{
    std::string written = line;
    std::replace_if(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return written;
}

} // namespace

// Input: four bytes of score, the new line's text (a length byte, then the text), then the file.
int LeaderboardFile(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    const int32_t score = int32_t(in.U32() & 0x7FFFFFFF); // the game's scores are never negative
    const std::string text(in.Text(64));
    const std::string_view file = in.Rest();

    const std::string folder = ScratchDataHome() + "/Varnocle/Score/";
    const std::string path = folder + VornUtility::LeaderboardFileName;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.data(), std::streamsize(file.size()));
    }

    VornUtility::Leaderboard board("Varnocle");
    const std::vector<std::string> loaded = board.Load();
    FUZZ_CHECK(!board.failed && !board.unreadable, kName, "a plain file loads");
    const size_t lineFeeds = size_t(std::count(file.begin(), file.end(), '\n'));
    const bool unfinishedLast = !file.empty() && file.back() != '\n';
    FUZZ_CHECK(loaded.size() == lineFeeds + (unfinishedLast ? 1 : 0), kName, "one entry per line of the file");
    for (const std::string& line : loaded)
        FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\0') == std::string::npos, kName,
                   "a loaded line holds no line feed and no NUL");

    const std::string newLine = VornUtility::EntryLine(score, text);
    FUZZ_CHECK(newLine.size() >= 9 && std::all_of(newLine.begin(), newLine.begin() + 8, ::isdigit) &&
                   newLine[8] == ' ',
               kName, "the score field is eight digits and a blank");
    FUZZ_CHECK(board.AddEntry(score, text), kName, "the entry is added");

    // What was written: at most 10 lines, CR LF after each, each one a loaded line or the new one,
    // best first, and nothing dropped that ranks before a line kept.
    const std::string bytes = ReadAll(path);
    std::vector<std::string> written;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\n', at);
        FUZZ_CHECK(end != std::string::npos, kName, "the last line ends with CR LF");
        FUZZ_CHECK(end > at && bytes[end - 1] == '\r', kName, "every line ends with CR LF");
        written.push_back(bytes.substr(at, end - 1 - at));
        at = end + 1;
    }
    std::vector<std::string> candidates = loaded;
    candidates.push_back(newLine);
    FUZZ_CHECK(written.size() == std::min(candidates.size(), VornUtility::LeaderboardMaxLines), kName,
               std::to_string(written.size()) + " lines written for " + std::to_string(candidates.size()));
    for (const std::string& line : written) {
        auto match = std::find_if(candidates.begin(), candidates.end(),
                                  [&](const std::string& c) { return AsWritten(c) == line; });
        FUZZ_CHECK(match != candidates.end(), kName, "a written line was loaded or is the new one");
        candidates.erase(match);
    }
    for (size_t i = 1; i < written.size(); ++i)
        FUZZ_CHECK(!VornUtility::EntryOrder(written[i], written[i - 1]), kName, "best first");
    for (const std::string& dropped : candidates)
        FUZZ_CHECK(written.empty() || !VornUtility::EntryOrder(AsWritten(dropped), written.back()), kName,
                   "no dropped line ranks before a kept one");

    // And the file reads back as it was written.
    FUZZ_CHECK(board.Load() == written, kName, "the written file loads as written");

    std::filesystem::remove(path, ignored);
    return 0;
}

} // namespace fuzz
