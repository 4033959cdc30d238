// In-process pieces of the menu: what follows a load, the compression
// progress bar and the names of the failure listing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <unistd.h>

#include "codec/codec.h"
#include "dialogs/critical_error.h"
#include "dialogs/level_files_menu.h"
#include "dialogs/pack_dialogs.h"
#include "gfx/extended_picture.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "pack/level_pack.h"
#include "packs_support.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "support/e2e.h"
#include "ui/color_scheme.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

namespace {

// Names shorter than nine characters are padded with '*' to nine and then with spaces to twelve.
// Longer names are cut or padded to twelve. For example, "a.dat" gets four stars and three spaces,
// "*Memory*" gets one star, and "levels/pack12.dat" becomes "levels/pack1".
TEST(ListingName, StarsUpToNineThenTwelveCharacters) {
    const struct {
        const char *Name;
        const char *Listed;
    } cases[] = {
        {"a.dat", "a.dat****   "},
        {"abcde", "abcde****   "},
        {"*Memory*", "*Memory**   "},
        {"", "*********   "},
        {"level000.dat", "level000.dat"},
        {"ninechars", "ninechars   "},
        {"levels/pack12.dat", "levels/pack1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListingName(c.Name), c.Listed) << c.Name;
}

TEST(CompressionProgress, RunsFromZeroToAHundredPercent) {
    QuietCodec quiet;
    DrawSurface = Screen;
    ClipWindow = {0, 319, 0, 199};
    // It is static so that the lambda, which has no captures, can reach it.
    static std::vector<std::pair<std::string, int>> seen;
    seen.clear();
    // Each progress tick redraws the bar and records its text and fill. The fill must never shrink
    // and must end at "100%" with Done at 128.
    ProgressHook = [] {
        CompressionProgress();
        seen.emplace_back(ActiveCompressionBar()->Text, ActiveCompressionBar()->Done);
    };
    OpenCompressionPanel();
    ASSERT_NE(ActiveCompressionBar(), nullptr);
    EXPECT_EQ(ActiveCompressionBar()->Text, "00%");
    EXPECT_EQ(ActiveCompressionBar()->Done, 0);
    std::vector<uint8_t> section;
    ASSERT_EQ(CompressLevelForPack(TestLevel("Progress", 9), "p.dat", section),
              PackCompressStatus::Done);
    CloseCompressionPanel();
    EXPECT_EQ(ActiveCompressionBar(), nullptr);
    ASSERT_GT(seen.size(), 10u);
    EXPECT_EQ(seen.back().first, "100%");
    EXPECT_EQ(seen.back().second, 128);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1].second, seen[i].second);
    for (const auto &s : seen) {
        EXPECT_GE(s.first.size(), 3u) << s.first; // two digits at least
        EXPECT_EQ(s.first.back(), '%');
    }
    // Puts back the quiet codec's progress hook.
    ProgressHook = quiet.Progress;
}

// Runs AfterLevelLoaded in the sample data's directory, with a script that
// dumps each notice and closes it with Enter.
class AfterLoad : public testing::Test {
  protected:
    // Holds the assets that dravoli-assets generates. SetUp makes this the working directory, so
    // files are named without a path.
    TempDir Dir;
    std::string Previous;
    // These buffers belong to the fixture. SetUp installs their data pointers in the globals the
    // loader uses, and TearDown nulls them again.
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes);
    std::vector<uint8_t> Work = std::vector<uint8_t>(BigBufferBytes);
    // Resets every shared state record so each test starts with set 0 current and the view at 632.
    void SetUp() override {
        ASSERT_EQ(RunTool("dravoli-assets", {Dir.Path()}, Dir.Path()).ExitCode, 0);
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        Previous = buffer;
        ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
        TerrainImages = Terrain.data();
        ObjectImages = Objects.data();
        DataFileBuffer = Work.data();
        EditorState = EditorStateRecord{};
        Pointer = PointerRecord{};
        DialogState = DialogStateRecord{};
        GraphicSetState = GraphicSetStateRecord{};
        TerminateRequest = 0;
        GraphicSetState.CurrentGraphicSet = 0;
        EditorState.ViewX = 632;
    }
    void TearDown() override {
        RemoveKeyboard();
        StopHeadlessBackend();
        SetTextMode();
        TerrainImages = ObjectImages = DataFileBuffer = nullptr;
        ASSERT_EQ(chdir(Previous.c_str()), 0);
    }
    // The notices shown, as dumps.
    std::vector<std::vector<uint8_t>> Run(int notices) {
        // Each expected notice gets a dump followed by Enter. HeadlessScriptDone then fails the
        // run if any step was left unused.
        std::string script;
        for (int i = 0; i < notices; ++i)
            script += "dump n" + std::to_string(i) + ".bin\nkey Enter\n";
        EXPECT_TRUE(StartHeadlessBackendFromText(script));
        InstallKeyboard();
        SetGraphicsMode();
        DrawSurface = Screen;
        ClipWindow = {0, 319, 0, 199};
        // Confines the pointer to the 320 by 200 screen.
        MouseState.MouseMinX = 0;
        MouseState.MouseMaxX = 319;
        MouseState.MouseMaxY = 199;
        AfterLevelLoaded();
        EXPECT_TRUE(HeadlessScriptDone());
        std::vector<std::vector<uint8_t>> dumps;
        for (int i = 0; i < notices; ++i)
            dumps.push_back(LoadDump(Dir.File("n" + std::to_string(i) + ".bin")).Pixels);
        return dumps;
    }
};

