// File helpers of dravoli-pack, on the platform's file operations.
#include "tools/dravoli-pack/pack_tool.h"

#include "pack/codec.h"
#include "platform/files.h"

#include <unistd.h>

namespace {
constexpr uint16_t Chunk = 32768;

std::string TemporaryNameFor(const std::string &name) {
    const size_t slash = name.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return dir + "." + base + "." + std::to_string(getpid()) + ".tmp";
}

void RecordFailure() {}
} // namespace

bool ReadWholeFile(const std::string &name, std::vector<uint8_t> &bytes, std::string &error,
                   uint32_t maxBytes) {
    bytes.clear();
    FileOpen(name, 0);
    if (FileResult == FileFailed) {
        error = "cannot open " + name;
        return false;
    }
    const uint16_t handle = FileResult;
    FileSize(handle);
    if (FileResult == FileFailed || FilePosition < 0) {
        FileClose(handle);
        error = "cannot read " + name;
        return false;
    }
    const uint32_t length = static_cast<uint32_t>(FilePosition);
    if (length > maxBytes) {
        FileClose(handle);
        error = name + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    FileSeek(handle, 0, 0);
    bytes.resize(length);
    uint32_t done = 0;
    while (done < length) {
        const uint16_t count = static_cast<uint16_t>(length - done < Chunk ? length - done : Chunk);
        FileRead(handle, count, bytes.data() + done);
        if (FileResult == FileFailed || FileResult == 0) break;
        done += FileResult;
    }
    FileClose(handle);
    if (done != length) {
        bytes.clear();
        error = "cannot read " + name;
        return false;
    }
    return true;
}

bool WriteFileSafely(const std::string &name, const std::vector<uint8_t> &bytes,
                     std::string &error) {
    const std::string temp = TemporaryNameFor(name);
    FileCreate(temp, 0);
    if (FileResult == FileFailed) {
        error = "cannot create a file beside " + name;
        return false;
    }
    const uint16_t handle = FileResult;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const uint16_t count =
            static_cast<uint16_t>(bytes.size() - done < Chunk ? bytes.size() - done : Chunk);
        FileWrite(handle, count, bytes.data() + done);
        if (FileResult != count) {
            ok = false;
            break;
        }
        done += count;
    }
    FileClose(handle);
    ok = ok && FileResult != FileFailed;
    if (ok) {
        FileRename(temp, name);
        ok = FileResult != FileFailed;
    }
    if (!ok) {
        FileDelete(temp);
        error = "cannot write " + name;
    }
    return ok;
}

bool FindSections(const std::vector<uint8_t> &file, std::vector<PackSection> &sections,
                  std::string &error) {
    sections.clear();
    size_t at = 0;
    while (at < file.size()) {
        const size_t number = sections.size() + 1;
        if (file.size() - at < SectionHeaderBytes) {
            error = "section " + std::to_string(number) + " is cut short";
            return false;
        }
        SectionHeader h;
        for (int i = 0; i < SectionHeaderBytes; ++i)
            h.Bytes[i] = file[at + static_cast<size_t>(i)];
        const uint16_t size = SectionSizeOf(h);
        if (size <= SectionHeaderBytes) {
            error = "section " + std::to_string(number) + " has a size of " + std::to_string(size) +
                    " bytes";
            return false;
        }
        if (file.size() - at < size) {
            error = "section " + std::to_string(number) + " is cut short";
            return false;
        }
        sections.push_back({static_cast<uint32_t>(at), DataSizeOf(h), size});
        at += size;
    }
    return true;
}

std::string CodecFailureMessage() {
    const uint8_t code = CodecState.CodecError;
    return std::string(CodecErrorText(code)) + " (error " + std::to_string(code) + ")";
}

void InstallToolHooks() {
    FailureHook = RecordFailure;
    ProgressHook = nullptr;
}
