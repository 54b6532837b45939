/*
 * Turns the runner's command-line words and script text into Options and ScriptAction values, or
 * into one line of text naming the problem. ParseArguments walks the words in order, and options
 * that need a value take the following word. ParseScript reads one action per line and keeps the
 * actions in file order. Every number goes through ParseCount, so ticks and seeds accept plain
 * decimal digits only, up to a given limit.
 */
#include "tools/sim/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

#include "game/Input.h"
#include "platform/codec/Utf8.h"
#include "toolkit/dialogs/NameCharacters.h"

namespace VarnocleSim {

namespace {

// Plain decimal digits only, within [0, limit].
std::optional<uint64_t> ParseCount(const std::string& text, uint64_t limit)
{
    // Any number up to 19 digits fits in uint64_t, so from_chars cannot overflow. Longer texts are
    // refused even when they are small, such as twenty characters of leading zeros ending in 1.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12abc". For an unsigned type, from_chars
    // accepts no sign, so "-1" and "+1" both fail.
    if (error != std::errc() || end != text.data() + text.size() || value > limit)
        return std::nullopt;
    return value;
}

std::optional<int> KeyCode(const std::string& name)
{
    if (name == "left") return MyGame::KeyLeft;
    if (name == "right") return MyGame::KeyRight;
    if (name == "up") return MyGame::KeyUp;
    if (name == "down") return MyGame::KeyDown;
    if (name == "lctrl") return MyGame::KeyLeftControl;
    if (name == "rctrl") return MyGame::KeyRightControl;
    return std::nullopt;
}

} // namespace

std::variant<Options, std::string> ParseArguments(const std::vector<std::string>& arguments)
{
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Advances i, so the outer loop skips the word used as a value. It gives nullopt when the
        // option is the last word.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        // Returns at once, so later arguments are never checked, even bad ones. Only one of help
        // and version is set.
        if (argument == "-h" || argument == "--help" || argument == "--version") {
            options.help = argument != "--version";
            options.version = !options.help;
            return options;
        } else if (argument == "--autopilot") {
            options.autopilot = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--realtime") {
            options.realtime = true;
        } else if (argument == "--script") {
            auto path = value();
            // An empty name is refused. "-" passes and stands for standard input.
            if (!path || path->empty())
                return std::string("--script needs a file name (- for standard input)");
            options.scriptPath = *path;
        } else if (argument == "--ticks") {
            auto text = value();
            if (!text)
                return std::string("--ticks needs a number");
            auto count = ParseCount(*text, uint64_t(std::numeric_limits<int32_t>::max()));
            if (!count)
                return "--ticks: not a number of ticks: " + Quoted(*text);
            // A repeated option overwrites the earlier value, and the same holds for --seed and
            // --name.
            options.ticks = static_cast<int64_t>(*count);
        } else if (argument == "--seed") {
            auto text = value();
            if (!text)
                return std::string("--seed needs a number");
            auto seed = ParseCount(*text, std::numeric_limits<uint32_t>::max());
            if (!seed)
                return "--seed: not a number from 0 to 4294967295: " + Quoted(*text);
            options.seed = static_cast<uint32_t>(*seed);
        } else if (argument == "--name") {
            auto text = value();
            if (!text)
                return std::string("--name needs a text");
            // The name is typed into the real name box: with none of its characters taken, Enter
            // would be ignored and the entry never close.
            const std::u16string typed = platform::Utf16FromUtf8(*text);
            // The text is checked character by character after conversion to UTF-16. One character
            // the box takes is enough.
            if (std::none_of(typed.begin(), typed.end(), [](char16_t c) { return VornUtility::NameBoxTakes(WCHAR(c)); }))
                return "--name: the name box takes no character of " + Quoted(*text) +
                       " (Enter would be ignored and the entry never close)";
            // The original UTF-8 text is kept, including any characters the box would drop.
            options.name = *text;
        } else {
            // Anything else, including a stray value word such as "5" on its own, stops parsing.
            return "unknown argument " + Quoted(argument);
        }
    }
    return options;
}

