// Sound, URL and joystick calls as the backend records them, wall time on the virtual clock, and
// file times.
#include "CoreTestSupport.h"

#include "platform/backends/headless/HeadlessControl.h"

#include "varnocle/ModuleResources.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>

namespace coretest {
namespace {

namespace hl = platform::headless;

// Builds a mono 44100 Hz PCM WAVE file in memory, little-endian, with 8- or 16-bit samples.
std::vector<unsigned char> Wave(int bits, const std::vector<int>& samples, uint32_t dataLengthOverride = 0)
{
    std::vector<unsigned char> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    const uint32_t dataBytes = uint32_t(samples.size()) * uint32_t(bits / 8);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts all bytes after it: 36 of header plus the data, so four 16-bit samples
    // give 8 data bytes, 44 here and a 52-byte file.
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    // Format tag 1 is PCM, followed by the channel count of 1.
    put16(1);
    put16(1);
    put32(44100);
    // Byte rate and block align follow from one channel: 88200 and 2 for 16 bits.
    put32(44100 * uint32_t(bits / 8));
    put16(uint16_t(bits / 8));
    put16(uint16_t(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    // A non-zero override makes the data chunk claim more bytes than follow, as the truncated clip
    // does with 4000 claimed and 4 present.
    put32(dataLengthOverride ? dataLengthOverride : dataBytes);
    for (int s : samples) {
        // 16-bit samples are written as signed values, 8-bit ones as the unsigned byte given.
        if (bits == 16)
            put16(uint16_t(int16_t(s)));
        else
            out.push_back(static_cast<unsigned char>(s));
    }
    return out;
}

class HostServices : public CoreTest {
protected:
    // Puts the backend's audio, URL and joystick settings and the resource table back before the
    // base TearDown runs.
    void TearDown() override
    {
        platform::RegisterModuleResources(nullptr, 0);
        hl::SetAudioDevice(true);
        hl::SetUrlOpens(true);
        hl::SetJoystickSlots(0);
        CoreTest::TearDown();
    }
};

TEST_F(HostServices, PlaySoundHandsTheResourcesSamplesToTheBackend)
{
    const std::vector<unsigned char> pcm16 = Wave(16, {0, 1000, -1000, 32767});
    const std::vector<unsigned char> pcm8 = Wave(8, {128, 255, 0});
    const std::vector<unsigned char> truncated = Wave(16, {1, 2}, 4000);
    const platform::ModuleResource table[] = {
        {1009, platform::ResourceKind::Wave, pcm16.data(), pcm16.size()},
        {1010, platform::ResourceKind::Wave, pcm8.data(), pcm8.size()},
        {1011, platform::ResourceKind::Wave, truncated.data(), truncated.size()},
    };
    platform::RegisterModuleResources(table, 3);
    const DWORD flags = SND_RESOURCE | SND_ASYNC | SND_NODEFAULT;
    // Empties any clips recorded earlier so the count below covers only this test.
    hl::TakeSounds();

    EXPECT_TRUE(PlaySoundW(MAKEINTRESOURCEW(1009), GetModuleHandleW(nullptr), flags));
    EXPECT_TRUE(PlaySoundW(MAKEINTRESOURCEW(1010), GetModuleHandleW(nullptr), flags));
    EXPECT_FALSE(PlaySoundW(MAKEINTRESOURCEW(1011), GetModuleHandleW(nullptr), flags)) << "chunk past the end";
    EXPECT_FALSE(PlaySoundW(MAKEINTRESOURCEW(1008), GetModuleHandleW(nullptr), flags)) << "no such resource";
    const std::vector<platform::PcmClip> sounds = hl::TakeSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].sampleRate, 44100);
    EXPECT_EQ(sounds[0].channels, 1);
    EXPECT_EQ(sounds[0].samples, (std::vector<int16_t>{0, 1000, -1000, 32767}));
    // 8-bit samples come out as (s - 128) * 256: 128 gives 0, 255 gives 32512, 0 gives -32768.
    EXPECT_EQ(sounds[1].samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));

