// The preferences and colours dialogs in the real program: what the
// preferences show on opening, the colours changed live, and what LOAD,
// DEFAULT, SAVE, RESTORE and CANCEL leave in the palette and in dravoli.dat.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/data_file_layout.h"
#include "support/e2e.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"
#include "ui/numbers.h"

namespace {

const char *const OpenColors = "click 65 187\nkey c\nwait 2\n";
// Colours dialog cancelled, misc menu closed, quit.
const char *const CancelAndQuit = "key Escape\nkey Escape\nkey Escape\nkey y\n";
const char *const Closing = "Thank You for using DRAVOLI . Have a nice DOS !";

::testing::AssertionResult Shows(const ScreenDump &d, int x, int y, const std::string &text,
                                 uint8_t colour) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int i : TextPixels(x, y, text))
        if (d.Pixels[static_cast<size_t>(i)] != colour)
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" not at (" << i % 320 << ", " << i / 320 << ")";
    return ::testing::AssertionSuccess();
}

// Line k of a message box at (x, y) with the given width.
::testing::AssertionResult MessageLine(const ScreenDump &d, int x, int y, int width, int k,
                                       const std::string &text) {
    const int tx = x + (width - 6 * static_cast<int>(text.size())) / 2;
    return Shows(d, tx, y + 4 + 6 * k, text, ColMessageText);
}

// Palette indexes 16..61 (62 and 63 are animated) against a scheme in a file.
::testing::AssertionResult PaletteIs(const ScreenDump &d, const std::vector<uint8_t> &file,
                                     int offset) {
    if (!d.Ok) return ::testing::AssertionFailure() << "no dump";
    for (int i = 0; i < 46; ++i)
        for (int c = 0; c < 3; ++c)
            if (d.Palette[16 + i][c] != file[static_cast<size_t>(offset + 3 * i + c)])
                return ::testing::AssertionFailure() << "palette index " << 16 + i;
    return ::testing::AssertionSuccess();
}

uint8_t SchemeByte(const std::vector<uint8_t> &file, int offset, int entry, int c) {
    return file[static_cast<size_t>(offset + 3 * entry + c)];
}

// The middle of a colour slider's handle at Position v (sliders at y 63, 69 high).
int HandleMiddleY(int v) {
    return 63 + 69 - v - 3;
}

class ColorsE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSampleData(Dir.Path());
        Original = ReadFileBytes(Dir.File("dravoli.dat"));
        ASSERT_EQ(static_cast<size_t>(DataFileBytes), Original.size());
    }
    std::string Dump(const std::string &name) const { return "dump " + Dir.File(name) + "\n"; }
    ScreenDump Load(const std::string &name) const { return LoadDump(Dir.File(name)); }
    RunResult Run(const std::string &script) const {
        const RunResult r = RunDravoli(Dir.Path(), script);
        EXPECT_EQ(0, r.ExitCode) << r.Err;
        return r;
    }

    TempDir Dir;
    std::vector<uint8_t> Original;
};

} // namespace

