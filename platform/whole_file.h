#pragma once
// Whole files: read with a size limit, replace safely. Every file the
// program or its tools read or write whole goes through here, so that a
// failed write never costs the old file, a name that is not a plain file is
// never taken for one, and nothing is read without bound.
//
// Names are resolved as the other file operations resolve them: a name that
// does not exist as typed stands for the one entry of its directory that
// matches it ignoring ASCII case.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The largest sensible size of each kind of file: anything larger is not one.
constexpr uint32_t LevelFileMaxBytes = 2048;
// Ten sections of at most 65535 bytes each, and room for what may follow them.
constexpr uint32_t LevelPackMaxBytes = 1u << 20;
// The ground file of a graphic set: 1040 or 1056 bytes.
constexpr uint32_t GroundFileMaxBytes = 1056;
// The image file of a graphic set: two sections of at most 65535 bytes, with room to spare.
constexpr uint32_t GraphicFileMaxBytes = 1u << 18;
constexpr uint32_t DataFileMaxBytes = 7704;
// Any file of sections (packs, image files): what the tools read.
constexpr uint32_t SectionFileMaxBytes = LevelPackMaxBytes;

enum class FileReadStatus : uint8_t {
    Done,
    Missing,    // nothing of that name: the only case in which it may be created
    Unreadable, // it is there but cannot be opened or read
    NotAFile,   // a directory, device, pipe, socket or dangling link
    TooLarge    // more than the limit
};
// Reads the whole file into bytes (cleared on failure). Never blocks on a
// pipe and never reads more than limit + 1 bytes.
FileReadStatus ReadWholeFile(std::string_view name, uint32_t limit, std::vector<uint8_t> &bytes);

enum class FileWriteMode : uint8_t {
    CreateOrReplace, // a new file, or the existing one replaced
    CreateOnly,      // only a name that does not exist; an existing one is left alone
    ReplaceOnly      // only an existing file; a missing one is not created
};
enum class FileWriteStatus : uint8_t {
    Done,
    NotAFile,    // the name is a directory, device, pipe, socket or dangling link
    NotWritable, // the existing file cannot be opened for writing by this user
    Exists,      // CreateOnly met an existing name
    Missing,     // ReplaceOnly met no file
    Failed,      // creating, writing, syncing or renaming failed
    BackupFailed // the backup of the old file could not be written; nothing changed
};
// Whether the old content is kept as NAME~ before the file is first replaced
// in this session (only while backups are kept, see KeepBackups).
enum class FileBackup : uint8_t { None, FirstChange };
// Writes size bytes as the whole new content of the file: into a new file
// created exclusively in the same directory, synced, given the old file's
// permission bits (a new file gets the usual ones), renamed over the old
// file, and the directory synced. On any failure nothing of the old file has
// changed and no temporary file is left. A symbolic link to a file replaces
// that file and stays a link. With FileBackup::FirstChange the old file is
// first kept as its backup (BackUpFileOnce).
FileWriteStatus ReplaceFileSafely(std::string_view name, const uint8_t *data, size_t size,
                                  FileWriteMode mode, FileBackup backup = FileBackup::None);

// Backups. While they are kept (the editor turns them on; the tools leave
// them off), the first change of a level file or pack in a session first
// writes its old bytes, safely and with its permission bits, as the same name
// with "~" appended in the same directory; an older backup there is replaced.
// Later changes of the same file in the session keep that first backup.
void KeepBackups(bool on);
// The backup of an existing regular file, made unless backups are off or one
// was made this session. False only when one was needed and could not be
// written; the file is then to be left alone.
bool BackUpFileOnce(std::string_view name);
// The name the backup of `name` gets, as the user typed it: name + "~".
std::string BackupNameOf(std::string_view name);
// Files backed up in this session are forgotten (for tests: a new session).
void ForgetBackups();

// CreateOrReplace; true when the new content is in place.
bool WriteFileSafely(std::string_view name, const uint8_t *data, uint32_t size);

// Whether the two names stand for the same file: the same device and inode
// once resolved, or, where either is missing, the same resolved name
// ignoring ASCII case.
bool SameFile(std::string_view a, std::string_view b);

// A new empty file beside path, under the temporary name every writer here
// uses (".NAME.dravoli-PID-N.tmp"), created exclusively with mode 0600 and
// open for writing: its descriptor, or -1.
int CreateTemporaryBeside(const std::string &path, std::string &temporary);
// Removes the temporary files of that pattern in dir that this user's
// processes left behind when they were killed: regular files only, and only
// when their process no longer runs. Returns how many went.
int RemoveStaleTemporaries(const std::string &dir);

// Short texts for the tools' messages: "does not exist", "is not a regular
// file", ...
const char *FileReadStatusText(FileReadStatus status);
const char *FileWriteStatusText(FileWriteStatus status);
