/*
 * Reads, edits and writes level packs. ReadPackFile fetches the whole file, and ScanPackBytes
 * decodes its sections to fill the record's count, sizes and list lines. PackSectionOffset sums
 * those scanned sizes, so PackWithLevel, PackWithoutLevel and DecodePackLevel need a scan of the
 * same Bytes first. CompressLevelForPack wraps the global FailureHook and ProgressHook so it can
 * tell an encoder failure from a section that fails its read-back. RewritePack reads the file
 * again and writes only if it still matches what was scanned.
 */
#include "pack/level_pack.h"

#include <algorithm>
#include <cstring>

#include "codec/codec.h"
#include "level/direct_files.h"
#include "platform/poll.h"
#include "platform/whole_file.h"

namespace {

// Put in CodecState's Source or Target for whichever side of an operation is held in memory.
constexpr const char *MemoryName = "*Memory*";

// Copies the half-open range [begin, end); an empty or reversed range adds nothing.
void Append(std::vector<uint8_t> &out, const std::vector<uint8_t> &from, uint32_t begin,
            uint32_t end) {
    if (end > begin) out.insert(out.end(), from.begin() + begin, from.begin() + end);
}

// Whatever follows the tenth section: the editor does not look at it, but a
// rewrite must not lose it.
uint32_t TrailerStart(const LevelPackRecord &pack) {
    // A pack with fewer than ten sections has no trailer, so bytes after its last scanned section
    // are not carried into a rewrite.
    return pack.Count == PackLevelSlots ? PackSectionOffset(pack, PackLevelSlots)
                                        : static_cast<uint32_t>(pack.Bytes.size());
}

void AppendTrailer(std::vector<uint8_t> &out, const LevelPackRecord &pack) {
    if (pack.Count == PackLevelSlots)
        Append(out, pack.Bytes, TrailerStart(pack), static_cast<uint32_t>(pack.Bytes.size()));
}

// The encoder's failures go to the installed FailureHook as always; only a
// section that does not read back is kept quiet, since the level itself is
// fine and the caller refuses it with a message of its own.
struct CompressWatch {
    // The hooks installed before compressing; they are put back as soon as the encoder returns.
    CodecHook OuterFailure;
    CodecHook OuterProgress;
    // Set once progress shows the whole level covered; a failure after that point belongs to the
    // read-back check.
    bool EncodeFinished;
    bool Failed;
    bool FailedWhileEncoding;
};
CompressWatch Watch;

// The outer hook is not called here; CompressLevelForPack decides afterwards whether to report the
// failure.
void WatchFailure() {
    Watch.Failed = true;
    Watch.FailedWhileEncoding = !Watch.EncodeFinished;
}

void WatchProgress() {
    // The last operation of the encoder reports the whole level covered.
    if (CodecState.DecPnt >= LevelImageBytes) Watch.EncodeFinished = true;
    if (Watch.OuterProgress) Watch.OuterProgress();
}

} // namespace

uint32_t PackStreamBytes() {
    return WorstCaseStreamBytes(LevelImageBytes);
}

PackReadStatus ReadPackFile(std::string_view name, std::vector<uint8_t> &bytes) {
    switch (ReadWholeFile(name, PackMaxFileBytes, bytes)) {
    case FileReadStatus::Done:
        return PackReadStatus::Done;
    case FileReadStatus::Missing:
        return PackReadStatus::Missing;
    case FileReadStatus::Unreadable:
        return PackReadStatus::OpenFailed;
    case FileReadStatus::NotAFile:
        return PackReadStatus::NotAFile;
    case FileReadStatus::TooLarge:
        return PackReadStatus::TooLarge;
    }
    // Reached only by a status value outside the listed ones.
    return PackReadStatus::OpenFailed;
}

std::string PackLine(int k, const uint8_t *title) {
    std::string line = "#";
    // Only the last digit is shown: level 3 gives "#3".
    line += static_cast<char>('0' + k % 10);
    if (title == nullptr) {
        // A blank line keeps the same length as a titled one: "#3" plus PackLineLength - 2 spaces
        // equals "#3 " plus the TitleLength title bytes.
        line.append(PackLineLength - 2, ' ');
    } else {
        line += ' ';
        line.append(reinterpret_cast<const char *>(title), TitleLength);
    }
    return line;
}

uint32_t PackSectionOffset(const LevelPackRecord &pack, int k) {
    uint32_t offset = 0;
    // Counts only scanned sections. With sizes 300 and 250, offset 2 is 550, and any k beyond
    // Count gives the end of the last scanned section.
    for (int i = 0; i < k && i < pack.Count; ++i)
        offset += pack.SectionSizes[i];
    return offset;
}

