#include "Harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <regex.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <thread>
#include <variant>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Spawns `argv` with standard input from /dev/null and the given descriptors for its output.
pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> environment, int stdoutFd,
            int stderrFd, int keepFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    if (keepFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> env = Pointers(environment);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int OpenOutput(const std::string& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

} // namespace

bool WaitUntil(const std::function<bool()>& done, Milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    for (;;) {
        if (done())
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& set)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (!set.count(name))
            out.push_back(entry);
    }
    for (const auto& [name, value] : set) {
        if (!value.empty())
            out.push_back(name + "=" + value);
    }
    return out;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const std::string& stdoutPath, const std::string& stderrPath, int keepFd)
{
    const int out = OpenOutput(stdoutPath);
    const int err = OpenOutput(stderrPath);
    if (out >= 0 && err >= 0)
        pid_ = Spawn(argv, environment, out, err, keepFd);
    if (out >= 0)
        close(out);
    if (err >= 0)
        close(err);
}

Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_)
{
    other.pid_ = -1;
}

Child& Child::operator=(Child&& other) noexcept
{
    if (this != &other) {
        Stop();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

Child::~Child()
{
    Stop();
}

bool Child::Running()
{
    if (pid_ <= 0 || status_)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = ExitCodeOf(status);
        return false;
    }
    return true;
}

std::optional<int> Child::Wait(Milliseconds timeout)
{
    if (pid_ <= 0)
        return std::nullopt;
    WaitUntil([this] { return !Running(); }, timeout);
    return status_;
}

void Child::Stop()
{
    if (pid_ <= 0)
        return;
    if (Running()) {
        kill(pid_, SIGTERM);
        if (!Wait(5s)) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    pid_ = -1;
}

ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   Milliseconds timeout)
{
    ToolResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return result;
    const int err = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = Spawn(argv, environment, fds[1], err, -1);
    close(fds[1]);
    close(err);
    if (pid <= 0) {
        close(fds[0]);
        return result;
    }
    const auto end = Clock::now() + timeout;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<Milliseconds>(end - Clock::now()).count();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0)
            break;
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.output.append(buffer, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    if (Clock::now() >= end && waitpid(pid, &status, WNOHANG) != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return result; // timed out: exit code stays -1
    }
    waitpid(pid, &status, 0);
    result.exitCode = ExitCodeOf(status);
    return result;
}

std::optional<Image> ParsePpm(const std::string& bytes)
{
    // "P6", width, height and the largest value, each followed by white space, then the samples.
    std::istringstream header(bytes);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    if (!(header >> magic >> width >> height >> maximum) || magic != "P6" || maximum != 255 ||
        width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return std::nullopt;
    const std::streamoff at = header.tellg();
    if (at < 0)
        return std::nullopt;
    const size_t start = size_t(at) + 1;
    if (bytes.size() < start + size_t(width) * size_t(height) * 3)
        return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * size_t(height));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + start);
    for (Pixel& pixel : image.pixels) {
        pixel = Pixel{p[0], p[1], p[2]};
        p += 3;
    }
    return image;
}

VirtualDisplay::VirtualDisplay(int width, int height)
{
    // Xvfb picks a free display number itself and writes it to the descriptor once it answers,
    // which also avoids racing other servers for a number.
    int fds[2];
    if (pipe(fds) != 0)
        return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = Child({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                    ChildEnvironment({}), "/dev/null", "/dev/null", fds[1]);
    close(fds[1]);
    std::string number;
    const auto end = Clock::now() + kPatience;
    while (server_.pid() > 0 && number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<Milliseconds>(end - Clock::now()).count();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0)
            break;
        char c[16];
        const ssize_t n = read(fds[0], c, sizeof c);
        if (n <= 0)
            break;
        number.append(c, size_t(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos)
        return;
    name_ = ":" + number.substr(0, number.find('\n'));

    windowManager_ = Child({"openbox", "--sm-disable"}, Environment());
    // The manager is up once it has announced itself on the root window.
    ready_ = WaitUntil([this] {
        ToolResult r = RunTool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, Environment(), 5s);
        return r.exitCode == 0 && r.output.find("window id") != std::string::npos;
    });
}

VirtualDisplay::~VirtualDisplay()
{
    windowManager_.Stop();
    server_.Stop();
}

std::vector<std::string> VirtualDisplay::Environment(std::map<std::string, std::string> set) const
{
    set.emplace("DISPLAY", name_);
    // The program must find this display, not the session's, and choose its scale for it.
    set.emplace("WAYLAND_DISPLAY", "");
    set.emplace("VARNOCLE_SCALE", "");
    set.emplace("XAUTHORITY", "");
    // xdotool reads the text it types in the locale's encoding: without a UTF-8 one (a bare
    // environment has none) accented letters are dropped before they reach the display.
    set.emplace("LC_ALL", "C.UTF-8");
    return ChildEnvironment(set);
}

ToolResult VirtualDisplay::XDoTool(const std::vector<std::string>& args) const
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv, Environment());
}

