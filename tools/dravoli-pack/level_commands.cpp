// The level commands of dravoli-pack: the editor's pack operations without
// the dialogs, on the same pack code and the same safe rewrite.
#include "tools/dravoli-pack/pack_tool.h"

#include <cstdio>

#include "codec/codec.h"
#include "level/direct_files.h"
#include "pack/level_pack.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace {

// Returns what ToolFail gives, so a command can end with return Fail(...).
int Fail(const std::string &message) {
    return ToolFail(message);
}

// A level number as the editor counts them: 0..limit, digits only.
bool ParseLevelNumber(const std::string &text, int limit, int &n) {
    // At most three digits and no sign. "007" parses as 7, and a fourth digit is refused by length
    // before n could grow further.
    if (text.empty() || text.size() > 3) return false;
    n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    // n is never negative here, so only the limit matters. A limit of -1, from a pack with no
    // levels, refuses every number.
    return n >= 0 && n <= limit;
}

// A level number 0..Count - 1 of the pack; says what it holds otherwise.
bool ParseExistingLevel(const std::string &name, const LevelPackRecord &pack,
                        const std::string &text, int &n) {
    if (ParseLevelNumber(text, pack.Count - 1, n)) return true;
    Fail(name + " holds levels 0.." + std::to_string(pack.Count - 1) + ", not \"" + text + "\"");
    return false;
}

// Takes the pack's listing line for level k without its first three characters and trims trailing
// spaces. Bytes below 32 or from 127 up are replaced by '.', and the result is quoted. For
// example, "Up  " after those three characters gives "\"Up\"".
std::string Title(const LevelPackRecord &pack, int k) {
    std::string title = pack.Lines[k].substr(3);
    const size_t last = title.find_last_not_of(' ');
    // A title of spaces only becomes empty.
    title.resize(last == std::string::npos ? 0 : last + 1);
    for (char &c : title)
        if (static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) >= 127) c = '.';
    return "\"" + title + "\"";
}

// Reads and scans an existing pack. False with a message printed.
bool OpenPack(const std::string &name, LevelPackRecord &pack, bool &missing) {
    // Only a missing file sets missing, and it returns false without a message, so Insert can
    // create the pack and OpenExistingPack can word the refusal.
    missing = false;
    switch (ReadPackFile(name, pack.Bytes)) {
    case PackReadStatus::Missing:
        missing = true;
        return false;
    case PackReadStatus::OpenFailed:
        // There but unreadable: never taken for a missing pack.
        Fail("cannot open " + name + ": it cannot be read; it is left alone");
        return false;
    case PackReadStatus::NotAFile:
        Fail("cannot open " + name + ": it is not a regular file; it is left alone");
        return false;
    case PackReadStatus::TooLarge:
        Fail(name + " is larger than " + std::to_string(PackMaxFileBytes) +
             " bytes: no level pack; it is left alone");
        return false;
    case PackReadStatus::Done:
        break;
    }
    // Scanning sets Invalid or Damaged. InvalidLevel counts from 0, and the message adds 1 to give
    // the section number.
    ScanPackBytes(name, pack);
    if (pack.Invalid) {
        Fail(name + ": level #" + std::to_string(pack.InvalidLevel) + " (section " +
             std::to_string(pack.InvalidLevel + 1) +
             ") is not a level or does not fit; the pack is left alone");
        return false;
    }
    // The damaged section is the one after the Count sections that scanned, so it is numbered
    // Count + 1.
    if (pack.Damaged) {
        Fail(name + ": section " + std::to_string(pack.Count + 1) +
             " is damaged: " + CodecFailureMessage());
        return false;
    }
    return true;
}

// Like OpenPack, but a missing pack is also an error with its own message.
bool OpenExistingPack(const std::string &name, LevelPackRecord &pack) {
    bool missing = false;
    if (OpenPack(name, pack, missing)) return true;
    if (missing) Fail("cannot open " + name + ": it does not exist");
    return false;
}

