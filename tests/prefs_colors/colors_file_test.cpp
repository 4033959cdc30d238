// The colours dialog on a data file it cannot use: missing, of another
// length, not a file. The box tells the user, the file stays as it was and
// the colours do not change.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "support/text_pixels.h"

namespace {

// The four ways the data file is made unusable before the dialog acts on it.
enum class Damage { Missing, Longer, Shorter, Directory };

// One run: the test name, the damage done, the key pressed in the colours dialog, and the text the
// box must show.
struct FileCase {
    const char *Name;
    Damage Kind;
    const char *Key;
    const char *Purpose; // the fourth line of the box
};

// Googletest prints the parameter through this overload, so a failure names the case instead of
// dumping the struct's bytes.
void PrintTo(const FileCase &c, std::ostream *os) {
    *os << c.Name;
}

class ColorsFile : public EditorTest, public ::testing::WithParamInterface<FileCase> {
  protected:
    // The intact file is read before any damage so TearDown can put it back; the Longer and
    // Shorter cases are cut from these bytes, so a file of another length stops the run here.
    void SetUp() override {
        EditorTest::SetUp();
        Original = ReadFileBytes("dravoli.dat");
        ASSERT_EQ(7704u, Original.size());
    }
    void TearDown() override {
        // remove_all rather than remove, because the Directory case leaves a directory at that
        // name; the saved bytes then go back so the next case starts from the intact file.
        EditorTest::TearDown();
        std::filesystem::remove_all("dravoli.dat");
        WriteFileBytes("dravoli.dat", Original);
    }
    // Damages the file and returns what is there now (empty when nothing).
    std::vector<uint8_t> MakeDamage(Damage kind) {
        std::vector<uint8_t> bytes = Original;
        // Clearing the name first is what leaves Missing with nothing there and lets mkdir succeed
        // for Directory.
        std::remove("dravoli.dat");
        switch (kind) {
        case Damage::Missing:
            return {};
        case Damage::Longer:
            // One zero byte more: 7705 bytes.
            bytes.push_back(0);
            break;
        case Damage::Shorter:
            bytes.resize(7600); // ends inside the scheme in use
            break;
        case Damage::Directory:
            // EXPECT rather than ASSERT, since Googletest's ASSERT macros only work in functions
            // returning void.
            EXPECT_EQ(0, mkdir("dravoli.dat", 0755));
            return {};
        }
        WriteFileBytes("dravoli.dat", bytes);
        return bytes;
    }

    std::vector<uint8_t> Original;
};

bool MessageLine(const ScreenDump &d, int k, const std::string &text) {
    // The box is 160 pixels wide from x 80 with 6-pixel characters, so text is centred; "DRAVOLI
    // COULD NOT OPEN" is 22 characters, 132 pixels, giving x = 80 + 14 = 94. Line k sits 6k below
    // the text top at y 54.
    const int x = 80 + (160 - 6 * static_cast<int>(text.size())) / 2;
    for (int i : TextPixels(x, 50 + 4 + 6 * k, text))
        if (d.Pixels[static_cast<size_t>(i)] != ColMessageText) return false;
    return true;
}

} // namespace

TEST_P(ColorsFile, ShowsTheBoxAndChangesNothing) {
    const FileCase &c = GetParam();
    const std::vector<uint8_t> before = MakeDamage(c.Kind);
    // The box is dumped while it is up; Enter closes it, the Escapes leave the dialog and menu,
    // and y answers the quit.
    Run(std::string("click 65 187\nkey c\nwait 2\nkey ") + c.Key + "\nwait 2\ndump " +
        DumpPath("box.dump") + "\nkey Enter\nkey Escape\nkey Escape\nkey Escape\nkey y\n");
    const ScreenDump d = LoadDump(DumpPath("box.dump"));
    ASSERT_TRUE(d.Ok);
    EXPECT_TRUE(MessageLine(d, 1, "DRAVOLI COULD NOT OPEN"));
    EXPECT_TRUE(MessageLine(d, 3, c.Purpose));
    EXPECT_TRUE(MessageLine(d, 5, "\"DRAVOLI.DAT\" !"));
    // The colours on the screen are still the scheme in use.
    for (int i = 0; i < 46; ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(ColorScheme[i][k], d.Palette[16 + i][k]) << "palette index " << 16 + i;
    // A directory has no bytes to compare, so only its presence is checked.
    if (c.Kind == Damage::Directory)
        EXPECT_TRUE(std::filesystem::is_directory("dravoli.dat"));
    else
        EXPECT_EQ(before, ReadFileBytes("dravoli.dat")) << "the file changed";
    // Nothing else appeared beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator("."))
        entries += e.path().filename().string().rfind("dravoli.dat", 0) == 0 ||
                   e.path().filename().string().find(".tmp") != std::string::npos;
    // Missing expects nothing at all; every other case expects only the damaged file or directory
    // itself.
    EXPECT_EQ(c.Kind == Damage::Missing ? 0 : 1, entries);
}

// Save cases use s and the update text; load and default use l and d with the reading text.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorsFile,
    ::testing::Values(FileCase{"SaveLonger", Damage::Longer, "s", "FOR UPDATING ITS DATAFILE"},
                      FileCase{"SaveShorter", Damage::Shorter, "s", "FOR UPDATING ITS DATAFILE"},
                      FileCase{"SaveMissing", Damage::Missing, "s", "FOR UPDATING ITS DATAFILE"},
                      FileCase{"SaveDirectory", Damage::Directory, "s",
                               "FOR UPDATING ITS DATAFILE"},
                      FileCase{"LoadShorter", Damage::Shorter, "l", "FOR READING ITS DATAFILE"},
                      FileCase{"LoadMissing", Damage::Missing, "l", "FOR READING ITS DATAFILE"},
                      FileCase{"DefaultMissing", Damage::Missing, "d", "FOR READING ITS DATAFILE"}),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.Name); });
