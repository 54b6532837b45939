#include "ControlsTestSupport.h"

namespace controls_test {

namespace {

std::deque<std::function<void()>>& Steps()
{
    static std::deque<std::function<void()>> steps;
    return steps;
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_TIMER:
    case WM_LBUTTONDOWN:
        ParentLog().push_back(Logged{hwnd, msg, wParam, lParam});
        break;
    default:
        break;
    }
    if (CurrentHook()) {
        LRESULT result = 0;
        if (CurrentHook()(hwnd, msg, wParam, lParam, result))
            return result;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

std::vector<Logged>& ParentLog()
{
    static std::vector<Logged> log;
    return log;
}

ParentHook& CurrentHook()
{
    static ParentHook hook;
    return hook;
}

void ControlsTest::SetUp()
{
    platform::headless::Use();
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &ParentProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = u"ControlsTestParent";
        ASSERT_NE(RegisterClassW(&wc), 0);
        registered = true;
    }
    ParentLog().clear();
    CurrentHook() = nullptr;
    Steps().clear();
    parent = CreateWindowExW(0, u"ControlsTestParent", u"Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                             300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    platform::headless::FocusWindow(parent);
    platform::headless::ProcessPending();
}

void ControlsTest::TearDown()
{
    platform::headless::SetIdleHook(nullptr);
    CurrentHook() = nullptr;
    if (IsWindow(parent))
        DestroyWindow(parent);
    platform::headless::ProcessPending();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

HWND ControlsTest::Child(const WCHAR* cls, const WCHAR* text, DWORD style, int x, int y, int w, int h, int id,
                         DWORD exStyle)
{
    HWND hwnd = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

std::vector<Logged> ControlsTest::Received(UINT msg) const
{
    std::vector<Logged> out;
    for (const Logged& l : ParentLog())
        if (l.msg == msg)
            out.push_back(l);
    return out;
}

void ControlsTest::ClearLog()
{
    ParentLog().clear();
}

void ControlsTest::WhenIdle(std::vector<std::function<void()>> steps)
{
    for (auto& step : steps)
        Steps().push_back(std::move(step));
    platform::headless::SetIdleHook([] {
        if (Steps().empty()) {
            ADD_FAILURE() << "a modal loop waited for input after the script ended";
            PostQuitMessage(0);
            return;
        }
        auto step = std::move(Steps().front());
        Steps().pop_front();
        step();
    });
}

void ControlsTest::KeysWhenIdle(const KeyPresses& keys)
{
    std::vector<std::function<void()>> steps;
    for (const auto& [vk, text] : keys) {
        const UINT key = vk;
        const char16_t* typed = text;
        steps.push_back([key, typed] { platform::headless::Key(key, typed); });
    }
    WhenIdle(std::move(steps));
}

std::u16string ControlsTest::TextOf(HWND hwnd) const
{
    const int length = GetWindowTextLengthW(hwnd);
    std::u16string text(size_t(length) + 1, u'\0');
    GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(size_t(length));
    return text;
}

void ControlsTest::TypeText(std::u16string_view text)
{
    for (char16_t c : text) {
        UINT vk = 0;
        if (c >= u'a' && c <= u'z')
            vk = UINT(c - u'a' + 'A');
        else if (c >= u'A' && c <= u'Z')
            vk = UINT(c);
        else if (c >= u'0' && c <= u'9')
            vk = UINT(c);
        else if (c == u' ')
            vk = VK_SPACE;
        else
            vk = VK_OEM_1;
        platform::headless::Key(vk, std::u16string_view(&c, 1));
    }
    platform::headless::ProcessPending();
}

void ControlsTest::Press(UINT vk, UINT modifier)
{
    if (modifier)
        platform::headless::KeyDown(modifier);
    platform::headless::Key(vk);
    if (modifier)
        platform::headless::KeyUp(modifier);
    platform::headless::ProcessPending();
}

} // namespace controls_test
