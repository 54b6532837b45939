// The test host on the headless backend: the virtual clock and injected input.
#include "TestHost.h"

#include "platform/backends/headless/HeadlessControl.h"
#include "tests/platform/controls/MenuAccess.h"

namespace testhost {

namespace headless = platform::headless;

void Use()
{
    headless::Use();
}

bool UnderWine()
{
    // The headless backend never reports itself as Wine.
    return false;
}

bool VirtualClock()
{
    // Time here moves only through the backend's clock, so tests may compare times exactly.
    return true;
}

uint64_t Now()
{
    return headless::Now();
}

void Advance(uint64_t ms)
{
    headless::Advance(ms);
}

int ProcessPending()
{
    return headless::ProcessPending();
}

int RunFor(uint64_t ms)
{
    return headless::RunFor(ms);
}

namespace {

// The modifiers held, by side.
bool shift[2];
// The order is left Ctrl, right Ctrl, left Alt, right Alt, matching the indices that Modifier
// hands out.
bool controlOrAlt[4];

// Returns the flag for a side-specific modifier. It returns null for any other key, including the
// generic VK_SHIFT, VK_CONTROL and VK_MENU, which are not tracked.
bool* Modifier(UINT vk)
{
    switch (vk) {
    case VK_LSHIFT: return &shift[0];
    case VK_RSHIFT: return &shift[1];
    case VK_LCONTROL: return &controlOrAlt[0];
    case VK_RCONTROL: return &controlOrAlt[1];
    case VK_LMENU: return &controlOrAlt[2];
    case VK_RMENU: return &controlOrAlt[3];
    default: return nullptr;
    }
}

// The character a letter, digit or space key types on a plain layout (the desktop's text input
// sends it beside the key); none while Ctrl or Alt is held.
std::u16string CharacterOf(UINT vk)
{
    // Any Ctrl or Alt held, on either side, means nothing is typed.
    for (bool held : controlOrAlt)
        if (held)
            return u"";
    if (vk >= 'A' && vk <= 'Z')
        return std::u16string(1, char16_t(shift[0] || shift[1] ? vk : vk - 'A' + 'a'));
    // Digits and space type their own code whether or not Shift is held; there are no shifted
    // symbols.
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE)
        return std::u16string(1, char16_t(vk));
    return u"";
}

} // namespace

void KeyDown(UINT vk)
{
    // The key goes to the backend first. The modifier flags are updated before the character is
    // chosen, so the Shift key's own press types nothing.
    headless::KeyDown(vk);
    if (bool* held = Modifier(vk))
        *held = true;
    const std::u16string text = CharacterOf(vk);
    if (!text.empty())
        headless::Type(text);
}

void KeyUp(UINT vk)
{
    headless::KeyUp(vk);
    // Releasing a key types nothing; it only clears a modifier flag.
    if (bool* held = Modifier(vk))
        *held = false;
}

void Key(UINT vk)
{
    KeyDown(vk);
    KeyUp(vk);
}

void Type(std::basic_string_view<WCHAR> text)
{
    headless::Type(text);
}

void MouseMove(HWND hwnd, int x, int y)
{
    headless::MouseMove(hwnd, x, y);
}

void MouseDown(HWND hwnd, int x, int y, UINT button)
{
    headless::MouseDown(hwnd, x, y, button);
}

void MouseUp(HWND hwnd, int x, int y, UINT button)
{
    headless::MouseUp(hwnd, x, y, button);
}

void Click(HWND hwnd, int x, int y, UINT button)
{
    headless::Click(hwnd, x, y, button);
}

void MouseLeave(HWND topLevel)
{
    headless::MouseLeave(topLevel);
}

bool ShowsCursor(LPCWSTR id)
{
    const platform::StockCursor shown = headless::Cursor();
    // The ids are compared as pointer values, not as strings.
    if (id == IDC_HAND)
        return shown == platform::StockCursor::Hand;
    if (id == IDC_WAIT)
        return shown == platform::StockCursor::Wait;
    if (id == IDC_IBEAM)
        return shown == platform::StockCursor::IBeam;
    // Any id besides these four returns false.
    return id == IDC_ARROW && shown == platform::StockCursor::Arrow;
}

bool IsShown(HWND topLevel)
{
    return headless::IsShown(topLevel);
}

std::basic_string<WCHAR> Title(HWND topLevel)
{
    return headless::Title(topLevel);
}

HWND HostOwner(HWND topLevel)
{
    return headless::HostOwner(topLevel);
}

void RequestClose(HWND topLevel)
{
    headless::RequestClose(topLevel);
}

void FocusWindow(HWND topLevel)
{
    headless::FocusWindow(topLevel);
}

uint32_t PresentedPixel(HWND hwnd, int x, int y)
{
    return headless::PresentedPixel(hwnd, x, y);
}

int MenuItemCount(HMENU menu)
{
    return menu_access::ItemCount(menu);
}

HMENU MenuDropDown(HMENU menu, int position)
{
    return menu_access::DropDown(menu, position);
}

void Wheel(HWND hwnd, int x, int y, int delta)
{
    headless::Wheel(hwnd, x, y, delta);
}

} // namespace testhost
