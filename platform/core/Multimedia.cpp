// PlaySoundW over the program's WAVE resources, and the joystick calls, through the backend.
#include "platform/core/Wave.h"
#include "platform/core/WindowManager.h"
#include "varnocle/ModuleResources.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstring>

namespace platform::core {

namespace {

// Little-endian: the bytes 01 02 03 04 read as 0x04030201.
uint32_t Read32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Read16(const unsigned char* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

// Walks the RIFF chunks from offset 12, keeping the last "fmt " and "data" chunks it sees and
// skipping the rest. Only uncompressed PCM (format tag 1) is accepted.
bool ParseWave(const unsigned char* data, size_t size, PcmClip& clip)
{
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0;
    int bits = 0;
    uint32_t rate = 0;
    const unsigned char* samples = nullptr;
    size_t sampleBytes = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* chunk = data + at;
        const uint32_t length = Read32(chunk + 4);
        const size_t body = at + 8;
        // Written as a subtraction so a huge length cannot wrap the sum; a chunk that runs past
        // the buffer rejects the whole file.
        if (length > size - body)
            return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || Read16(chunk + 8) != 1)
                return false;
            channels = Read16(chunk + 10);
            rate = Read32(chunk + 12);
            bits = Read16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = data + body;
            sampleBytes = length;
        }
        // Chunks are padded to an even size: a 5-byte body puts the next chunk 6 bytes after the
        // body start.
        at = body + length + (length & 1);
    }
    // Mono or stereo only, at 8 or 16 bits, with a rate from 1 to 384000.
    if (!samples || channels < 1 || channels > 2 || rate == 0 || rate > 384000 || (bits != 8 && bits != 16))
        return false;
    clip.sampleRate = int(rate);
    clip.channels = channels;
    clip.samples.clear();
    if (bits == 16) {
        clip.samples.resize(sampleBytes / 2);
        for (size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] = int16_t(Read16(samples + 2 * i));
    } else {
        clip.samples.resize(sampleBytes);
        for (size_t i = 0; i < sampleBytes; ++i)
            clip.samples[i] = int16_t((int(samples[i]) - 128) * 256);
    }
    // Drops a trailing partial frame: 5 stereo samples become 4.
    clip.samples.resize(clip.samples.size() - clip.samples.size() % size_t(channels));
    return true;
}

} // namespace platform::core

using namespace platform::core;

// A null name or SND_PURGE stops what plays, and any other flag beyond SND_RESOURCE is ignored.
// The module handle is ignored too.
BOOL WINAPI PlaySoundW(LPCWSTR pszSound, HMODULE, DWORD fdwSound)
{
    platform::Backend& backend = TheBackend();
    if (!pszSound || (fdwSound & SND_PURGE)) {
        if (backend.StopSound)
            backend.StopSound(backend);
        return TRUE;
    }
    // Only the program's own WAVE resources are sounds here; every sound plays asynchronously.
    if ((fdwSound & SND_RESOURCE) != SND_RESOURCE || !IS_INTRESOURCE(pszSound))
        return FALSE;
    const unsigned id = unsigned(reinterpret_cast<uintptr_t>(pszSound));
    const platform::ModuleResource* resource = platform::FindModuleResource(id, platform::ResourceKind::Wave);
    platform::PcmClip clip;
    if (!resource || !ParseWave(resource->data, resource->size, clip)) {
        SetError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return FALSE;
    }
    if (!backend.PlayClip || !backend.PlayClip(backend, clip))
        return FALSE;
    return TRUE;
}

UINT WINAPI joyGetNumDevs()
{
    platform::Backend& backend = TheBackend();
    return backend.JoystickCount ? backend.JoystickCount(backend) : 0;
}

MMRESULT WINAPI joyGetPos(UINT uJoyID, LPJOYINFO pji)
{
    if (!pji)
        return MMSYSERR_INVALPARAM;
    platform::Backend& backend = TheBackend();
    // Ids from joyGetNumDevs upward report unplugged, as does a missing backend call.
    if (!backend.JoystickPosition || uJoyID >= joyGetNumDevs())
        return JOYERR_UNPLUGGED;
    platform::JoystickState state;
    if (!backend.JoystickPosition(backend, uJoyID, state))
        return JOYERR_UNPLUGGED;
    *pji = JOYINFO{state.x, state.y, state.z, state.buttons};
    return JOYERR_NOERROR;
}

MMRESULT WINAPI joyGetDevCapsW(UINT_PTR uJoyID, LPJOYCAPSW pjc, UINT cbjc)
{
    // Only the exact size of JOYCAPSW is accepted.
    if (!pjc || cbjc != sizeof(JOYCAPSW))
        return MMSYSERR_INVALPARAM;
    platform::Backend& backend = TheBackend();
    platform::JoystickCaps caps;
    if (!backend.JoystickCapabilities || uJoyID >= joyGetNumDevs() ||
        !backend.JoystickCapabilities(backend, UINT(uJoyID), caps))
        return JOYERR_PARMS;
    *pjc = JOYCAPSW{};
    // The struct is zeroed first, so a name cut to MAXPNAMELEN - 1 characters still ends in a
    // terminator.
    const size_t n = std::min<size_t>(caps.name.size(), MAXPNAMELEN - 1);
    std::memcpy(pjc->szPname, caps.name.data(), n * sizeof(WCHAR));
    pjc->wXmax = pjc->wYmax = pjc->wZmax = 65535;
    pjc->wNumButtons = UINT(caps.buttons);
    pjc->wMaxButtons = 32;
    pjc->wNumAxes = UINT(caps.axes);
    pjc->wMaxAxes = 6;
    pjc->wPeriodMin = 10;
    pjc->wPeriodMax = 1000;
    // The Z flag follows the axis count: three or more axes report a Z axis.
    pjc->wCaps = caps.axes >= 3 ? JOYCAPS_HASZ : 0;
    return JOYERR_NOERROR;
}
