// The sdl backend's host services, in this process on a private display: joysticks through SDL's
// virtual devices, sound through SDL's dummy audio driver, URLs handed to a stand-in xdg-open, and
// system-wide hot keys pressed while another X client has the focus, or with Alt held on the program.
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
#include <optional>

// After gtest, whose own names Xlib's macros (None, Bool) would change.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

class SdlHost : public ::testing::Test {
protected:
    explicit SdlHost(int screenWidth = 1024, int screenHeight = 768) : display(screenWidth, screenHeight) {}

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

    // Windows shown before the program first reads its queue are mapped then, at the scale chosen
    // for the first of them.
    static void ReadQueue()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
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

    test_support::ScratchFolder scratch;
    std::string record;
};

TEST_F(SdlUrl, TheUrlReachesTheOpenerAsOneArgumentWithoutAShell)
{
    const auto result = reinterpret_cast<uintptr_t>(
        ShellExecuteW(nullptr, u"open", u"https://example.org/a b;touch x$(id)", nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_GT(result, 32u);
    ASSERT_TRUE(e2e::WaitUntil([&] { return !test_support::ReadBytes(record).empty(); }));
    EXPECT_EQ(test_support::ReadBytes(record), "https://example.org/a b;touch x$(id)\n");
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
    ASSERT_TRUE(e2e::WaitUntil([&] { return !test_support::ReadBytes(record).empty(); }));
    EXPECT_EQ(test_support::ReadBytes(record), "mailto:someone@example.org\n");
}

class SdlHotKey : public SdlHost {
protected:
    // A window of the program's, left hidden: a hot key needs none on the screen (and a window
    // mapped while the window manager is still starting may never be shown).
    HWND MakeWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"VarnocleHotKeyTest";
        RegisterClassW(&wc);
        HWND hwnd = CreateWindowExW(0, wc.lpszClassName, u"Varnocle hot key", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                    50, 50, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        return hwnd;
    }

    // Runs the queue until a WM_HOTKEY comes.
    static std::optional<MSG> WaitForHotKey()
    {
        std::optional<MSG> got;
        e2e::WaitUntil([&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_HOTKEY)
                    got = message;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            return got.has_value();
        });
        return got;
    }

    // Another X client, on a connection of its own.
    struct OtherClient {
        explicit OtherClient(const std::string& name) : display(XOpenDisplay(name.c_str())) {}
        ~OtherClient()
        {
            if (display)
                XCloseDisplay(display);
        }
        // Grabs the key with the modifiers on the root window: true when the server grants it.
        bool Grab(KeySym symbol, unsigned mask)
        {
            refused = false;
            const XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent* error) {
                refused = refused || error->error_code == BadAccess;
                return 0;
            });
            XGrabKey(display, XKeysymToKeycode(display, symbol), mask, DefaultRootWindow(display), False, GrabModeAsync,
                     GrabModeAsync);
            XSync(display, False);
            XSetErrorHandler(before);
            return !refused;
        }
        void Ungrab(KeySym symbol, unsigned mask)
        {
            XUngrabKey(display, XKeysymToKeycode(display, symbol), mask, DefaultRootWindow(display));
            XSync(display, False);
        }
        // The modifier bits the keyboard has on now, locks included.
        unsigned Modifiers()
        {
            Window root = 0;
            Window child = 0;
            int rootX = 0;
            int rootY = 0;
            int x = 0;
            int y = 0;
            unsigned mask = 0;
            XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
            return mask;
        }
        Display* display;
        static inline bool refused = false;
    };
};

TEST_F(SdlHotKey, TheCombinationReachesTheProgramWhileAnotherProgramHasTheFocus)
{
    e2e::Child other({"xmessage", "-title", "varnocle-other", "another program"}, display.Environment());
    const std::optional<std::string> otherWindow = display.FindWindow("^varnocle-other$");
    ASSERT_TRUE(otherWindow);
    HWND hwnd = MakeWindow();
    ASSERT_TRUE(RegisterHotKey(hwnd, 5, MOD_CONTROL | MOD_ALT, 'K')) << GetLastError();
    ASSERT_TRUE(display.Activate(*otherWindow));
    OtherClient client(display.Name());
    ASSERT_NE(client.display, nullptr);

    // CapsLock and NumLock on do not hide the combination.
    struct Lock {
        const char* key;
        unsigned mask;
    };
    for (const Lock& lock : {Lock{"", 0}, Lock{"Caps_Lock", LockMask}, Lock{"Num_Lock", Mod2Mask}}) {
        SCOPED_TRACE(lock.key);
        if (lock.mask) {
            display.XDoTool({"key", lock.key});
            ASSERT_TRUE(e2e::WaitUntil([&] { return (client.Modifiers() & lock.mask) != 0; })) << "the lock is on";
        }
        display.XDoTool({"key", "ctrl+alt+k"});
        const std::optional<MSG> got = WaitForHotKey();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->hwnd, hwnd);
        EXPECT_EQ(got->wParam, WPARAM(5));
        EXPECT_EQ(got->lParam, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'K'));
        if (lock.mask)
            display.XDoTool({"key", lock.key});
    }

    // The program holds the combination until it lets it go or its window goes.
    EXPECT_FALSE(client.Grab(XK_k, ControlMask | Mod1Mask));
    ASSERT_TRUE(UnregisterHotKey(hwnd, 5));
    EXPECT_TRUE(client.Grab(XK_k, ControlMask | Mod1Mask));
    client.Ungrab(XK_k, ControlMask | Mod1Mask);

    HWND second = MakeWindow();
    ASSERT_TRUE(RegisterHotKey(second, 1, MOD_CONTROL | MOD_ALT, 'K')) << GetLastError();
    EXPECT_FALSE(client.Grab(XK_k, ControlMask | Mod1Mask));
    DestroyWindow(second);
    EXPECT_TRUE(client.Grab(XK_k, ControlMask | Mod1Mask));
    DestroyWindow(hwnd);
}

