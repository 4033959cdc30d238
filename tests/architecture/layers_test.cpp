// The folders are layers: a file may include headers of its own folder and
// of the folders below it, never of one above. The build links each folder's
// library only to those below; this guards the #include lines, which the
// linker alone would not catch for header-only uses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. The section codec lives in pack/ but sits below the toolkit.
const std::map<std::string, int> Rank = {
    {"platform", 0}, {"codec", 1}, {"ui", 2},      {"gfx", 3},
    {"level", 4},    {"pack", 5},  {"dialogs", 6}, {"app", 7},
};

// The layer of a path relative to the source directory ("" when none).
std::string LayerOf(const std::string &path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string folder = path.substr(0, slash);
    if (folder == "pack" && path.compare(slash + 1, 5, "codec") == 0) return "codec";
    return Rank.count(folder) ? folder : "";
}

struct Violation {
    std::string File;
    std::string Header;
};

std::vector<Violation> Violations(const fs::path &root) {
    std::vector<Violation> found;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto &[folder, rank] : Rank) {
        if (folder == "codec") continue;
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto &entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            const std::string layer = LayerOf(rel);
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include)) continue;
                const std::string header = m[1];
                const std::string target = LayerOf(header);
                if (!target.empty() && Rank.at(target) > Rank.at(layer))
                    found.push_back({rel, header});
            }
        }
    }
    return found;
}

TEST(Layers, NoFolderIncludesAHeaderOfAFolderAboveIt) {
    const std::vector<Violation> found = Violations(DRAVOLI_SOURCE_DIR);
    for (const Violation &v : found)
        ADD_FAILURE() << v.File << " includes " << v.Header << " from a layer above its own";
    EXPECT_TRUE(found.empty());
}

TEST(Layers, TheCheckSeesAnUpwardInclude) {
    // A small tree with one file that reaches up and one that does not.
    const fs::path root =
        fs::temp_directory_path() / ("dravoli-layers-" + std::to_string(getpid()));
    fs::create_directories(root / "level");
    fs::create_directories(root / "pack");
    std::ofstream(root / "level" / "up.cpp") << "#include \"dialogs/edit_menu.h\"\n";
    std::ofstream(root / "level" / "down.cpp") << "#include \"gfx/graphic_set.h\"\n";
    std::ofstream(root / "pack" / "codec_x.cpp") << "  #  include \"pack/level_pack.h\"\n";
    const std::vector<Violation> found = Violations(root);
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].File.substr(0, 5), "level");
    EXPECT_EQ(found[1].File, "pack/codec_x.cpp");
}

} // namespace
