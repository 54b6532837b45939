// Window classes are named by string atoms, 0xC000..0xFFFF, one of them for each class that exists.
// A program that registers a class per window can run out of them: every registration until then
// gets an atom no other class has, and the one past the last is refused with
// ERROR_NOT_ENOUGH_MEMORY, leaving no class behind; unregistering a class gives its atom back.
//
// The atoms are the session's (the desktop's atom table), not this process's, so the test runs in a
// process of its own and gives every class back before it ends.
#include "TestHost.h"
#include "toolkit/TextRules.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using VornUtility::WideString;

WideString ClassName(size_t n)
{
    return VornUtility::ToWide("VarnocleAtomTest" + std::to_string(n));
}

LPCWSTR AtomName(ATOM atom)
{
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom));
}

class ClassAtoms : public ::testing::Test {
protected:
    void SetUp() override { testhost::Use(); }
    void TearDown() override
    {
        for (const WideString& name : registered)
            UnregisterClassW(name.c_str(), instance);
    }

    // Registers ClassName(n); the atom, or 0 with the error in `error`.
    ATOM Register(size_t n)
    {
        const WideString name = ClassName(n);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = name.c_str();
        SetLastError(0);
        const ATOM atom = RegisterClassW(&wc);
        error = GetLastError();
        if (atom)
            registered.push_back(name);
        return atom;
    }

    HINSTANCE instance = GetModuleHandleW(nullptr);
    std::vector<WideString> registered;
    DWORD error = 0;
};

TEST_F(ClassAtoms, EveryClassHasAStringAtomOfItsOwnUntilTheyRunOut)
{
    std::vector<ATOM> atoms; // in the order of `registered`
    std::set<ATOM> held;
    size_t n = 0;
    // More attempts than there are string atoms: the table runs out on the way.
    for (; n <= 0x4000; ++n) {
        const ATOM atom = Register(n);
        if (!atom)
            break;
        ASSERT_GE(atom, 0xC000) << "registration " << n;
        ASSERT_TRUE(held.insert(atom).second) << "atom " << atom << " handed out twice, registration " << n;
        atoms.push_back(atom);
    }
    ASSERT_LE(n, size_t(0x4000)) << "never refused";
    EXPECT_EQ(error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    // The system's own classes and atoms take a few; the program gets nearly all of them.
    EXPECT_GT(atoms.size(), size_t(0x4000 - 0x100));

    // The refused class does not exist; the last one registered does, under its atom too.
    EXPECT_FALSE(CreateWindowExW(0, ClassName(n).c_str(), WIDE(""), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance,
                                 nullptr));
    HWND last = CreateWindowExW(0, AtomName(atoms.back()), WIDE(""), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance,
                                nullptr);
    EXPECT_TRUE(last) << GetLastError();
    DestroyWindow(last);

    // Given back, an atom serves the next registration, which again gets an atom no class has.
    ASSERT_TRUE(UnregisterClassW(registered.back().c_str(), instance)) << GetLastError();
    registered.pop_back();
    held.erase(atoms.back());
    const ATOM again = Register(n + 1);
    ASSERT_NE(again, 0) << "error " << error;
    EXPECT_GE(again, 0xC000);
    EXPECT_TRUE(held.insert(again).second) << "atom " << again << " handed out twice";
    EXPECT_EQ(Register(n + 2), 0) << "one given back, one taken";
    EXPECT_EQ(error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
}

LRESULT CALLBACK OwnButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(ClassAtoms, UnregisteringRefusesAClassInUseOrUnknownAndUncoversTheSystemClass)
{
    ASSERT_TRUE(Register(1));
    HWND window = CreateWindowExW(0, ClassName(1).c_str(), WIDE(""), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance,
                                  nullptr);
    ASSERT_TRUE(window);
    struct Case {
        const char* name;
        WideString className;
        DWORD error;
    };
    const Case cases[] = {
        {"a window of it exists", ClassName(1), ERROR_CLASS_HAS_WINDOWS},
        {"never registered", ClassName(2), ERROR_CLASS_DOES_NOT_EXIST},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(UnregisterClassW(c.className.c_str(), instance)) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    DestroyWindow(window);

    // The program's own "Button" hides the system's until it is unregistered.
    WNDCLASSW wc{};
    wc.lpfnWndProc = OwnButtonProc;
    wc.hInstance = instance;
    wc.lpszClassName = WIDE("Button");
    ASSERT_TRUE(RegisterClassW(&wc));
    const auto buttonProc = [&] {
        HWND button = CreateWindowExW(0, WIDE("Button"), WIDE(""), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance,
                                      nullptr);
        const LONG_PTR proc = GetWindowLongPtrW(button, GWLP_WNDPROC);
        DestroyWindow(button);
        return proc;
    };
    EXPECT_EQ(buttonProc(), reinterpret_cast<LONG_PTR>(&OwnButtonProc));
    ASSERT_TRUE(UnregisterClassW(WIDE("Button"), instance)) << GetLastError();
    const LONG_PTR system = buttonProc();
    EXPECT_NE(system, 0);
    EXPECT_NE(system, reinterpret_cast<LONG_PTR>(&OwnButtonProc));
}

} // namespace