TEST_F(AfterLoad, ViewStartsAtTheLevelsScreenStart) {
    const struct {
        uint16_t ScreenStart;
        int16_t ViewX;
    } cases[] = {{2000, 1264}, {637, 632}, {0, 0}, {1271, 1264}, {0x8000, 0}, {0xFFFF, 0}};
    for (const auto &c : cases) {
        LevelImage = TestLevel("View", 1);
        SetLevelWord(LevelImage, OffsetScreenStart, c.ScreenStart);
        Run(0);
        EXPECT_EQ(EditorState.ViewX, c.ViewX) << c.ScreenStart;
        // Each load also asks for a redraw and for the selection to be dropped.
        EXPECT_EQ(EditorState.LevelRenderRequest, 1);
        EXPECT_EQ(EditorState.DropSelectionRequest, 1);
    }
}

TEST_F(AfterLoad, PresentSetIsLoadedWithItsPalette) {
    LevelImage = TestLevel("Set one", 2);
    SetLevelWord(LevelImage, OffsetGraphicSetNumber, 1);
    Run(0);
    EXPECT_EQ(GraphicSetState.CurrentGraphicSet, 1);
    EXPECT_EQ(GroundVariant, 0); // the 1040-byte ground file of set 1
    // Colour 8 comes from the set's own palette.
    const auto ground = ReadFileBytes("ground1o.dat");
    ASSERT_EQ(ground.size(), 1040u);
    // Compares each of the three components of palette entry 8 with the bytes of the set's own
    // ground file.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Palette[8][c], ground[944 + 24 + c]) << c;
}

TEST_F(AfterLoad, MissingSetKeepsTheCurrentOneWithANotice) {
    LevelImage = TestLevel("Set five", 3);
    SetLevelWord(LevelImage, OffsetGraphicSetNumber, 5);
    const auto notices = Run(1);
    EXPECT_EQ(GraphicSetState.CurrentGraphicSet, 0);
    // The missing set changes only the set in use, not the number stored in the level.
    EXPECT_EQ(LevelImage.Bytes[27], 5); // the level keeps its own number
    EXPECT_TRUE(ScreenHasText(notices[0], "COULD NOT OPEN GRAPHICS", ColMessageText));
    EXPECT_TRUE(ScreenHasText(notices[0], "DRAVOLI WILL USE CURRENT", ColMessageText));
}

// The sample data has extended set 0 (vgaspec0.dat): its picture comes with
// its colours and no notice.
TEST_F(AfterLoad, PresentExtendedSetShowsWithoutANotice) {
    LevelImage = TestLevel("Extended", 4);
    // A value of 1 names extended set 0, as the cases below also show: the file number is the
    // value minus one, so 3 becomes VGASPEC2.DAT and 10 becomes VGASPEC9.DAT.
    SetLevelWord(LevelImage, OffsetExtendedSetNumber, 1);
    Run(0);
    EXPECT_EQ(SpecialPictureState.Status, SpecialPictureStatus::Loaded);
    EXPECT_EQ(LevelSpecialPicture(LevelImage), SpecialPictureState.Picture.Pixels);
    // The eight colours starting at SpecialColourBase come from the picture's palette, three bytes
    // each.
    for (int v = 0; v < 8; ++v)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Palette[SpecialColourBase + v][c],
                      SpecialPictureState.Picture.Palette[3 * v + c]);
    EXPECT_EQ(LevelImage.Bytes[29], 1); // the level keeps its byte
}

