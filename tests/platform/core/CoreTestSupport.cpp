/*
 * Records every message a test window receives, lets a test answer chosen messages itself, and
 * turns the record into readable message sequences. RecordingProc appends each message to the
 * shared Log. It then asks the window's entry in Answers, or creationAnswer when the window has
 * none, and falls back to DefWindowProcW when neither returns a value. CoreTest registers a new
 * recording class for each window it makes and keeps top-level windows in created; its SetUp and
 * TearDown clear the log and answers around every test. Messages filters the log by window and
 * message set, and Names spells the result out so EXPECT_MESSAGES compares and prints sequences by
 * name.
 */
#include "CoreTestSupport.h"

#include <algorithm>
#include <cstdio>

namespace coretest {

// Consulted only for windows with no non-empty entry in Answers, which is the only way to answer
// messages sent inside CreateWindowExW before the test has the handle.
Answer creationAnswer;

std::vector<Seen>& Log()
{
    // Shared by every window and every test in the process; CoreTest::SetUp and TearDown clear it.
    static std::vector<Seen> log;
    return log;
}

std::map<HWND, Answer>& Answers()
{
    static std::map<HWND, Answer> answers;
    return answers;
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message is logged before any answer runs, so answered messages appear in the log too.
    Log().push_back(Seen{hwnd, message, wParam, lParam});
    auto it = Answers().find(hwnd);
    // A window with its own non-empty answer never reaches creationAnswer, even when its answer
    // returns nullopt for this message.
    if (it != Answers().end() && it->second) {
        if (std::optional<LRESULT> answer = it->second(hwnd, message, wParam, lParam))
            return *answer;
    } else if (creationAnswer) {
        if (std::optional<LRESULT> answer = creationAnswer(hwnd, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<UINT> Messages(HWND hwnd, const std::vector<UINT>& keep)
{
    std::vector<UINT> out;
    // A null hwnd keeps every window and an empty keep list keeps every message; order in the log
    // is kept.
    for (const Seen& s : Log())
        if ((!hwnd || s.hwnd == hwnd) && (keep.empty() || std::find(keep.begin(), keep.end(), s.message) != keep.end()))
            out.push_back(s.message);
    return out;
}

std::string Names(const std::vector<UINT>& messages)
{
    // Unlisted messages print as hex, e.g. 0x8000 becomes "0x8000", so a sequence like {WM_CREATE,
    // 0x8000} reads "CREATE 0x8000".
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "CREATE"}, {WM_DESTROY, "DESTROY"}, {WM_MOVE, "MOVE"}, {WM_SIZE, "SIZE"},
        {WM_ACTIVATE, "ACTIVATE"}, {WM_SETFOCUS, "SETFOCUS"}, {WM_KILLFOCUS, "KILLFOCUS"}, {WM_ENABLE, "ENABLE"},
        {WM_SETTEXT, "SETTEXT"}, {WM_GETTEXT, "GETTEXT"}, {WM_PAINT, "PAINT"}, {WM_CLOSE, "CLOSE"},
        {WM_QUIT, "QUIT"}, {WM_ERASEBKGND, "ERASEBKGND"}, {WM_SHOWWINDOW, "SHOWWINDOW"},
        {WM_SETCURSOR, "SETCURSOR"}, {WM_WINDOWPOSCHANGING, "POSCHANGING"}, {WM_WINDOWPOSCHANGED, "POSCHANGED"},
        {WM_NCCREATE, "NCCREATE"}, {WM_NCDESTROY, "NCDESTROY"}, {WM_NCPAINT, "NCPAINT"},
        {WM_NCACTIVATE, "NCACTIVATE"}, {WM_KEYDOWN, "KEYDOWN"}, {WM_KEYUP, "KEYUP"}, {WM_CHAR, "CHAR"},
        {WM_SYSKEYDOWN, "SYSKEYDOWN"}, {WM_SYSKEYUP, "SYSKEYUP"}, {WM_SYSCHAR, "SYSCHAR"},
        {WM_COMMAND, "COMMAND"}, {WM_SYSCOMMAND, "SYSCOMMAND"}, {WM_TIMER, "TIMER"},
        {WM_MOUSEMOVE, "MOUSEMOVE"}, {WM_LBUTTONDOWN, "LBUTTONDOWN"}, {WM_LBUTTONUP, "LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "RBUTTONDOWN"}, {WM_RBUTTONUP, "RBUTTONUP"},
        {WM_MOUSEWHEEL, "MOUSEWHEEL"}, {WM_MOUSEHOVER, "MOUSEHOVER"}, {WM_MOUSELEAVE, "MOUSELEAVE"},
        {WM_CANCELMODE, "CANCELMODE"}, {WM_USER, "USER"}, {WM_USER + 1, "USER+1"}, {WM_USER + 2, "USER+2"},
    };
    std::string out;
    for (UINT m : messages) {
        // Names are joined with single spaces, so two sequences are equal exactly when their
        // strings are.
        if (!out.empty())
            out += ' ';
        auto it = names.find(m);
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%X", m);
        out += it != names.end() ? std::string(it->second) : std::string(hex);
    }
    return out;
}

void CoreTest::SetUp()
{
    testhost::Use();
    // Pending work from earlier tests is handled before the log is cleared, so none of it shows up
    // in this test's log.
    testhost::ProcessPending();
    Log().clear();
    Answers().clear();
    creationAnswer = nullptr;
}

void CoreTest::TearDown()
{
    // Answers are dropped before windows are destroyed: lambdas capturing the finished test's
    // locals by reference must not run on the destroy messages.
    Answers().clear();
    creationAnswer = nullptr;
    // Only top-level windows are tracked; children made by Child go with their parent. Windows a
    // test already destroyed are skipped by IsWindow.
    for (HWND h : created)
        if (IsWindow(h))
            DestroyWindow(h);
    testhost::ProcessPending();
    // Leaves the program in the foreground for the next test.
    MSG msg;
    // Queued messages are removed without being dispatched, so none reach the next test.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ;
    Log().clear();
}

LPCWSTR CoreTest::RecordingClass(UINT style, HBRUSH background)
{
    // Static across all fixtures and tests, so no two calls in the process build the same class
    // name.
    static int counter = 0;
    const int n = counter++;
    WideString name = WIDE("Recorder");
    // Appends the counter in base 26, lowest digit first, and at least one letter: 0 gives
    // "Recordera", 1 "Recorderb", 26 "Recorderab", 27 "Recorderbb".
    for (int v = n; v > 0 || name.size() == 8; v /= 26)
        name.push_back(WCHAR(WIDE('a') + v % 26));
    classNames.push_back(name);
    WNDCLASSW wc{};
    // Only the style passed in is used; TopLevel and Child pass CS_DBLCLKS themselves.
    wc.style = style;
    wc.lpfnWndProc = RecordingProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = classNames.back().c_str();
    EXPECT_NE(RegisterClassW(&wc), 0);
    // The returned pointer points into the name stored in classNames.
    return classNames.back().c_str();
}

HWND CoreTest::TopLevel(DWORD style, HWND owner, RECT r)
{
    // Each top-level window gets a class of its own; the rectangle becomes position and size, so
    // the default {100, 100, 400, 300} gives x 100, y 100, width 300, height 200.
    const HWND h = CreateWindowExW(0, RecordingClass(CS_DBLCLKS), WIDE("Top"), style, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(h, nullptr);
    created.push_back(h);
    return h;
}

HWND CoreTest::Child(HWND parent, int id, RECT r, DWORD style, LPCWSTR windowClass)
{
    // The id travels in the menu argument, as child windows take it; with windowClass given, no
    // recording class is registered and the child's messages are not logged.
    const HWND h = CreateWindowExW(0, windowClass ? windowClass : RecordingClass(CS_DBLCLKS), WIDE("Child"),
                                   WS_CHILD | style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    return h;
}

} // namespace coretest
