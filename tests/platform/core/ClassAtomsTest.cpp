// Window classes are named by string atoms, 0xC000..0xFFFF, one of them for each class that exists.
// A program that registers a class per window can run out of them: every registration until then
// gets an atom no other class has, and the one past the last is refused with
// ERROR_NOT_ENOUGH_MEMORY (the system's answer when its atom table is full), leaving no class behind.
//
// On the system the atoms are the session's, not this process's: the test runs in a process of its
// own and gives every class back before it ends (our layer has no UnregisterClassW, since nothing
// that ships unregisters a class, and its atoms end with the process).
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
#ifdef _WIN32
    void TearDown() override
    {
        for (size_t n = 0; n < registered; ++n)
            UnregisterClassW(ClassName(n).c_str(), instance);
    }
#endif

    HINSTANCE instance = GetModuleHandleW(nullptr);
    size_t registered = 0; // ClassName(0) .. ClassName(registered - 1)
};

TEST_F(ClassAtoms, EveryClassHasAStringAtomOfItsOwnUntilTheyRunOutThenTheSystemsError)
{
    std::set<ATOM> atoms;
    ATOM last = 0;
    DWORD error = 0;
    // More attempts than there are string atoms: the table runs out on the way.
    for (; registered <= 0x4000; ++registered) {
        const WideString name = ClassName(registered);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = name.c_str();
        SetLastError(0);
        const ATOM atom = RegisterClassW(&wc);
        if (!atom) {
            error = GetLastError();
            break;
        }
        ASSERT_GE(atom, 0xC000) << "registration " << registered;
        ASSERT_TRUE(atoms.insert(atom).second) << "atom " << atom << " handed out twice, registration " << registered;
        last = atom;
    }
    ASSERT_LE(registered, size_t(0x4000)) << "never refused";
    EXPECT_EQ(error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    // The system's own classes and atoms take a few (6 on our layer, 42 under Wine); the program
    // gets nearly all of them.
    EXPECT_GT(atoms.size(), size_t(0x4000 - 0x100));

    // The refused class does not exist; the last one registered does, under its atom too.
    EXPECT_FALSE(CreateWindowExW(0, ClassName(registered).c_str(), WIDE(""), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 instance, nullptr));
    HWND window = CreateWindowExW(0, AtomName(last), WIDE(""), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance,
                                  nullptr);
    EXPECT_TRUE(window) << GetLastError();
    DestroyWindow(window);
}

} // namespace
