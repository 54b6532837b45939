// The rest of the host: wall time, the screen, URLs and the clipboard.
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/codec/Utf8.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

extern char** environ;

namespace platform::sdl {

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    const std::string_view p(prefix);
    return text.size() > p.size() &&
           std::equal(p.begin(), p.end(), text.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Only what a program hands to a browser or mail client: no local files, no other handlers, and
// nothing the opener could read as an option of its own.
bool IsWebUrl(const std::string& url)
{
    if (!StartsWith(url, "http://") && !StartsWith(url, "https://") && !StartsWith(url, "mailto:"))
        return false;
    // Rejects any control character or DEL, including newlines and tabs; bytes of 0x80 and above
    // pass, so UTF-8 text is kept.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace

SIZE DesktopSize()
{
    SDL_DisplayMode mode{};
    // Reads display 0 only; if SDL cannot report it, 1024x768 is returned instead.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return SIZE{1024, 768};
    return SIZE{mode.w, mode.h};
}

SIZE ScreenSize(Backend& self)
{
    State& state = StateOf(self);
    // Fixes the scale now, even with no window waiting, so the size below is in core pixels; with
    // no window shown, the scale becomes the requested one or 1.
    FixScale(state, true);
    const Scaling& scaling = state.scaling;
    const SIZE host = DesktopSize();
    return SIZE{scaling.ToCore(host.cx), scaling.ToCore(host.cy)};
}

bool OpenUrl(Backend& self, const std::string& utf8Url)
{
    if (!IsWebUrl(utf8Url))
        return false;
    State& state = StateOf(self);
    // Collects openers that have already exited before adding another, so finished children do not
    // pile up.
    ReapChildren(state);
    std::string program = "xdg-open";
    std::string url = utf8Url;
    // The argument vector needs mutable strings, hence the local copies.
    char* argv[] = {program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    state.children.push_back(child);
    return true;
}

void ReapChildren(State& state)
{
    std::erase_if(state.children, [](pid_t child) {
        const pid_t done = waitpid(child, nullptr, WNOHANG);
        // waitpid returns 0 while the child runs, so it is kept; a finished child, or a failure
        // other than an interrupted call (such as no such child), drops it.
        return done == child || (done < 0 && errno != EINTR);
    });
}

bool GetClipboardText(Backend&, std::u16string& text)
{
    if (!SDL_HasClipboardText())
        return false;
    char* utf8 = SDL_GetClipboardText();
    if (!utf8)
        return false;
    text = Utf16FromUtf8(utf8);
    // The string was allocated by SDL, so it is freed with SDL_free once converted.
    SDL_free(utf8);
    return true;
}

bool SetClipboardText(Backend&, const std::u16string& text)
{
    return SDL_SetClipboardText(Utf8FromUtf16(text).c_str()) == 0;
}

bool SetPrimarySelectionText(Backend&, const std::u16string& text)
{
    return SDL_SetPrimarySelectionText(Utf8FromUtf16(text).c_str()) == 0;
}

} // namespace platform::sdl