void ScanPackBytes(std::string_view name, LevelPackRecord &pack) {
    // Everything is reset first, so a walk that stops early still leaves a consistent record.
    pack.Count = 0;
    pack.Invalid = 0;
    pack.InvalidLevel = 0;
    pack.Damaged = 0;
    for (int k = 0; k < PackLevelSlots; ++k) {
        pack.SectionSizes[k] = 0;
        pack.Lines[k] = PackLine(k, nullptr);
    }
    CodecStateRecord &s = CodecState;
    s.Source = std::string(name.substr(0, 255));
    s.Target = MemoryName;

    const std::vector<uint8_t> &file = pack.Bytes;
    const int64_t length = static_cast<int64_t>(file.size());
    const uint32_t streamCapacity = PackStreamBytes();
    std::vector<uint8_t> stream(streamCapacity);
    std::vector<uint8_t> level(LevelImageBytes);
    int64_t consumed = 0;
    int i = 0;
    do {
        // A header cut short by the end of the file reads as zeros.
        for (uint8_t &b : s.Header.Bytes)
            b = 0;
        // Near the end fewer than ten bytes may remain; the rest of the header then stays zero.
        const int64_t got = std::min<int64_t>(SectionHeaderBytes, length - consumed);
        for (int64_t b = 0; b < got; ++b)
            s.Header.Bytes[b] = file[static_cast<size_t>(consumed + b)];
        consumed += got;
        const uint16_t sectionSize = SectionSizeOf(s.Header);
        // Not a level, or a section the buffers cannot hold or the file does
        // not: either way nothing after it can be trusted.
        if (DataSizeOf(s.Header) != LevelImageBytes || sectionSize <= SectionHeaderBytes ||
            uint32_t{sectionSize} - SectionHeaderBytes > streamCapacity ||
            uint32_t{sectionSize} - SectionHeaderBytes > length - consumed) {
            pack.Invalid = 1;
            pack.InvalidLevel = static_cast<uint8_t>(i);
            break;
        }
        const uint32_t streamBytes = uint32_t{sectionSize} - SectionHeaderBytes;
        std::memcpy(stream.data(), file.data() + consumed, streamBytes);
        consumed += streamBytes;
        // A refused stream stops the walk without counting that section.
        if (!DecodeStream(stream.data(), streamBytes, level.data(), LevelImageBytes)) {
            pack.Damaged = 1;
            break;
        }
        pack.SectionSizes[i] = sectionSize;
        pack.Lines[i] = PackLine(i, level.data() + OffsetTitle);
        ++i;
    } while (i < PackLevelSlots && consumed < length - 9 && !TerminateRequest);
    pack.Count = static_cast<uint8_t>(i);
}

std::vector<uint8_t> PackWithLevel(const LevelPackRecord &pack, PackPlacement place, int s,
                                   const std::vector<uint8_t> &section) {
    const int n = pack.Count;
    // A full pack loses its last level to an insert.
    const uint32_t keptEnd =
        PackSectionOffset(pack, n == PackLevelSlots && place != PackPlacement::Replace ? n - 1 : n);
    uint32_t headEnd = 0;
    uint32_t tailBegin = 0;
    switch (place) {
    case PackPlacement::InsertBefore:
        // For example, InsertBefore 2 in a full pack gives sections 0..1, the new one, sections
        // 2..8, then the trailer.
        headEnd = tailBegin = PackSectionOffset(pack, s);
        break;
    case PackPlacement::InsertAfter:
        headEnd = tailBegin = PackSectionOffset(pack, s + 1);
        break;
    case PackPlacement::Replace:
        headEnd = PackSectionOffset(pack, s);
        // Replace 2 gives sections 0..1, the new one, then sections 3 up to Count, because keptEnd
        // is not cut for a replace.
        tailBegin = PackSectionOffset(pack, s + 1);
        break;
    }
    // Keeps the head from reaching past the kept sections when InsertAfter lands at the end of a
    // full pack.
    headEnd = std::min(headEnd, keptEnd);
    std::vector<uint8_t> out;
    out.reserve(pack.Bytes.size() + section.size());
    Append(out, pack.Bytes, 0, headEnd);
    out.insert(out.end(), section.begin(), section.end());
    Append(out, pack.Bytes, tailBegin, keptEnd);
    AppendTrailer(out, pack);
    return out;
}

std::vector<uint8_t> PackWithoutLevel(const LevelPackRecord &pack, int s) {
    std::vector<uint8_t> out;
    Append(out, pack.Bytes, 0, PackSectionOffset(pack, s));
    // For an s at or beyond Count, both offsets equal the end of the scanned sections, and the
    // pack is copied unchanged.
    Append(out, pack.Bytes, PackSectionOffset(pack, s + 1), PackSectionOffset(pack, pack.Count));
    AppendTrailer(out, pack);
    return out;
}

