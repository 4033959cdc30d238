// Scripts into actions: the exact scan-code bytes and the line of every error.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/headless/script.h"

namespace {

// Key actions as text: the bytes of one transition in hex, transitions
// separated by '|', an immediate one (hold/release) marked with '!'.
std::string KeyText(const std::vector<ScriptAction> &actions) {
    // For example, "hold LShift" followed by "key a" gives "!2A|1E|9E".
    std::string text;
    for (const ScriptAction &a : actions) {
        // Mouse, wait and file actions leave no trace in the text.
        if (a.Kind != ActionKind::Key) continue;
        if (!text.empty()) text += '|';
        if (a.Immediate) text += '!';
        for (uint8_t b : a.Bytes) {
            char hex[3];
            // Two uppercase hex digits per byte, so a multi-byte transition such as "E048" stays
            // together between the separators.
            std::snprintf(hex, sizeof hex, "%02X", b);
            text += hex;
        }
    }
    return text;
}

// "s" is the source name that error messages start with; a failed parse is reported as a test
// failure and whatever actions there are are still returned.
std::vector<ScriptAction> Parse(const std::string &script) {
    std::vector<ScriptAction> actions;
    std::string error;
    EXPECT_TRUE(ParseScript(script, "s", actions, error)) << error;
    return actions;
}

} // namespace

// A release byte is the press byte plus 0x80 (1E to 9E), and extended keys keep E0 on both. Pause
// is a single six-byte transition, and combinations press their modifiers first and release them
// in reverse order.
TEST(ScriptParse, KeysBecomeSetOneScanCodes) {
    struct Case {
        const char *Script;
        const char *Keys;
    } cases[] = {
        {"key a", "1E|9E"},
        {"key A", "2A|1E|9E|AA"},
        {"key escape", "01|81"},
        {"key Up", "E048|E0C8"},
        {"key KPEnter", "E01C|E09C"},
        {"key KP8", "48|C8"},
        {"key KPSlash", "E035|E0B5"},
        {"key RCtrl", "E01D|E09D"},
        {"key F11", "57|D7"},
        {"key Pause", "E11D45E19DC5"},
        {"key Alt+x", "38|2D|AD|B8"},
        {"key Shift+Tab", "2A|0F|8F|AA"},
        {"key Ctrl+z", "1D|2C|AC|9D"},
        // '+' is Shift with '=': the Shift goes around the Ctrl.
        {"key Ctrl++", "2A|1D|0D|8D|9D|AA"},
        {"key /", "35|B5"},
        {"type a B", "1E|9E|39|B9|2A|30|B0|AA"},
        {"type #1 ok", "2A|04|84|AA|02|82|39|B9|18|98|25|A5"},
        // A held Shift is not pressed again (nor let go) for a capital.
        {"hold LShift\ntype Ab\nrelease LShift", "!2A|1E|9E|30|B0|!AA"},
        {"hold CapsLock\nrelease CapsLock", "!3A|!BA"},
        {"hold a\nrelease a", "1E|9E"},
        {"type x\r\n# comment\n\nkey y # trailing", "2D|AD|15|95"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeyText(Parse(c.Script)), c.Keys) << c.Script;
}

// Eleven lines give 13 actions because a click is a move, a press and a release. Buttons is a mask
// with 1 for left and 2 for right.
TEST(ScriptParse, MouseWaitAndFileCommands) {
    std::vector<ScriptAction> a =
        Parse("click 10 -2\nrdown\nmove 3 4\nrup\nwait 7\nshot a.png\ndump b.raw\nclose\n"
              "title t.txt\nclipboard c.txt\nclipsave d.txt");
    ASSERT_EQ(a.size(), 13u);
    EXPECT_EQ(a[0].Kind, ActionKind::Move);
    EXPECT_EQ(a[0].X, 10);
    EXPECT_EQ(a[0].Y, -2);
    EXPECT_EQ(a[1].Buttons, 1);
    EXPECT_EQ(a[2].Buttons, 0);
    EXPECT_EQ(a[3].Buttons, 2);
    EXPECT_EQ(a[4].Kind, ActionKind::Move);
    EXPECT_EQ(a[5].Buttons, 0);
    EXPECT_EQ(a[6].Kind, ActionKind::Wait);
    EXPECT_EQ(a[6].Ticks, 7u);
    EXPECT_EQ(a[7].Kind, ActionKind::Shot);
    EXPECT_EQ(a[7].Path, "a.png");
    EXPECT_EQ(a[8].Kind, ActionKind::Dump);
    EXPECT_EQ(a[9].Kind, ActionKind::Close);
    EXPECT_EQ(a[10].Kind, ActionKind::Title);
    EXPECT_EQ(a[10].Path, "t.txt");
    EXPECT_EQ(a[11].Kind, ActionKind::ClipIn);
    EXPECT_EQ(a[11].Path, "c.txt");
    EXPECT_EQ(a[12].Kind, ActionKind::ClipOut);
    // A button held through a click of the other one stays held.
    a = Parse("rdown\nclick 1 1");
    EXPECT_EQ(a[2].Buttons, 3);
    EXPECT_EQ(a[3].Buttons, 2);
}

TEST(ScriptParse, ErrorsNameTheLine) {
    struct Case {
        const char *Script;
        const char *Start;
    } cases[] = {
        {"jump 1 2", "s:1: unknown command"},
        {"key a\n\n# c\nkey Foo", "s:4: unknown key"},
        {"wait x", "s:1: bad number"},
        {"wait -1", "s:1: bad number"},
        {"move 1", "s:1: move needs X and Y"},
        {"click 1 2 3", "s:1: click needs X and Y"},
        {"move 1 y", "s:1: bad number"},
        {"key", "s:1: key needs one key"},
        {"hold A", "s:1: hold takes a single key"},
        {"release Alt+x", "s:1: release takes a single key"},
        {"down 1", "s:1: down takes no argument"},
        {"shot", "s:1: shot needs a file name"},
        {"title", "s:1: title needs a file name"},
        {"clipboard", "s:1: clipboard needs a file name"},
        {"type caf\xc3\xa9", "s:1: cannot type"},
    };
    for (const Case &c : cases) {
        std::vector<ScriptAction> actions;
        std::string error;
        EXPECT_FALSE(ParseScript(c.Script, "s", actions, error)) << c.Script;
        // rfind with a start position of 0 can only match at the start, so this is a starts-with
        // check.
        EXPECT_EQ(error.rfind(c.Start, 0), 0u) << c.Script << " gave: " << error;
        // A failed parse leaves no partial actions behind.
        EXPECT_TRUE(actions.empty());
    }
}
