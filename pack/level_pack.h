#pragma once
// Level packs: files of compressed sections, one 2048-byte level each. The
// editor works on the first ten sections; whatever follows them is carried
// along unchanged by every rewrite.
//
// Nothing here draws or asks: the menu's operations (dialogs/pack_operations.cpp)
// and dravoli-pack's level commands both build on these pieces.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_image.h"
#include "platform/whole_file.h"

constexpr int PackLevelSlots = 10;
// Packs are held in memory whole while they are rewritten; a larger file is
// no level pack.
constexpr uint32_t PackMaxFileBytes = LevelPackMaxBytes;
// The list lines: "#" + digit + space + the 32 title characters.
constexpr int PackLineLength = 3 + TitleLength;

// The stream buffer of every pack operation: holds any section our encoder
// can make for a level.
uint32_t PackStreamBytes();

struct LevelPackRecord {
    uint8_t Count; // sections read, 0..10
    uint16_t SectionSizes[PackLevelSlots];
    std::array<std::string, PackLevelSlots> Lines;
    uint8_t Invalid;            // a section that is no level or does not fit the buffers
    uint8_t InvalidLevel;       // its number
    uint8_t Damaged;            // the decoder refused a section (CodecError says why)
    std::vector<uint8_t> Bytes; // the whole file as it was scanned
};

enum class PackReadStatus : uint8_t {
    Done,
    Missing,    // no file of that name: the only pack that may be created
    OpenFailed, // there, but it cannot be read
    NotAFile,   // a directory, device, pipe or socket
    TooLarge    // more than PackMaxFileBytes
};
// Reads the whole file (at most PackMaxFileBytes), never blocking on a pipe.
PackReadStatus ReadPackFile(std::string_view name, std::vector<uint8_t> &bytes);

// Walks pack.Bytes and decodes its first ten sections, filling the record.
// Stops at the first section whose data size is not 2048 or that does not
// fit the buffers (Invalid), at a section the decoder refuses (Damaged, after
// FailureHook) and when TerminateRequest is set. Source is the pack's name.
void ScanPackBytes(std::string_view name, LevelPackRecord &pack);

// The list line of level k: "#k " and its title, or "#k" and spaces.
std::string PackLine(int k, const uint8_t *title);

// Offset of section k (0..Count) in the file.
uint32_t PackSectionOffset(const LevelPackRecord &pack, int k);

enum class PackPlacement : uint8_t { InsertBefore, Replace, InsertAfter };

// The new content of a scanned pack with `section` placed at line s. An insert
// into a full pack drops level #9; the bytes after the tenth section stay
// at the end. The caller has refused InsertAfter at line 9.
std::vector<uint8_t> PackWithLevel(const LevelPackRecord &pack, PackPlacement place, int s,
                                   const std::vector<uint8_t> &section);
// The new content of a scanned pack without level s.
std::vector<uint8_t> PackWithoutLevel(const LevelPackRecord &pack, int s);

enum class PackCompressStatus : uint8_t {
    Done,
    Failed,    // the encoder failed; FailureHook has been called
    Unreadable // the section it made does not read back; nothing was reported
};
// Compresses a copy of the level with the program's version mark in bytes
// 30-31 into one complete section (header and stream), proven to read back.
// Source is "*Memory*" and Target the pack name; ProgressHook runs as the
// encoder goes.
PackCompressStatus CompressLevelForPack(const LevelImageRecord &level, std::string_view packName,
                                        std::vector<uint8_t> &section);

enum class PackLevelStatus : uint8_t {
    Done,
    Unreadable, // the file or its section is not there (any more); nothing was reported
    Damaged,    // the decoder refused the section; FailureHook has run
    NotALevel   // the section holds no 2048-byte level
};
// Reads level k (section k + 1) of the pack file `name` afresh from the file
// into level, which is left alone unless Done.
PackLevelStatus ReadPackLevel(std::string_view name, int k, LevelImageRecord &level);

// Decodes level k of a scanned pack into level. False when it is not there
// or does not decode (FailureHook then ran).
bool DecodePackLevel(std::string_view name, const LevelPackRecord &pack, int k,
                     LevelImageRecord &level);

enum class PackWriteStatus : uint8_t {
    Done,
    Changed,     // the file no longer holds what was scanned, or a new pack's
                 // name was taken meanwhile; nothing written
    Protected,   // this user may not write the file (or it is no regular
                 // file); it is as it was
    Failed,      // could not be written; the old file is as it was
    BackupFailed // the backup of the old pack could not be written; it is as it was
};
// Replaces the pack's content with bytes, through a temporary file in the same
// directory renamed over the pack once complete; the pack keeps its
// permission bits. `scanned` is what the choice was made on: a pack that
// changed since is left alone, and so is one this user may not write. The
// old pack is backed up first when backups are kept (KeepBackups).
PackWriteStatus RewritePack(std::string_view name, const std::vector<uint8_t> &scanned,
                            const std::vector<uint8_t> &bytes);
// Writes a new pack of the given bytes under a name that does not exist;
// anything of that name is left alone.
PackWriteStatus CreatePack(std::string_view name, const std::vector<uint8_t> &bytes);
