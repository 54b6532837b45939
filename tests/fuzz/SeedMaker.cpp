// varnocle-fuzz-seeds: writes the fuzz targets' seed corpora (tests/fuzz/corpus/<target>/) from our
// own encoders and from the formats the program itself writes. Built with the tests but never run
// by the build: after changing a target's input layout, run
// `build/tests/fuzz/varnocle-fuzz-seeds tests/fuzz/corpus` and commit the files.
#include "tools/resgen/Bytes.h"
#include "tools/resgen/Canvas.h"
#include "tools/resgen/Encoders.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using resgen::Bytes;
using resgen::PutLe16;
using resgen::PutLe32;

namespace {

// Set once by main from its only argument; every Write puts its file under root/target/name, so it
// must be set before any seed function runs.
std::filesystem::path root;

// Creates the target's folder when missing and truncates a file of the same name, so running the
// tool again replaces each seed instead of adding to it.
void Write(const std::string& target, const std::string& name, const Bytes& bytes)
{
    const auto dir = root / target;
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Write(const std::string& target, const std::string& name, const std::string& text)
{
    Write(target, name, Bytes(text.begin(), text.end()));
}

// A two-colour checkerboard: cells where x + y is odd are red, the others blue; at (0,0) blue, at
// (1,0) red.
resgen::Canvas Checker(int width, int height)
{
    resgen::Canvas picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Set(x, y, (x + y) % 2 ? resgen::Rgb(200, 30, 30) : resgen::Rgb(20, 40, 220));
    return picture;
}

// A .bmp of the depths our encoder does not write: `bpp` bits per pixel, `header` bytes of
// information header (12 for the old core header), `compression` 3 with masks for 16 and 32 bits.
Bytes Dib(int width, int height, unsigned bpp, unsigned header, unsigned compression)
{
    // The 12-byte core header takes three-byte palette entries; the larger headers take four, the
    // last byte zero.
    const unsigned paletteEntry = header == 12 ? 3 : 4;
    // Only depths of 8 bits or fewer carry a palette of 2^bpp entries: bpp 1 gives 2, bpp 4 gives
    // 16.
    const unsigned colours = bpp <= 8 ? 1u << bpp : 0;
    // Compression 3 adds three 32-bit masks, 12 bytes, between the header and the palette.
    const unsigned masks = compression == 3 ? 12 : 0;
    // Each row is padded to whole 32-bit words: width 9 at 1 bit is 9 bits, rounded to 4 bytes;
    // width 3 at 16 bits is 48 bits, rounded to 8 bytes.
    const unsigned stride = ((unsigned(width) * bpp + 31) / 32) * 4;
    const unsigned offset = 14 + header + masks + colours * paletteEntry;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, offset + stride * unsigned(height));
    PutLe32(out, 0);
    PutLe32(out, offset);
    PutLe32(out, header);
    // The core header holds width and height as 16-bit fields with no compression field, and its
    // positive height leaves rows bottom-up.
    if (header == 12) {
        PutLe16(out, unsigned(width));
        PutLe16(out, unsigned(height));
        PutLe16(out, 1);
        PutLe16(out, bpp);
    } else {
        PutLe32(out, uint32_t(width));
        PutLe32(out, uint32_t(-height)); // top-down rows
        PutLe16(out, 1);
        PutLe16(out, bpp);
        PutLe32(out, compression);
        // The remaining five fields of the 40-byte header (image size, two resolutions, colours
        // used, colours important) are all zero.
        for (int i = 0; i < 5; ++i)
            PutLe32(out, 0);
    }
    if (compression == 3) {
        // 5-6-5 masks for 16 bits, one byte per channel for 32 bits.
        PutLe32(out, bpp == 16 ? 0xF800 : 0xFF0000);
        PutLe32(out, bpp == 16 ? 0x07E0 : 0x00FF00);
        PutLe32(out, bpp == 16 ? 0x001F : 0x0000FF);
    }
    for (unsigned i = 0; i < colours; ++i) {
        PutLe16(out, i * 37);
        resgen::PutU8(out, i * 91);
        if (paletteEntry == 4)
            resgen::PutU8(out, 0);
    }
    // Every row is written at its full stride, padding included, with bytes from row and column so
    // each row differs from the next.
    for (int y = 0; y < height; ++y)
        for (unsigned i = 0; i < stride; ++i)
            resgen::PutU8(out, unsigned(y * 31 + int(i) * 7));
    return out;
}

void Images()
{
    Write("image", "bmp24", resgen::EncodeBmp24(Checker(3, 2)));
    std::vector<resgen::Colour> palette;
    for (unsigned i = 0; i < 256; ++i)
        palette.push_back(resgen::Rgb(i, 255 - i, i / 2));
    // Entries 1 and 2 become the two colours the canvas uses, so the 8-bit encoder finds each
    // pixel in the palette.
    palette[1] = resgen::Rgb(200, 30, 30);
    palette[2] = resgen::Rgb(20, 40, 220);
    resgen::Canvas indexed(4, 3, palette[1]);
    indexed.Set(1, 1, palette[2]);
    Write("image", "bmp8", resgen::EncodeBmp8(indexed, palette));
    Write("image", "bmp1", Dib(9, 2, 1, 40, 0));
    Write("image", "bmp4-core", Dib(3, 3, 4, 12, 0));
    Write("image", "bmp16-masks", Dib(2, 2, 16, 40, 3));
    Write("image", "bmp32-masks", Dib(2, 3, 32, 40, 3));
    Write("image", "bmp16", Dib(3, 1, 16, 40, 0));
    Write("image", "ico", resgen::EncodeIco({Checker(16, 16), Checker(32, 32)}));
}

void Waves()
{
    std::vector<int16_t> samples;
    for (int i = 0; i < 40; ++i)
        samples.push_back(int16_t((i % 8 - 4) * 4000));
    Write("wave", "mono16", resgen::EncodeWave(samples));
    // 8-bit stereo at 22050 Hz, with an odd-sized chunk before the samples.
    Bytes out;
    resgen::PutText(out, "RIFF");
    // The RIFF size counts everything after itself: "WAVE" 4, fmt chunk 8 + 16, LIST chunk 8 + 3
    // plus 1 pad byte, data chunk 8 + 10, 58 in all.
    PutLe32(out, 4 + 8 + 16 + 8 + 3 + 1 + 8 + 10);
    resgen::PutText(out, "WAVE");
    resgen::PutText(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, 2);
    PutLe32(out, 22050);
    PutLe32(out, 22050 * 2);
    // Block align 2 and byte rate 44100: one byte per sample, two channels.
    PutLe16(out, 2);
    PutLe16(out, 8);
    resgen::PutText(out, "LIST");
    // The LIST chunk claims 3 bytes; the fourth byte written below is the pad that evens out an
    // odd chunk, which a parser has to skip to find "data".
    PutLe32(out, 3);
    for (unsigned b : {1u, 2u, 3u, 0u})
        resgen::PutU8(out, b);
    resgen::PutText(out, "data");
    PutLe32(out, 10);
    // Ten unsigned 8-bit bytes centred near 128, five stereo frames.
    for (unsigned i = 0; i < 10; ++i)
        resgen::PutU8(out, 128 + i * 9);
    Write("wave", "stereo8", out);
}

// Four bytes of score, the new line's text with a length byte, then the file.
std::string LeaderboardInput(uint32_t score, const std::string& name, const std::string& file)
{
    std::string input;
    for (int i = 0; i < 4; ++i)
        input += char(score >> (8 * i));
    // The length is a single byte, so a name must stay under 256 characters.
    input += char(name.size());
    return input + name + file;
}

void Leaderboards()
{
    const std::string mario = "MARIO        Livello 3";
    Write("leaderboard", "empty", LeaderboardInput(1230, mario, ""));
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += "0000" + std::to_string(9000 - i * 700).substr(0, 4) + " LUIGI        Livello " + std::to_string(i + 1) +
               "\r\n";
    Write("leaderboard", "ten-lines", LeaderboardInput(5000, mario, ten));
    // Blank lines, a bare CR, LF alone and CR CR LF mix line ends within one file.
    Write("leaderboard", "hand-edited",
          LeaderboardInput(123456789, "            Livello 7",
                           "00000100 A\r\n\r\nline without end\rinside\n00000090 B\r\r\nlast\0cut"));
    Write("leaderboard", "odd-name", LeaderboardInput(10, std::string("A\x01 \xE8\n\r", 6), "00000010 Z\n"));
}

// The arguments, each ended by a NUL, an empty one, then the script.
std::string RunnerInput(std::initializer_list<const char*> arguments, const std::string& script)
{
    // Matches the layout the runner target splits: each argument then a NUL, then one more NUL to
    // end the list; with no arguments the input starts with that NUL.
    std::string input;
    for (const char* argument : arguments)
        input += std::string(argument) + '\0';
    return input + '\0' + script;
}

void Runners()
{
    Write("runner", "script", RunnerInput({"--script", "-", "--seed", "7", "--ticks", "120"},
                                          "# a game\n1 click play\n3 keys left lctrl\r\n40 option infinite\n"
                                          "60 keys\n90 click play\n95 option joystick\n"));
    Write("runner", "autopilot", RunnerInput({"--autopilot", "--name", "MARIO", "--seed", "1", "--trace"}, ""));
    Write("runner", "bad-ticks", RunnerInput({"--ticks", "12x"}, ""));
    Write("runner", "bad-script", RunnerInput({"--script", "-"}, "0 click play\n"));
    // With --realtime an accepted command line is never run by the runner target, so this seed
    // reaches its parse checks only.
    Write("runner", "unknown", RunnerInput({"--realtime", "--fast"}, "5 keys up down rctrl\n"));
}

void Texts()
{
    Write("text", "italian", std::string("Vite infinite, pi\xC3\xB9 \xC3\xA8 \xE2\x82\xAC"));
    Write("text", "broken", std::string("\xC3\x28 \xE2\x82 \xED\xA0\x80 \xF0\x9F\x98\x80 \xC0\xAF \xFF"));
    Write("text", "path", std::string("/home/g\xE8ry/Varnocle/Score/Classifica.txt"));
}

// Controls: programs of steps from a fixed generator, so each seed reaches some of every kind.
void Controls()
{
    // A fixed start and the linear congruential step make every run write the same six files; the
    // state carries on between files, so no two are alike.
    uint32_t state = 12345;
    for (int seed = 0; seed < 6; ++seed) {
        Bytes program;
        for (int i = 0; i < 400; ++i) {
            state = state * 1103515245u + 12345u;
            // The byte comes from bits 16 to 23 of the state, not from its low bits.
            program.push_back(uint8_t(state >> 16));
        }
        Write("controls", "random-" + std::to_string(seed), program);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Anything but exactly one argument is a usage error with exit code 2, and nothing is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnocle-fuzz-seeds CORPUS_FOLDER\n");
        return 2;
    }
    root = argv[1];
    Images();
    Waves();
    Leaderboards();
    Runners();
    Texts();
    Controls();
    return 0;
}
