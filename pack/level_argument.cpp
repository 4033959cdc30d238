/*
 * Turns a command-line level name into a 2048-byte level image. The text is first read as a file;
 * only when no such file exists and it holds a colon is it split into a pack path and a level
 * number. A plain file must be exactly one level. A pack is walked section by section, using the
 * size in each header, until section N is reached; that section is decoded and checked to be a
 * level. Every failure leaves a message in error and returns false.
 */
#include "pack/level_argument.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codec/codec.h"
#include "platform/whole_file.h"

namespace {

// Accepts only decimal text that strtol consumes completely without overflow, in 0..65534: "3"
// passes, "3x" fails because end stops at 'x', and "-1" fails the range check.
bool ParseLevelNumber(const std::string &text, long &value) {
    if (text.empty()) return false;
    char *end = nullptr;
    // Cleared so that an ERANGE from this call is not confused with one left over from earlier.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= 0 && value <= 65534;
}

} // namespace

bool LoadLevelArgument(const std::string &given, LevelImageRecord &level, std::string &path,
                       std::string &error) {
    std::vector<uint8_t> bytes;
    path = given;
    long number = -1;
    // A level file, or a pack's level as PACK:N, counted from 0 as the
    // editor's level list counts them. Only regular files are read, and no
    // more of them than a level pack can hold.
    FileReadStatus status = ReadWholeFile(given, LevelPackMaxBytes, bytes);
    // The last colon splits the text, so "a:b:3" gives the path "a:b" and level 3.
    const size_t colon = given.rfind(':');
    // The PACK:N form is tried only when the whole text names no file, so an existing file whose
    // name contains a colon is read as it is.
    if (status == FileReadStatus::Missing && colon != std::string::npos) {
        path = given.substr(0, colon);
        if (!ParseLevelNumber(given.substr(colon + 1), number)) {
            error = "bad level number in " + given + " (levels count from 0)";
            return false;
        }
        status = ReadWholeFile(path, LevelPackMaxBytes, bytes);
    }
    if (status == FileReadStatus::TooLarge) {
        error = "cannot read " + path + ": it is larger than " + std::to_string(LevelPackMaxBytes) +
                " bytes, no level or level pack";
        return false;
    }
    if (status != FileReadStatus::Done) {
        error = "cannot read " + path + ": it " + FileReadStatusText(status);
        return false;
    }
    // Number is still -1 only when the given text itself was read as a file.
    if (number < 0) {
        if (bytes.size() != LevelImageBytes) {
            error = path + " is not a level file (" + std::to_string(bytes.size()) +
                    " bytes, a level has 2048)";
            return false;
        }
        std::memcpy(level.Bytes, bytes.data(), LevelImageBytes);
        PackTerrainList(level);
        return true;
    }
    // Walk the sections: a 10-byte header whose bytes 8-9 give the section size.
    size_t at = 0;
    for (long k = 0;; ++k) {
        // k counts the sections passed so far; when too few bytes remain for another header, the
        // pack holds only k levels.
        if (bytes.size() - at < SectionHeaderBytes) {
            error = path + " has only " + std::to_string(k) + " levels (#0..#" +
                    std::to_string(k - 1) + ")";
            return false;
        }
        // Big-endian size of the whole section, header included: bytes 0x01, 0x2C give 300.
        const size_t size = static_cast<size_t>(bytes[at + 8]) << 8 | bytes[at + 9];
        // A section must be larger than its header and end inside the file. This also makes at
        // advance by at least eleven bytes per turn, so the walk ends.
        if (size < SectionHeaderBytes + 1 || size > bytes.size() - at) {
            error = path + ": level #" + std::to_string(k) + " is damaged";
            return false;
        }
        if (k == number) {
            std::vector<uint8_t> data;
            // The decoder takes the whole section, header and stream, and leaves the reason for a
            // refusal in CodecState.
            if (!DecodeSectionBytes(bytes.data() + at, size, data)) {
                error = path + ": level #" + std::to_string(k) + " does not decode (" +
                        std::string(CodecErrorText(CodecState.CodecError)) + ")";
                return false;
            }
            if (data.size() != LevelImageBytes) {
                error = path + ": level #" + std::to_string(k) + " is not a level (" +
                        std::to_string(data.size()) + " bytes)";
                return false;
            }
            std::memcpy(level.Bytes, data.data(), LevelImageBytes);
            PackTerrainList(level);
            return true;
        }
        at += size;
    }
}