namespace {

// Sees, over an X connection of its own, whether a viewable window has a name matching a pattern
// (an extended regular expression, read without regard to case: it may see more than xdotool's
// search, never less). Asking costs a walk of the window tree, where a search costs a process.
class WindowWatch {
public:
    WindowWatch(const std::string& display, const std::string& pattern)
        : x_(XOpenDisplay(display.c_str())),
          compiled_(regcomp(&pattern_, pattern.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) == 0)
    {
        if (x_)
            utf8Name_ = XInternAtom(x_, "_NET_WM_NAME", False), utf8String_ = XInternAtom(x_, "UTF8_STRING", False);
    }
    ~WindowWatch()
    {
        if (x_)
            XCloseDisplay(x_);
        if (compiled_)
            regfree(&pattern_);
    }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // True when such a window may be there: also when this watch cannot tell.
    bool MaySee()
    {
        if (!x_ || !compiled_)
            return true;
        // A window may go while the tree is walked: what is asked of it then fails, harmlessly.
        const XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const bool seen = Sees(DefaultRootWindow(x_));
        XSync(x_, False);
        XSetErrorHandler(before);
        return seen;
    }

private:
    bool Sees(Window window)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x_, window, &attributes) && attributes.map_state == IsViewable &&
            (Matches(Name(window, utf8Name_, utf8String_)) || Matches(Name(window, XA_WM_NAME, AnyPropertyType))))
            return true;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x_, window, &root, &parent, &children, &count))
            return false;
        bool seen = false;
        for (unsigned i = 0; i < count && !seen; ++i)
            seen = Sees(children[i]);
        if (children)
            XFree(children);
        return seen;
    }

    std::string Name(Window window, Atom property, Atom type)
    {
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(x_, window, property, 0, 1024, False, type, &actual, &format, &items, &after, &data) ==
                Success &&
            data && format == 8)
            name.assign(reinterpret_cast<const char*>(data), items);
        if (data)
            XFree(data);
        return name;
    }

    bool Matches(const std::string& name) const { return !name.empty() && regexec(&pattern_, name.c_str(), 0, nullptr, 0) == 0; }

    Display* x_;
    regex_t pattern_{};
    bool compiled_;
    Atom utf8Name_ = 0;
    Atom utf8String_ = 0;
};

} // namespace

std::optional<std::string> VirtualDisplay::FindWindow(const std::string& title, Milliseconds timeout) const
{
    // The answer is xdotool's search, but a search is a process of its own, and a wait of minutes
    // (a game played to its end) searching every few milliseconds keeps a processor busy. Past its
    // first seconds a wait searches when the watch sees such a window, and every second anyway, so
    // the window is found as soon as before, for the cost of a look at the window tree.
    const auto start = Clock::now();
    auto searched = start;
    std::optional<WindowWatch> watch;
    std::string found;
    const bool ok = WaitUntil(
        [&] {
            const auto now = Clock::now();
            if (now - start >= 2s) {
                if (!watch)
                    watch.emplace(name_, title);
                if (now - searched < 1s && !watch->MaySee())
                    return false;
            }
            searched = now;
            ToolResult r = XDoTool({"search", "--onlyvisible", "--name", title});
            std::istringstream lines(r.output);
            return static_cast<bool>(std::getline(lines, found)) && !found.empty();
        },
        timeout);
    if (!ok)
        return std::nullopt;
    return found;
}

namespace {

std::optional<WindowGeometry> ParseWindowInfo(const std::string& text)
{
    WindowGeometry g;
    int found = 0;
    std::istringstream lines(text);
    std::string line;
    auto field = [&](const char* label, int& out) {
        if (line.find(label) == std::string::npos)
            return;
        out = std::atoi(line.c_str() + line.find(label) + std::strlen(label));
        ++found;
    };
    while (std::getline(lines, line)) {
        field("Absolute upper-left X:", g.x);
        field("Absolute upper-left Y:", g.y);
        field("  Width:", g.width);
        field("  Height:", g.height);
    }
    if (found != 4)
        return std::nullopt;
    return g;
}

} // namespace

