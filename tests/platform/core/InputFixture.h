#pragma once
// A shown, focused top-level window for input tests, and the messages one window saw of one kind.
#include "CoreTestSupport.h"

namespace coretest {

class Input : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        top = TopLevel(WS_VISIBLE | WS_CAPTION | WS_SYSMENU, nullptr, {100, 100, 400, 300});
        testhost::FocusWindow(top);
        SetFocus(top);
        testhost::ProcessPending();
        Log().clear();
    }

    std::vector<Seen> Of(HWND hwnd, UINT message)
    {
        std::vector<Seen> out;
        for (const Seen& s : Log())
            if (s.hwnd == hwnd && s.message == message)
                out.push_back(s);
        return out;
    }

    HWND top = nullptr;
};

} // namespace coretest
