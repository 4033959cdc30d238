// The commands of dravoli-pack.
#include "tools/dravoli-pack/pack_tool.h"

#include "codec/codec.h"
#include "level/level_image.h"
#include "platform/whole_file.h"

#include <cstdio>

namespace {

// Prints through ToolFail and returns its ExitFailed, so a command can report and end in one
// return statement.
int Fail(const std::string &message) {
    return ToolFail(message);
}

// A section number: 1..65535, digits only.
bool ParseSectionNumber(const std::string &text, uint16_t &n) {
    // Five digits at most keep v far below uint32_t overflow before the range test; "65536" passes
    // the digit loop and is refused there, as are "0", "", signs and spaces. n changes only on
    // success, so the caller's default survives a refusal.
    if (text.empty() || text.size() > 5) return false;
    uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    if (v < 1 || v > 65535) return false;
    n = static_cast<uint16_t>(v);
    return true;
}

int Compress(const std::vector<std::string> &args) {
    const std::string &in = args[0];
    const std::string &out = args[1];
    std::vector<uint8_t> data;
    // The 65535-byte limit lets the size be passed as uint16_t below without loss; the command
    // table gives compress exactly two arguments, which args[0] and args[1] rely on.
    if (!ReadInputFile(in, 65535, data)) return ExitFailed;
    if (data.empty()) return Fail(in + " is empty");
    if (!OutputIsNotInput(in, out)) return ExitFailed;
    CodecState.Source = "*Memory*";
    CodecState.Target = out;
    std::vector<uint8_t> section;
    // OUT is written only after EncodeAndProve succeeds, so a failed encode leaves any existing
    // OUT as it was.
    if (!EncodeAndProve(data.data(), static_cast<uint16_t>(data.size()), section))
        return Fail("cannot compress " + in + ": " + CodecFailureMessage());
    if (!WriteOutputFile(out, section)) return ExitFailed;
    std::printf("%s: %zu bytes in a section of %zu bytes\n", out.c_str(), data.size(),
                section.size());
    return ExitOk;
}

int Decompress(const std::vector<std::string> &args) {
    const std::string &file = args[0];
    const std::string &out = args[1];
    uint16_t n = 1;
    // Without a third argument n stays 1, the first section.
    if (args.size() > 2 && !ParseSectionNumber(args[2], n))
        return Fail("section number must be 1..65535, not \"" + args[2] + "\"");
    // Only a regular file of sensible size is read; the sections are then
    // found as the editor finds them.
    std::vector<uint8_t> whole;
    if (!ReadInputFile(file, SectionFileMaxBytes, whole)) return ExitFailed;
    if (!OutputIsNotInput(file, out)) return ExitFailed;

    // The codec decodes through this 65536-byte stream buffer; the pointer is cleared straight
    // after ReadSection so CodecState does not keep one into a vector freed when the function
    // returns.
    std::vector<uint8_t> stream(65536);
    std::vector<uint8_t> data(65536);
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = static_cast<uint32_t>(stream.size());
    const bool ok = ReadSection(file, n, data.data(), static_cast<uint32_t>(data.size()));
    CodecState.Stream = nullptr;
    CodecState.StreamCapacity = 0;
    if (!ok) {
        // A failure with no codec error recorded is reported as the file having no section n.
        if (CodecState.CodecError != CodecOk)
            return Fail(file + " section " + std::to_string(n) + ": " + CodecFailureMessage());
        return Fail(file + " has no section " + std::to_string(n));
    }
    // data was sized for the largest section; it is cut to the data size in the header that
    // ReadSection left in CodecState.Header.
    data.resize(DataSizeOf(CodecState.Header));
    if (!WriteOutputFile(out, data)) return ExitFailed;
    std::printf("%s: %zu bytes from section %u of %s\n", out.c_str(), data.size(), n, file.c_str());
    return ExitOk;
}

// Bytes outside 32..126 become '.', so a level title cannot put control characters on the
// terminal.
std::string Printable(const uint8_t *bytes, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += bytes[i] >= 32 && bytes[i] < 127 ? static_cast<char>(bytes[i]) : '.';
    return s;
}

int List(const std::vector<std::string> &args) {
    const std::string &file = args[0];
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadInputFile(file, SectionFileMaxBytes, bytes)) return ExitFailed;
    std::vector<PackSection> sections;
    // A framing error does not stop the listing: the sections found before it are still decoded
    // and printed, and the error is reported after the table.
    const bool framed = FindSections(bytes, sections, error);
    CodecState.Source = file;
    CodecState.Target = "*Memory*";
    int result = ExitOk;
    std::printf("  #   Data  Section  Title\n");
    for (size_t i = 0; i < sections.size(); ++i) {
        const PackSection &s = sections[i];
        std::vector<uint8_t> data;
        // Each section is decoded from its own offset; a damaged one marks the result failed, but
        // the loop goes on to the rest.
        const bool decoded = DecodeSectionBytes(bytes.data() + s.Offset, s.SectionSize, data);
        std::string tail;
        if (!decoded) {
            tail = "damaged: " + CodecFailureMessage();
            result = ExitFailed;
        } else if (s.DataSize == LevelImageBytes) {
            // Built in steps: GCC 12 at -O3 misreads the chained form as an overlapping copy.
            tail = "\"";
            tail += Printable(data.data() + OffsetTitle, TitleLength);
            tail += "\"";
        }
        // The # column counts from 0, one less than the section number decompress takes.
        std::printf("%3zu  %5u  %7u  %s\n", i, s.DataSize, s.SectionSize, tail.c_str());
    }
    if (!framed) return Fail(file + ": " + error);
    // Reached only when framing succeeded; damaged sections then give ExitFailed with this
    // summary.
    if (result != ExitOk)
        std::fprintf(stderr, "dravoli-pack: %s has damaged sections\n", file.c_str());
    return result;
}

} // namespace

const std::vector<ToolCommand> &ToolCommands() {
    static const std::vector<ToolCommand> commands = {
        {"compress", "compress IN OUT",
         "Writes the bytes of IN (1 to 65535 of them) to OUT as one compressed section.\n"
         "The section is decoded again before it is written; OUT is replaced only\n"
         "when that succeeds.",
         2, 2, Compress},
        {"decompress", "decompress FILE OUT [N]",
         "Writes the decoded data of section N of FILE to OUT. Works on any file\n"
         "of compressed sections; sections count from 1 (the first when N is not\n"
         "given), so section N is the level that list shows as # N - 1.",
         2, 3, Decompress},
        {"list", "list FILE",
         "Lists the sections of FILE, one line each: its level number (#, from 0\n"
         "as in the editor), the size of its\n"
         "data, the size of the section with its header, and for 2048-byte\n"
         "sections (levels) the level title.",
         1, 1, List},
    };
    // Built once, on the first call, from the static table above followed by LevelToolCommands, so
    // the pack commands come first and every later call returns the same vector.
    static const std::vector<ToolCommand> all = [] {
        std::vector<ToolCommand> joined = commands;
        const std::vector<ToolCommand> &levels = LevelToolCommands();
        joined.insert(joined.end(), levels.begin(), levels.end());
        return joined;
    }();
    return all;
}
