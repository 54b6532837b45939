// Sound through Web Audio, gamepads through the Gamepad API, addresses and the clipboard through the
// browser: each handed to the page's host script.
#include "platform/backends/web/WebBackend.h"
#include "platform/codec/Utf8.h"

#include <cstdlib>

namespace platform::web {

bool PlayClip(Backend&, const PcmClip& clip)
{
    // The count is the number of 16-bit values in the clip; rate and channel count go separately
    // for the page to interpret.
    return varnocle_web_play(clip.samples.data(), int(clip.samples.size()), clip.sampleRate, clip.channels) != 0;
}

void StopSound(Backend&)
{
    varnocle_web_stop();
}

UINT JoystickCount(Backend&)
{
    // The slot count, not a count of connected pads: ReadPad fails for a slot whose read returns
    // 0.
    return UINT(varnocle_web_gamepad_slots());
}

namespace {

// Holds both results of a single read, so capabilities and position come from the same call.
struct Pad {
    JoystickState state;
    JoystickCaps caps;
};

bool ReadPad(UINT id, Pad& pad)
{
    // The page fills four state values, then the axis count and the button count; the zeroed
    // 128-byte name buffer stays terminated if the page writes a shorter name.
    uint32_t fields[6] = {};
    char name[128] = {};
    if (!varnocle_web_gamepad(int(id), fields, name, int(sizeof name)))
        return false;
    pad.state = JoystickState{fields[0], fields[1], fields[2], fields[3]};
    pad.caps.axes = int(fields[4]);
    pad.caps.buttons = int(fields[5]);
    pad.caps.name = Utf16FromUtf8(name);
    return true;
}

} // namespace

bool JoystickCapabilities(Backend&, UINT id, JoystickCaps& caps)
{
    // Reads the whole pad and keeps only its capabilities.
    Pad pad;
    if (!ReadPad(id, pad))
        return false;
    caps = pad.caps;
    return true;
}

bool JoystickPosition(Backend&, UINT id, JoystickState& state)
{
    // Reads the whole pad and keeps only its position.
    Pad pad;
    if (!ReadPad(id, pad))
        return false;
    state = pad.state;
    return true;
}

bool OpenUrl(Backend&, const std::string& utf8Url)
{
    return varnocle_web_open_url(utf8Url.c_str()) != 0;
}

bool GetClipboardText(Backend&, std::u16string& text)
{
    // Null means no text; otherwise the string is heap memory this side owns and frees with
    // std::free.
    char* utf8 = varnocle_web_clipboard_text();
    if (!utf8)
        return false;
    text = Utf16FromUtf8(utf8);
    std::free(utf8);
    return true;
}

bool SetClipboardText(Backend&, const std::u16string& text)
{
    varnocle_web_set_clipboard_text(Utf8FromUtf16(text).c_str());
    // The page's call reports nothing, so this always answers true.
    return true;
}

} // namespace platform::web
