#include "platform/whole_file.h"

#include <string>
#include <unistd.h>

#include "platform/files.h"

namespace {

// A name for the new content beside the file it replaces, so that the final
// rename stays within one directory (and one file system).
std::string TemporaryNameBeside(std::string_view name) {
    std::string dir;
    size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) dir = std::string(name.substr(0, slash + 1));
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        std::string candidate =
            dir + ".dravoli-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        FileOpen(candidate, 0);
        if (FileResult == FileFailed) return candidate;
        FileClose(FileResult);
    }
    return std::string(); // no free name: creating it fails
}

} // namespace

bool WriteFileSafely(std::string_view name, const uint8_t *data, uint32_t size) {
    std::string temporary = TemporaryNameBeside(name);
    FileCreate(temporary, 0);
    if (FileResult == FileFailed) return false;
    uint16_t handle = FileResult;
    bool ok = true;
    for (uint32_t done = 0; ok && done < size;) {
        uint16_t count = static_cast<uint16_t>(size - done > 32768 ? 32768 : size - done);
        FileWrite(handle, count, data + done);
        ok = FileResult == count;
        done += count;
    }
    FileClose(handle);
    ok = ok && FileResult != FileFailed;
    if (ok) {
        FileRename(temporary, name);
        ok = FileResult != FileFailed;
    }
    if (!ok) FileDelete(temporary);
    return ok;
}
