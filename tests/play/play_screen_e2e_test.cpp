// The play test inside the editor: F5 plays the level as it stands, a click
// gives the selected skill, pause and fast forward work, and Escape goes back
// to an editor whose screen, level and history are exactly as before; the
// inputs are left in dravoli.rep for dravoli-play.
#include <gtest/gtest.h>

#include <regex>

#include "play_fixture.h"
#include "support/e2e.h"
#include "support/level_files.h"
#include "support/screen_checks.h"

namespace {

TEST(PlayScreen, AssignPauseFastForwardAndBackToTheSameEditor) {
    TempDir dir;
    WriteSampleData(dir.Path());
    WriteFixtureSet(dir.Path()); // set 0 becomes the fixture set
    LevelImageRecord level = FixtureLevel(3, 50, 5);
    AddBlocks(level, 0, 100, 320, 8);
    AddObject(level, FixEntrance, 16, 80);
    WriteLevel(dir.File("play.lvl"), level);

    // The block at x 296 is moved one pixel right: a change in the history.
    const std::string script =
        LoadDirectly("play.lvl") + "click 300 104\nwait 5\nkey Right\nwait 5\n" +
        SaveDirectly("moved.lvl") + "move 160 150\nwait 5\ndump before.dump\n" +
        // About 85 updates: the first lemming walks at x 69 or so on row 100.
        "key F5\nwait 500\nkey p\nwait 5\nkey 5\nwait 5\ndump paused.dump\n" +
        "click 66 95\nwait 5\nkey f\nwait 5\nkey p\nwait 300\ndump fast.dump\n" +
        "key Escape\nwait 5\nmove 160 150\nwait 5\ndump after.dump\n" + "key Ctrl+z\nwait 5\n" +
        SaveDirectly("undone.lvl") + "key Escape\nwait 5\nkey y\n";
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    // The editor's screen is as it was before the play.
    const ScreenDump before = LoadDump(dir.File("before.dump"));
    const ScreenDump after = LoadDump(dir.File("after.dump"));
    ASSERT_TRUE(before.Ok && after.Ok);
    EXPECT_EQ(before.Pixels, after.Pixels);

    // The play screen showed the level: the floor and a lemming above it.
    const ScreenDump paused = LoadDump(dir.File("paused.dump"));
    ASSERT_TRUE(paused.Ok);
    EXPECT_NE(paused.At(10, 104), 0);
    int lemmingPixels = 0;
    for (int y = 88; y < 100; ++y)
        for (int x = 55; x < 85; ++x)
            lemmingPixels += paused.At(x, y) != 0;
    EXPECT_GT(lemmingPixels, 10);
    EXPECT_NE(paused.Pixels, before.Pixels);

    // The history survived the play: undoing the move gives the loaded level.
    EXPECT_EQ(ReadFileBytes(dir.File("undone.lvl")),
              std::vector<uint8_t>(level.Bytes, level.Bytes + LevelImageBytes));

    // The replay holds the one assignment, and dravoli-play plays it the same.
    const std::string replay = ReadFileText(dir.File("dravoli.rep"));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(replay, m, std::regex("([0-9]+):0:builder\n"))) << replay;
    const int f = std::stoi(m[1]);
    EXPECT_GE(f, 80);
    EXPECT_LE(f, 95);
    const RunResult played = RunTool("dravoli-play",
                                     {"moved.lvl", "--frames", std::to_string(f + 2), "--script",
                                      replay.substr(0, replay.size() - 1)},
                                     dir.Path());
    ASSERT_EQ(played.ExitCode, 0) << played.Err;
    const Trace t = ParseTrace(played.Out);
    EXPECT_EQ(t.Lem(f, 0).State, "walker");
    EXPECT_EQ(t.Lem(f + 1, 0).State, "builder");
}

TEST(PlayScreen, TheNukeAsksFirstAndTheEndBoxSaysHowManyWereSaved) {
    TempDir dir;
    WriteSampleData(dir.Path());
    WriteFixtureSet(dir.Path());
    LevelImageRecord level = FixtureLevel(2, 99, 5);
    AddBlocks(level, 0, 100, 320, 8);
    AddObject(level, FixEntrance, 16, 80);
    WriteLevel(dir.File("play.lvl"), level);
    // Both lemmings are out after about 60 updates; the nuke is asked about,
    // refused, asked again and given; the level ends about 170 updates later.
    const std::string nuke = "click 298 168\nwait 5\n";
    const std::string script = LoadDirectly("play.lvl") + "key F5\nwait 400\n" + nuke +
                               "dump question.dump\nkey n\nwait 5\n" + nuke + "key y\nwait 1200\n" +
                               "dump end.dump\nkey Enter\nwait 5\nkey F5\nwait 5\n" +
                               "key Escape\nwait 5\nkey y\n";
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump question = LoadDump(dir.File("question.dump"));
    ASSERT_TRUE(question.Ok);
    EXPECT_TRUE(MessageLineShows(question, 90, 70, 140, 1, "NUKE ALL LEMMINGS ?"));
    const ScreenDump end = LoadDump(dir.File("end.dump"));
    ASSERT_TRUE(end.Ok);
    EXPECT_TRUE(MessageLineShows(end, 70, 60, 180, 1, "LEVEL NOT SOLVED"));
    EXPECT_TRUE(MessageLineShows(end, 70, 60, 180, 2, "SAVED 0 OF 2 (0%)"));
    EXPECT_TRUE(MessageLineShows(end, 70, 60, 180, 3, "NEEDED 2"));
    // Only the nuke that was given is in the replay.
    const std::string replay = ReadFileText(dir.File("dravoli.rep"));
    EXPECT_TRUE(std::regex_match(replay, std::regex("[0-9]+:nuke\n"))) << replay;
}

} // namespace