// Alt held for a hot key on the focused window: the window sees Alt go down and up around the
// grabbed press, and that is no lone Alt, so no menu bar; a lone Alt tap still asks for it.
TEST_F(SdlHotKey, TheAltHeldForAHotKeyOpensNoMenuBar)
{
    static int keyMenus = 0;
    static bool escapeUp = false;
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
            ++keyMenus;
            return 0;
        }
        escapeUp = escapeUp || (message == WM_KEYUP && wParam == VK_ESCAPE);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"VarnocleHotKeyAltTest";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, u"Varnocle hot key Alt", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                50, 50, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    ReadQueue();
    const std::optional<std::string> shown = display.FindWindow("^Varnocle hot key Alt$");
    ASSERT_TRUE(shown);
    ASSERT_TRUE(display.Activate(*shown));
    ASSERT_TRUE(RegisterHotKey(hwnd, 1, MOD_ALT, 'K')) << GetLastError();
    // Runs the queue until the Escape pressed after `keys` has come back up: all before it is in.
    const auto press = [&](const std::vector<std::vector<std::string>>& keys) {
        escapeUp = false;
        for (const std::vector<std::string>& key : keys)
            display.XDoTool(key);
        display.XDoTool({"key", "Escape"});
        return e2e::WaitUntil([&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            return escapeUp;
        });
    };
    ASSERT_TRUE(press({{"keydown", "Alt_L"}, {"key", "k"}, {"keyup", "Alt_L"}}));
    EXPECT_EQ(keyMenus, 0);
    ASSERT_TRUE(press({{"key", "Alt_L"}}));
    EXPECT_EQ(keyMenus, 1) << "a lone Alt";
    DestroyWindow(hwnd);
}

// The server refuses a grab another client holds with an X error; the program reports it and goes
// on (Xlib's default handler would have ended it).
TEST_F(SdlHotKey, ACombinationAnotherProgramHoldsIsRefused)
{
    HWND hwnd = MakeWindow();
    OtherClient client(display.Name());
    ASSERT_NE(client.display, nullptr);
    ASSERT_TRUE(client.Grab(XK_j, ControlMask | Mod1Mask | LockMask));
    SetLastError(0);
    EXPECT_FALSE(RegisterHotKey(hwnd, 1, MOD_CONTROL | MOD_ALT, 'J'));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_HOTKEY_ALREADY_REGISTERED));

    // What the refused registration was granted on the way it gave back.
    client.Ungrab(XK_j, ControlMask | Mod1Mask | LockMask);
    EXPECT_TRUE(client.Grab(XK_j, ControlMask | Mod1Mask));
    client.Ungrab(XK_j, ControlMask | Mod1Mask);
    EXPECT_TRUE(RegisterHotKey(hwnd, 1, MOD_CONTROL | MOD_ALT, 'J')) << GetLastError();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    DestroyWindow(hwnd);
}

// The scale is chosen for the first top-level window the program shows, at the size it has when
// the program first reads its queue (the main form grows by its menu band after its first show),
// and then kept for the run.
class SdlScale : public SdlHost {
protected:
    SdlScale() : SdlHost(1920, 1080) {}

    static HWND MakeWindow(int width, int height)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"VarnocleScaleTest";
        RegisterClassW(&wc);
        return CreateWindowExW(0, wc.lpszClassName, u"Varnocle scale", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 10,
                               10, width, height, nullptr, nullptr, wc.hInstance, nullptr);
    }

    // The host window's size: the content at the scale.
    static SIZE HostSize(HWND hwnd)
    {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(platform::NativeOfWindow(hwnd)), &width, &height);
        return SIZE{width, height};
    }
};

TEST_F(SdlScale, ASmallFirstWindowIsEnlargedAndLaterWindowsKeepItsScale)
{
    // 400 x 300 fits two thirds of 1920 x 1080 twice over.
    HWND first = MakeWindow(400, 300);
    ASSERT_NE(first, nullptr);
    ShowWindow(first, SW_SHOW);
    ReadQueue();
    EXPECT_EQ(HostSize(first).cx, 800);
    EXPECT_EQ(HostSize(first).cy, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 960);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 540);

    HWND big = MakeWindow(700, 500);
    ASSERT_NE(big, nullptr);
    ShowWindow(big, SW_SHOW);
    ReadQueue();
    EXPECT_EQ(HostSize(big).cx, 1400);
    EXPECT_EQ(HostSize(big).cy, 1000);
    DestroyWindow(big);
    DestroyWindow(first);
}

TEST_F(SdlScale, TheFirstWindowCountsAtItsSizeWhenTheProgramFirstReadsItsQueue)
{
    // Shown at 640 x 340 (which would take scale 2), then grown to 640 x 370, which takes 1.
    HWND main = MakeWindow(640, 340);
    ASSERT_NE(main, nullptr);
    ShowWindow(main, SW_SHOW);
    SetWindowPos(main, nullptr, 0, 0, 640, 370, SWP_NOMOVE | SWP_NOZORDER);
    ReadQueue();
    EXPECT_EQ(HostSize(main).cx, 640);
    EXPECT_EQ(HostSize(main).cy, 370);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    DestroyWindow(main);
}

} // namespace
