// System-wide hot keys: the combination posts WM_HOTKEY (id, modifiers, key) to the window that
// registered it whichever program has the keyboard, no window sees the grabbed press, and every
// refusal gives its documented error.
#include "CoreTestSupport.h"

#include "platform/backends/headless/HeadlessControl.h"

namespace coretest {
namespace {

namespace hl = platform::headless;
using hl::ProcessPending;

// Each test starts with system-wide hot keys available, two shown top-level windows, and the
// keyboard on `other` rather than `top`, so a hot key on `top` must arrive without `top` having
// focus. The log is cleared last so that messages from this setup never count in an assertion.
class HotKeys : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        hl::SetGlobalHotKeys(true);
        top = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU, nullptr, {100, 100, 400, 300});
        other = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU, nullptr, {500, 100, 800, 300});
        hl::FocusWindow(other);
        ProcessPending();
        Log().clear();
    }
    void TearDown() override
    {
        // The refusal test switches system-wide hot keys off, so they are switched back on before
        // the shared teardown runs.
        hl::SetGlobalHotKeys(true);
        CoreTest::TearDown();
    }

    // The modifiers held around one press of `vk` (with its character), then let go.
    static void Press(std::initializer_list<UINT> modifiers, UINT vk, std::u16string_view text = u"")
    {
        // Modifiers are pressed and then released in the order given, not in reverse order. Every
        // hot key under test matches the modifiers only as a set, so the order makes no
        // difference.
        for (UINT m : modifiers)
            hl::KeyDown(m);
        hl::Key(vk, text);
        for (UINT m : modifiers)
            hl::KeyUp(m);
        ProcessPending();
    }

    // Collects the logged messages of one kind from every window. This lets a test notice a hot
    // key or keystroke that reached the wrong window.
    static std::vector<Seen> All(UINT message)
    {
        std::vector<Seen> out;
        for (const Seen& s : Log())
            if (s.message == message)
                out.push_back(s);
        return out;
    }

    HWND top = nullptr;
    HWND other = nullptr;
};

