// Window procedures that destroy windows from inside the layer's own calls: creation, showing,
// activation, focus changes, clicks and timers must survive it (the sanitizer build checks that no
// freed window is touched) and leave stale handles harmless.
#include "CoreTestSupport.h"

namespace coretest {
namespace {

namespace hl = testhost;

class Reentrancy : public CoreTest {
protected:
    // Makes `victim` destroy `target` the first time it sees `message`.
    void DestroyOn(HWND victim, UINT message, HWND target)
    {
        Answers()[victim] = [message, target, done = false](HWND, UINT m, WPARAM, LPARAM) mutable
            -> std::optional<LRESULT> {
            if (m == message && !done) {
                done = true;
                DestroyWindow(target);
                return 0;
            }
            return std::nullopt;
        };
    }
};

TEST_F(Reentrancy, DestroyedWhileBeingCreated)
{
    for (UINT message : {UINT(WM_NCCREATE), UINT(WM_CREATE), UINT(WM_SIZE), UINT(WM_MOVE), UINT(WM_SHOWWINDOW),
                         UINT(WM_ACTIVATE), UINT(WM_SETFOCUS)}) {
        creationAnswer = [message](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == message)
                DestroyWindow(hwnd);
            return std::nullopt;
        };
        const HWND w = CreateWindowExW(0, RecordingClass(), WIDE(""), WS_VISIBLE | WS_CAPTION, 0, 0, 50, 50, nullptr,
                                       nullptr, nullptr, nullptr);
        // Refused during WM_NCCREATE or WM_CREATE, creation fails; afterwards the window existed and
        // its handle comes back, stale.
        if (message == WM_NCCREATE || message == WM_CREATE)
            EXPECT_EQ(w, nullptr) << Names({message});
        else
            EXPECT_NE(w, nullptr) << Names({message});
        EXPECT_FALSE(IsWindow(w)) << Names({message});
        creationAnswer = nullptr;
    }
}

TEST_F(Reentrancy, DestroyedWhileLosingTheActivationOrTheFocus)
{
    for (UINT message : {UINT(WM_ACTIVATE), UINT(WM_NCACTIVATE), UINT(WM_KILLFOCUS)}) {
        const HWND first = TopLevel(WS_VISIBLE | WS_CAPTION);
        const HWND field = Child(first, 1, {0, 0, 10, 10});
        SetFocus(field);
        DestroyOn(message == WM_KILLFOCUS ? field : first, message, first);
        const HWND second = TopLevel(WS_VISIBLE | WS_CAPTION);
        EXPECT_FALSE(IsWindow(first)) << Names({message});
        EXPECT_EQ(GetForegroundWindow(), second) << Names({message});
        DestroyWindow(second);
    }
}

TEST_F(Reentrancy, WindowClickedAndDestroyedByItsActivation)
{
    const HWND first = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND second = TopLevel(WS_VISIBLE | WS_CAPTION, nullptr, {500, 100, 800, 300}); // beside it
    DestroyOn(first, WM_ACTIVATE, first);
    hl::Click(first, 5, 5);
    hl::ProcessPending();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(GetForegroundWindow(), second);
}

TEST_F(Reentrancy, ParentDestroyedFromAChildAndTimersOfTheDeadIgnored)
{
    const HWND top = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND child = Child(top, 1, {0, 0, 10, 10});
    DestroyOn(child, WM_TIMER, top);
    SetTimer(child, 1, 10, nullptr);
    SetTimer(top, 2, 10, nullptr);
    PostMessageW(child, WM_USER, 0, 0);
    hl::RunFor(50);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(hl::RunFor(50), 0);
}

TEST_F(Reentrancy, ChildDestroyedDuringItsParentsPaint)
{
    const HWND top = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND child = Child(top, 1, {0, 0, 10, 10}, WS_VISIBLE | WS_BORDER);
    DestroyOn(top, WM_ERASEBKGND, child);
    InvalidateRect(top, nullptr, TRUE);
    hl::ProcessPending();
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(Reentrancy, ParentDestroyedAgainFromItsChildsDestroyMessage)
{
    const HWND top = TopLevel(WS_VISIBLE | WS_CAPTION);
    const HWND child = Child(top, 1, {0, 0, 10, 10});
    // The parent is on its way out: the second call sends WM_DESTROY down the tree again and frees
    // both windows at once; the first then finds them gone. Each is freed once.
    DestroyOn(child, WM_DESTROY, top);
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    for (HWND h : {top, child})
        EXPECT_MESSAGES(Messages(h, {WM_DESTROY, WM_NCDESTROY}),
                        (std::vector<UINT>{WM_DESTROY, WM_DESTROY, WM_NCDESTROY}));
}

} // namespace
} // namespace coretest
