/*
 * Builds the fixture for the end-to-end undo and recovery tests and checks the question boxes the
 * editor draws. SetUp picks a terrain piece from the sample data and saves base.lvl. The script
 * helpers and Run drive the program in that directory. BoxAt and ShowsQuestion compare screen
 * dumps pixel by pixel.
 */
#include "undo_recovery_fixture.h"

#include <cstring>
#include <set>

#include "support/text_pixels.h"
#include "ui/color_scheme.h"

// Each entry is one row of a box, drawn 6 pixels below the one before, so the empty entries keep
// blank rows in the spacing.
const std::vector<std::string> UsualQuitLines = {"", "DO YOU REALLY WANT TO", "", "QUIT Dravoli ?"};
const std::vector<std::string> UnsavedQuitLines = {"", "THE LEVEL HAS UNSAVED CHANGES.", "",
                                                   "QUIT Dravoli ANYWAY ?"};
const std::vector<std::string> LoseChangesLines = {"", "THE LEVEL HAS UNSAVED CHANGES.", "",
                                                   "DO YOU WANT TO LOSE THEM ?"};
const std::vector<std::string> NewLevelLines = {"", "DO YOU REALLY WANT TO", "",
                                                "START EDIT NEW LEVEL ?"};
const std::vector<std::string> RecoveryLines = {
    "", "DRAVOLI WAS NOT CLOSED PROPERLY.", "", "RESTORE THE LEVEL YOU WERE", "", "WORKING ON ?"};

void UndoRecoveryTest::SetUp() {
    WriteSampleData(Dir.Path());
    const std::vector<uint8_t> ground = ReadFileBytes(Dir.File("ground0o.dat"));
    ASSERT_GE(ground.size(), 1040u);
    // The first valid piece descriptor of a comfortable size.
    for (int n = 0; n < 64; ++n) {
        // Descriptors are read 8 bytes apart from offset 448, width then height; the size assert
        // keeps every read, up to byte 953, inside the file.
        const size_t at = static_cast<size_t>(448 + n * 8);
        const int w = ground[at], h = ground[at + 1];
        if (h >= 8 && w >= 12 && w <= 64 && h <= 60) {
            Piece = {n, w, h};
            break;
        }
    }
    // Number stays -1 when no descriptor fits, which stops the test here.
    ASSERT_GE(Piece.Number, 0);
    std::memset(Base.Bytes + OffsetTerrainPieces, 0xFF, TerrainSlots * 4);
    std::memset(Base.Bytes + OffsetTitle, ' ', TitleLength);
    std::memcpy(Base.Bytes + OffsetTitle, "UNDO BASE", 9);
    SetLevelWord(Base, OffsetReleaseRate, 50);
    SetLevelWord(Base, OffsetLemmingCount, 10);
    SetLevelWord(Base, OffsetVersionMark, ProgramVersion);
    const uint8_t pn = static_cast<uint8_t>(Piece.Number);
    WriteTerrainEntry(Base, 0, {static_cast<int16_t>(PieceX), static_cast<int16_t>(PieceY), pn, 0});
    WriteTerrainEntry(Base, 1, {400, 60, pn, 0});
    WriteFileBytes(Dir.File("base.lvl"), Bytes(Base));
}

std::string UndoRecoveryTest::LoadFromPack(const std::string &name) {
    return "key Alt+f\nwait 5\nkey l\nwait 5\ntype " + name +
           "\nkey Enter\nwait 5\nkey Enter\nwait 5\n";
}

std::string UndoRecoveryTest::TakeFirstPiece() const {
    // With PieceX 100, PieceY 20 and a 20 x 10 piece, the click lands at (110, 25).
    return "click " + std::to_string(PieceX + Piece.Width / 2) + " " +
           std::to_string(PieceY + Piece.Height / 2) + "\nwait 5\n";
}

RunResult UndoRecoveryTest::Run(const std::string &script) const {
    // Every script starts with the pointer at (160, 150) after a wait, before the test's own
    // steps.
    return RunDravoli(Dir.Path(), "move 160 150\nwait 20\n" + script);
}

std::vector<uint8_t> UndoRecoveryTest::BaseWithFirstPieceMoved(int dx, int dy) const {
    LevelImageRecord moved = Base;
    TerrainEntry e = ReadTerrainEntry(moved, 0);
    // Moving by (1, 1) turns the entry at (100, 20) into (101, 21).
    e.X = static_cast<int16_t>(e.X + dx);
    e.Y = static_cast<int16_t>(e.Y + dy);
    WriteTerrainEntry(moved, 0, e);
    return Bytes(moved);
}

bool BoxAt(const ScreenDump &shown, int x, int y, int w, int h) {
    // Four pixels are checked: light at the top-left corner, shadow at the bottom-right, and
    // button face 16 rows above the bottom at 34 left of and 2 right of the centre, e.g. x + 66
    // and x + 102 when w is 200.
    return shown.Ok && shown.At(x, y) == ColLight && shown.At(x + w, y + h) == ColShadow &&
           shown.At(x + w / 2 - 34, y + h - 16) == ColButtonFace &&
           shown.At(x + w / 2 + 2, y + h - 16) == ColButtonFace;
}

::testing::AssertionResult ShowsQuestion(const ScreenDump &shown, const ScreenDump &before, int x,
                                         int y, int w, int h, const std::vector<std::string> &lines,
                                         int pointerX, int pointerY) {
    if (!shown.Ok || !before.Ok) return ::testing::AssertionFailure() << "no dump";
    if (!BoxAt(shown, x, y, w, h)) return ::testing::AssertionFailure() << "no box there";
    std::set<int> text;
    for (size_t k = 0; k < lines.size(); ++k) {
        const int length = static_cast<int>(lines[k].size());
        // A line of n characters starts at x + (w - 6n) / 2; with w 200, 14 characters start at x
        // + 58.
        for (int at :
             TextPixels(x + (w - 6 * length) / 2, y + 4 + 6 * static_cast<int>(k), lines[k]))
            text.insert(at);
    }
    for (int py = 0; py < 200; ++py)
        for (int px = 0; px < 320; ++px) {
            // Inside the box, a pixel must be text colour exactly when the set holds it. Outside,
            // it must match before except in the pointer's area, 4 left to 12 right and 2 above to
            // 18 below. The first mismatch is returned with its position.
            const bool inside = px >= x && px <= x + w && py >= y && py <= y + h;
            const bool pointer = px >= pointerX - 4 && px <= pointerX + 12 && py >= pointerY - 2 &&
                                 py <= pointerY + 18;
            const int i = py * 320 + px;
            if (inside) {
                const bool wanted = text.count(i) != 0;
                if ((shown.Pixels[i] == ColMessageText) != wanted)
                    return ::testing::AssertionFailure()
                           << (wanted ? "missing" : "stray") << " text pixel at (" << px << ", "
                           << py << ")";
            } else if (!pointer && shown.Pixels[i] != before.Pixels[i]) {
                return ::testing::AssertionFailure()
                       << "changed outside the box at (" << px << ", " << py << ")";
            }
        }
    return ::testing::AssertionSuccess();
}