// NotALevel is taken for a file of the wrong size, as its message says. Every other status is
// explained by the read status in why.
bool ReadLevel(const std::string &name, LevelImageRecord &level) {
    FileReadStatus why = FileReadStatus::Done;
    switch (ReadLevelFile(name, level, &why)) {
    case LevelFileStatus::Done:
        return true;
    case LevelFileStatus::NotALevel:
        Fail(name + " is not a level file (exactly 2048 bytes)");
        return false;
    default:
        Fail("cannot read " + name + ": it " + FileReadStatusText(why));
        return false;
    }
}

// Unreadable means the level compressed but its section did not read back. The trailing return
// false covers any value not listed in the switch.
bool Compress(const LevelImageRecord &level, const std::string &packName,
              std::vector<uint8_t> &section) {
    switch (CompressLevelForPack(level, packName, section)) {
    case PackCompressStatus::Done:
        return true;
    case PackCompressStatus::Failed:
        Fail("cannot compress the level: " + CodecFailureMessage());
        return false;
    case PackCompressStatus::Unreadable:
        Fail("the level does not compress to a section that reads back (" + CodecFailureMessage() +
             "); " + packName + " is left alone");
        return false;
    }
    return false;
}

// The pack bytes as read are passed along with the new bytes, so RewritePack can report Changed
// when the file differs from what was scanned. Failed and BackupFailed give the same message.
bool Rewrite(const std::string &name, const LevelPackRecord &pack,
             const std::vector<uint8_t> &bytes) {
    switch (RewritePack(name, pack.Bytes, bytes)) {
    case PackWriteStatus::Done:
        return true;
    case PackWriteStatus::Changed:
        Fail(name + " changed while it was being read; it is left alone");
        return false;
    case PackWriteStatus::Protected:
        Fail("cannot write " + name + ": it is write-protected; it is left alone");
        return false;
    case PackWriteStatus::Failed:
    case PackWriteStatus::BackupFailed:
        Fail("cannot write " + name + "; it is unchanged");
        return false;
    }
    return false;
}

// Opens and scans PACK and checks N against its count. OUT is checked against PACK before anything
// is decoded or written. A level that fails to decode is reported as damaged.
int Extract(const std::vector<std::string> &args) {
    const std::string &name = args[0];
    LevelPackRecord pack{};
    if (!OpenExistingPack(name, pack)) return ExitFailed;
    int n = 0;
    if (!ParseExistingLevel(name, pack, args[1], n)) return ExitFailed;
    if (!OutputIsNotInput(name, args[2])) return ExitFailed;
    LevelImageRecord level{};
    if (!DecodePackLevel(name, pack, n, level))
        return Fail(name + ": level " + std::to_string(n) +
                    " is damaged: " + CodecFailureMessage());
    FileWriteStatus why = FileWriteStatus::Done;
    if (WriteLevelFile(args[2], level, true, &why) != LevelFileStatus::Done)
        return Fail("cannot write " + args[2] + ": it " + FileWriteStatusText(why) +
                    "; it is left alone");
    std::printf("%s: level %d %s of %s\n", args[2].c_str(), n, Title(pack, n).c_str(),
                name.c_str());
    return ExitOk;
}

// The upper limit is Count, not Count - 1, so N equal to the count appends. For a missing pack,
// Count stays 0 from the zeroed record, so only N = 0 passes.
int Insert(const std::vector<std::string> &args) {
    const std::string &name = args[0];
    LevelImageRecord level{};
    LevelPackRecord pack{};
    bool missing = false;
    // IN is checked against PACK before the pack is even opened.
    if (!OutputIsNotInput(args[2], name)) return ExitFailed;
    if (!OpenPack(name, pack, missing) && !missing) return ExitFailed;
    int n = 0;
    if (!ParseLevelNumber(args[1], pack.Count, n))
        return Fail("the new level can be level 0.." + std::to_string(pack.Count) + " of " + name +
                    ", not \"" + args[1] + "\"");
    // The full-pack check comes after the number is parsed, so a bad number is reported first.
    if (pack.Count == PackLevelSlots)
        return Fail(name + " already holds " + std::to_string(PackLevelSlots) +
                    " levels: remove or replace one");
    if (!ReadLevel(args[2], level)) return ExitFailed;
    std::vector<uint8_t> section;
    if (!Compress(level, name, section)) return ExitFailed;
    // A missing pack is created holding just the new section.
    if (missing) {
        // Only while the name is still free.
        if (CreatePack(name, section) != PackWriteStatus::Done)
            return Fail("cannot create " + name + "; anything of that name is left alone");
    } else {
        // N below Count inserts before level N, and N equal to Count inserts after the last level.
        // For example, Count 3 and N 3 give InsertAfter 2, and the new level becomes level 3 of 4.
        const std::vector<uint8_t> bytes =
            n < pack.Count ? PackWithLevel(pack, PackPlacement::InsertBefore, n, section)
                           : PackWithLevel(pack, PackPlacement::InsertAfter, n - 1, section);
        if (!Rewrite(name, pack, bytes)) return ExitFailed;
    }
    // Count is the count before the insert, so a newly created pack prints "level 0 of 1".
    std::printf("%s: %s inserted as level %d of %d\n", name.c_str(), args[2].c_str(), n,
                pack.Count + 1);
    return ExitOk;
}

