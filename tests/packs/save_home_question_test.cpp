// Ctrl+S into a home pack that no longer holds at the level's place what was
// read or written there (another program changed it): the question first, NO
// writes nothing, YES replaces, and a pack that lost levels gets the level
// after its last one. In-process, answering by input script.
#include <gtest/gtest.h>

#include "dialogs/save_to_home.h"
#include "level/level_home.h"
#include "packs_support.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "support/dialog_harness.h"
#include "support/e2e.h"
#include "support/screen_checks.h"
#include "ui/color_scheme.h"
#include "ui/dialog_state.h"

namespace {

class HomeQuestion : public SampleDataTest {
  protected:
    QuietCodec Quiet;
    std::vector<LevelImageRecord> L;
    std::vector<std::vector<uint8_t>> S;
    void SetUp() override {
        ASSERT_TRUE(EnterSampleDir());
        for (int i = 0; i < 4; ++i) {
            L.push_back(TestLevel("Home " + std::to_string(i), 70 + i));
            S.push_back(SectionOf(L.back()));
        }
    }
    void TearDown() override {
        StopScriptedMachine();
        ForgetLevelHome();
        LevelHome.Note.clear();
    }
    // The editor holds `level`, whose home is level `slot` of `pack`, read
    // there as `held`; Ctrl+S runs with the script as input.
    bool SaveWith(const std::string &script, const std::string &pack, int slot,
                  const LevelImageRecord &held, const LevelImageRecord &level) {
        LevelImage = level;
        SetPackHome(pack, slot, held);
        EXPECT_TRUE(StartScriptedMachine(script));
        LoadColorScheme();
        ClearSurface(ColBackground);
        InstallTimer();
        return SaveLevelToHome();
    }
    std::string Path(const std::string &name) { return Dir + "/" + name; }
};

TEST_F(HomeQuestion, NoWritesNothing) {
    const auto pack = Join({S[0], S[1], S[2]});
    WriteFileBytes(Path("q-no.dat"), pack);
    // Read as L[3] at #1; the pack holds L[1] there now.
    ASSERT_TRUE(SaveWith("wait 5\ndump q-no.bin\nkey n\n", "q-no.dat", 1, L[3], L[0]));
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(ReadFileBytes(Path("q-no.dat")), pack);
    EXPECT_FALSE(FileExists(Path("q-no.dat~")));
    EXPECT_EQ(LevelHome.Slot, 1);
    EXPECT_TRUE(LevelHome.Note.empty());
    const ScreenDump d = LoadDump(Path("q-no.bin"));
    ASSERT_TRUE(d.Ok);
    EXPECT_TRUE(MessageLineShows(d, 50, 45, 220, 1, "LEVEL #1 OF"));
    EXPECT_TRUE(MessageLineShows(d, 50, 45, 220, 3, "\"q-no.dat\""));
    EXPECT_TRUE(MessageLineShows(d, 50, 45, 220, 5, "HAS CHANGED SINCE DRAVOLI READ IT."));
    EXPECT_TRUE(MessageLineShows(d, 50, 45, 220, 7, "REPLACE IT ANYWAY ?"));
}

TEST_F(HomeQuestion, YesReplacesTheLevelsPlace) {
    WriteFileBytes(Path("q-yes.dat"), Join({S[0], S[1], S[2]}));
    ASSERT_TRUE(SaveWith("wait 5\nkey y\n", "q-yes.dat", 1, L[3], L[0]));
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    EXPECT_EQ(ReadFileBytes(Path("q-yes.dat")), Join({S[0], StoredSectionOf(L[0]), S[2]}));
    EXPECT_EQ(LevelHome.Slot, 1);
    EXPECT_EQ(LevelHome.Note, "STORED AS #1 IN q-yes.dat");
}

TEST_F(HomeQuestion, APackWithFewerLevelsGetsTheLevelAfterItsLast) {
    WriteFileBytes(Path("q-short.dat"), Join({S[0], S[1]}));
    ASSERT_TRUE(SaveWith("wait 5\nkey y\n", "q-short.dat", 3, L[3], L[2]));
    EXPECT_EQ(ReadFileBytes(Path("q-short.dat")), Join({S[0], S[1], StoredSectionOf(L[2])}));
    EXPECT_EQ(LevelHome.Slot, 2);
    EXPECT_EQ(LevelHome.Note, "STORED AS #2 IN q-short.dat");
}

} // namespace
