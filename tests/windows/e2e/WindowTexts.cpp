// window-texts PREFIX: the first visible top-level window whose caption starts with PREFIX, and its
// child windows, as the system reports them, one line each in UTF-8:
//   window <TAB> left top right bottom <TAB> caption
//   <control id> <TAB> class <TAB> left top right bottom <TAB> text
// Rectangles are in screen coordinates. Exit code 1 when no such window is there. The end-to-end test
// reads the program's state through it while driving the program with real X input.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::wstring TextOf(HWND window)
{
    wchar_t buffer[512] = {};
    GetWindowTextW(window, buffer, 512);
    return buffer;
}

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void PrintLine(const std::string& head, HWND window, const std::wstring& text)
{
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("%s\t%ld %ld %ld %ld\t%s\n", head.c_str(), static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom), Utf8(text).c_str());
}

struct Search {
    std::wstring prefix;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    if (IsWindowVisible(window) && TextOf(window).rfind(search->prefix, 0) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    wchar_t className[128] = {};
    GetClassNameW(child, className, 128);
    PrintLine(std::to_string(GetDlgCtrlID(child)) + "\t" + Utf8(className), child, TextOf(child));
    return TRUE;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fprintf(stderr, "usage: window-texts PREFIX\n");
        return 2;
    }
    Search search{arguments[1]};
    LocalFree(arguments);
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        return 1;
    PrintLine("window", search.found, TextOf(search.found));
    EnumChildWindows(search.found, PrintChild, 0);
    return 0;
}