int Replace(const std::vector<std::string> &args) {
    const std::string &name = args[0];
    LevelPackRecord pack{};
    // As in Insert, IN is checked against PACK before the pack is opened.
    if (!OutputIsNotInput(args[2], name)) return ExitFailed;
    if (!OpenExistingPack(name, pack)) return ExitFailed;
    int n = 0;
    if (!ParseExistingLevel(name, pack, args[1], n)) return ExitFailed;
    LevelImageRecord level{};
    if (!ReadLevel(args[2], level)) return ExitFailed;
    std::vector<uint8_t> section;
    if (!Compress(level, name, section)) return ExitFailed;
    if (!Rewrite(name, pack, PackWithLevel(pack, PackPlacement::Replace, n, section)))
        return ExitFailed;
    // The title comes from the pack as read, so it names the level that was replaced.
    std::printf("%s: level %d %s replaced by %s\n", name.c_str(), n, Title(pack, n).c_str(),
                args[2].c_str());
    return ExitOk;
}

int Remove(const std::vector<std::string> &args) {
    const std::string &name = args[0];
    LevelPackRecord pack{};
    if (!OpenExistingPack(name, pack)) return ExitFailed;
    int n = 0;
    if (!ParseExistingLevel(name, pack, args[1], n)) return ExitFailed;
    // With one level, n can only be 0. The file is deleted instead of being rewritten as a pack
    // without levels.
    if (pack.Count == 1) {
        // The game has no use for a pack without levels.
        FileDelete(name);
        // Either a nonzero FileError or a FileFailed result counts as failure.
        if (FileError != 0 || FileResult == FileFailed)
            return Fail("cannot delete " + name + ": it is write-protected; it is left alone");
        std::printf("%s: its only level %s removed; the file is deleted\n", name.c_str(),
                    Title(pack, 0).c_str());
        return ExitOk;
    }
    if (!Rewrite(name, pack, PackWithoutLevel(pack, n))) return ExitFailed;
    // The title is taken from the pack before removal, and Count - 1 is the number left.
    std::printf("%s: level %d %s removed, %d left\n", name.c_str(), n, Title(pack, n).c_str(),
                pack.Count - 1);
    return ExitOk;
}

} // namespace

// Each entry gives the name, usage line, help text, minimum and maximum argument counts, and
// handler. The help text is split at '\n' by the usage printer. The table is built once on first
// call.
const std::vector<ToolCommand> &LevelToolCommands() {
    static const std::vector<ToolCommand> commands = {
        {"extract", "extract PACK N OUT",
         "Writes level N of the level pack PACK (counting from 0, as the editor's\n"
         "level list does: #0 is the first) to OUT as a\n"
         "directly saved level file of 2048 bytes.",
         3, 3, Extract},
        {"insert", "insert PACK N IN",
         "Compresses the level file IN into PACK so that it becomes level N; the\n"
         "levels from N on move up by one. N = count appends. A missing PACK\n"
         "is created (N = 0). A pack of ten levels is refused.",
         3, 3, Insert},
        {"replace", "replace PACK N IN",
         "Compresses the level file IN into PACK in the place of level N.", 3, 3, Replace},
        {"remove", "remove PACK N",
         "Removes level N from PACK; removing the only level deletes the file.", 2, 2, Remove},
    };
    return commands;
}
