// File helpers of dravoli-pack, on the platform's file operations.
#include "tools/dravoli-pack/pack_tool.h"

#include <cstdio>

#include "codec/codec.h"
#include "platform/whole_file.h"

namespace {
// Installed as FailureHook: it does nothing, so a codec failure returns to its caller with the
// code left in CodecState.CodecError for CodecFailureMessage.
void RecordFailure() {}
} // namespace

int ToolFail(const std::string &message) {
    std::fprintf(stderr, "dravoli-pack: %s\n", message.c_str());
    return ExitFailed;
}

bool ReadInputFile(const std::string &name, uint32_t maxBytes, std::vector<uint8_t> &bytes) {
    const FileReadStatus status = ReadWholeFile(name, maxBytes, bytes);
    if (status == FileReadStatus::Done) return true;
    // Too large gets its own message naming the limit; every other status is described by
    // FileReadStatusText.
    if (status == FileReadStatus::TooLarge)
        ToolFail("cannot read " + name + ": it is larger than " + std::to_string(maxBytes) +
                 " bytes");
    else
        ToolFail("cannot open " + name + ": it " + FileReadStatusText(status));
    return false;
}

bool WriteOutputFile(const std::string &name, const std::vector<uint8_t> &bytes) {
    const FileWriteStatus status =
        ReplaceFileSafely(name, bytes.data(), bytes.size(), FileWriteMode::CreateOrReplace);
    if (status == FileWriteStatus::Done) return true;
    ToolFail("cannot write " + name + ": it " + FileWriteStatusText(status) +
             (status == FileWriteStatus::Failed ? "; an old file of that name is unchanged"
                                                : "; it is left alone"));
    return false;
}

bool OutputIsNotInput(const std::string &input, const std::string &output) {
    if (!SameFile(input, output)) return true;
    ToolFail(output + " is the input file " + input + "; it is left alone");
    return false;
}

bool FindSections(const std::vector<uint8_t> &file, std::vector<PackSection> &sections,
                  std::string &error) {
    // sections is cleared first, so on failure it holds exactly the sections found before the bad
    // one.
    sections.clear();
    size_t at = 0;
    while (at < file.size()) {
        const size_t number = sections.size() + 1;
        // The header must fit before it is read; the subtraction cannot wrap, since at is below
        // file.size() here.
        if (file.size() - at < SectionHeaderBytes) {
            error = "section " + std::to_string(number) + " is cut short";
            return false;
        }
        SectionHeader h;
        for (int i = 0; i < SectionHeaderBytes; ++i)
            h.Bytes[i] = file[at + static_cast<size_t>(i)];
        const uint16_t size = SectionSizeOf(h);
        // A size no larger than the header is refused, which also keeps at advancing: a size of 0
        // would loop forever.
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
        // Sections lie back to back: one of size 100 at offset 0 puts the next header at 100.
        at += size;
    }
    return true;
}

std::string CodecFailureMessage() {
    const uint8_t code = CodecState.CodecError;
    // Both the text and the number come from CodecState.CodecError as the last codec call that set
    // it left it.
    return std::string(CodecErrorText(code)) + " (error " + std::to_string(code) + ")";
}

void InstallToolHooks() {
    FailureHook = RecordFailure;
    // The tool wants no progress reports.
    ProgressHook = nullptr;
}