TEST_F(HotKeys, TheCombinationReachesTheWindowThatRegisteredItWhereverTheKeyboardIs)
{
    ASSERT_TRUE(RegisterHotKey(top, 7, MOD_CONTROL | MOD_SHIFT, 'K'));
    // The `lParam` of WM_HOTKEY holds the MOD_ flags in its low word and the virtual key in its
    // high word.
    const LPARAM expected = MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'K');
    struct Case {
        const char* name;
        std::function<void()> focus;
    };
    const Case cases[] = {
        {"another window of the program", [&] { hl::FocusWindow(other); }},
        {"another program", [] { hl::FocusOtherProgram(); }},
        {"the registering window", [&] { hl::FocusWindow(top); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.focus();
        ProcessPending();
        Log().clear();
        // Left Ctrl and right Shift are used because MOD_CONTROL and MOD_SHIFT name no side, so
        // either key of a pair must match.
        Press({VK_LCONTROL, VK_RSHIFT}, 'K', u"K");
        const std::vector<Seen> hot = All(WM_HOTKEY);
        ASSERT_EQ(hot.size(), 1u);
        EXPECT_EQ(hot[0].hwnd, top);
        EXPECT_EQ(hot[0].wParam, WPARAM(7));
        EXPECT_EQ(hot[0].lParam, expected);
        // WM_CHAR and WM_KEYDOWN are checked across all windows, not only `top`. Once a hot key
        // grabs a press, no window may receive it.
        EXPECT_TRUE(All(WM_CHAR).empty()) << "the grabbed press types nothing";
        for (const Seen& s : All(WM_KEYDOWN))
            EXPECT_NE(s.wParam, WPARAM('K')) << "no window sees the grabbed press";
    }

    // Other modifiers make another combination: a plain key for the focused window.
    hl::FocusWindow(top);
    ProcessPending();
    Log().clear();
    Press({VK_LCONTROL}, 'K');
    Press({VK_LCONTROL, VK_LSHIFT, VK_LMENU}, 'K');
    EXPECT_TRUE(All(WM_HOTKEY).empty());
    // The count is 6 because Ctrl+K gives two downs, and Ctrl+Shift+Alt+K gives four. With Alt
    // held, some of those four arrive as WM_SYSKEYDOWN.
    EXPECT_EQ(Messages(top, {WM_KEYDOWN, WM_SYSKEYDOWN}).size(), 6u) << "every press reached the window";
}

TEST_F(HotKeys, HeldDownItRepeatsUnlessRegisteredWithNoRepeat)
{
    // The two registrations differ only in MOD_NOREPEAT and the key. Pressing each key in turn
    // shows how repeats are handled with and without the flag.
    ASSERT_TRUE(RegisterHotKey(top, 1, MOD_ALT, VK_F9));
    ASSERT_TRUE(RegisterHotKey(top, 2, MOD_ALT | MOD_NOREPEAT, VK_F8));
    for (UINT vk : {UINT(VK_F9), UINT(VK_F8)}) {
        hl::KeyDown(VK_LMENU);
        hl::KeyDown(vk);
        // The two further downs of a key already held stand for auto-repeat while the combination
        // stays pressed.
        hl::KeyDown(vk, true);
        hl::KeyDown(vk, true);
        hl::KeyUp(vk);
        hl::KeyUp(VK_LMENU);
    }
    ProcessPending();
    std::vector<WPARAM> ids;
    for (const Seen& s : All(WM_HOTKEY)) {
        ids.push_back(s.wParam);
        EXPECT_EQ(s.lParam, MAKELPARAM(MOD_ALT, s.wParam == 1 ? VK_F9 : VK_F8)) << "MOD_NOREPEAT is not reported";
    }
    // Expected ids: F9 fires on its first down and on both repeats, giving 1, 1, 1. F8 was
    // registered with MOD_NOREPEAT, so only its first down fires, giving a single 2.
    EXPECT_EQ(ids, (std::vector<WPARAM>{1, 1, 1, 2}));
}

// Alt held for a hot key is not a lone Alt: its release opens no menu bar, whether the program
// read its queue between the keys or only after all of them (the hot key's message is posted, and
// so is retrieved before the Alt keys around it).
TEST_F(HotKeys, AnAltHotKeyEndsAltAloneSoItsReleaseOpensNoMenu)
{
    ASSERT_TRUE(RegisterHotKey(top, 1, MOD_ALT, 'K'));
    hl::FocusWindow(top);
    ProcessPending();
    // Counts WM_SYSCOMMAND messages that ask for the menu bar. The low four bits of `wParam` are
    // masked off before comparing with SC_KEYMENU.
    const auto keyMenus = [&] {
        size_t n = 0;
        for (const Seen& s : All(WM_SYSCOMMAND))
            n += (s.wParam & 0xFFF0) == SC_KEYMENU;
        return n;
    };
    // Runs the same four key steps twice. The first pass reads the queue only at the end; the
    // second reads it after every step. The lone-Alt rule must hold whether or not the key
    // messages queue up behind each other.
    for (const bool readBetween : {false, true}) {
        SCOPED_TRACE(readBetween ? "the queue read after each key" : "the queue read at the end");
        Log().clear();
        const std::function<void()> steps[] = {
            [] { hl::KeyDown(VK_LMENU); }, [] { hl::KeyDown('K'); }, [] { hl::KeyUp('K'); },
            [] { hl::KeyUp(VK_LMENU); }};
        for (const auto& step : steps) {
            step();
            if (readBetween)
                ProcessPending();
        }
        ProcessPending();
        ASSERT_EQ(All(WM_HOTKEY).size(), 1u);
        EXPECT_EQ(keyMenus(), 0u);
    }
    Log().clear();
    // A complete Alt press with no other key between down and up. This checks that the hot key
    // left no state behind that suppresses the menu bar.
    hl::Key(VK_LMENU);
    ProcessPending();
    EXPECT_EQ(keyMenus(), 1u) << "a lone Alt afterwards still enters the menu bar";
}

TEST_F(HotKeys, RefusalsGiveTheirDocumentedErrors)
{
    ASSERT_TRUE(RegisterHotKey(top, 1, MOD_WIN, 'H'));
    // The list passed here declares Ctrl+Alt+Delete as already held by another program. That gives
    // the "held by another program" case something to collide with.
    hl::SetGlobalHotKeys(true, {{MOD_CONTROL | MOD_ALT, VK_DELETE}});
    struct Case {
        const char* name;
        std::function<BOOL()> call;
        DWORD error;
    };
    const Case cases[] = {
        {"held by this program", [&] { return RegisterHotKey(other, 2, MOD_WIN, 'H'); }, ERROR_HOTKEY_ALREADY_REGISTERED},
        {"held by this program, no repeat asked", [&] { return RegisterHotKey(top, 3, MOD_WIN | MOD_NOREPEAT, 'H'); },
         ERROR_HOTKEY_ALREADY_REGISTERED},
        {"held by another program", [&] { return RegisterHotKey(top, 4, MOD_CONTROL | MOD_ALT, VK_DELETE); },
         ERROR_HOTKEY_ALREADY_REGISTERED},
        {"no such window", [] { return RegisterHotKey(reinterpret_cast<HWND>(0x7777), 5, MOD_ALT, 'A'); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"no key", [&] { return RegisterHotKey(top, 6, MOD_ALT, 0); }, ERROR_INVALID_PARAMETER},
        {"never registered", [&] { return UnregisterHotKey(top, 9); }, ERROR_HOTKEY_NOT_REGISTERED},
        {"registered by another window", [&] { return UnregisterHotKey(other, 1); }, ERROR_HOTKEY_NOT_REGISTERED},
    };
    for (const Case& c : cases) {
        // Clearing the last error first means a call that fails without setting an error shows up
        // as 0, not as a value left over from an earlier case.
        SetLastError(0);
        EXPECT_FALSE(c.call()) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }

    // Turns off system-wide hot keys for the desktop. From here on, every registration is refused
    // with ERROR_NOT_SUPPORTED; TearDown turns them back on.
    hl::SetGlobalHotKeys(false);
    SetLastError(0);
    EXPECT_FALSE(RegisterHotKey(top, 10, MOD_ALT, 'A')) << "a desktop without system-wide hot keys";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
}

TEST_F(HotKeys, UnregisteringOrDestroyingTheWindowLetsTheCombinationGo)
{
    hl::FocusWindow(top);
    ProcessPending();
    ASSERT_TRUE(RegisterHotKey(top, 1, MOD_CONTROL, 'J'));
    ASSERT_TRUE(UnregisterHotKey(top, 1));
    Log().clear();
    Press({VK_LCONTROL}, 'J');
    EXPECT_TRUE(All(WM_HOTKEY).empty());
    // Once unregistered, Ctrl and J are ordinary keys and each arrives at the focused window as a
    // WM_KEYDOWN, giving 2.
    EXPECT_EQ(Messages(top, {WM_KEYDOWN}).size(), 2u) << "Ctrl and J reach the focused window";

    // The window is hidden, so creating it does not take the keyboard away from `top`. That way
    // the Ctrl+J count on `top` below can again be 2.
    HWND gone = TopLevel(WS_CAPTION | WS_SYSMENU);
    ASSERT_TRUE(RegisterHotKey(gone, 1, MOD_CONTROL, 'J'));
    DestroyWindow(gone);
    Log().clear();
    Press({VK_LCONTROL}, 'J');
    EXPECT_TRUE(All(WM_HOTKEY).empty());
    EXPECT_EQ(Messages(top, {WM_KEYDOWN}).size(), 2u);
    // Destroying the registering window released the combination, so `other` can take the same id
    // and combination.
    EXPECT_TRUE(RegisterHotKey(other, 1, MOD_CONTROL, 'J')) << "free again";
}

TEST_F(HotKeys, WithoutAWindowTheMessageGoesToTheQueue)
{
    // With no window, the registration belongs to the thread. WM_HOTKEY is then posted to its
    // queue with a null `hwnd`.
    ASSERT_TRUE(RegisterHotKey(nullptr, 3, MOD_SHIFT, VK_F12));
    hl::KeyDown(VK_LSHIFT);
    hl::Key(VK_F12);
    hl::KeyUp(VK_LSHIFT);
    MSG message{};
    bool found = false;
    // The queue is read directly without dispatching, because a message with no window has no
    // procedure to run. Every other message is simply dropped.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_HOTKEY) {
            found = true;
            EXPECT_EQ(message.hwnd, nullptr);
            EXPECT_EQ(message.wParam, WPARAM(3));
            EXPECT_EQ(message.lParam, MAKELPARAM(MOD_SHIFT, VK_F12));
        }
    EXPECT_TRUE(found);
    // Unregistering with the same null window and id releases a thread registration.
    EXPECT_TRUE(UnregisterHotKey(nullptr, 3));
}

} // namespace
} // namespace coretest
