#pragma once
// Where the editor works: the directory it was started in when that holds a
// data file, the directory named by --dir, or, for an installed editor started
// anywhere else (the desktop menu starts it in the home directory), a
// directory of the user's own that gets the installed sample data.
#include <string>
#include <vector>

enum class WorkDirKind {
    StartDir, // as started: works where it is
    GivenDir, // --dir DIR
    UserDir,  // $XDG_DATA_HOME/dravoli
    Failed,   // --dir without a usable directory: Message says why
};

struct WorkDirChoice {
    WorkDirKind Kind;
    std::string Dir;
    std::vector<std::string> Notes; // console lines: where it works, what was copied
    std::string Message;            // the refusal when Kind is Failed
};

struct WorkDirInputs {
    std::string InstalledData; // share/dravoli of an installed editor; empty when not installed
    std::string XdgDataHome;   // the environment's values, empty when unset
    std::string Home;
};

// Takes "--dir DIR" (and "--dir=DIR") out of args, then changes the current
// directory to the one chosen.
WorkDirChoice ChooseWorkDirectory(std::vector<std::string> &args, const WorkDirInputs &inputs);

// share/dravoli beside the running program's bin/, when it holds a data file.
std::string FindInstalledData();
