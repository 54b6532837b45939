// The sdl backend's host services, in this process on a private display: joysticks through SDL's
// virtual devices, sound through SDL's dummy audio driver, and URLs handed to a stand-in xdg-open.
// Each case needs a process of its own (the backend and its audio device live for the process),
// as ctest runs them.
#include "Harness.h"

#include "platform/core/Backend.h"

#include <mmsystem.h>
#include <shellapi.h>
#include <varnocle/ModuleResources.h>
#include <windows.h>

#include <SDL.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {

class SdlHost : public ::testing::Test {
protected:
    // Environment changes that must be in place before the backend starts.
    virtual void Prepare() {}

    void SetUp() override
    {
        ASSERT_TRUE(display.Ready());
        setenv("DISPLAY", display.Name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("VARNOCLE_BACKEND");
        Prepare();
        std::string error;
        ASSERT_TRUE(platform::StartBackend(error)) << error;
        ASSERT_STREQ(platform::RunningBackend()->name, "sdl");
    }

    e2e::VirtualDisplay display;
};

using SdlJoystick = SdlHost;

SDL_Joystick* AttachVirtual(SDL_JoystickType type, int axes, int buttons, int hats)
{
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    return index < 0 ? nullptr : SDL_JoystickOpen(index);
}

TEST_F(SdlJoystick, AxesAreUnsignedAHatPushesThemToTheEndsAndButtonsAreBits)
{
    ASSERT_GE(joyGetNumDevs(), 2u); // also starts the joystick subsystem
    SDL_Joystick* stick = AttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 5, 1);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    const UINT id = UINT(SDL_NumJoysticks() - 1);

    JOYCAPSW caps{};
    ASSERT_EQ(joyGetDevCapsW(id, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wNumAxes, 3u);
    EXPECT_EQ(caps.wNumButtons, 5u);

    SDL_JoystickSetVirtualAxis(stick, 0, -32768);
    SDL_JoystickSetVirtualAxis(stick, 1, 32767);
    SDL_JoystickSetVirtualAxis(stick, 2, 0);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, 4, SDL_PRESSED);
    JOYINFO info{};
    ASSERT_EQ(joyGetPos(id, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 0u);
    EXPECT_EQ(info.wYpos, 65535u);
    EXPECT_EQ(info.wZpos, 32768u);
    EXPECT_EQ(info.wButtons, 0x11u);

    struct HatCase {
        Uint8 hat;
        UINT x;
        UINT y;
    };
    for (const HatCase& c : {HatCase{SDL_HAT_LEFTUP, 0, 0}, HatCase{SDL_HAT_RIGHTDOWN, 65535, 65535},
                             HatCase{SDL_HAT_UP, 32768, 0}, HatCase{SDL_HAT_RIGHT, 65535, 32768}}) {
        SDL_JoystickSetVirtualAxis(stick, 0, 0);
        SDL_JoystickSetVirtualAxis(stick, 1, 0);
        SDL_JoystickSetVirtualHat(stick, 0, c.hat);
        ASSERT_EQ(joyGetPos(id, &info), JOYERR_NOERROR);
        EXPECT_EQ(info.wXpos, c.x) << int(c.hat);
        EXPECT_EQ(info.wYpos, c.y) << int(c.hat);
    }

    // Unplugged: the slot answers so, and a later device in it is read afresh.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(int(id));
    EXPECT_EQ(joyGetPos(id, &info), JOYERR_UNPLUGGED);
    EXPECT_EQ(joyGetPos(joyGetNumDevs(), &info), JOYERR_UNPLUGGED);
}

TEST_F(SdlJoystick, AGameControllerReadsThroughItsMapping)
{
    joyGetNumDevs();
    SDL_Joystick* pad = AttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    const UINT id = UINT(SDL_NumJoysticks() - 1);
    ASSERT_TRUE(SDL_IsGameController(int(id)));

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_PRESSED);
    JOYINFO info{};
    ASSERT_EQ(joyGetPos(id, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.wXpos, 65535u);
    EXPECT_EQ(info.wYpos, 0u); // the D-pad
    EXPECT_EQ(info.wButtons, (1u << 0) | (1u << 7)); // A, start
    SDL_JoystickClose(pad);
}

// A 0.05 s silent WAVE file, mono, 16-bit, 22050 Hz.
std::vector<unsigned char> SilentWave()
{
    const unsigned frames = 1102;
    std::vector<unsigned char> out;
    auto put = [&](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    out.resize(out.size() + frames * 2, 0);
    return out;
}

class SdlSound : public SdlHost {
protected:
    void Prepare() override
    {
        setenv("SDL_AUDIODRIVER", driver, 1);
        wave = SilentWave();
        table[0] = platform::ModuleResource{7, platform::ResourceKind::Wave, wave.data(), wave.size()};
        platform::RegisterModuleResources(table, 1);
    }
    BOOL Play() { return PlaySoundW(MAKEINTRESOURCEW(7), nullptr, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT); }

    const char* driver = "dummy";
    std::vector<unsigned char> wave;
    platform::ModuleResource table[1]{};
};

TEST_F(SdlSound, ClipsPlayAndReplaceEachOtherOnADevice)
{
    EXPECT_TRUE(Play());
    EXPECT_TRUE(Play());
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
    EXPECT_TRUE(Play());
}

class SdlNoSoundDevice : public SdlSound {
protected:
    void Prepare() override
    {
        driver = "no-such-driver";
        SdlSound::Prepare();
    }
};

TEST_F(SdlNoSoundDevice, ClipsFailQuietly)
{
    EXPECT_FALSE(Play());
    EXPECT_FALSE(Play());
}

class SdlUrl : public SdlHost {
protected:
    void Prepare() override
    {
        // A stand-in opener, first on the path, that records its arguments one per line.
        record = scratch.Path() + "/args.txt";
        const std::string opener = scratch.Path() + "/xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
                              << ".tmp' && mv '" << record << ".tmp' '" << record << "'\n";
        chmod(opener.c_str(), 0700);
        setenv("PATH", (scratch.Path() + ":" + std::getenv("PATH")).c_str(), 1);
    }

    e2e::ScratchDir scratch;
    std::string record;
};

TEST_F(SdlUrl, TheUrlReachesTheOpenerAsOneArgumentWithoutAShell)
{
    const auto result = reinterpret_cast<uintptr_t>(
        ShellExecuteW(nullptr, u"open", u"https://example.org/a b;touch x$(id)", nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_GT(result, 32u);
    ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::ReadFile(record).empty(); }));
    EXPECT_EQ(e2e::ReadFile(record), "https://example.org/a b;touch x$(id)\n");
}

TEST_F(SdlUrl, OnlyWebAndMailAddressesAreOpened)
{
    for (const char16_t* url : {u"-h", u"--version", u"file:///etc/passwd", u"javascript:alert(1)",
                                u"https://example.org/\nsecond"}) {
        const auto result = reinterpret_cast<uintptr_t>(ShellExecuteW(nullptr, u"open", url, nullptr, nullptr, SW_SHOWNORMAL));
        EXPECT_LE(result, 32u);
    }
    const auto mail = reinterpret_cast<uintptr_t>(
        ShellExecuteW(nullptr, u"open", u"mailto:someone@example.org", nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_GT(mail, 32u);
    ASSERT_TRUE(e2e::WaitUntil([&] { return !e2e::ReadFile(record).empty(); }));
    EXPECT_EQ(e2e::ReadFile(record), "mailto:someone@example.org\n");
}

} // namespace
