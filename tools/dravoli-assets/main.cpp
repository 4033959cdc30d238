// dravoli-assets DIR: writes our own data file, graphic sets and levels into DIR.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/dravoli-assets/assets.h"

// Takes exactly one argument, DIR. "--help" as the only argument prints the usage to stdout and
// exits 0. Any other argument count prints it to stderr and exits 1.
int main(int argc, char **argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: dravoli-assets DIR\n"
                     "Writes Dravoli's own sample files into DIR (created when missing):\n"
                     "dravoli.dat, graphic sets 0 and 1, the picture of extended graphic\n"
                     "set 0 (vgaspec0.dat), the level pack level000.dat and the directly\n"
                     "saved levels sample.lvl and extended.lvl (which uses that picture).\n");
        return argc == 2 ? 0 : 1;
    }
    std::error_code ec;
    // The error_code overload reports through ec instead of throwing, and a directory that already
    // exists is not an error.
    std::filesystem::create_directories(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "dravoli-assets: cannot create %s: %s\n", argv[1],
                     ec.message().c_str());
        return 1;
    }
    // The writers run in this order and the first failure ends the run with status 1. Files
    // already written stay in DIR.
    if (!WriteSampleDataFile(argv[1])) return 1;
    if (!WriteSampleGraphicSets(argv[1])) return 1;
    if (!WriteSampleSpecialSet(argv[1])) return 1;
    if (!WriteSampleLevels(argv[1])) return 1;
    return 0;
}
