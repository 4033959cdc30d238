/*
 * Chooses the backend and the working directory, then hands the program to RunDravoli. With
 * DRAVOLI_SCRIPT set, a headless backend runs that script and a failure to start it exits with 2;
 * otherwise the SDL backend starts when it is built in. A working directory that cannot be used
 * prints its message and exits with 1, and its notes go to the console before the run.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/startup.h"
#include "app/work_dir.h"
#include "platform/headless/headless.h"
#ifdef DRAVOLI_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif

namespace {

// An unset variable gives an empty string.
std::string Environment(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

constexpr const char *Usage =
    "usage: dravoli [--dir DIR] [PACK] [*UDC:ID=xx;...]\n"
    "The level editor for Lemmings. It works in DIR, else in the directory it is\n"
    "started in when that holds a dravoli.dat, else (installed) in\n"
    "$XDG_DATA_HOME/dravoli, which gets the sample data on the first start.\n"
    "PACK opens a level pack's list of levels at once. *UDC entries: MS=01 mouse\n"
    "through the driver, MS=02 serial mouse, TM=01 no timer test.\n"
    "Exit status: 0, or 1 when DIR cannot be used. See dravoli(1).\n";

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only a lone "--help" prints the usage; with other arguments it goes on to
    // ChooseWorkDirectory.
    if (args.size() == 1 && args[0] == "--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    const WorkDirInputs inputs{FindInstalledData(), Environment("XDG_DATA_HOME"),
                               Environment("HOME")};
    // The input script is read whole here, so its name is taken from where
    // the program was started.
    if (const char *script = std::getenv("DRAVOLI_SCRIPT")) {
        if (!StartHeadlessBackend(script)) return 2;
    } else {
#ifdef DRAVOLI_HAVE_SDL
        StartSdlBackend();
#endif
    }
    const WorkDirChoice where = ChooseWorkDirectory(args, inputs);
    if (where.Kind == WorkDirKind::Failed) {
        std::fprintf(stderr, "%s\n", where.Message.c_str());
        return 1;
    }
    for (const std::string &note : where.Notes)
        ConsoleWriteln(note);
    // The pointers point into the strings of args, which outlive the call; with two arguments rest
    // holds 4 entries and argc is 3, the closing null not counted.
    std::vector<char *> rest{argv[0]};
    for (std::string &arg : args)
        rest.push_back(arg.data());
    rest.push_back(nullptr);
    return RunDravoli(static_cast<int>(rest.size() - 1), rest.data());
}
