/*
 * Converts part lists to and from a line-based text form and holds the session's Clipboard.
 * PartListFromText first checks only the header's first two words, to tell foreign text from ours.
 * It then checks the size, the version and every line, parsing them into a scratch list. `list` is
 * filled only when all of these pass. Each line goes through SplitLine, ParsePartLine and
 * ParseInt, and any value out of range rejects the line rather than being clamped.
 */
#include "level/part_list.h"

#include <charconv>

#include "level/editor_state.h"
#include "level/level_image.h"

PartListRecord Clipboard{};

namespace {

// Relative places a level's parts can have: the level and the widest part
// beside it, with room to spare; anything further is no list of ours.
constexpr int MaxRelativeX = 4095;
constexpr int MaxRelativeY = 1023;

// Any type other than object or terrain is written as 'S'.
char KindLetter(uint8_t type) {
    return type == PartObject ? 'O' : (type == PartTerrain ? 'T' : 'S');
}

// The whole word must be consumed, so "12a" fails. A sign is read by from_chars, but "-1" then
// fails the low bound of 0.
bool ParseInt(std::string_view word, int low, int high, int &value) {
    if (word.empty()) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && value >= low && value <= high;
}

// Splits a line at spaces and tabs into at most `max` words; false for more.
bool SplitLine(std::string_view line, std::string_view *words, int max, int &count) {
    // Example: "T  5\t6 2 0" splits into five words. When max words have been taken and another
    // follows, the function returns false with count = max.
    count = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size()) break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (count == max) return false;
        words[count++] = line.substr(start, i - start);
    }
    return true;
}

bool ParsePartLine(std::string_view line, ListedPart &part) {
    std::string_view w[5];
    int n = 0;
    // The kind word must be a single letter.
    if (!SplitLine(line, w, 5, n) || n < 1 || w[0].size() != 1) return false;
    int x = 0, y = 0, number = 0, flags = 0;
    switch (w[0][0]) {
    case 'O':
        part.Type = PartObject;
        // Object numbers run 0..15 and terrain pieces 0..63, with flags 0..7. A steel line has no
        // flags word, so its Flags stays 0, and its number is a size code of 0..255.
        if (n != 5 || !ParseInt(w[3], 0, 15, number) || !ParseInt(w[4], 0, 7, flags)) return false;
        break;
    case 'T':
        part.Type = PartTerrain;
        if (n != 5 || !ParseInt(w[3], 0, 63, number) || !ParseInt(w[4], 0, 7, flags)) return false;
        break;
    case 'S':
        part.Type = PartSteel;
        if (n != 4 || !ParseInt(w[3], 0, 255, number)) return false;
        break;
    default:
        return false;
    }
    if (!ParseInt(w[1], 0, MaxRelativeX, x) || !ParseInt(w[2], 0, MaxRelativeY, y)) return false;
    part.X = static_cast<int16_t>(x);
    part.Y = static_cast<int16_t>(y);
    part.TypeNumber = static_cast<uint8_t>(number);
    part.Flags = static_cast<uint8_t>(flags);
    return true;
}

std::string_view TrimLineEnd(std::string_view line) {
    // Strips one trailing carriage return, so CRLF text reads like LF text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

} // namespace

std::string PartListToText(const PartListRecord &list) {
    std::string text = "DRAVOLI PARTS " + std::to_string(PartListTextVersion);
    text += '\n';
    for (const ListedPart &p : list.Parts) {
        text += KindLetter(p.Type);
        text += ' ' + std::to_string(p.X) + ' ' + std::to_string(p.Y) + ' ' +
                std::to_string(p.TypeNumber);
        // Steel lines get four words, which matches the parser's n != 4 check. Example: "T 16 8 3
        // 1".
        if (p.Type != PartSteel) text += ' ' + std::to_string(p.Flags);
        text += '\n';
    }
    return text;
}

PartListTextOutcome PartListFromText(std::string_view text, PartListRecord &list) {
    // Cleared first, so every outcome but Parts leaves `list` empty.
    list.Parts.clear();
    const size_t lineEnd = text.find('\n');
    std::string_view words[4];
    int n = 0;
    // Without any newline, only the first 256 characters are split to judge the header.
    SplitLine(TrimLineEnd(text.substr(0, lineEnd == std::string_view::npos ? 256 : lineEnd)), words,
              4, n);
    // From here on, text with our header is Malformed, never NotParts.
    if (n < 2 || words[0] != "DRAVOLI" || words[1] != "PARTS") return PartListTextOutcome::NotParts;

    PartListRecord read;
    int version = 0;
    bool ok = text.size() <= PartListTextLimit && lineEnd != std::string_view::npos && n == 3 &&
              ParseInt(words[2], 0, 1000, version) && version == PartListTextVersion;
    int counts[4] = {};
    // When the header fails, `at` starts at the end so the loop never runs.
    size_t at = ok ? lineEnd + 1 : text.size();
    bool ended = false; // blank lines may only close the text
    while (ok && at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimLineEnd(text.substr(at, end - at));
        // Can land one past the end when the text has no final newline, which also ends the loop.
        at = end + 1;
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            ended = true;
            continue;
        }
        ListedPart part{};
        if (ended || !ParsePartLine(line, part)) {
            ok = false;
            break;
        }
        ++counts[part.Type];
        // Each type is capped at its table size, so 33 object lines make the text Malformed.
        if (counts[PartObject] > ObjectSlots || counts[PartTerrain] > TerrainSlots ||
            counts[PartSteel] > SteelSlots) {
            ok = false;
            break;
        }
        read.Parts.push_back(part);
    }
    // A header with no part lines is Malformed.
    if (!ok || read.Parts.empty()) return PartListTextOutcome::Malformed;
    list = std::move(read);
    return PartListTextOutcome::Parts;
}
