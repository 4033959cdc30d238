// Undo and redo in the real program: every kind of change is undone and
// redone to the exact bytes, saved directly between the keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "undo_recovery_fixture.h"

namespace {

constexpr const char *Undo = "key Ctrl+z\nwait 5\n";
constexpr const char *Redo = "key Ctrl+y\nwait 5\n";
constexpr const char *ShiftRedo = "hold LCtrl\nkey Z\nrelease LCtrl\nwait 5\n";

TEST_F(UndoRecoveryTest, EveryKindOfChangeIsOneStepUndoneAndRedoneToTheByte) {
    const int cx = PieceX + Piece.Width / 2, cy = PieceY + Piece.Height / 2;
    auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; };
    struct Case {
        const char *Name;
        std::string Change;
    };
    const Case cases[] = {
        // Many pointer movements while the button is held: still one step.
        {"drag", "move " + at(cx, cy) + "down\nwait 5\nmove " + at(cx + 9, cy + 3) + "move " +
                     at(cx + 20, cy + 7) + "wait 5\nmove " + at(cx + 33, cy + 12) + "up\nwait 5\n"},
        {"key move", TakeFirstPiece() + "key Right\nwait 5\n"},
        {"panel edit", TakeFirstPiece() + "move 200 196\nwait 5\nclick 230 168\nwait 5\n"
                                          "type 0012\nkey Enter\nwait 5\nmove 201 196\nwait 5\n"},
        {"remove", TakeFirstPiece() + "key Delete\nwait 5\nkey y\nwait 5\n"},
        {"replicate", TakeFirstPiece() + "move 250 100\nwait 5\nkey Insert\nwait 5\n"},
        {"load from a pack", LoadFromPack("level000.dat")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string script = LoadDirectly("base.lvl") + c.Change + SaveDirectly("after.lvl") +
                                   Undo + SaveDirectly("undone.lvl") + Redo +
                                   SaveDirectly("redone.lvl") + Undo + ShiftRedo +
                                   SaveDirectly("again.lvl") + Quit;
        for (const char *name : {"after.lvl", "undone.lvl", "redone.lvl", "again.lvl"})
            std::remove(Dir.File(name).c_str());
        const RunResult r = Run(script);
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        const std::vector<uint8_t> after = ReadFileBytes(Dir.File("after.lvl"));
        ASSERT_EQ(after.size(), 2048u);
        EXPECT_NE(after, Bytes(Base)); // the change took place
        EXPECT_EQ(ReadFileBytes(Dir.File("undone.lvl")), Bytes(Base));
        EXPECT_EQ(ReadFileBytes(Dir.File("redone.lvl")), after);
        EXPECT_EQ(ReadFileBytes(Dir.File("again.lvl")), after);
        EXPECT_FALSE(FileExists(Dir.File("dravoli.rec")));
    }
}

TEST_F(UndoRecoveryTest, AChangeAfterUndoClearsRedoAndTheEndsDoNothing) {
    const RunResult r = Run(
        LoadDirectly("base.lvl") + TakeFirstPiece() + "key Right\nwait 5\nkey Right\nwait 5\n" +
        Undo + Undo + Undo + Undo + // two steps and the load: the fourth finds nothing
        SaveDirectly("start.lvl") + Redo + Redo + // back to the loaded level
        TakeFirstPiece() + "key Down\nwait 5\n" + Redo + Redo + SaveDirectly("down.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Undone past the load: the new level of the start.
    const std::vector<uint8_t> start = ReadFileBytes(Dir.File("start.lvl"));
    ASSERT_EQ(start.size(), 2048u);
    EXPECT_EQ(std::string(start.begin() + OffsetTitle, start.begin() + OffsetTitle + 24),
              " Dravoli generated Level");
    EXPECT_EQ(ReadFileBytes(Dir.File("down.lvl")), BaseWithFirstPieceMoved(1, 1));
}

} // namespace
