/*
 * Puts the game's screen and machine interfaces onto the form's elements and Windows calls. The
 * screen adapters read the form's element pointer at every call and do nothing while it is null.
 * The clock, keyboard, joystick and sound adapters wrap the system calls, and the joystick ones
 * copy the result only when the call succeeds.
 */
#include "app/GameAdapters.h"

#include "app/FormMain.h"
#include "toolkit/Button.h"
#include "toolkit/SubMenu.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/ImageFrame.h"

#include <mmsystem.h>

namespace MyGame {

// The index is not range-checked, so callers pass 0 to TileCount - 1. Only a frame that has been
// created is invalidated; a change made before Create shows at its first paint.
void FrameGrid::SetTile(int tile, Sprite sprite)
{
    VornUtility::ImageFrame* frame = tiles[static_cast<size_t>(tile)];
    if (!frame)
        return;
    frame->tileColumn = static_cast<int32_t>(sprite);
    if (frame->created)
        InvalidateRect(frame->handle, nullptr, TRUE);
}

// A tile with no frame reads as Sprite::Empty here and as an empty tag in TileTag.
Sprite FrameGrid::TileSprite(int tile) const
{
    const VornUtility::ImageFrame* frame = tiles[static_cast<size_t>(tile)];
    return frame ? static_cast<Sprite>(frame->tileColumn) : Sprite::Empty;
}

std::string FrameGrid::TileTag(int tile) const
{
    const VornUtility::ImageFrame* frame = tiles[static_cast<size_t>(tile)];
    return frame ? frame->tag : std::string();
}

void CellText::SetText(const std::string& text)
{
    if (cell)
        cell->SetText(text);
}

void ButtonText::SetText(const std::string& text)
{
    if (button)
        button->SetText(text);
}

void MenuItemEnabling::SetEnabled(bool enabled)
{
    if (item)
        item->SetEnabled(enabled);
}

void FormWindow::Focus()
{
    form.Focus();
}

void FormWindow::OpenNameEntry()
{
    form.OpenNameEntry();
}

// A reading lower than the last one means GetTickCount wrapped, so 2^32 goes into the high part.
// Example: last 4294967290, now 5 gives high 4294967296 and a result of 4294967301. This holds
// only if the clock is read at least once in every wrap period.
int64_t TickClock::NowMs()
{
    const uint32_t now = GetTickCount();
    if (now < last)
        high += int64_t(1) << 32;
    last = now;
    return high + now;
}

bool SystemKeyboard::MainWindowIsForeground()
{
    // Key states count only while the main window has the foreground, and never before it has a
    // handle.
    return form.handle && GetForegroundWindow() == form.handle;
}

int16_t SystemKeyboard::GetKeyState(int virtualKey)
{
    return static_cast<int16_t>(::GetKeyState(virtualKey));
}

uint32_t SystemJoysticks::JoyGetNumDevs()
{
    return joyGetNumDevs();
}

uint32_t SystemJoysticks::JoyGetPos(uint32_t id, JoystickPosition& position)
{
    JOYINFO info{};
    const MMRESULT result = joyGetPos(id, &info);
    // The position is written only on success; any other result code is returned unchanged for the
    // caller to test.
    if (result == JOYERR_NOERROR)
        position = JoystickPosition{info.wXpos, info.wYpos, info.wZpos, info.wButtons};
    return result;
}

uint32_t SystemJoysticks::JoyGetDevCaps(uint32_t id, JoystickCaps& caps)
{
    JOYCAPSW native{};
    const MMRESULT result = joyGetDevCapsW(id, &native, sizeof native);
    if (result == JOYERR_NOERROR)
        caps = JoystickCaps{native.wXmin, native.wXmax, native.wYmin, native.wYmax, native.wZmin, native.wZmax};
    return result;
}

void ResourceSounds::PlayResourceSound(uint16_t id)
{
    PlaySoundW(MAKEINTRESOURCEW(id), instance, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

} // namespace MyGame
