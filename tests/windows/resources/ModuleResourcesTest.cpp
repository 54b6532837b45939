// The resources as the system finds them in a module: this test program carries the very resource
// object varnocle.exe carries, and looks each one up with the calls the program makes.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

HMODULE Self() { return GetModuleHandleW(nullptr); }

// A file of the source tree's resources/ folder, read through Wine's drive Z:, the host's root.
std::string SourceFile(const char* name)
{
    const std::string unixPath = std::string(VARNOCLE_RESOURCE_DIR) + "/" + name;
    std::wstring wide(unixPath.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, unixPath.c_str(), static_cast<int>(unixPath.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    std::ifstream in(std::filesystem::path(L"Z:" + wide), std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::string ResourceBytes(WORD id, LPCWSTR type)
{
    HRSRC found = FindResourceW(Self(), MAKEINTRESOURCEW(id), type);
    if (found == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(Self(), found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? std::string(static_cast<const char*>(data), SizeofResource(Self(), found)) : std::string();
}

TEST(ModuleResources, BitmapsLoadByNumberWithTheirSizes)
{
    struct Case {
        WORD id;
        LONG width;
        LONG height;
    };
    for (const Case& c : {Case{1006, 163, 50}, Case{1007, 200, 50}, Case{1011, 405, 27}, Case{1012, 183, 172}}) {
        HANDLE image = LoadImageW(Self(), MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(image, nullptr) << c.id;
        BITMAP info{};
        ASSERT_EQ(GetObjectW(image, sizeof info, &info), static_cast<int>(sizeof info)) << c.id;
        EXPECT_EQ(info.bmWidth, c.width) << c.id;
        EXPECT_EQ(info.bmHeight, c.height) << c.id;
        DeleteObject(image);
    }
}

TEST(ModuleResources, TheIconHasItsThreeSizes)
{
    EXPECT_NE(LoadIconW(Self(), MAKEINTRESOURCEW(1005)), nullptr);
    for (int size : {16, 32, 48}) {
        HANDLE icon = LoadImageW(Self(), MAKEINTRESOURCEW(1005), IMAGE_ICON, size, size, 0);
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info)) << size;
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size) << "the image of that size, not a scaled one";
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

// PlaySoundW with SND_RESOURCE looks for the number among the resources of type "WAVE".
TEST(ModuleResources, SoundsAreWaveResourcesHoldingTheWholeFile)
{
    struct Case {
        WORD id;
        const char* file;
    };
    for (const Case& c : {Case{1008, "fire.wav"}, Case{1009, "landing.wav"}, Case{1010, "hit.wav"}}) {
        const std::string file = SourceFile(c.file);
        ASSERT_GT(file.size(), 44u) << c.file;
        EXPECT_EQ(ResourceBytes(c.id, L"WAVE"), file) << c.file;
    }
}

} // namespace