TEST(PreferencesE2e, OpeningWithTheStartUpSettings) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const RunResult r =
        RunDravoli(dir.Path(), "click 24 187\nwait 2\ndump " + dir.File("prefs.dump") +
                                   "\nkey Escape\n" + "key Escape\nkey y\n");
    ASSERT_EQ(0, r.ExitCode) << r.Err;
    const ScreenDump d = LoadDump(dir.File("prefs.dump"));
    ASSERT_TRUE(d.Ok);
    EXPECT_TRUE(Shows(d, 23, 12, "SET YOUR OWN PREFFERENCES :", ColLabelText));
    struct Box {
        int X, Y;
        const char *Caption;
        bool Checked;
    };
    const Box boxes[] = {
        {34, 38, "  SHOW OBJECTS", true},        {34, 49, "  SHOW STEEL", false},
        {34, 60, "  SHOW TERRAIN", true},        {34, 88, "  DRAW SELECT BOX", true},
        {174, 38, " IGNORE GROUND FLAG", false}, {174, 49, " FORCE OVERDRAWING", false},
        {174, 76, " SHOW BLACK PIECES", false},  {174, 87, " FORCE OVERDRAWING", false},
        {174, 128, "  PUSH TO SCROLL", false},
    };
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.Caption);
        // The caption keeps its leading spaces: it starts right of the square.
        EXPECT_TRUE(Shows(d, b.X + 7, b.Y + 1, b.Caption, ColCheckCaption));
        EXPECT_EQ(b.Checked ? ColCheckCross : ColCrossBack, d.At(b.X + 1, b.Y + 1));
        EXPECT_EQ(ColCrossBack, d.At(b.X + 2, b.Y + 1)); // the cross is a cross
    }
    EXPECT_TRUE(Shows(d, 247, 116, "08", ColEditedText));
    // The list in priority order, 8-pixel lines, the first one highlighted.
    const char *const kinds[] = {"INTERACTIVE O.", "STEEL AREAS", "TERRAIN PIECES"};
    for (int i = 0; i < 3; ++i) {
        const std::string kind = kinds[i];
        const int x = 38 + (90 - 6 * static_cast<int>(kind.size()) - 1) / 2;
        EXPECT_TRUE(Shows(d, x, 111 + 8 * i, kind, i == 0 ? ColListSelText : ColListText));
    }
    // Heading lines, the arrow pointing up and the two filled triangles.
    for (int x : {29, 143, 169, 283})
        EXPECT_EQ(ColLabelText, d.At(x, 33)) << x;
    EXPECT_EQ(ColLabelText, d.At(169, 109));
    EXPECT_EQ(ColLabelText, d.At(31, 112));
    EXPECT_EQ(ColLabelText, d.At(31, 130));
    EXPECT_EQ(ColLabelText, d.At(28, 115));
    EXPECT_EQ(ColLabelText, d.At(34, 115));
    for (int y = 112; y <= 117; ++y)
        EXPECT_EQ(ColButtonCaption, d.At(136, y)) << y;
    EXPECT_EQ(ColButtonCaption, d.At(131, 117));
    EXPECT_EQ(ColButtonCaption, d.At(141, 126));
    EXPECT_EQ(ColButtonCaption, d.At(136, 131));
}

TEST_F(ColorsE2e, ButtonCaptionTextIsIndex24AndATypedRedAbove63Becomes63) {
    const uint8_t red = SchemeByte(Original, ColorSchemeOffset, 8, 0);
    // Red goes to 10 first, so that the handle has somewhere to go.
    Run(std::string(OpenColors) +
        "click 147 38\nclick 100 66\n" // CONTROL TYPE: BUTTON
        "click 263 38\nclick 200 58\n" // COLOR TO SET: CAPTION TEXT
        "wait 2\n" +
        Dump("chosen.dump") + "click 182 143\ntype 10\nkey Enter\nmove 300 20\nwait 2\n" +
        Dump("ten.dump") + "click 182 143\ntype 70\nkey Enter\nmove 300 20\nwait 2\n" +
        Dump("typed.dump") + "key Escape\nwait 2\n" + Dump("closed.dump") +
        "key Escape\nkey Escape\nkey y\n");

    const ScreenDump chosen = Load("chosen.dump");
    ASSERT_TRUE(chosen.Ok);
    for (int y = 68; y <= 95; y += 9)
        for (int x = 65; x <= 128; x += 7)
            ASSERT_EQ(ColButtonCaption, chosen.At(x, y)) << x << ", " << y;
    EXPECT_TRUE(Shows(chosen, 177, 141, IntToStr(red, 2), ColEditedText));
    EXPECT_EQ(ColHandleFace, chosen.At(182, HandleMiddleY(red)));

    const ScreenDump ten = Load("ten.dump");
    EXPECT_EQ(10, ten.Palette[24][0]);
    EXPECT_EQ(ColHandleFace, ten.At(182, HandleMiddleY(10)));

    const ScreenDump typed = Load("typed.dump");
    ASSERT_TRUE(typed.Ok);
    EXPECT_TRUE(Shows(typed, 177, 141, "63", ColEditedText));
    EXPECT_EQ(ColHandleFace, typed.At(182, HandleMiddleY(63)));
    EXPECT_NE(ColHandleFace, typed.At(182, HandleMiddleY(10)));
    // The palette took it at once; green and blue stayed.
    EXPECT_EQ(63, typed.Palette[24][0]);
    EXPECT_EQ(SchemeByte(Original, ColorSchemeOffset, 8, 1), typed.Palette[24][1]);
    EXPECT_EQ(SchemeByte(Original, ColorSchemeOffset, 8, 2), typed.Palette[24][2]);

    // CANCEL puts the colours back.
    EXPECT_TRUE(PaletteIs(Load("closed.dump"), Original, ColorSchemeOffset));
    EXPECT_EQ(Original, ReadFileBytes(Dir.File("dravoli.dat")));
}

