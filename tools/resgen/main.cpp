// Draws and synthesises every resource of the program and writes the files into one folder,
// normally the source tree's resources/. Run by hand after changing a picture or a sound:
//   varnocle-resgen <folder>
// The build never runs it; a test checks that the committed files are exactly what it writes.

#include "Encoders.h"
#include "Pictures.h"
#include "Sounds.h"
#include "Sprites.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Write(const std::filesystem::path& path, const resgen::Bytes& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        using namespace resgen;
        // Resource numbers are those the program loads them by; the table is repeated in
        // resources/CMakeLists.txt, which embeds the files.
        Write(out / "varnocle.ico", EncodeIco({Icon(16), Icon(32), Icon(48)})); // 1005
        Write(out / "banner-about.bmp", EncodeBmp24(Banner(false)));            // 1006
        Write(out / "banner.bmp", EncodeBmp24(Banner(true)));                   // 1007
        Write(out / "fire.wav", EncodeWave(FireSound()));                       // 1008
        Write(out / "landing.wav", EncodeWave(LandingSound()));                 // 1009
        Write(out / "hit.wav", EncodeWave(HitSound()));                         // 1010
        Write(out / "sprites.bmp", EncodeBmp24(SpriteSheet()));                 // 1011
        Write(out / "controls.bmp", EncodeBmp8(ControlsHelp(), ControlsHelpPalette())); // 1012
        for (int size : {16, 32, 48}) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            Write(out / "icons" / "hicolor" / folder / "apps" / "varnocle.png", EncodePng(Icon(size)));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
