// The one writer of the sample data generator.
#include <cstdio>

#include "platform/whole_file.h"
#include "tools/dravoli-assets/assets.h"

// Returns true only when the safe writer reports Done. Otherwise the status text is printed, with
// Failed noted as leaving an old file unchanged and every other status as leaving the name alone.
bool WriteAssetFile(const std::string &path, const std::vector<uint8_t> &bytes) {
    const FileWriteStatus status =
        ReplaceFileSafely(path, bytes.data(), bytes.size(), FileWriteMode::CreateOrReplace);
    if (status == FileWriteStatus::Done) return true;
    std::fprintf(stderr, "dravoli-assets: cannot write %s: it %s%s\n", path.c_str(),
                 FileWriteStatusText(status),
                 status == FileWriteStatus::Failed ? "; an old file of that name is unchanged"
                                                   : "; it is left alone");
    return false;
}