std::optional<WindowGeometry> VirtualDisplay::Geometry(const std::string& window) const
{
    // xwininfo reports the client area's absolute position, inside the manager's frame. The
    // manager may still be placing a new window: wait for two readings that agree.
    std::optional<WindowGeometry> last;
    std::optional<WindowGeometry> settled;
    WaitUntil([&] {
        ToolResult r = RunTool({"xwininfo", "-id", window}, Environment());
        std::optional<WindowGeometry> now = r.exitCode == 0 ? ParseWindowInfo(r.output) : std::nullopt;
        if (now && last && now->x == last->x && now->y == last->y && now->width == last->width &&
            now->height == last->height)
            settled = now;
        last = now;
        return settled.has_value();
    });
    return settled;
}

bool VirtualDisplay::SetLayout(const std::string& layout) const
{
    return RunTool({"setxkbmap", layout}, Environment()).exitCode == 0;
}

bool VirtualDisplay::Activate(const std::string& window) const
{
    return WaitUntil([&] {
        XDoTool({"windowactivate", window});
        ToolResult r = XDoTool({"getactivewindow"});
        return r.exitCode == 0 && r.output.substr(0, r.output.find('\n')) == window;
    });
}

std::string VirtualDisplay::ActiveWindow() const
{
    ToolResult r = XDoTool({"getactivewindow"});
    return r.exitCode == 0 ? r.output.substr(0, r.output.find('\n')) : std::string();
}

bool VirtualDisplay::WaitActive(const std::string& window, Milliseconds timeout) const
{
    return WaitUntil([&] { return ActiveWindow() == window; }, timeout);
}

KeyboardGrab::KeyboardGrab(const VirtualDisplay& display)
{
    Display* x = XOpenDisplay(display.Name().c_str());
    connection_ = x;
    if (!x)
        return;
    held_ = XGrabKeyboard(x, DefaultRootWindow(x), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XSync(x, False);
}

KeyboardGrab::~KeyboardGrab()
{
    if (Display* x = static_cast<Display*>(connection_)) {
        XUngrabKeyboard(x, CurrentTime);
        XCloseDisplay(x);
    }
}

namespace {

// Sends the window manager a client message about `window` on the root window, as a pager does;
// `name` is the message, `data` its first four values (by name where they are atoms).
bool AskWindowManager(const std::string& display, const std::string& window, const char* name,
                      const std::initializer_list<std::variant<long, const char*>>& data)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(std::stoul(window));
    event.xclient.message_type = XInternAtom(x, name, False);
    event.xclient.format = 32;
    int i = 0;
    for (const auto& value : data) {
        const auto* atom = std::get_if<const char*>(&value);
        event.xclient.data.l[i++] = atom ? long(XInternAtom(x, *atom, False)) : std::get<long>(value);
    }
    const Status sent = XSendEvent(x, DefaultRootWindow(x), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XCloseDisplay(x); // flushes
    return sent != 0;
}

} // namespace

bool VirtualDisplay::RequestClose(const std::string& window) const
{
    // The desktop's close request: the window manager answers it as it answers its own close
    // button, with WM_DELETE_WINDOW to the window. The source 2 is a pager, on the user's behalf.
    return AskWindowManager(name_, window, "_NET_CLOSE_WINDOW", {long(CurrentTime), 2L});
}

bool VirtualDisplay::RequestFullscreen(const std::string& window, bool fullscreen) const
{
    // The state change a pager or the window menu asks for: add (1) or remove (0) full screen,
    // asked on the user's behalf (2).
    return AskWindowManager(name_, window, "_NET_WM_STATE",
                            {fullscreen ? 1L : 0L, "_NET_WM_STATE_FULLSCREEN", 0L, 2L});
}

std::optional<Image> VirtualDisplay::Screenshot() const
{
    // ImageMagick composes the screen whatever visuals its windows use (xwd -root does not: it
    // changes format when a window has a visual of its own).
    return Screenshot("root");
}

std::optional<Image> VirtualDisplay::Screenshot(const std::string& window) const
{
    ToolResult r = RunTool({"import", "-window", window, "-depth", "8", "ppm:-"}, Environment());
    if (r.exitCode != 0)
        return std::nullopt;
    return ParsePpm(r.output);
}

bool VirtualDisplay::WaitForPixel(int x, int y, Pixel want, Milliseconds timeout) const
{
    return WaitUntil(
        [&] {
            std::optional<Image> screen = Screenshot();
            return screen && x >= 0 && y >= 0 && x < screen->width && y < screen->height &&
                   screen->At(x, y) == want;
        },
        timeout);
}

} // namespace e2e
