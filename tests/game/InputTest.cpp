// The input poll: the key priorities, the foreground rule and the joystick.
#include "GameFixture.h"
#include "game/Input.h"

namespace MyGame::Testing {
namespace {

// Adds a helper that attaches one joystick at rest, for the joystick cases.
class InputTest : public GameFixture {
protected:
    // One joystick 0 with axes 0..65535 (centre 32767.5), at rest.
    void AttachJoystick()
    {
        game.joystickEnabled = true;
        joysticks.devices = 1;
        joysticks.answers[0] = true;
        // All three axis ranges are 0..65535, so the centre falls between 32767 and 32768.
        joysticks.caps[0] = JoystickCaps{0, 65535, 0, 65535, 0, 65535};
        joysticks.positions[0] = JoystickPosition{32767, 32768, 32767, 0};
    }
};

// The cases give the order Fire, Down, Right, Up, Left from strongest to weakest; only the left
// control key fires.
TEST_F(InputTest, OneCodeWinsByPriority)
{
    struct Case {
        std::set<int> keys;
        InputCode code;
    };
    const Case cases[] = {
        {{}, InputCode::None},
        {{KeyLeft}, InputCode::Left},
        {{KeyRight}, InputCode::Right},
        {{KeyLeft, KeyRight}, InputCode::Right},
        {{KeyLeft, KeyUp}, InputCode::Up},
        {{KeyUp, KeyRight}, InputCode::Right},
        {{KeyRight, KeyDown}, InputCode::Down},
        {{KeyLeft, KeyUp, KeyRight, KeyDown, KeyLeftControl}, InputCode::Fire},
        {{KeyLeft, KeyLeftControl}, InputCode::Fire},
        {{KeyRightControl}, InputCode::None},
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        EXPECT_EQ(game.PollInput(), c.code) << c.keys.size() << " keys";
    }
}

// With the window in the background even fire and left give None, while the joystick pushed left
// still counts.
TEST_F(InputTest, KeysCountOnlyWhileTheMainWindowIsInFront)
{
    Hold({KeyLeftControl, KeyLeft});
    keyboard.foreground = false;
    EXPECT_EQ(game.PollInput(), InputCode::None);

    AttachJoystick();
    joysticks.positions[0].x = 0;
    EXPECT_EQ(game.PollInput(), InputCode::Left) << "the joystick counts regardless";
}

TEST_F(InputTest, JoystickAxesAndButtons)
{
    AttachJoystick();
    struct Case {
        JoystickPosition position;
        InputCode code;
    };
    // Both axes off centre follow the same order as the keys: (0,0) is Up, (65535,0) is Right,
    // (0,65535) is Down, and button value 4 gives Fire over Down.
    const Case cases[] = {
        {{32767, 32768, 0, 0}, InputCode::None},
        {{32767 + 320, 32767 - 320, 0, 0}, InputCode::None}, // within half a percent of the centre
        {{32767 + 400, 32768, 0, 0}, InputCode::Right}, // resting off centre moves by itself
        {{0, 32768, 0, 0}, InputCode::Left},
        {{65535, 0, 0, 0}, InputCode::Right},
        {{0, 0, 0, 0}, InputCode::Up},
        {{0, 65535, 0, 0}, InputCode::Down},
        {{0, 65535, 0, 4}, InputCode::Fire},
    };
    for (const Case& c : cases) {
        joysticks.positions[0] = c.position;
        EXPECT_EQ(game.PollInput(), c.code) << c.position.x << "," << c.position.y << "," << c.position.buttons;
    }

    // Button value 1 here would give Fire if the joystick were read, so None together with an
    // unchanged read count shows it is skipped.
    joysticks.positions[0] = {0, 32768, 0, 1};
    game.joystickEnabled = false;
    int reads = joysticks.positionReads;
    EXPECT_EQ(game.PollInput(), InputCode::None);
    EXPECT_EQ(joysticks.positionReads, reads) << "with the option off the joystick is not asked";

    game.joystickEnabled = true;
    // Unreadable capabilities leave only the keyboard, so held right still gives Right.
    joysticks.capsReadable = false;
    Hold({KeyRight});
    EXPECT_EQ(game.PollInput(), InputCode::Right) << "failed capabilities: keyboard alone";
}

TEST_F(InputTest, WithTheOptionOnButNoJoystickTheKeyboardWorks)
{
    game.joystickEnabled = true;
    Hold({KeyLeft});
    EXPECT_EQ(game.PollInput(), InputCode::Left);
}

// No devices means no reads and -1; otherwise ids 0 and 1 are both read and the first that answers
// wins, but with one device only id 0 counts, so {1, false, true} gives -1.
TEST(JoystickTest, FindJoystickAsksBothDevices)
{
    struct Case {
        uint32_t devices;
        bool first, second;
        int32_t id;
        int reads;
    };
    const Case cases[] = {
        {0, true, true, -1, 0}, {1, true, false, 0, 2}, {2, false, true, 1, 2},
        {1, false, true, -1, 2}, {2, true, true, 0, 2}, {2, false, false, -1, 2},
    };
    for (const Case& c : cases) {
        JoystickModel joysticks;
        joysticks.devices = c.devices;
        joysticks.answers[0] = c.first;
        joysticks.answers[1] = c.second;
        EXPECT_EQ(FindJoystick(joysticks), c.id) << c.devices << c.first << c.second;
        EXPECT_EQ(joysticks.positionReads, c.reads);
    }
}

// Raw values map onto -100..100; in 0..1000, 510 gives (510 − 500) × 200 / 1000 = 2, while
// 497..503 give 0; a one-value range gives 0, a raw value far above a tiny range ends at
// 2147483647, and minimum above maximum gives 100 for raw 0.
TEST(JoystickTest, AxisScaling)
{
    struct Case {
        uint32_t raw, minimum, maximum;
        int32_t scaled;
    };
    const Case cases[] = {
        {0, 0, 1000, -100},   {1000, 0, 1000, 100},  {503, 0, 1000, 0},  {497, 0, 1000, 0},
        {510, 0, 1000, 2},    {490, 0, 1000, -2},    {7, 7, 7, 0},       {4000000000u, 0, 2, 2147483647},
        {100, 100, 300, -100}, {300, 100, 300, 100}, {0, 4294967295u, 0, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleAxis(c.raw, c.minimum, c.maximum), c.scaled) << c.raw << " in " << c.minimum << ".." << c.maximum;
}

} // namespace
} // namespace MyGame::Testing