TEST_F(ColorsE2e, TheTypeListHasNinePixelLines) {
    Run(std::string(OpenColors) + "click 147 38\nmove 100 75\nwait 2\n" + Dump("list.dump") +
        "click 60 20\n" + CancelAndQuit);
    const ScreenDump d = Load("list.dump");
    ASSERT_TRUE(d.Ok);
    // 91 / 10: line 3 covers rows 71..79 below the box's bottom at 43.
    for (int y = 71; y <= 79; ++y)
        EXPECT_EQ(ColDropSelBack, d.At(54, y)) << y;
    EXPECT_NE(ColDropSelBack, d.At(54, 70));
    EXPECT_NE(ColDropSelBack, d.At(54, 80));
    EXPECT_TRUE(Shows(d, 74, 73, "TEXT BOX", ColDropSelText));
    EXPECT_TRUE(Shows(d, 59, 46, "COMMON TO ALL", ColDropText));
    EXPECT_TRUE(Shows(d, 62, 127, "PROGRESS BAR", ColDropText));
}

TEST_F(ColorsE2e, DefaultThenCancelLeavesFileAndColours) {
    ASSERT_NE(std::vector<uint8_t>(Original.begin() + DefaultColorSchemeOffset,
                                   Original.begin() + DefaultColorSchemeOffset + 138),
              std::vector<uint8_t>(Original.begin() + ColorSchemeOffset,
                                   Original.begin() + ColorSchemeOffset + 138))
        << "the sample's two schemes should differ";
    const RunResult r = Run(std::string(OpenColors) + "key d\nwait 2\n" + Dump("default.dump") +
                            "key Enter\nkey Escape\nwait 2\n" + Dump("closed.dump") +
                            "key Escape\nkey Escape\nkey y\n");
    const ScreenDump d = Load("default.dump");
    EXPECT_TRUE(MessageLine(d, 80, 50, 160, 1, "DEFAULT COLOR SETTINGS"));
    EXPECT_TRUE(MessageLine(d, 80, 50, 160, 3, "SUCCESSFULLY RESTORED."));
    EXPECT_TRUE(PaletteIs(d, Original, DefaultColorSchemeOffset));
    EXPECT_TRUE(PaletteIs(Load("closed.dump"), Original, ColorSchemeOffset));
    EXPECT_EQ(Original, ReadFileBytes(Dir.File("dravoli.dat")));
}

TEST_F(ColorsE2e, DefaultSaveCancelKeepsTheDefaultInTheFileForTheNextStart) {
    Run(std::string(OpenColors) + "key d\nkey Enter\nkey s\nwait 2\n" + Dump("saved.dump") +
        "key Enter\nkey Escape\nwait 2\n" + Dump("closed.dump") +
        "key Escape\nkey Escape\nkey y\n");
    const ScreenDump saved = Load("saved.dump");
    EXPECT_TRUE(MessageLine(saved, 90, 50, 140, 1, "COLOR SETTINGS"));
    EXPECT_TRUE(MessageLine(saved, 90, 50, 140, 3, "SUCCESSFULLY SAVED."));
    // The old colours on the screen until the next start.
    EXPECT_TRUE(PaletteIs(Load("closed.dump"), Original, ColorSchemeOffset));

    // Exactly the scheme bytes and the checksum changed.
    std::vector<uint8_t> want = Original;
    std::copy(Original.begin() + DefaultColorSchemeOffset,
              Original.begin() + DefaultColorSchemeOffset + ColorSchemeBytes,
              want.begin() + ColorSchemeOffset);
    StampDataFileChecksum(want.data());
    const std::vector<uint8_t> file = ReadFileBytes(Dir.File("dravoli.dat"));
    EXPECT_EQ(want, file);

    const RunResult again =
        Run("move 160 100\nwait 2\n" + Dump("start.dump") + "key Escape\nkey y\n");
    EXPECT_NE(std::string::npos, again.Out.find(Closing)) << again.Out;
    EXPECT_TRUE(PaletteIs(Load("start.dump"), Original, DefaultColorSchemeOffset));
}

