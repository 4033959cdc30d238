/*
 * Picks the editor's working directory and enters it. ChooseWorkDirectory takes the --dir options
 * out of args. A given directory is checked and entered, and an installed editor copies its data
 * file there if one is missing. With no --dir, the start directory is kept when it holds
 * dravoli.dat or the editor is not installed. Otherwise the user data directory is created,
 * entered and given the missing sample files. Failed comes only from --dir problems, and chdir
 * makes later relative paths point into the chosen directory.
 */
#include "app/work_dir.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *DataFileName = "dravoli.dat";

bool Exists(const std::string &dir, const std::string &name) {
    std::error_code ec;
    // With an error code passed in, an entry that cannot be checked counts as absent.
    return fs::exists(ResolveFileName(dir + "/" + name), ec);
}

bool HasDataFile(const std::string &dir) {
    std::error_code ec;
    return fs::is_regular_file(ResolveFileName(dir + "/" + DataFileName), ec);
}

// Copies each sample file that dir lacks; a file the user changed stays theirs.
void CopyMissing(const std::string &from, const std::string &dir, const std::string &shownDir,
                 std::vector<std::string> &notes, bool dataFileOnly) {
    std::error_code ec;
    int copied = 0;
    // A source directory that cannot be opened leaves the loop empty: nothing is copied and no
    // note is added.
    for (const fs::directory_entry &entry : fs::directory_iterator(from, ec)) {
        const std::string name = entry.path().filename().string();
        if (dataFileOnly && name != DataFileName) continue;
        // Entries that are not regular files are skipped.
        if (!entry.is_regular_file(ec) || Exists(dir, name)) continue;
        std::error_code copyError;
        if (fs::copy_file(entry.path(), fs::path(dir) / name, copyError))
            ++copied;
        else
            notes.push_back("Could not copy " + name + " into " + shownDir + ": " +
                            copyError.message());
    }
    // Example: 1 copy gives "1 file" and 3 give "3 files".
    if (copied > 0)
        notes.push_back("Copied " + std::to_string(copied) + " file" + (copied == 1 ? "" : "s") +
                        " of Dravoli's sample data into " + shownDir);
}

WorkDirChoice Fail(const std::string &dir, const std::string &why) {
    return {WorkDirKind::Failed, dir, {}, "dravoli: cannot work in " + dir + ": " + why};
}

WorkDirChoice UseGivenDir(const std::string &dir, const WorkDirInputs &inputs) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return Fail(dir, "no such directory");
    if (!fs::is_directory(dir, ec)) return Fail(dir, "not a directory");
    // Read and search permission are both needed, and the chdir here means "." below is dir
    // itself.
    if (access(dir.c_str(), R_OK | X_OK) != 0 || chdir(dir.c_str()) != 0)
        return Fail(dir, "permission denied");
    WorkDirChoice choice{WorkDirKind::GivenDir, dir, {"Dravoli works in " + dir}, {}};
    // A game's directory has the game's files but not ours.
    if (!inputs.InstalledData.empty() && !HasDataFile("."))
        CopyMissing(inputs.InstalledData, ".", dir, choice.Notes, true);
    return choice;
}

std::string UserDataDir(const WorkDirInputs &inputs) {
    // Relative values are invalid by the XDG rules and are ignored.
    if (!inputs.XdgDataHome.empty() && inputs.XdgDataHome[0] == '/')
        return inputs.XdgDataHome + "/dravoli";
    if (!inputs.Home.empty()) return inputs.Home + "/.local/share/dravoli";
    return {};
}

WorkDirChoice UseUserDir(const WorkDirInputs &inputs) {
    WorkDirChoice here{WorkDirKind::StartDir, ".", {}, {}};
    const std::string dir = UserDataDir(inputs);
    if (dir.empty()) return here;
    std::error_code ec;
    // An existing directory raises no error; any failure keeps the start directory with a note.
    fs::create_directories(dir, ec);
    if (ec || chdir(dir.c_str()) != 0) {
        here.Notes.push_back("Cannot use " + dir + " (" +
                             (ec ? ec.message() : std::string("cannot enter it")) +
                             "), staying in the current directory");
        return here;
    }
    WorkDirChoice choice{WorkDirKind::UserDir, dir, {"Dravoli works in " + dir}, {}};
    // Every missing sample file is copied here, not only the data file.
    CopyMissing(inputs.InstalledData, ".", dir, choice.Notes, false);
    return choice;
}

} // namespace

WorkDirChoice ChooseWorkDirectory(std::vector<std::string> &args, const WorkDirInputs &inputs) {
    std::string given;
    bool hasGiven = false;
    // No increment after an erase, since the next argument moves into slot i. Example: {"a",
    // "--dir", "x", "b"} becomes {"a", "b"} with "x" given; a later --dir overrides an earlier
    // one.
    for (size_t i = 0; i < args.size();) {
        if (args[i] == "--dir") {
            if (i + 1 >= args.size()) return Fail("", "--dir needs a directory");
            given = args[i + 1];
            hasGiven = true;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else if (args[i].rfind("--dir=", 0) == 0) {
            // The text after the 6 characters of "--dir=".
            given = args[i].substr(6);
            hasGiven = true;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (hasGiven) {
        if (given.empty()) return Fail("", "--dir needs a directory");
        return UseGivenDir(given, inputs);
    }
    // Only an installed editor moves on its own: a build-tree editor started
    // without a data file shows the start-up's data file message as always.
    if (HasDataFile(".") || inputs.InstalledData.empty())
        return {WorkDirKind::StartDir, ".", {}, {}};
    return UseUserDir(inputs);
}

std::string FindInstalledData() {
    std::error_code ec;
    // Linux only. Example: /usr/bin/dravoli leads to /usr/share/dravoli.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path data = exe.parent_path().parent_path() / "share" / "dravoli";
    if (!HasDataFile(data.string())) return {};
    return data.string();
}
