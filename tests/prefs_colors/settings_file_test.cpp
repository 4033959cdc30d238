// The settings file's text: written from the settings and read back entry by
// entry, every bad line left out with its own message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/settings_file.h"

namespace {

// Starting values for every test here. The defaults test shows them as text, so any setting a test
// expects to stay untouched can be compared against these.
constexpr EditorSettingsRecord Defaults{0x2B, 0x2D, 8, 2};

TEST(SettingsFile, EverySettingTheDialogCanMakeComesBackTheSame) {
    const uint8_t priorities[] = {0x39, 0x2D, 0x36, 0x1E, 0x27, 0x1B}; // all six orders
    // Display flags step by 3 through 0..0x7F, giving 43 values. With 4 control values, 6 orders
    // and 3 shift sizes that makes 3096 round trips, and shifts 0 and 99 are the two ends the
    // reader accepts.
    for (int display = 0; display < 0x80; display += 3)
        for (int control = 0; control < 4; ++control)
            for (uint8_t priority : priorities)
                for (int shift : {0, 8, 99}) {
                    const EditorSettingsRecord want{static_cast<uint8_t>(display), priority,
                                                    static_cast<uint8_t>(shift),
                                                    static_cast<uint8_t>(control)};
                    // Starting from Defaults rather than from want means a setting the text fails
                    // to carry shows up as a mismatch.
                    EditorSettingsRecord got = Defaults;
                    std::vector<std::string> ignored;
                    ApplySettingsText(SettingsFileText(want), got, ignored);
                    // The streamed message is evaluated only when the check fails, so front() is
                    // reached only when there is at least one entry.
                    EXPECT_TRUE(ignored.empty()) << ignored.front();
                    // ASSERT stops at the first mismatch, so one broken setting gives one failure
                    // rather than thousands.
                    ASSERT_EQ(got.DisplayFlags, want.DisplayFlags) << display;
                    ASSERT_EQ(got.ControlFlags, want.ControlFlags) << control;
                    ASSERT_EQ(got.SelectingPriority, want.SelectingPriority);
                    ASSERT_EQ(got.ShiftSize, want.ShiftSize);
                }
}

TEST(SettingsFile, TheDefaultsReadAsThePreferencesDialogShowsThem) {
    // The whole text is compared, so the header comment, every key's spelling and order, and the
    // final newline are all fixed.
    EXPECT_EQ(SettingsFileText(Defaults), "# Dravoli settings, written when PREFS is confirmed\n"
                                          "show_objects=1\n"
                                          "show_steel=0\n"
                                          "show_terrain=1\n"
                                          "draw_select_box=1\n"
                                          "ignore_ground_flag=0\n"
                                          "force_object_overdrawing=0\n"
                                          "show_black_pieces=0\n"
                                          "force_terrain_overdrawing=0\n"
                                          "push_to_scroll=0\n"
                                          "shift_size=8\n"
                                          "selecting_priority=objects,steel,terrain\n");
}

// A line the reader must refuse, and a piece of text its message must contain.
struct BadLine {
    const char *Line;
    const char *Why;
};

// Each bad line alone, between two good ones: the good ones are taken, the
// bad one is named with its number and its reason and changes nothing.
TEST(SettingsFile, EachBadLineIsLeftOutAlone) {
    // Refused lines include numbers that are out of range, over-long, malformed or empty, box
    // values other than 0 and 1, and priorities that repeat, miss, add or misname a part. Unknown
    // or differently cased keys and lines without '=' are refused too.
    const BadLine bad[] = {
        {"shift_size=100", "not 0..99"},
        {"shift_size=-1", "not 0..99"},
        {"shift_size=1x", "not 0..99"},
        {"shift_size=", "not 0..99"},
        {"shift_size=0008", "not 0..99"},
        {"show_terrain=2", "not 0 or 1"},
        {"show_terrain=yes", "not 0 or 1"},
        {"selecting_priority=objects,objects,steel", "some order"},
        {"selecting_priority=objects,steel", "some order"},
        {"selecting_priority=objects,steel,terrain,steel", "some order"},
        {"selecting_priority=objects,steel,water", "some order"},
        {"colour=red", "unknown key"},
        {"SHOW_TERRAIN=0", "unknown key"},
        {"just words", "no key=value"},
        {"\x01\x02\xff", "no key=value"},
    };
    for (const BadLine &b : bad) {
        SCOPED_TRACE(b.Line);
        EditorSettingsRecord s = Defaults;
        std::vector<std::string> ignored;
        // The third line has spaces round key and value and a CRLF ending, so it also shows these
        // are trimmed. Its 12 is read only if the reader carries on past the bad second line.
        ApplySettingsText("push_to_scroll=1\n" + std::string(b.Line) + "\n  shift_size = 12 \r\n",
                          s, ignored);
        // Exactly one message means neither good neighbour was reported.
        ASSERT_EQ(ignored.size(), 1u);
        EXPECT_NE(ignored[0].find("dravoli.ini line 2 ignored"), std::string::npos) << ignored[0];
        EXPECT_NE(ignored[0].find(b.Why), std::string::npos) << ignored[0];
        // Every byte of the message must be printable ASCII, so the raw bytes of the last case
        // must not be echoed as they are.
        for (char c : ignored[0])
            EXPECT_TRUE(c >= ' ' && c <= '~') << "a control byte reaches the console";
        EXPECT_EQ(s.DisplayFlags, Defaults.DisplayFlags);
        EXPECT_EQ(s.SelectingPriority, Defaults.SelectingPriority);
        // The first line adds PushToScroll and nothing else touches the control flags.
        EXPECT_EQ(s.ControlFlags, Defaults.ControlFlags | PushToScroll);
        EXPECT_EQ(s.ShiftSize, 12);
    }
}

TEST(SettingsFile, CommentsBlankLinesAndAMissingLastLineEndAreFine) {
    EditorSettingsRecord s = Defaults;
    std::vector<std::string> ignored;
    // The text has a comment, an empty line, a whitespace-only line, a tab-indented CRLF line, a
    // commented-out line that would undo it, and a last line with no newline. Only the two real
    // settings count.
    ApplySettingsText("# mine\n\n   \n\tshow_steel=1\r\n# show_steel=0\nshift_size=99", s, ignored);
    EXPECT_TRUE(ignored.empty());
    EXPECT_EQ(s.DisplayFlags, Defaults.DisplayFlags | ShowSteel);
    EXPECT_EQ(s.ShiftSize, 99);
}

// The inverted boxes: 1 means the box is checked, so the bit is clear.
TEST(SettingsFile, InvertedBoxesClearTheirBits) {
    EditorSettingsRecord s = Defaults;
    std::vector<std::string> ignored;
    ApplySettingsText("ignore_ground_flag=1\nshow_black_pieces=1\n", s, ignored);
    // ignore_ground_flag clears HonourGroundFlag and show_black_pieces clears EraseWithBlack; the
    // other display bits keep their defaults.
    EXPECT_EQ(s.DisplayFlags, Defaults.DisplayFlags & ~(HonourGroundFlag | EraseWithBlack));
}

} // namespace