std::variant<std::vector<ScriptAction>, std::string> ParseScript(std::istream& input)
{
    std::vector<ScriptAction> actions;
    std::string line;
    for (int lineNumber = 1; std::getline(input, line); ++lineNumber) {
        // Strips one carriage return, so files with CRLF line endings parse.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string first;
        // Blank lines are skipped. A comment needs # at the start of the first word: in "5 keys #
        // left", the # is read as a key name and refused.
        if (!(words >> first) || first[0] == '#')
            continue;
        std::string where = "script line " + std::to_string(lineNumber) + ": ";
        auto tick = ParseCount(first, uint64_t(std::numeric_limits<int32_t>::max()));
        // Tick 0 is refused; "0 click play" fails here.
        if (!tick || *tick == 0)
            return where + "expected a tick number from 1, got " + Quoted(first);
        std::string verb;
        if (!(words >> verb))
            return where + "missing action after the tick";
        std::vector<std::string> rest;
        for (std::string word; words >> word;)
            rest.push_back(word);

        ScriptAction action;
        action.tick = static_cast<int64_t>(*tick);
        if (verb == "click") {
            if (rest.size() != 1 || rest[0] != "play")
                return where + "expected \"click play\"";
            action.kind = ScriptAction::Kind::ClickPlay;
        } else if (verb == "keys") {
            action.kind = ScriptAction::Kind::Keys;
            for (const std::string& name : rest) {
                auto code = KeyCode(name);
                if (!code)
                    return where + "unknown key " + Quoted(name) + " (keys are left right up down lctrl rctrl)";
                action.keys.insert(*code);
            }
        } else if (verb == "option") {
            // Takes exactly one word; "option infinite joystick" is refused.
            if (rest.size() != 1 || (rest[0] != "infinite" && rest[0] != "joystick"))
                return where + "expected \"option infinite\" or \"option joystick\"";
            action.kind = rest[0] == "infinite" ? ScriptAction::Kind::OptionInfinite
                                                : ScriptAction::Kind::OptionJoystick;
        } else {
            return where + "unknown action " + Quoted(verb) + " (actions are click, keys, option)";
        }
        // Ticks are neither sorted nor checked for duplicates here.
        actions.push_back(action);
    }
    return actions;
}

std::string HelpText()
{
    return "Usage: varnocle-sim [OPTION]...\n"
           "Plays Varnocle without a window, on a virtual clock of 30 ms ticks, from a script, the\n"
           "autopilot or both, and prints the status line and the board.\n"
           "\n"
           "Options:\n"
           "  --script FILE  play the actions in FILE (- reads standard input)\n"
           "  --autopilot    let the autopilot play; it clicks \"GIOCA\" unless the script does\n"
           "  --ticks N      run N ticks (by default until the game that was started is over)\n"
           "  --seed N       seed the game's random source, 0 to 4294967295\n"
           "  --name TEXT    type TEXT into the name entry at a game's end (by default it is closed)\n"
           "  --trace        print the frame after every tick, not only the last\n"
           "  --realtime     play at the game's own speed, redrawing the frame in the terminal\n"
           "  -h, --help     show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Script: one action a line, \"TICK ACTION\", applied before that tick (ticks from 1;\n"
           "a line starting with # is a comment). While the name entry is open, actions are skipped.\n"
           "  TICK click play        click the play button (\"GIOCA\", or \"ABBANDONA\" in a game)\n"
           "  TICK keys [KEY...]     hold exactly these keys from now on (none: release them all);\n"
           "                         KEY is left, right, up, down, lctrl or rctrl\n"
           "  TICK option infinite   choose \"Vite infinite\" in the Opzioni menu\n"
           "  TICK option joystick   choose \"Abilita Joystick\" in the Opzioni menu\n"
           "\n"
           "Exit status: 0 when the run ends; 2 for a bad argument or script line (one line on\n"
           "standard error names it); 3 when a game's result could not be saved in the leaderboard:\n"
           "the run goes on, the status line ends with unsaved=N, and standard error names the file\n"
           "and the system's reason.\n";
}

std::string VersionText()
{
    // Adjacent literals join at compile time, so VARNOCLE_VERSION has to expand to a string
    // literal.
    return "varnocle-sim " VARNOCLE_VERSION "\n";
}

} // namespace VarnocleSim
