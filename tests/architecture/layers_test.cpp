// The folders are layers: a file may include headers of its own folder and
// of the folders below it, never of one above. The build links each folder's
// library only to those below; this guards the #include lines, which the
// linker alone would not catch for header-only uses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first.
const std::map<std::string, int> Rank = {
    {"platform", 0}, {"codec", 1}, {"ui", 2},      {"gfx", 3}, {"level", 4},
    {"sim", 5},      {"pack", 6},  {"dialogs", 7}, {"app", 8},
};

// The layer of a path relative to the source directory ("" when none).
std::string LayerOf(const std::string &path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string folder = path.substr(0, slash);
    return Rank.count(folder) ? folder : "";
}

// Every quoted include of every product file, by the file's path relative to
// the root.
using IncludeGraph = std::map<std::string, std::vector<std::string>>;

IncludeGraph ReadIncludes(const fs::path &root) {
    IncludeGraph graph;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto &[folder, rank] : Rank) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto &entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::vector<std::string> &headers = graph[rel];
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_search(line, m, include)) headers.push_back(m[1]);
        }
    }
    return graph;
}

struct Violation {
    std::string File;
    std::string Header;
};

std::vector<Violation> Violations(const fs::path &root) {
    std::vector<Violation> found;
    for (const auto &[file, headers] : ReadIncludes(root)) {
        const std::string layer = LayerOf(file);
        for (const std::string &header : headers) {
            const std::string target = LayerOf(header);
            if (!target.empty() && Rank.at(target) > Rank.at(layer))
                found.push_back({file, header});
        }
    }
    return found;
}

// One circle of the graph as the names along it (first name repeated at the
// end), or nothing when the graph has none.
std::vector<std::string> FindCycle(const std::map<std::string, std::set<std::string>> &edges) {
    enum class Mark { None, Open, Done };
    std::map<std::string, Mark> mark;
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    auto visit = [&](auto &&self, const std::string &node) -> bool {
        mark[node] = Mark::Open;
        path.push_back(node);
        const auto it = edges.find(node);
        if (it != edges.end()) {
            for (const std::string &next : it->second) {
                if (mark[next] == Mark::Open) {
                    auto from = std::find(path.begin(), path.end(), next);
                    cycle.assign(from, path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (mark[next] == Mark::None && self(self, next)) return true;
            }
        }
        path.pop_back();
        mark[node] = Mark::Done;
        return false;
    };
    for (const auto &[node, next] : edges)
        if (mark[node] == Mark::None && visit(visit, node)) return cycle;
    return {};
}

// Which folder includes which other folder's headers.
std::vector<std::string> FolderCycle(const fs::path &root) {
    std::map<std::string, std::set<std::string>> edges;
    for (const auto &[file, headers] : ReadIncludes(root)) {
        const std::string from = LayerOf(file);
        for (const std::string &header : headers) {
            const std::string to = LayerOf(header);
            if (!to.empty() && to != from) edges[from].insert(to);
        }
    }
    return FindCycle(edges);
}

// A header and its source file are one module: which module includes
// which other module's header.
std::vector<std::string> ModuleCycle(const fs::path &root) {
    const auto module = [](const std::string &path) { return path.substr(0, path.rfind('.')); };
    std::map<std::string, std::set<std::string>> edges;
    for (const auto &[file, headers] : ReadIncludes(root)) {
        const std::string from = module(file);
        for (const std::string &header : headers)
            if (module(header) != from) edges[from].insert(module(header));
    }
    return FindCycle(edges);
}

std::string Join(const std::vector<std::string> &names) {
    std::string text;
    for (const std::string &name : names)
        text += (text.empty() ? "" : " -> ") + name;
    return text;
}

// A small source tree under the temporary directory, removed at the end.
struct ScratchTree {
    fs::path Root = fs::temp_directory_path() / ("dravoli-layers-" + std::to_string(getpid()));
    void Write(const std::string &file, const std::string &text) {
        fs::create_directories((Root / file).parent_path());
        std::ofstream(Root / file) << text;
    }
    ~ScratchTree() { fs::remove_all(Root); }
};

TEST(Layers, NoFolderIncludesAHeaderOfAFolderAboveIt) {
    const std::vector<Violation> found = Violations(DRAVOLI_SOURCE_DIR);
    for (const Violation &v : found)
        ADD_FAILURE() << v.File << " includes " << v.Header << " from a layer above its own";
    EXPECT_TRUE(found.empty());
}

TEST(Layers, TheCheckSeesAnUpwardInclude) {
    // A small tree with one file that reaches up and one that does not.
    ScratchTree tree;
    tree.Write("level/up.cpp", "#include \"dialogs/edit_menu.h\"\n");
    tree.Write("level/down.cpp", "#include \"gfx/graphic_set.h\"\n");
    tree.Write("codec/x.cpp", "  #  include \"pack/level_pack.h\"\n");
    const std::vector<Violation> found = Violations(tree.Root);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].File, "codec/x.cpp");
    EXPECT_EQ(found[1].File.substr(0, 5), "level");
}

TEST(Layers, NoFoldersIncludeEachOtherInACircle) {
    const std::vector<std::string> cycle = FolderCycle(DRAVOLI_SOURCE_DIR);
    EXPECT_TRUE(cycle.empty()) << "folders in a circle: " << Join(cycle);
}

TEST(Layers, TheCheckSeesAFolderCircle) {
    ScratchTree tree;
    tree.Write("level/a.cpp", "#include \"gfx/b.h\"\n");
    tree.Write("gfx/b.h", "#include \"ui/c.h\"\n");
    tree.Write("ui/c.h", "#include \"level/d.h\"\n");
    tree.Write("pack/e.h", "#include \"level/d.h\"\n");
    EXPECT_EQ(Join(FolderCycle(tree.Root)), "gfx -> ui -> level -> gfx");
    tree.Write("ui/c.h", "#include \"platform/d.h\"\n");
    EXPECT_TRUE(FolderCycle(tree.Root).empty());
}

TEST(Layers, NoFilesIncludeEachOtherInACircle) {
    const std::vector<std::string> cycle = ModuleCycle(DRAVOLI_SOURCE_DIR);
    EXPECT_TRUE(cycle.empty()) << "files in a circle: " << Join(cycle);
}

TEST(Layers, TheCheckSeesAFileCircle) {
    // editor.cpp uses the history, whose source calls back into the editor.
    ScratchTree tree;
    tree.Write("app/editor.h", "");
    tree.Write("app/editor.cpp", "#include \"app/editor.h\"\n#include \"app/history.h\"\n");
    tree.Write("app/history.h", "#include <cstdint>\n");
    tree.Write("app/history.cpp", "#include \"app/history.h\"\n#include \"level/x.h\"\n");
    EXPECT_TRUE(ModuleCycle(tree.Root).empty());
    tree.Write("app/history.cpp", "#include \"app/history.h\"\n#include \"app/editor.h\"\n");
    EXPECT_EQ(Join(ModuleCycle(tree.Root)), "app/editor -> app/history -> app/editor");
}

} // namespace
