// Finding and decoding the n-th section of a file of sections.
#include "codec/codec.h"

#include "platform/files.h"

#include <algorithm>

namespace {
constexpr const char *MemoryName = "*Memory*";
}

bool ReadSection(std::string_view name, uint16_t n, uint8_t *data, uint32_t dataCapacity) {
    CodecStateRecord &s = CodecState;
    s.CodecError = CodecOk;
    if (n == 0) return false;
    FileOpen(name, 0);
    if (FileResult == FileFailed) return false;
    const uint16_t handle = FileResult;
    s.Source = std::string(name.substr(0, 255));
    s.Target = MemoryName;
    FileSize(handle);
    const int64_t length = FileResult == FileFailed ? 0 : FilePosition;
    FileSeek(handle, 0, 0);

    bool decoded = false;
    int64_t consumed = 0;
    uint32_t k = 0;
    for (;;) {
        for (uint8_t &b : s.Header.Bytes)
            b = 0;
        FileRead(handle, SectionHeaderBytes, s.Header.Bytes);
        const int64_t got = FileResult == FileFailed ? 0 : FileResult;
        consumed += got;
        // The file ends before section n: nothing is decoded.
        if (got < SectionHeaderBytes) break;
        s.DataSizeLimit = DataSizeOf(s.Header);
        const uint16_t sectionSize = SectionSizeOf(s.Header);
        ++k;
        if (sectionSize < SectionHeaderBytes) {
            // No way to find where the next section starts.
            CodecFail(CodecPointersCrossing);
            break;
        }
        const uint16_t streamBytes = static_cast<uint16_t>(sectionSize - SectionHeaderBytes);
        if (k == n) {
            if (streamBytes == 0 || s.Stream == nullptr || streamBytes > s.StreamCapacity) {
                CodecFail(CodecPointersCrossing);
                break;
            }
            FileRead(handle, streamBytes, s.Stream);
            const int64_t read = FileResult == FileFailed ? 0 : FileResult;
            if (read < streamBytes) {
                // A section cut short by the end of the file is damaged.
                CodecFail(CodecPointersCrossing);
                break;
            }
            s.Data = data;
            s.DataCapacity = data == nullptr ? 0 : dataCapacity;
            DecodeData();
            decoded = s.CodecError == CodecOk;
            break;
        }
        // Earlier sections are only stepped over.
        consumed += std::min<int64_t>(streamBytes, length - consumed);
        if (consumed >= length - 9) break;
        FileSeek(handle, static_cast<int32_t>(consumed), 0);
    }
    FileClose(handle);
    return decoded;
}
