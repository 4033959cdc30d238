#pragma once
// The real program with a level of our own: a directly saved base level with
// two terrain pieces and an object, loaded and saved through the FILES menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_image.h"
#include "support/e2e.h"
#include "support/level_files.h"

struct PieceSize {
    int Number = -1;
    int Width = 0;
    int Height = 0;
};

class UndoRecoveryTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Script pieces.
    static std::string LoadFromPack(const std::string &name); // its first level
    // A click in the middle of the first piece, which takes it.
    std::string TakeFirstPiece() const;
    static constexpr const char *Quit = "key Escape\nwait 5\nkey y\n";

    // Runs the program; the script starts once the editor is up.
    RunResult Run(const std::string &script) const;

    std::vector<uint8_t> Bytes(const LevelImageRecord &level) const {
        return {level.Bytes, level.Bytes + LevelImageBytes};
    }
    // The base level with its first piece moved by (dx, dy).
    std::vector<uint8_t> BaseWithFirstPieceMoved(int dx, int dy) const;

    TempDir Dir;
    PieceSize Piece;
    LevelImageRecord Base{};
    // Where the first piece is on the screen (the view starts at 0).
    int PieceX = 100, PieceY = 20;
};

// Whether the dump shows a question box at (x, y), w x h, with these lines
// centred as the toolkit centres them, and everything outside the box as in
// `before` (the pointer's square aside).
::testing::AssertionResult ShowsQuestion(const ScreenDump &shown, const ScreenDump &before, int x,
                                         int y, int w, int h, const std::vector<std::string> &lines,
                                         int pointerX, int pointerY);
// Whether a box of this rectangle is on the screen at all.
bool BoxAt(const ScreenDump &shown, int x, int y, int w, int h);

// The lines of the questions.
extern const std::vector<std::string> UsualQuitLines;
extern const std::vector<std::string> UnsavedQuitLines;
extern const std::vector<std::string> LoseChangesLines;
extern const std::vector<std::string> NewLevelLines;
extern const std::vector<std::string> RecoveryLines;
