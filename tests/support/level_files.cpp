/*
 * Lets tests prepare level files for the real program and check what it saved. The ground data is
 * filled from the sample file, EmptyLevel builds a level through the library's own NewLevel, and
 * the script builders drive the FILES menu by keystrokes.
 */
#include "support/level_files.h"

#include <cstring>
#include <vector>

#include "gfx/graphic_set.h"
#include "support/e2e.h"

bool LoadSampleGround(const std::string &dir) {
    const std::vector<uint8_t> ground = ReadFileBytes(dir + "/ground0o.dat");
    if (ground.size() != GroundFileBytesVga && ground.size() != GroundFileBytesOld) return false;
    // The file may be shorter than the ground data buffer, so the rest is cleared first.
    std::memset(GroundData, 0, GroundDataBytes);
    std::memcpy(GroundData, ground.data(), ground.size());
    // GroundVariant is the size difference from the older format, so an old-size file gives 0.
    GroundVariant = static_cast<uint8_t>(ground.size() - GroundFileBytesOld);
    return true;
}

LevelImageRecord EmptyLevel() {
    GraphicSetState.CurrentGraphicSet = 0;
    // NewLevel runs after the current set is chosen, so the new level belongs to set 0.
    NewLevel();
    SetLevelWord(LevelImage, OffsetScreenStart, 0);
    return LevelImage;
}

void WriteLevel(const std::string &path, const LevelImageRecord &level) {
    WriteFileBytes(path, std::vector<uint8_t>(level.Bytes, level.Bytes + LevelImageBytes));
}

::testing::AssertionResult ReadLevel(const std::string &path, LevelImageRecord &level) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    if (bytes.size() != LevelImageBytes)
        return ::testing::AssertionFailure() << path << " has " << bytes.size() << " bytes";
    std::memcpy(level.Bytes, bytes.data(), LevelImageBytes);
    return ::testing::AssertionSuccess();
}

std::string LoadDirectly(const std::string &name) {
    // Each keystroke is followed by a wait of 5 so the menu and prompt can appear before the next
    // key.
    return "key Alt+f\nwait 5\nkey d\nwait 5\ntype " + name + "\nkey Enter\nwait 5\n";
}

std::string SaveDirectly(const std::string &name) {
    return "key Alt+f\nwait 5\nkey v\nwait 5\ntype " + name + "\nkey Enter\nwait 5\n";
}
