// dravoli-pack: the game's compressed sections from the command line.
#include "tools/dravoli-pack/pack_tool.h"

#include <cstdio>
#include <cstring>

namespace {

// Prints each command's usage and then its help text, one output line per '\n'-separated line,
// each indented by six spaces.
void PrintUsage(FILE *to) {
    std::fprintf(to, "Usage: dravoli-pack COMMAND ARGUMENTS\n\n"
                     "Reads and writes files of compressed sections (level packs and the\n"
                     "graphic image files of the game). Commands:\n");
    for (const ToolCommand &c : ToolCommands()) {
        std::fprintf(to, "\n  dravoli-pack %s\n", c.Usage);
        const char *line = c.Help;
        while (*line) {
            const char *end = std::strchr(line, '\n');
            // The last help line has no '\n', so its length comes from strlen.
            const size_t len = end ? static_cast<size_t>(end - line) : std::strlen(line);
            std::fprintf(to, "      %.*s\n", static_cast<int>(len), line);
            // Steps past the newline only when there was one, so the loop ends on the terminating
            // zero.
            line += len + (end ? 1 : 0);
        }
    }
    std::fprintf(to, "\nFiles are written through a temporary file in the same directory.\n"
                     "Exit status: 0 done, 1 failed, 2 wrong arguments.\n");
}

} // namespace

int main(int argc, char **argv) {
    // The three help forms are recognised only as the first argument. They print to stdout and
    // count as success.
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                      std::strcmp(argv[1], "help") == 0)) {
        PrintUsage(stdout);
        return ExitOk;
    }
    // Without a command, the usage goes to stderr with ExitUsage.
    if (argc < 2) {
        PrintUsage(stderr);
        return ExitUsage;
    }
    // The command's arguments, without the program name and the command name.
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const ToolCommand &c : ToolCommands()) {
        if (std::strcmp(argv[1], c.Name) != 0) continue;
        const int count = static_cast<int>(args.size());
        // A wrong argument count prints only that command's usage line.
        if (count < c.MinArgs || count > c.MaxArgs) {
            std::fprintf(stderr, "Usage: dravoli-pack %s\n", c.Usage);
            return ExitUsage;
        }
        // Hooks are installed only once the command and its argument count are accepted, just
        // before it runs.
        InstallToolHooks();
        return c.Run(args);
    }
    // A name that matches no command falls through the loop to here.
    std::fprintf(stderr, "dravoli-pack: unknown command \"%s\" (see dravoli-pack --help)\n",
                 argv[1]);
    return ExitUsage;
}
