// The guard on unsaved changes in the real program: quitting, clearing and
// loading ask first only while there is something to lose.
#include <gtest/gtest.h>

#include <string>

#include "undo_recovery_fixture.h"

namespace {

// The pointer rests here while the questions are dumped.
constexpr int Px = 160, Py = 150;
// Moving the pointer to (Px, Py) and waiting five ticks before each dump puts the cursor at the
// same place in every screen. ShowsQuestion is given Px, Py, and the compared dumps differ only by
// the question drawn over them.
constexpr const char *Rest = "move 160 150\nwait 5\n";
// The note a save shows over the view is gone by then.
constexpr const char *NoteGone = "wait 220\n";

// The script runs through these states in order. First the untouched level: Escape, answered n.
// Then the first piece is moved one step right, and quitting by close and by Alt+x are both
// answered n. Last comes a direct save to kept.lvl, then Escape answered y. clean.dump and
// changed.dump are the views each question is drawn over.
TEST_F(UndoRecoveryTest, QuitAsksTheUsualQuestionUnlessThereAreUnsavedChanges) {
    const RunResult r = Run(LoadDirectly("base.lvl") + Rest +
                            "dump clean.dump\nkey Escape\nwait 5\n"
                            "dump usual.dump\nkey n\nwait 5\n" +
                            TakeFirstPiece() + "key Right\nwait 5\n" + Rest +
                            "dump changed.dump\n"
                            "close\nwait 5\ndump unsaved.dump\nkey n\nwait 5\ndump kept.dump\n"
                            "key Alt+x\nwait 5\ndump unsaved2.dump\nkey n\nwait 5\n" +
                            SaveDirectly("kept.lvl") + Rest + NoteGone +
                            "dump saved.dump\nkey Escape\nwait 5\n"
                            "dump usual2.dump\nkey y\n");
    // Exit code 0 means the final y ended the program; a script that runs out without quitting
    // ends with 3 instead, as the recovery tests expect.
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump clean = LoadDump(Dir.File("clean.dump"));
    const ScreenDump changed = LoadDump(Dir.File("changed.dump"));
    const ScreenDump saved = LoadDump(Dir.File("saved.dump"));
    // An untouched level gets the usual quit question in the 80, 55, 159, 49 box over the clean
    // view.
    EXPECT_TRUE(ShowsQuestion(LoadDump(Dir.File("usual.dump")), clean, 80, 55, 159, 49,
                              UsualQuitLines, Px, Py));
    // After the move, close and Alt+x both lead to the unsaved-changes question in the 60, 55,
    // 199, 49 box over the changed view.
    EXPECT_TRUE(ShowsQuestion(LoadDump(Dir.File("unsaved.dump")), changed, 60, 55, 199, 49,
                              UnsavedQuitLines, Px, Py));
    EXPECT_TRUE(ShowsQuestion(LoadDump(Dir.File("unsaved2.dump")), changed, 60, 55, 199, 49,
                              UnsavedQuitLines, Px, Py));
    // NO keeps everything: the screen and the level.
    EXPECT_EQ(LoadDump(Dir.File("kept.dump")).Pixels, changed.Pixels);
    // kept.lvl is saved after both NO answers, so it must still carry the move of one step right,
    // (1, 0).
    EXPECT_EQ(ReadFileBytes(Dir.File("kept.lvl")), BaseWithFirstPieceMoved(1, 0));
    // Saved: the usual question again, and a clean quit leaves no recovery file.
    EXPECT_TRUE(ShowsQuestion(LoadDump(Dir.File("usual2.dump")), saved, 80, 55, 159, 49,
                              UsualQuitLines, Px, Py));
    EXPECT_FALSE(FileExists(Dir.File("dravoli.rec")));
}

// The move makes a recovery file appear, and answering y to the unsaved question must still remove
// it on the way out.
TEST_F(UndoRecoveryTest, QuitWithUnsavedChangesAnsweredYesEndsAndRemovesTheRecoveryFile) {
    const RunResult r = Run(LoadDirectly("base.lvl") + TakeFirstPiece() + "key Right\nwait 5\n" +
                            "key Escape\nwait 5\nkey y\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_FALSE(FileExists(Dir.File("dravoli.rec")));
}

// There are three rounds of Alt+e then c. On the untouched level only the usual new-level question
// comes, answered n. After a move, the lose-changes question comes first, answered n. After a save
// and another move, y to losing changes and y to the new-level question clear the level, which is
// saved as new.lvl.
TEST_F(UndoRecoveryTest, ClearTheLevelAsksToLoseChangesBeforeItsOwnQuestion) {
    const RunResult r =
        Run(LoadDirectly("base.lvl") + Rest +
            "key Alt+e\nwait 5\ndump menu.dump\nkey c\nwait 5\n"
            "dump usual.dump\nkey n\nwait 5\nkey Escape\nwait 5\n" +
            TakeFirstPiece() + "key Right\nwait 5\n" + Rest +
            "key Alt+e\nwait 5\n"
            "dump menu2.dump\nkey c\nwait 5\ndump lose.dump\nkey n\nwait 5\ndump back.dump\n"
            "key Escape\nwait 5\n" +
            SaveDirectly("kept.lvl") + TakeFirstPiece() + "key Right\nwait 5\n" + Rest +
            "key Alt+e\nwait 5\nkey c\nwait 5\nkey y\nwait 5\ndump then.dump\nkey y\nwait 5\n" +
            SaveDirectly("new.lvl") + Rest + NoteGone +
            "dump new.dump\nkey Escape\nwait 5\ndump quit.dump\n"
            "key y\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump menu = LoadDump(Dir.File("menu.dump"));
    const ScreenDump menu2 = LoadDump(Dir.File("menu2.dump"));
    // The questions over the view the edit menu left: their boxes and lines.
    const ScreenDump usual = LoadDump(Dir.File("usual.dump"));
    const ScreenDump lose = LoadDump(Dir.File("lose.dump"));
    // These dumps are asserted readable before any pixel check, so a missing dump stops the test
    // here.
    ASSERT_TRUE(usual.Ok && lose.Ok && menu.Ok && menu2.Ok);
    // With nothing changed, only the usual question's box is drawn and the wider lose-changes box
    // is not.
    EXPECT_TRUE(ShowsQuestion(usual, usual, 80, 55, 159, 49, NewLevelLines, Px, Py));
    EXPECT_FALSE(BoxAt(usual, 60, 55, 199, 49));
    EXPECT_TRUE(ShowsQuestion(lose, lose, 60, 55, 199, 49, LoseChangesLines, Px, Py));
    // NO returns to the edit menu with nothing changed.
    EXPECT_EQ(LoadDump(Dir.File("back.dump")).Pixels, menu2.Pixels);
    // The save comes after the NO round and before the second move, so kept.lvl holds exactly one
    // step right.
    EXPECT_EQ(ReadFileBytes(Dir.File("kept.lvl")), BaseWithFirstPieceMoved(1, 0));
    // YES to losing them: then the usual question, whose YES clears.
    const ScreenDump then = LoadDump(Dir.File("then.dump"));
    EXPECT_TRUE(ShowsQuestion(then, then, 80, 55, 159, 49, NewLevelLines, Px, Py));
    // The cleared level, once saved, is a full 2048-byte image whose title field begins with the
    // generated-level name.
    const std::vector<uint8_t> fresh = ReadFileBytes(Dir.File("new.lvl"));
    ASSERT_EQ(fresh.size(), 2048u);
    EXPECT_EQ(std::string(fresh.begin() + OffsetTitle, fresh.begin() + OffsetTitle + 24),
              " Dravoli generated Level");
    // A new level counts as saved.
    EXPECT_TRUE(ShowsQuestion(LoadDump(Dir.File("quit.dump")), LoadDump(Dir.File("new.dump")), 80,
                              55, 159, 49, UsualQuitLines, Px, Py));
}

// The lose-changes question comes only after a level is picked. It is asked from the pack
// (level000.dat, answered n) and directly (sample.lvl, answered y). The Up move happens after the
// save, so kept.lvl keeps only the first move.
TEST_F(UndoRecoveryTest, LoadingAsksToLoseChangesOnceTheLevelIsChosen) {
    // The sample is read before the run so loaded.lvl can be compared with it as it was.
    const std::vector<uint8_t> sample = ReadFileBytes(Dir.File("sample.lvl"));
    ASSERT_EQ(sample.size(), 2048u);
    const RunResult r = Run(LoadDirectly("base.lvl") + TakeFirstPiece() + "key Right\nwait 5\n" +
                            Rest + LoadFromPack("level000.dat") +
                            "dump lose.dump\nkey n\nwait 5\n"
                            "key Escape\nwait 5\n" + // the files menu stays open after NO
                            SaveDirectly("kept.lvl") +
                            TakeFirstPiece() + "key Up\nwait 5\n" + LoadDirectly("sample.lvl") +
                            "dump lose2.dump\nkey y\nwait 5\n" + SaveDirectly("loaded.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump lose = LoadDump(Dir.File("lose.dump"));
    const ScreenDump lose2 = LoadDump(Dir.File("lose2.dump"));
    EXPECT_TRUE(ShowsQuestion(lose, lose, 60, 55, 199, 49, LoseChangesLines, Px, Py));
    EXPECT_TRUE(ShowsQuestion(lose2, lose2, 60, 55, 199, 49, LoseChangesLines, Px, Py));
    EXPECT_EQ(ReadFileBytes(Dir.File("kept.lvl")), BaseWithFirstPieceMoved(1, 0));
    // YES loads sample.lvl over the changes, so saving it right away gives its bytes back
    // unchanged.
    EXPECT_EQ(ReadFileBytes(Dir.File("loaded.lvl")), sample);
}

} // namespace
