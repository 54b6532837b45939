#pragma once
// Driving a real program on a virtual X display: a private Xvfb server (with a window manager),
// the program started on it, real X input through xdotool, and the screen read back
// through ImageMagick's import.
// Every wait has a deadline and polls what it waits for; nothing relies on fixed sleeps.

#include "FileBytes.h"
#include "ScratchFolder.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

// Generous: the machine running the tests may be busy with builds.
constexpr Milliseconds kPatience = 20s;

// Polls `done` every few milliseconds until it holds or `timeout` passes; true when it held.
bool WaitUntil(const std::function<bool()>& done, Milliseconds timeout = kPatience);

struct ToolResult {
    int exitCode = -1;
    std::string output; // standard output
};

// The environment for a child: this process's own, with `set` applied (an empty value removes
// the variable).
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& set);

// A started child process, ended (SIGTERM, then SIGKILL) when this goes away.
class Child {
public:
    Child() = default;
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const std::string& stdoutPath = "/dev/null", const std::string& stderrPath = "/dev/null",
          int keepFd = -1);
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    pid_t pid() const { return pid_; }
    bool Running();
    // Waits for the exit; nullopt when it did not exit in time. Exit code, or 128 + signal.
    std::optional<int> Wait(Milliseconds timeout = kPatience);
    void Stop();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a tool to its end and returns its standard output.
ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   Milliseconds timeout = kPatience);

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Pixel&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    Pixel At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Parses a binary PPM picture with 8-bit samples.
std::optional<Image> ParsePpm(const std::string& bytes);

struct WindowGeometry {
    int x = 0; // client area, root coordinates
    int y = 0;
    int width = 0;
    int height = 0;
};

// A private X server on a display number of its own, with openbox managing its windows (so the
// desktop's close shortcut and transient windows behave as on a desktop), its screen `width` x
// `height` pixels.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 1024, int height = 768);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Name() const { return name_; } // ":N"
    // The environment for programs on this display; `set` as for ChildEnvironment.
    std::vector<std::string> Environment(std::map<std::string, std::string> set = {}) const;

    // xdotool with DISPLAY set; returns its output.
    ToolResult XDoTool(const std::vector<std::string>& args) const;
    // The first window whose title matches `title` (a regular expression), waiting for it.
    std::optional<std::string> FindWindow(const std::string& title, Milliseconds timeout = kPatience) const;
    std::optional<WindowGeometry> Geometry(const std::string& window) const;
    // Switches the keyboard layout (an XKB layout name such as "fr").
    bool SetLayout(const std::string& layout) const;
    // Makes `window` the active, focused window and waits until it is.
    bool Activate(const std::string& window) const;
    // The desktop's active window ("" when none).
    std::string ActiveWindow() const;
    // Waits, without helping, until the desktop has made `window` the active window.
    bool WaitActive(const std::string& window, Milliseconds timeout = kPatience) const;
    // Asks the desktop to close `window`, as its close button and Alt+F4 do, whether or not the
    // window has the focus.
    bool RequestClose(const std::string& window) const;
    // Asks the desktop to show `window` full screen, or to stop, as a pager or the window menu does.
    bool RequestFullscreen(const std::string& window, bool fullscreen) const;
    std::optional<Image> Screenshot() const;
    // The pixels of one window's content only (quicker than the whole screen when it is big).
    std::optional<Image> Screenshot(const std::string& window) const;
    // Waits until the screen pixel at root coordinates (x, y) is `want`.
    bool WaitForPixel(int x, int y, Pixel want, Milliseconds timeout = kPatience) const;

private:
    Child server_;
    Child windowManager_;
    std::string name_;
    bool ready_ = false;
};

// Another client holding the whole keyboard, as a desktop does while it handles a shortcut of its
// own: keys pressed or released meanwhile reach no program, and the windows that had the focus are
// told only that a grab began and ended. Let go when this goes away.
class KeyboardGrab {
public:
    explicit KeyboardGrab(const VirtualDisplay& display);
    ~KeyboardGrab();
    KeyboardGrab(const KeyboardGrab&) = delete;
    KeyboardGrab& operator=(const KeyboardGrab&) = delete;

    bool Held() const { return held_; }

private:
    void* connection_ = nullptr; // the grabbing client's own display connection
    bool held_ = false;
};

} // namespace e2e
