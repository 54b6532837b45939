// The screen the main form builds: where everything is, what it shows at start, the title picture.
#include "MainFormFixture.h"

#include "toolkit/Button.h"
#include "toolkit/Image.h"
#include "toolkit/Menu.h"
#include "toolkit/SubMenu.h"
#include "toolkit/Timer.h"
#include "toolkit/panels/CellControl.h"
#include "toolkit/panels/ImageFrame.h"
#include "tests/platform/controls/MenuAccess.h"

namespace app_test {
namespace {

namespace hl = platform::headless;
using MyGame::Sprite;

// Reads the element's text in narrow form, so the expectations below compare against plain string
// literals.
std::string Text(VornUtility::GUIElement* element)
{
    return element->GetTextNarrow();
}

// Checks the window as first shown: a 640 by 480 client area, a minimize box but no maximize box
// or sizing frame, a menu, the form as the main form, its timer running and both icons loaded.
TEST_F(MainFormTest, WindowHasCaptionClientSizeAndNoMaximizeBox)
{
    EXPECT_EQ(hl::Title(form->handle), u"Varnocle (C) 2026 gli autori di Varnocle");
    RECT client{};
    GetClientRect(form->handle, &client);
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    const LONG style = GetWindowLongW(form->handle, GWL_STYLE);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_TRUE(hl::IsShown(form->handle));
    EXPECT_NE(GetMenu(form->handle), nullptr);
    EXPECT_EQ(MyGame::mainForm, form);
    EXPECT_TRUE(form->timer && form->timer->running) << "the timer runs before any game";
    EXPECT_EQ(form->iconId, 1005);
    EXPECT_NE(form->iconHandle, nullptr) << "the small icon, for the task bar";
    EXPECT_NE(form->bigIcon, nullptr) << "the big icon, for the window switcher";
}

// Rectangles are in the form's client coordinates. Tiles are 27 pixels square from 20, 72, so
// corner tile 14 (column 14) spans left 20 + 27 * 14 = 398 to 425, and tile 210 (row 14) starts at
// top 72 + 27 * 14 = 450.
TEST_F(MainFormTest, ElementsSitWhereTheLayoutPutsThem)
{
    struct Case {
        const char* name;
        VornUtility::GUIElement* element;
        RECT expected;
    };
    const Case cases[] = {
        {"ticker", form->cellTicker, {0, 0, 640, 25}},
        {"banner", form->imageBanner, {28, 26, 228, 76}},
        {"message", form->cellMessage, {233, 26, 413, 71}},
        {"score", form->cellScore, {423, 26, 623, 54}},
        {"level", form->cellLevel, {423, 66, 623, 94}},
        {"lives", form->cellLives, {423, 106, 623, 134}},
        {"help picture", form->imageHelp, {433, 300, 616, 472}},
        {"play", form->buttonPlay, {469, 156, 569, 196}},
        {"info", form->buttonInfo, {469, 206, 569, 246}},
        {"close", form->buttonClose, {469, 256, 569, 296}},
        {"tile 0", form->tiles[0], {20, 72, 47, 99}},
        {"tile 14", form->tiles[14], {398, 72, 425, 99}},
        {"tile 210", form->tiles[210], {20, 450, 47, 477}},
        {"tile 224", form->tiles[224], {398, 450, 425, 477}},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop; the ASSERT ends the whole
    // test at the first missing element rather than letting ClientRectOf read through a null one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.element, nullptr);
        const RECT r = ClientRectOf(c.element);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

// Column and row come from the index: on a 15-wide grid, k = 16 is column 1, row 1, interior; k =
// 15 is column 0, border. Interior tiles carry tag "1", border tiles none, so 13 by 13 = 169 are
// tagged.
TEST_F(MainFormTest, TilesCarryTheFrameAndTheInteriorTag)
{
    int tagged = 0;
    for (int k = 0; k < MyGame::TileCount; ++k) {
        const int col = k % MyGame::GridSize;
        const int row = k / MyGame::GridSize;
        const bool interior = col >= 1 && col <= 13 && row >= 1 && row <= 13;
        VornUtility::ImageFrame* tile = form->tiles[size_t(k)];
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->tag, interior ? "1" : "") << "tile " << k;
        tagged += interior;
        // Only border tiles are checked against their starting sprite; interior tile columns are
        // not checked here.
        if (!interior) {
            EXPECT_EQ(tile->tileColumn, int(MyGame::InitialSprite(col, row))) << "tile " << k;
        }
        EXPECT_EQ(tile->bitmap, form->spriteSheet);
        EXPECT_FALSE(tile->transparent);
    }
    EXPECT_EQ(tagged, 169);
    EXPECT_NE(form->spriteSheet, nullptr);
}

// The start screen shows zero-padded counters, an empty message, owner-drawn buttons with a hand
// cursor on the play button, and the title picture: white aliens on the ring except a green one on
// tile 51, with the cannon on its own tile.
TEST_F(MainFormTest, StartScreenShowsHudTitleAndButtons)
{
    EXPECT_EQ(Text(form->cellScore), "Punteggio: 00000");
    EXPECT_EQ(Text(form->cellLevel), "Livello: 00");
    EXPECT_EQ(Text(form->cellLives), "Vite: 0");
    EXPECT_EQ(Text(form->cellMessage), "");
    EXPECT_EQ(Text(form->buttonPlay), "GIOCA");
    EXPECT_EQ(Text(form->buttonInfo), "Info");
    EXPECT_EQ(Text(form->buttonClose), "Chiudi");
    EXPECT_TRUE(form->buttonPlay->ownerDraw && form->buttonInfo->ownerDraw && form->buttonClose->ownerDraw);
    EXPECT_TRUE(form->buttonPlay->handCursor);
    for (int tile : MyGame::TitleRing)
        EXPECT_EQ(form->tiles[size_t(tile)]->tileColumn, int(tile == 51 ? Sprite::GreenAlien : Sprite::WhiteAlien));
    EXPECT_EQ(form->tiles[MyGame::TitleCannonTile]->tileColumn, int(Sprite::Cannon));
}

TEST_F(MainFormTest, OptionsStartOffAndTheMenuReadsAsBuilt)
{
    EXPECT_FALSE(form->game.joystickEnabled);
    EXPECT_FALSE(form->game.infiniteLives);
    EXPECT_FALSE(MenuItemChecked(form->itemJoystick));
    EXPECT_FALSE(MenuItemChecked(form->itemInfiniteLives));
    const HMENU bar = GetMenu(form->handle);
    // An ASSERT here keeps the drop-down lookups at positions 0 to 2 from running on a bar with
    // fewer items.
    ASSERT_EQ(menu_access::ItemCount(bar), 3);
    EXPECT_EQ(menu_access::ItemCount(menu_access::DropDown(bar, 0)), 1);
    EXPECT_EQ(menu_access::ItemCount(menu_access::DropDown(bar, 1)), 2);
    EXPECT_EQ(menu_access::ItemCount(menu_access::DropDown(bar, 2)), 2);
    EXPECT_EQ(VornUtility::ToNarrow(form->menuFile->text), "&File");
    EXPECT_EQ(VornUtility::ToNarrow(form->menuOptions->text), "&Opzioni");
    EXPECT_EQ(VornUtility::ToNarrow(form->menuHelp->text), "&?");
    EXPECT_EQ(VornUtility::ToNarrow(form->itemJoystick->text), "&Abilita Joystick");
    EXPECT_EQ(VornUtility::ToNarrow(form->itemInfiniteLives->text), "&Vite infinite");
    EXPECT_EQ(VornUtility::ToNarrow(form->itemExit->text), "&Esci");
    EXPECT_EQ(VornUtility::ToNarrow(form->itemGuide->text), "&Guida");
    EXPECT_EQ(VornUtility::ToNarrow(form->itemHome->text), "&Home");
}

TEST_F(MainFormTest, TitleScreenPixelsAndTheRingTurningEverySecond)
{
    // 60 ms of virtual time lets the first frame be painted and presented before pixels are read.
    Run(60);
    // The play button white on red, Info black on light grey.
    EXPECT_EQ(hl::PresentedPixel(form->handle, 472, 159), 0xFF0000u);
    EXPECT_EQ(hl::PresentedPixel(form->handle, 472, 209), 0xDCDCDCu);
    // An empty interior tile is black.
    EXPECT_EQ(hl::PresentedPixel(form->handle, 27 * 2 + 20 + 13, 27 * 2 + 72 + 13), 0x000000u);
    // Scans the whole 27 by 27 square of a tile for one exact colour; for tile 51, column 51 % 15
    // = 6 and row 3 give a square starting at 182, 153.
    auto tileHas = [&](int tile, uint32_t colour) {
        const int left = 27 * (tile % 15) + 20;
        const int top = 27 * (tile / 15) + 72;
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 27; ++x)
                if (hl::PresentedPixel(form->handle, left + x, top + y) == colour)
                    return true;
        return false;
    };
    // The walls are light green, the green alien starts on tile 51, and the cannon sits in the ring.
    EXPECT_TRUE(tileHas(MyGame::TileIndex(0, 5), 0x40FF40u));
    EXPECT_TRUE(tileHas(MyGame::TileIndex(14, 5), 0x40FF40u));
    EXPECT_TRUE(tileHas(MyGame::TitleCannonTile, 0x40FF40u));
    EXPECT_TRUE(tileHas(51, 0x00FF00u));
    EXPECT_FALSE(tileHas(53, 0x00FF00u));
    EXPECT_TRUE(tileHas(53, 0xFFFFFFu));

    // Just over one second moves the green alien one ring place, from tile 51 to tile 53.
    Run(1100);
    EXPECT_EQ(form->tiles[51]->tileColumn, int(Sprite::WhiteAlien));
    EXPECT_EQ(form->tiles[53]->tileColumn, int(Sprite::GreenAlien));
    EXPECT_TRUE(tileHas(53, 0x00FF00u)) << "the changed tile is repainted and presented";
    EXPECT_FALSE(tileHas(51, 0x00FF00u));
    // Seven more seconds, with margin, bring the total to eight steps, back on tile 51.
    Run(7 * 1000 + 100);
    EXPECT_EQ(form->tiles[51]->tileColumn, int(Sprite::GreenAlien)) << "eight steps close the ring";
}

// Each ControlColor call sets the button's colours in the context and returns a new brush,
// deleting the previous one, so only the latest is kept in controlBrush.
TEST_F(MainFormTest, ControlColorHandsOutOneBrushAtATime)
{
    const HDC dc = GetWindowDC(form->buttonPlay->handle);
    const HBRUSH first = form->ControlColor(dc);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 255));
    const HBRUSH second = form->ControlColor(dc);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(form->controlBrush, second);
    LOGBRUSH seen{};
    EXPECT_EQ(GetObjectW(first, sizeof seen, &seen), 0) << "the previous brush is deleted";
    ReleaseDC(form->buttonPlay->handle, dc);

    // The close button gets light grey with black text, unlike the play button's white on red.
    const HDC other = GetWindowDC(form->buttonClose->handle);
    form->ControlColor(other);
    EXPECT_EQ(GetBkColor(other), RGB(220, 220, 220));
    EXPECT_EQ(GetTextColor(other), RGB(0, 0, 0));
    ReleaseDC(form->buttonClose->handle, other);
}

} // namespace
} // namespace app_test