PackCompressStatus CompressLevelForPack(const LevelImageRecord &level, std::string_view packName,
                                        std::vector<uint8_t> &section) {
    // The version mark goes into a copy, so the caller's level is not changed.
    LevelImageRecord copy = level;
    SetLevelWord(copy, OffsetVersionMark, ProgramVersion);
    CodecState.Source = MemoryName;
    CodecState.Target = std::string(packName.substr(0, 255));

    // The outer hooks are saved before the watchers are installed, and restored on every path
    // below.
    Watch = CompressWatch{FailureHook, ProgressHook, false, false, false};
    FailureHook = WatchFailure;
    ProgressHook = WatchProgress;
    const bool good = EncodeAndProve(copy.Bytes, LevelImageBytes, section);
    FailureHook = Watch.OuterFailure;
    ProgressHook = Watch.OuterProgress;
    if (good) return PackCompressStatus::Done;
    // A failure before the encoder covered the level is an encoder failure, reported now through
    // the restored outer hook because WatchFailure held it back. A failure after that point is the
    // read-back check and stays silent.
    if (Watch.FailedWhileEncoding) {
        // The state of the failure is still in CodecState for the listing.
        if (FailureHook) FailureHook();
        return PackCompressStatus::Failed;
    }
    return PackCompressStatus::Unreadable;
}

PackLevelStatus ReadPackLevel(std::string_view name, int k, LevelImageRecord &level) {
    // Keeps k + 1 within a uint16_t section number.
    if (k < 0 || k >= 65535) return PackLevelStatus::Unreadable;
    std::vector<uint8_t> stream(PackStreamBytes());
    uint8_t data[LevelImageBytes];
    // The local buffer is lent through CodecState only for this read; the cleared pointers keep
    // nothing of the function's buffers after it returns.
    CodecState.Stream = stream.data();
    CodecState.StreamCapacity = static_cast<uint32_t>(stream.size());
    const bool decoded = ReadSection(name, static_cast<uint16_t>(k + 1), data, LevelImageBytes);
    CodecState.Stream = nullptr;
    CodecState.StreamCapacity = 0;
    CodecState.Data = nullptr;
    CodecState.DataCapacity = 0;
    if (!decoded)
        return CodecState.CodecError == CodecOk ? PackLevelStatus::Unreadable
                                                : PackLevelStatus::Damaged;
    // ReadSection leaves the section's header in CodecState.Header.
    if (DataSizeOf(CodecState.Header) != LevelImageBytes) return PackLevelStatus::NotALevel;
    std::memcpy(level.Bytes, data, LevelImageBytes);
    return PackLevelStatus::Done;
}

bool DecodePackLevel(std::string_view name, const LevelPackRecord &pack, int k,
                     LevelImageRecord &level) {
    // Works on the scanned Bytes and SectionSizes only, without opening the file.
    if (k < 0 || k >= pack.Count) return false;
    CodecState.Source = std::string(name.substr(0, 255));
    CodecState.Target = MemoryName;
    const uint32_t at = PackSectionOffset(pack, k);
    std::vector<uint8_t> data;
    if (!DecodeSectionBytes(pack.Bytes.data() + at, pack.SectionSizes[k], data)) return false;
    if (data.size() != LevelImageBytes) return false;
    std::memcpy(level.Bytes, data.data(), LevelImageBytes);
    return true;
}

namespace {

PackWriteStatus PackWriteOutcome(FileWriteStatus status) {
    switch (status) {
    case FileWriteStatus::Done:
        return PackWriteStatus::Done;
    case FileWriteStatus::NotAFile:
    case FileWriteStatus::NotWritable:
        return PackWriteStatus::Protected;
    case FileWriteStatus::Exists:
    // CreateOnly finding a file, or ReplaceOnly finding none, both mean the name is no longer what
    // the caller saw.
    case FileWriteStatus::Missing:
        return PackWriteStatus::Changed;
    case FileWriteStatus::BackupFailed:
        return PackWriteStatus::BackupFailed;
    case FileWriteStatus::Failed:
        break;
    }
    return PackWriteStatus::Failed;
}

} // namespace

PackWriteStatus RewritePack(std::string_view name, const std::vector<uint8_t> &scanned,
                            const std::vector<uint8_t> &bytes) {
    std::vector<uint8_t> now;
    // Any read failure, or any byte differing from the scan, counts as a change, and nothing is
    // written.
    if (ReadPackFile(name, now) != PackReadStatus::Done || now != scanned)
        return PackWriteStatus::Changed;
    return PackWriteOutcome(ReplaceFileSafely(name, bytes.data(), bytes.size(),
                                              FileWriteMode::ReplaceOnly, FileBackup::FirstChange));
}

PackWriteStatus CreatePack(std::string_view name, const std::vector<uint8_t> &bytes) {
    // CreateOnly writes only if nothing has that name, and no backup is requested.
    return PackWriteOutcome(
        ReplaceFileSafely(name, bytes.data(), bytes.size(), FileWriteMode::CreateOnly));
}
