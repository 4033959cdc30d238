/*
 * Tests for the text field editor. Field builds a box sized to its cell count, and Keys turns key
 * names into harness taps. TextBoxEdit runs until Enter or Escape. Text is padded to MaxLen, and
 * the cursor starts at cell 1. Len ends up as the position of the last non-space character. Mode
 * decides which keys are accepted, and bit 0x08 of LockState selects insert mode. The tests also
 * cover cursor blinking, starting an edit with a press, the read helpers, centring, and a field
 * with no cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/pointer.h"
#include "ui/text_box.h"
#include "ui_harness.h"

namespace {

class TextBoxes : public ::testing::Test {
  protected:
    void TearDown() override { StopUi(); }
};

// A field of MaxLen cells at (100, 50), 6 * MaxLen + 4 wide and 9 high: the
// text starts at (103, 52).
TextBox Field(uint8_t mode, uint8_t maxLen, const std::string &text) {
    TextBox box{};
    box.Mode = mode;
    box.X = 100;
    box.Y = 50;
    // Caption centring gives x = 100 + (6 * MaxLen + 4 - 6 * MaxLen) / 2 + 1 = 103 and y = 50 + (9
    // - 4) / 2 = 52.
    box.Width = static_cast<int16_t>(6 * maxLen + 4);
    box.Height = 9;
    box.MaxLen = maxLen;
    box.Text = text;
    return box;
}

std::vector<UiStep> Keys(const std::vector<std::string> &keys) {
    std::vector<UiStep> steps;
    for (const std::string &k : keys)
        steps.push_back(Tap(k));
    return steps;
}

} // namespace

// In digit mode a delete or backspace fills the freed last cell with '0', and in text mode with a
// space. "Typing past the end" overwrites the last cell: 1 and 2 fill cells 1 and 2, and 3
// replaces the 2. In insert mode "123" becomes "9123", then "98123", each cut to 3 characters.
TEST_F(TextBoxes, EditingKeys) {
    struct Case {
        const char *Name;
        uint8_t Mode;
        uint8_t MaxLen;
        const char *Text;
        bool Insert;
        std::vector<std::string> Keys;
        const char *Expected;
        uint8_t Len;
    } cases[] = {
        {"delete at 1, digits", 0, 3, "123", false, {"Delete", "Enter"}, "230", 3},
        {"delete at 1, text", 3, 3, "ab ", false, {"Delete", "Enter"}, "b  ", 1},
        {"mode 2 upper-cases", 2, 3, "", false, {"a", "Enter"}, "A  ", 1},
        {"mode 3 keeps case", 3, 3, "", false, {"a", "Enter"}, "a  ", 1},
        {"mode 0 ignores letters", 0, 3, "", false, {"a", "Enter"}, "   ", 0},
        {"mode 1 hex letters", 1, 3, "", false, {"f", "g", "B", "Enter"}, "FB ", 2},
        {"mode 0 ignores punctuation", 0, 2, "", false, {".", "Space", "Enter"}, "  ", 0},
        {"mode 2 punctuation", 2, 3, "", false, {".", "Space", "~", "Enter"}, ". ~", 3},
        {"grave accent never", 3, 2, "", false, {"`", "Enter"}, "  ", 0},
        {"insert shifts right", 0, 3, "123", true, {"9", "8", "Enter"}, "981", 3},
        {"overwrite", 0, 3, "123", false, {"9", "Enter"}, "923", 3},
        {"typing past the end", 0, 2, "", false, {"1", "2", "3", "Enter"}, "13", 2},
        {"end after the last character", 0, 4, "12  ", false, {"End", "9", "Enter"}, "129 ", 3},
        {"end in a full field", 0, 3, "123", false, {"End", "9", "Enter"}, "129", 3},
        {"home", 3, 3, "abc", false, {"Right", "Right", "Home", "x", "Enter"}, "xbc", 3},
        {"left stops at 1", 3, 3, "abc", false, {"Left", "x", "Enter"}, "xbc", 3},
        {"right stops at max",
         3,
         3,
         "abc",
         false,
         {"Right", "Right", "Right", "x", "Enter"},
         "abx",
         3},
        {"backspace", 0, 3, "123", false, {"Right", "Right", "Backspace", "Enter"}, "130", 3},
        {"backspace at 1", 0, 3, "123", false, {"Backspace", "Enter"}, "123", 3},
        {"long text is cut", 3, 2, "abcd", false, {"Enter"}, "ab", 2},
        {"insert key switches mode", 0, 3, "123", false, {"Insert", "9", "Enter"}, "912", 3},
    };
    for (const Case &c : cases) {
        StartUi(Keys(c.Keys));
        // Set after StartUi, because StartUi zeroes LockState.
        if (c.Insert) LockState |= 0x08;
        TextBox box = Field(c.Mode, c.MaxLen, c.Text);
        TextBoxDraw(box);
        TextBoxEdit(box);
        EXPECT_TRUE(ScriptFinished()) << c.Name;
        EXPECT_EQ(box.Text, c.Expected) << c.Name;
        EXPECT_EQ(box.Len, c.Len) << c.Name;
        EXPECT_EQ(box.Cancelled, 0) << c.Name;
    }
}

TEST_F(TextBoxes, EscapeRestoresTheEntryTextAndItsPicture) {
    StartUi(Keys({"4", "5", "Escape"}));
    TextBox box = Field(TextModeDigits, 3, "12");
    // Len 7 is more than MaxLen, which makes it plain that Escape puts back the exact entry value.
    box.Len = 7;
    TextBoxDraw(box);
    std::vector<uint8_t> before(Screen, Screen + ScreenBytes);
    TextBoxEdit(box);
    EXPECT_EQ(box.Text, "12");
    EXPECT_EQ(box.Cancelled, 1);
    EXPECT_EQ(box.Len, 7);
    // No character or cursor of the cancelled edit stays visible.
    EXPECT_EQ(std::vector<uint8_t>(Screen, Screen + ScreenBytes), before);
}

// Delete and End would change Len in an accepted edit. Escape must leave it as it was.
TEST_F(TextBoxes, EndDuringACancelledEditLeavesLenAlone) {
    StartUi(Keys({"Delete", "End", "Escape"}));
    TextBox box = Field(TextModeAny, 4, "abc");
    box.Len = 3;
    TextBoxEdit(box);
    EXPECT_EQ(box.Len, 3);
    EXPECT_EQ(box.Text, "abc");
}

TEST_F(TextBoxes, CursorBlinksAQuarterSecondOnAndOff) {
    // Overwrite cursor of cell 2: a 6 x 2 bar at (109, 56)-(114, 57).
    std::vector<uint8_t> seen;
    auto look = [&] { seen.push_back(Pixel(111, 57)); };
    // A check sees what the turns before it drew.
    StartUi({Tap("Right"), WaitTicks(1), Check(look), WaitTicks(20), Check(look), WaitTicks(10),
             Check(look), WaitTicks(25), Check(look), Tap("Enter")});
    TextBox box = Field(TextModeDigits, 3, "   ");
    TextBoxDraw(box);
    TextBoxEdit(box);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], ColEditCursor);
    EXPECT_EQ(seen[1], ColEditCursor);
    EXPECT_EQ(seen[2], ColTextBack);
    EXPECT_EQ(seen[3], ColEditCursor);
    EXPECT_EQ(Pixel(111, 57), ColTextBack);
}

TEST_F(TextBoxes, InsertCursorIsABarAtTheCellsLeft) {
    uint8_t left = 0, right = 0;
    StartUi({WaitTicks(1), Check([&] {
                 left = Pixel(104, 52);
                 right = Pixel(105, 52);
             }),
             Tap("Enter")});
    // Insert mode, set after StartUi because StartUi clears LockState.
    LockState = 0x08;
    TextBox box = Field(TextModeDigits, 3, "   ");
    TextBoxDraw(box);
    TextBoxEdit(box);
    EXPECT_EQ(left, ColEditCursor);
    EXPECT_EQ(right, ColTextBack);
}

// TextBoxUpdate starts an edit only for a fresh press, meaning MouseLeft 1 with LastLeft 0, inside
// the field. The field is 22 wide, so x 122 is its right edge and 123 is outside. Changed is set
// only when the edit ends with Enter. Either way, Armed ends at 0 and LastLeft at 1.
TEST_F(TextBoxes, EditStartsOnThePressInsideTheField) {
    struct Case {
        const char *Name;
        int X;
        uint8_t LastLeft;
        std::vector<std::string> Keys;
        uint8_t Changed;
        const char *Text;
    } cases[] = {
        {"press inside, Enter", 110, 0, {"5", "Enter"}, 1, "52 "},
        {"press inside, Escape", 110, 0, {"5", "Escape"}, 0, "12"},
        {"right edge counts", 122, 0, {"5", "Enter"}, 1, "52 "},
        {"press outside", 123, 0, {}, 0, "12"},
        {"held from elsewhere", 110, 1, {}, 0, "12"},
    };
    for (const Case &c : cases) {
        StartUi(Keys(c.Keys));
        TextBox box = Field(TextModeDigits, 3, "12");
        TextBoxDraw(box);
        box.LastLeft = c.LastLeft;
        Pointer.CursorX = static_cast<int16_t>(c.X);
        Pointer.CursorY = 55;
        MouseState.MouseLeft = 1;
        TextBoxUpdate(box);
        EXPECT_TRUE(ScriptFinished()) << c.Name;
        EXPECT_EQ(box.Changed, c.Changed) << c.Name;
        EXPECT_EQ(box.Text, c.Text) << c.Name;
        EXPECT_EQ(box.Armed, 0) << c.Name;
        EXPECT_EQ(box.LastLeft, 1) << c.Name;
    }
}

TEST_F(TextBoxes, ReadNumberAndReadText) {
    StartUi(Keys({"0", "4", "2", "Enter"}));
    TextBox box = Field(TextModeUpper, 3, "");
    // TextBoxReadNumber switches the box to digit mode first. An empty field reads as 0.
    EXPECT_EQ(TextBoxReadNumber(box), 42);
    EXPECT_EQ(box.Mode, TextModeDigits);

    StartUi(Keys({"Enter"}));
    TextBox empty = Field(TextModeDigits, 3, "");
    EXPECT_EQ(TextBoxReadNumber(empty), 0);

    StartUi(Keys({"a", "B", "Enter"}));
    TextBox name = Field(TextModeDigits, 4, "");
    // TextBoxReadText turns digit mode into TextModeAny. Upper mode is kept, so "a" comes back as
    // "A".
    EXPECT_EQ(TextBoxReadText(name), "aB  ");
    EXPECT_EQ(name.Mode, TextModeAny);

    StartUi(Keys({"a", "Enter"}));
    TextBox upper = Field(TextModeUpper, 2, "");
    EXPECT_EQ(TextBoxReadText(upper), "A ");
}

TEST_F(TextBoxes, TextIsCentredForMaxLenCells) {
    StartUi({});
    TextBox box{};
    box.X = 10;
    box.Y = 20;
    box.Width = 20;
    box.Height = 10;
    box.MaxLen = 2;
    box.Text = "7";
    TextBoxDraw(box);
    // tx = 10 + (20 - 12) / 2 + 1 = 15, ty = 20 + (10 - 4) / 2 = 23.
    for (int at : TextPixels(15, 23, "7"))
        EXPECT_EQ(Screen[at], ColEditedText);
    // The field's sunken ring runs from (10, 20) to (30, 30), and its face is ColTextBack.
    EXPECT_EQ(Pixel(10, 20), ColShadow);
    EXPECT_EQ(Pixel(30, 30), ColLight);
    EXPECT_EQ(Pixel(11, 21), ColTextBack);
}

TEST_F(TextBoxes, FieldWithoutCellsEndsAtOnceAsCancelled) {
    StartUi({});
    // With MaxLen 0 the edit ends as cancelled before any poll, so the script never overruns.
    TextBox box = Field(TextModeAny, 0, "abc");
    TextBoxEdit(box);
    EXPECT_EQ(box.Cancelled, 1);
    EXPECT_EQ(box.Text, "abc");
    EXPECT_EQ(ScriptOverrun(), 0);
}