    hl::SetAudioDevice(false);
    // With no audio device the call fails and nothing is recorded.
    EXPECT_FALSE(PlaySoundW(MAKEINTRESOURCEW(1009), GetModuleHandleW(nullptr), flags)) << "silent without a device";
    EXPECT_TRUE(hl::TakeSounds().empty());
}

TEST_F(HostServices, ShellExecuteOpensTheAddressAsUtf8)
{
    // Drains earlier URLs so only the two below are compared.
    hl::TakeOpenedUrls();
    const HINSTANCE ok = ShellExecuteW(nullptr, u"open", u"https://example.org/caf\u00E9", nullptr, nullptr, SW_SHOW);
    // Values above 32 mean success, as ShellExecute reports it.
    EXPECT_GT(reinterpret_cast<intptr_t>(ok), 32);
    const HINSTANCE mail = ShellExecuteW(nullptr, u"open", u"mailto:someone@example.org", nullptr, nullptr, SW_SHOW);
    EXPECT_GT(reinterpret_cast<intptr_t>(mail), 32);
    // The accented letter arrives as its two UTF-8 bytes.
    EXPECT_EQ(hl::TakeOpenedUrls(),
              (std::vector<std::string>{"https://example.org/caf\xC3\xA9", "mailto:someone@example.org"}));

    hl::SetUrlOpens(false);
    // With opening turned off the call fails, and the "print" verb fails as well.
    EXPECT_LE(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, u"open", u"https://x", nullptr, nullptr, SW_SHOW)), 32);
    EXPECT_LE(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, u"print", u"https://x", nullptr, nullptr, SW_SHOW)), 32);
}

TEST_F(HostServices, JoysticksReportUnsignedAxesAndUnpluggedSlots)
{
    // TearDown sets zero slots, so no joystick exists until a test adds slots.
    EXPECT_EQ(joyGetNumDevs(), 0u);
    JOYINFO info{};
    EXPECT_EQ(joyGetPos(0, &info), MMRESULT(JOYERR_UNPLUGGED));

    hl::SetJoystickSlots(2);
    hl::ScriptedJoystick pad;
    pad.caps.name = u"Pad";
    pad.caps.buttons = 4;
    pad.state = platform::JoystickState{0, 65535, 32767, JOY_BUTTON1 | JOY_BUTTON3};
    hl::SetJoystick(1, pad);
    EXPECT_EQ(joyGetNumDevs(), 2u);
    // Slot 0 stays unplugged: only slot 1 was given a pad.
    EXPECT_EQ(joyGetPos(0, &info), MMRESULT(JOYERR_UNPLUGGED));
    ASSERT_EQ(joyGetPos(1, &info), MMRESULT(JOYERR_NOERROR));
    EXPECT_EQ(info.wXpos, 0u);
    EXPECT_EQ(info.wYpos, 65535u);
    EXPECT_EQ(info.wButtons, UINT(JOY_BUTTON1 | JOY_BUTTON3));

    JOYCAPSW caps{};
    ASSERT_EQ(joyGetDevCapsW(1, &caps, sizeof(caps)), MMRESULT(JOYERR_NOERROR));
    // Axes are reported unsigned over 0..65535, matching the positions read above.
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wYmax, 65535u);
    EXPECT_EQ(caps.wNumButtons, 4u);
    EXPECT_EQ(std::u16string(caps.szPname), u"Pad");
    EXPECT_NE(joyGetDevCapsW(1, &caps, 404), MMRESULT(JOYERR_NOERROR)) << "a 32-bit size is refused";
    // Asking for the caps of the unplugged slot fails too.
    EXPECT_NE(joyGetDevCapsW(0, &caps, sizeof(caps)), MMRESULT(JOYERR_NOERROR));
}

TEST_F(HostServices, ScreenSizeAndModuleComeFromTheHost)
{
    hl::SetScreenSize(1280, 720);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 720);
    // Put back by hand, since TearDown does not reset the screen size.
    hl::SetScreenSize(1920, 1080);
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
    // The module handle is the same on each call.
    EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr));
}

} // namespace
} // namespace coretest
