// The clipboard through the Win32 calls, and the case rules of an ES_UPPERCASE field as
// CharUpperBuffW gives them.
#include "ControlsTestSupport.h"

#include <string>

namespace controls_test {
namespace {

using ClipboardTest = ControlsTest;

TEST_F(ClipboardTest, TextIsReadWhileTheClipboardIsOpenToOneWindow)
{
    HWND edit = Child(WIDE("edit"), WIDE("Caff\u00e8"), WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 200, 24, 9);
    SetFocus(edit);
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    // With all text selected, Ctrl+C copies the field's text to the clipboard.
    Press('C', VK_LCONTROL);

    // Reading without opening the clipboard fails, giving null and ERROR_CLIPBOARD_NOT_OPEN.
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
    ASSERT_TRUE(OpenClipboard(parent));
    // While the parent has the clipboard open, another window cannot open it.
    EXPECT_FALSE(OpenClipboard(edit));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const auto* text = static_cast<const WCHAR*>(GlobalLock(data));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(WideString(text), WIDE("Caff\u00e8"));
    // GlobalUnlock returns FALSE once the lock count reaches zero. ERROR_SUCCESS tells that apart
    // from a real failure.
    EXPECT_FALSE(GlobalUnlock(data));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    // The system synthesizes narrow text from wide text, in the code page (one byte for è here).
    HANDLE narrow = GetClipboardData(CF_TEXT);
    ASSERT_NE(narrow, nullptr);
    const auto* bytes = static_cast<const char*>(GlobalLock(narrow));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes), "Caff\xe8");
    GlobalUnlock(narrow);
    EXPECT_TRUE(CloseClipboard());

    // A second close fails, since the clipboard is no longer open.
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
    // After closing, any window may open the clipboard again.
    EXPECT_TRUE(OpenClipboard(edit)) << "free for the next window";
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, CharUpperBuffGivesTheCapitalsAnUpperCaseFieldShows)
{
    const WideString small = WIDE("az\u00e0\u00fe\u00f7\u00ff\u00b5\u00df\u0142\u0131\u017e!");
    HWND edit = Child(WIDE("edit"), WIDE(""), WS_TABSTOP | ES_AUTOHSCROLL | ES_UPPERCASE, 10, 10, 300, 24, 9);
    SetFocus(edit);
    testhost::Type(small);
    testhost::ProcessPending();
    const WideString shown = TextOf(edit);
    EXPECT_EQ(shown, WIDE("AZ\u00c0\u00de\u00f7\u0178\u00b5\u00df\u0141\u0131\u017d!"));

    WideString converted = small;
    // The return value is the number of characters handled, here the whole length. The result
    // matches what the uppercase field showed.
    EXPECT_EQ(CharUpperBuffW(converted.data(), DWORD(converted.size())), DWORD(small.size()));
    EXPECT_EQ(converted, shown);
    converted = small;
    CharUpperBuffW(converted.data(), 2);
    // With a count of 2, only the first two characters change and the rest stays as typed.
    EXPECT_EQ(converted, WIDE("AZ") + small.substr(2)) << "only the count given";
}

} // namespace
} // namespace controls_test
