// The two outside inputs of start-up: a command-line argument (any bytes)
// and the data file's content. The walk must end, never read past the
// argument, and the data file test must refuse all but a well-formed file.
// Input: byte 0 chooses (even: argument, odd: data file); the rest is it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/command_line.h"
#include "app/data_file.h"
#include "app/startup_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    if (size == 0) return 0;
    const uint8_t *rest = data + 1;
    const size_t count = size - 1;
    if ((data[0] & 1) == 0) {
        StartupState.MouseDriverMode = 0;
        StartupState.TimerOptions = 0;
        CommandLine = {};
        ApplyCommandLineArgument(1, std::string_view(reinterpret_cast<const char *>(rest), count));
        if (!CommandLine.MouseModeGiven && StartupState.MouseDriverMode != 0) std::abort();
    } else if (CheckDataFile(rest, count) == DataFileStatus::Accepted &&
               (count != DataFileBytes ||
                StoredDataFileChecksum(rest) != DataFileChecksum(rest + 4, DataFileBytes - 4))) {
        std::abort();
    }
    return 0;
}
