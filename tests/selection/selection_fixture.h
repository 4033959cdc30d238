#pragma once
// The selection dialogs and the screen jump run in-process on the small
// hand-made graphic set, their boxes driven by an input script.
#include <gtest/gtest.h>

#include <string>

#include "level/picking.h"
#include "level_ops/fixture.h"
#include "level_ops/scripted.h"
#include "support/dialog_harness.h"

class SelectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEditor();
        AttachTestBuffers();
        ClipWindow = ClipWindowRecord{0, 319, 0, 199};
        EditorState.ViewX = 0;
    }

    // Runs the dialog; the script's `dump NAME` lines write into the test's directory.
    void Run(void (*dialog)(), const std::string &script) {
        std::string local;
        size_t at = 0;
        while (at < script.size()) {
            size_t end = script.find('\n', at);
            if (end == std::string::npos) end = script.size();
            std::string line = script.substr(at, end - at);
            if (line.rfind("dump ", 0) == 0) line = "dump " + dir_.File(line.substr(5));
            local += line + "\n";
            at = end + 1;
        }
        RunScripted(dialog, local);
    }
    ScreenDump Dump(const std::string &name) const { return LoadDump(dir_.File(name)); }

    static void PlaceObject(int slot, int x, int y, uint8_t number = 1) {
        WriteObjectEntry(LevelImage, slot,
                         ObjectEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), number, 0});
    }
    static void PlacePiece(int slot, int x, int y, uint8_t number = 5) {
        WriteTerrainEntry(
            LevelImage, slot,
            TerrainEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), number, 0});
    }
    static void PlaceSteel(int slot, int x, int y, uint8_t w = 16, uint8_t h = 16) {
        WriteSteelEntry(LevelImage, slot,
                        SteelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), w, h});
    }

    TempDir dir_;
};

// Script lines for the controls of the two dialogs.
namespace script {
// Opens the kind list of a drop box whose arrow is at (ax, ay) and chooses
// line 0, 1 or 2 of its 28-pixel list.
inline std::string ChooseKind(int ax, int ay, int listX, int listTop, int line) {
    const int y = listTop + 4 + 9 * line;
    return "click " + std::to_string(ax) + " " + std::to_string(ay) + "\nclick " +
           std::to_string(listX) + " " + std::to_string(y) + "\n";
}
// Clicks into a text box and types digits, ending the edit with Enter.
inline std::string TypeInto(int x, int y, const std::string &digits) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\ntype " + digits +
           "\nkey Enter\n";
}
} // namespace script