TEST_F(ColorsE2e, RestoreBringsBackTheOpeningColours) {
    const uint8_t red = SchemeByte(Original, ColorSchemeOffset, 0, 0);
    ASSERT_NE(63, red);
    // A press at the top of the red slider edits BACKGROUND's red.
    Run(std::string(OpenColors) + "click 182 64\nwait 2\n" + Dump("moved.dump") +
        "key r\nwait 2\n" + Dump("restored.dump") + "key Enter\nwait 2\n" + Dump("closed.dump") +
        "key Escape\nkey y\n");
    const ScreenDump moved = Load("moved.dump");
    ASSERT_TRUE(moved.Ok);
    EXPECT_EQ(63, moved.Palette[16][0]);
    EXPECT_TRUE(Shows(moved, 177, 141, "63", ColEditedText));
    const ScreenDump restored = Load("restored.dump");
    EXPECT_TRUE(PaletteIs(restored, Original, ColorSchemeOffset));
    EXPECT_TRUE(Shows(restored, 177, 141, IntToStr(red, 2), ColEditedText));
    EXPECT_EQ(ColHandleFace, restored.At(182, HandleMiddleY(red)));
    // CONFIRM after RESTORE keeps the opening colours.
    EXPECT_TRUE(PaletteIs(Load("closed.dump"), Original, ColorSchemeOffset));
    EXPECT_EQ(Original, ReadFileBytes(Dir.File("dravoli.dat")));
}

TEST_F(ColorsE2e, ConfirmKeepsTheWorkingColoursForTheRestOfTheRun) {
    // BACKGROUND's red to the top, CONFIRM; opening the dialog again shows it.
    Run(std::string(OpenColors) + "click 182 64\nkey Enter\nwait 2\n" + Dump("confirmed.dump") +
        OpenColors + Dump("again.dump") + CancelAndQuit);
    EXPECT_EQ(63, Load("confirmed.dump").Palette[16][0]);
    const ScreenDump again = Load("again.dump");
    EXPECT_EQ(63, again.Palette[16][0]);
    EXPECT_TRUE(Shows(again, 177, 141, "63", ColEditedText));
    EXPECT_EQ(Original, ReadFileBytes(Dir.File("dravoli.dat")));
}

// SAVE where the file cannot be replaced: the box, the file as it was, and
// the next start still accepts it.
TEST_F(ColorsE2e, SaveInAReadOnlyDirectoryKeepsTheFile) {
    TempDir out; // dumps go where the run may write
    const std::string script = std::string(OpenColors) + "key d\nkey Enter\nkey s\nwait 2\n" +
                               "dump " + out.File("failed.dump") + "\nkey Enter\n" + CancelAndQuit;
    WriteFileText(Dir.File(ScriptFileName), script);
    const EnvList env = {{"DRAVOLI_SCRIPT", ScriptFileName}, {"DRAVOLI_CLOCK", "10:00:00"}};
    RunResult r;
    if (geteuid() == 0) {
        // Root writes anywhere: run as nobody in a directory nobody cannot write.
        ASSERT_EQ(0, chmod(Dir.Path().c_str(), 0755));
        ASSERT_EQ(0, chmod(out.Path().c_str(), 0777));
        ASSERT_EQ(0, chmod(Dir.File("dravoli.dat").c_str(), 0644));
        r = RunProgram("/usr/bin/setpriv",
                       {"--reuid=65534", "--regid=65534", "--clear-groups", DRAVOLI_BIN},
                       Dir.Path(), env);
        if (r.ExitCode != 0 && !FileExists(out.File("failed.dump")))
            GTEST_SKIP() << "cannot run as an unprivileged user: " << r.Err;
    } else {
        ASSERT_EQ(0, chmod(Dir.Path().c_str(), 0555));
        r = RunProgram(DRAVOLI_BIN, {}, Dir.Path(), env);
        chmod(Dir.Path().c_str(), 0755);
    }
    EXPECT_EQ(0, r.ExitCode) << r.Err;
    const ScreenDump d = LoadDump(out.File("failed.dump"));
    EXPECT_TRUE(MessageLine(d, 80, 50, 160, 1, "DRAVOLI COULD NOT OPEN"));
    EXPECT_TRUE(MessageLine(d, 80, 50, 160, 3, "FOR UPDATING ITS DATAFILE"));
    EXPECT_TRUE(MessageLine(d, 80, 50, 160, 5, "\"DRAVOLI.DAT\" !"));
    EXPECT_EQ(Original, ReadFileBytes(Dir.File("dravoli.dat")));

    const RunResult again = Run("key Escape\nkey y\n");
    EXPECT_NE(std::string::npos, again.Out.find(Closing)) << again.Out;
}
