// Pictures from outside: the decoders, and LoadImageW reading a file as the toolkit's drawing does.
#include "FuzzTargets.h"

#include "platform/gdi/ImageDecoding.h"
#include "platform/codec/Utf8.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace fuzz {

namespace {

constexpr const char* kName = "image";

// A decoded image is whole and was paid for by the input: every pixel needs at least one bit of
// it, so a header cannot claim more pixels than the file could hold.
void CheckDecoded(const platform::gdi::DecodedImage& image, size_t size)
{
    FUZZ_CHECK(image.width > 0 && image.height > 0, kName, "an accepted image has a size");
    FUZZ_CHECK(image.pixels.size() == size_t(image.width) * size_t(image.height), kName,
               "pixels match the size " + std::to_string(image.width) + "x" + std::to_string(image.height));
    FUZZ_CHECK(image.pixels.size() <= size * 8, kName, "no more pixels than bits in the input");
}

std::string PicturePath()
{
    static const std::string path = ScratchDataHome() + "/picture";
    return path;
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool whole = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && whole;
}

} // namespace

int Image(const uint8_t* data, size_t size)
{
    platform::gdi::DecodedImage bitmap;
    const bool bitmapDecoded = platform::gdi::DecodeBitmapFile(data, size, bitmap);
    if (bitmapDecoded)
        CheckDecoded(bitmap, size);

    // The sizes the program asks for: the small and big window icons and the system's default.
    int iconsDecoded = 0;
    for (int want : {16, 32, 48}) {
        platform::gdi::DecodedImage icon;
        if (platform::gdi::DecodeIconFile(data, size, want, icon)) {
            CheckDecoded(icon, size);
            ++iconsDecoded;
        }
    }
    FUZZ_CHECK(iconsDecoded == 0 || iconsDecoded == 3, kName, "an icon file decodes for every size or none");

    if (!WriteFile(PicturePath(), data, size))
        Broken(kName, "the scratch picture cannot be written");
    const auto wide = platform::WideFromPath(PicturePath());
    HANDLE loaded = LoadImageW(nullptr, wide.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    FUZZ_CHECK((loaded != nullptr) == bitmapDecoded, kName, "LoadImageW agrees with the decoder");
    if (loaded) {
        BITMAP info{};
        FUZZ_CHECK(GetObjectW(loaded, sizeof info, &info) == int(sizeof info), kName, "the bitmap describes itself");
        FUZZ_CHECK(info.bmWidth == bitmap.width && info.bmHeight == bitmap.height, kName,
                   "the loaded bitmap has the decoded size");
        FUZZ_CHECK(DeleteObject(loaded), kName, "the loaded bitmap is deleted");
    }
    HANDLE icon = LoadImageW(nullptr, wide.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE);
    FUZZ_CHECK((icon != nullptr) == (iconsDecoded > 0), kName, "LoadImageW agrees with the icon decoder");
    if (icon)
        FUZZ_CHECK(DeleteObject(icon), kName, "the loaded icon is deleted");
    return 0;
}

} // namespace fuzz