// A missing, unreadable, damaged or oversized picture file: a notice naming
// the file, the level shown with the normal set, and never the codec's
// failure screen.
TEST_F(AfterLoad, UnusableExtendedSetFileIsNamed) {
    // Counts calls of the codec failure hook, which must stay at zero.
    static int failures;
    failures = 0;
    const CodecHook hook = FailureHook;
    FailureHook = [] { ++failures; };
    const std::vector<uint8_t> good = ReadFileBytes("vgaspec0.dat");
    ASSERT_GT(good.size(), 100u);
    // Its stream makes more data than the header announces.
    std::vector<uint8_t> damaged = good;
    damaged[4] = 0;
    damaged[5] = 16;
    // The cases run in order. Each Prepare overwrites vgaspec0.dat or makes a directory before its
    // level is loaded. Byte29 is the stored value, and Set and File give the text the notice must
    // show.
    const struct {
        const char *Name;
        uint8_t Byte29;
        std::function<void()> Prepare;
        const char *Set, *File;
    } cases[] = {
        {"missing", 3, [] {}, "GRAPHIC SET #2 . ITS FILE", "VGASPEC2.DAT"},
        {"truncated", 1,
         [&] {
             WriteFileBytes("vgaspec0.dat", {good.begin(), good.begin() + good.size() / 2});
         },
         "GRAPHIC SET #0 . ITS FILE", "VGASPEC0.DAT"},
        {"damaged", 1, [&] { WriteFileBytes("vgaspec0.dat", damaged); },
         "GRAPHIC SET #0 . ITS FILE", "VGASPEC0.DAT"},
        {"larger than a graphic file", 1,
         [&] { WriteFileBytes("vgaspec0.dat", std::vector<uint8_t>(GraphicFileMaxBytes + 1)); },
         "GRAPHIC SET #0 . ITS FILE", "VGASPEC0.DAT"},
        {"a directory", 10, [] { ASSERT_EQ(mkdir("vgaspec9.dat", 0755), 0); },
         "GRAPHIC SET #9 . ITS FILE", "VGASPEC9.DAT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Prepare();
        LevelImage = TestLevel("Extended", 4);
        SetLevelWord(LevelImage, OffsetExtendedSetNumber, c.Byte29);
        const auto notices = Run(1);
        EXPECT_TRUE(ScreenHasText(notices[0], "THIS LEVEL USES EXTENDED", ColMessageText));
        EXPECT_TRUE(ScreenHasText(notices[0], c.Set, ColMessageText));
        EXPECT_TRUE(ScreenHasText(notices[0], c.File, ColMessageText));
        EXPECT_TRUE(ScreenHasText(notices[0], "COULD NOT BE READ.", ColMessageText));
        EXPECT_EQ(LevelSpecialPicture(LevelImage), nullptr);
        // The level keeps its byte and the program is not asked to end.
        EXPECT_EQ(LevelImage.Bytes[29], c.Byte29);
        EXPECT_EQ(TerminateRequest, 0);
    }
    EXPECT_EQ(failures, 0);
    // The codec's error is left clear and the previous hook is restored.
    EXPECT_EQ(CodecState.CodecError, CodecOk);
    FailureHook = hook;
}

} // namespace

namespace {

// A second codec failure in the same run (a store that had more to write, a
// later section) does not show the screen again.
TEST_F(AfterLoad, FailureScreenIsShownOnce) {
    // Enter and Escape are consumed by the first failure screen, which ends by requesting
    // termination.
    ASSERT_TRUE(StartHeadlessBackendFromText("key Enter\nkey Escape\n"));
    InstallKeyboard();
    SetGraphicsMode();
    CodecState.CodecError = CodecPointersCrossing;
    CriticalErrorScreen();
    EXPECT_TRUE(HeadlessScriptDone());
    EXPECT_EQ(TerminateRequest, 1);
    // The flag is cleared so that the second call's effect can be seen.
    TerminateRequest = 0;
    CriticalErrorScreen(); // returns at once: no input is left to end it
    EXPECT_EQ(TerminateRequest, 1);
    TerminateRequest = 0; // the tests after this one run in the same process
}

} // namespace
