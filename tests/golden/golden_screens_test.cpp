// The editor's key screens, drawn by the real program and compared with
// committed pictures (tests/golden/screens/). After an intended change of a
// screen, run this test with DRAVOLI_UPDATE_GOLDEN=1 to write them anew and
// look at the pictures before committing them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "support/e2e.h"

namespace {

constexpr const char *Quit = "key Escape\nkey y\n";

std::string LoadDirectly(const std::string &name) {
    return "key Alt+f\nwait 5\nkey d\nwait 5\ntype " + name + "\nkey Enter\nwait 20\n";
}

// A level of graphic set 0 with piece 1 at (700, 60) and object 0 at
// (800, 40): the view starts at 632.
void WriteLevel(const std::string &dir) {
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    WriteTerrainEntry(LevelImage, 0, TerrainEntry{700, 60, 1, 0});
    WriteObjectEntry(LevelImage, 0, ObjectEntry{800, 40, 0, 0});
    WriteFileBytes(dir + "/work.lvl",
                   std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes));
}

// The sample pack with its second section damaged so that the decoder
// refuses it.
void WriteDamagedPack(const std::string &dir) {
    std::vector<uint8_t> pack = ReadFileBytes(dir + "/level000.dat");
    ASSERT_GT(pack.size(), 10u);
    const size_t first = static_cast<size_t>(pack[8]) << 8 | pack[9];
    ASSERT_LT(first + 10, pack.size());
    pack[first] = 8; // more final bits than a byte holds
    WriteFileBytes(dir + "/dmg.dat", pack);
}

struct Screen {
    const char *Name;
    std::string Script; // up to the moment of the picture
    std::function<void(const std::string &)> Prepare;
};

std::vector<Screen> Screens() {
    const std::string piece = "click " + std::to_string(700 - 632 + 4) + " 62\nwait 10\n";
    return {
        {"panel_general", "wait 20\nmove 150 80\nwait 10\n", nullptr},
        {"panel_part", LoadDirectly("work.lvl") + piece + "move 150 120\nwait 10\n", WriteLevel},
        {"panel_steel", "key Alt+e\nwait 10\nkey s\nwait 10\nmove 150 10\nwait 10\n", nullptr},
        {"level_files_menu", "key Alt+f\nwait 10\n", nullptr},
        {"message_box", "key Alt+f\nwait 5\nkey d\nwait 5\ntype nowhere.lvl\nkey Enter\nwait 10\n",
         nullptr},
        {"failure_screen", "key Alt+f\nwait 5\nkey l\nwait 5\ntype dmg.dat\nkey Enter\nwait 20\n",
         WriteDamagedPack},
    };
}

class GoldenScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(GoldenScreens, LooksAsCommitted) {
    const Screen &s = GetParam();
    TempDir dir;
    WriteSampleData(dir.Path());
    if (s.Prepare) s.Prepare(dir.Path());
    // The picture is taken, then the program is ended whatever is open: the
    // run's exit is not what this test is about.
    RunResult r = RunDravoli(dir.Path(), s.Script + "shot screen.png\n" + Quit);
    ASSERT_TRUE(FileExists(dir.File("screen.png"))) << r.Err;
    ExpectMatchesGolden(dir.File("screen.png"),
                        std::string("tests/golden/screens/") + s.Name + ".png");
}

INSTANTIATE_TEST_SUITE_P(KeyScreens, GoldenScreens, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen> &info) {
                             return std::string(info.param.Name);
                         });

} // namespace
