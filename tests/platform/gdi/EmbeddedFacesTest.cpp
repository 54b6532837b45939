// The faces the browser build embeds answer each font request the program makes with the very file
// fontconfig picks for it on this machine, so that the page draws the Linux program's text.
#include "platform/gdi/EmbeddedFaces.h"
#include "platform/gdi/FontCatalog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using platform::gdi::EmbeddedFace;
using platform::gdi::EmbeddedFaceFor;

namespace {

struct Request {
    const char* face;
    LONG weight;
    BYTE pitch;
};

std::ostream& operator<<(std::ostream& out, const Request& r)
{
    return out << r.face << " " << r.weight << (r.pitch == FIXED_PITCH ? " fixed" : "");
}

// The requests of the program's windows and controls, then missing faces (fontconfig's defaults)
// and the weights either side of where fontconfig turns to the bold face.
const Request kRequests[] = {
    {"Arial", FW_NORMAL, DEFAULT_PITCH},          // the game's messages, the about box
    {"Arial", FW_BOLD, DEFAULT_PITCH},            // the message line, the about box's title
    {"Arial", FW_BOLD, VARIABLE_PITCH | FF_SWISS}, // the question box's mark
    {"Tahoma", FW_NORMAL, DEFAULT_PITCH},         // the cells
    {"Tahoma", FW_BOLD, DEFAULT_PITCH},
    {"Lucida Console", FW_NORMAL, DEFAULT_PITCH}, // the main form
    {"System", FW_NORMAL, DEFAULT_PITCH},         // owner-drawn buttons
    {"MS Shell Dlg", FW_NORMAL, DEFAULT_PITCH},   // DEFAULT_GUI_FONT: menus, controls
    {"No Such Face", FW_NORMAL, DEFAULT_PITCH},
    {"No Such Face", FW_BOLD, DEFAULT_PITCH},
    {"No Such Face", FW_NORMAL, FIXED_PITCH},
    {"", FW_DONTCARE, DEFAULT_PITCH},
    {"Arial", 549, DEFAULT_PITCH},
    {"Arial", 550, DEFAULT_PITCH},
    {"Tahoma", FW_MEDIUM, DEFAULT_PITCH},
    {"Tahoma", FW_SEMIBOLD, DEFAULT_PITCH},
};

LOGFONTW LogFont(const Request& r)
{
    LOGFONTW lf{};
    lf.lfHeight = 14;
    lf.lfWeight = r.weight;
    lf.lfPitchAndFamily = r.pitch;
    for (size_t i = 0; r.face[i] && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = WCHAR(r.face[i]);
    return lf;
}

// The embedded files as the build lists them (EmbeddedFaces.cmake).
std::vector<std::string> EmbeddedFiles()
{
    std::vector<std::string> files;
    std::istringstream list(VARNOCLE_EMBEDDED_FACES);
    for (std::string file; std::getline(list, file, ':');)
        files.push_back(file);
    return files;
}

std::string EmbeddedPath(const EmbeddedFace& face)
{
    for (const std::string& file : EmbeddedFiles()) {
        if (std::filesystem::path(file).filename() == face.file)
            return file;
    }
    return {};
}

const EmbeddedFace& EmbeddedAnswer(const Request& r)
{
    const platform::gdi::FaceRequest request = platform::gdi::FaceRequestFor(LogFont(r));
    return EmbeddedFaceFor(request.family, request.weight, request.fixedPitch);
}

class EmbeddedFacesTest : public testing::TestWithParam<Request> {};

TEST_P(EmbeddedFacesTest, AnswerWithTheFileFontconfigPicks)
{
    const platform::gdi::FaceRequest request = platform::gdi::FaceRequestFor(LogFont(GetParam()));
    const EmbeddedFace& embedded = EmbeddedAnswer(GetParam());
    const std::string path = EmbeddedPath(embedded);
    ASSERT_FALSE(path.empty()) << embedded.file << " is not embedded";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not installed here";

    platform::gdi::FaceMatch desktop;
    ASSERT_TRUE(platform::gdi::FindFace(request, desktop));
    EXPECT_EQ(desktop.file, path);
    EXPECT_EQ(desktop.index, 0);
    EXPECT_EQ(desktop.family, embedded.family);
    EXPECT_EQ(desktop.mono, embedded.mono);
}

std::string RowName(const testing::TestParamInfo<Request>& row)
{
    std::string name = std::to_string(row.index) + "_";
    for (const char* c = row.param.face; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    }
    return name + "_" + std::to_string(row.param.weight);
}

INSTANTIATE_TEST_SUITE_P(ProgramRequests, EmbeddedFacesTest, testing::ValuesIn(kRequests), RowName);

TEST(EmbeddedFacesTest, EachEmbeddedFaceAnswersSomeRequest)
{
    std::set<std::string> answered;
    for (const Request& r : kRequests)
        answered.insert(EmbeddedPath(EmbeddedAnswer(r)));
    for (const std::string& file : EmbeddedFiles())
        EXPECT_TRUE(answered.count(file)) << file << " is embedded for nothing";
}

} // namespace
