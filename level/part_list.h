#pragma once
// A list of parts detached from any level: what the clipboard carries and
// what a group replicates. Places are relative to the list's top-left, so
// the list can be put down anywhere, in this level or another one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ListedPart {
    uint8_t Type;       // PartObject, PartTerrain or PartSteel
    int16_t X;          // from the list's left edge, 0 or more
    int16_t Y;          // from the list's top edge, 0 or more
    uint8_t TypeNumber; // object or piece number, or the steel size code
    uint8_t Flags;      // the Selection's flag bits; 0 for steel
};

// Objects, terrain pieces and steel areas each in their drawing order.
struct PartListRecord {
    std::vector<ListedPart> Parts;
};

// The session's clipboard: it outlives loads, clears, undo and set changes.
extern PartListRecord Clipboard;

// The first line of the text form is "DRAVOLI PARTS <version>".
constexpr int PartListTextVersion = 1;
// Texts longer than this are not a part list (464 lines of at most ~24 bytes).
constexpr size_t PartListTextLimit = 65536;

// The text form: the header and version, then one line a part:
// "O x y number flags", "T x y number flags" or "S x y sizecode".
std::string PartListToText(const PartListRecord &list);

enum class PartListTextOutcome : uint8_t {
    Parts,    // a well-formed list, now in `list`
    NotParts, // some other text: not ours to read
    Malformed // our header, but the rest cannot be trusted
};
// Reads the text form; anything but Parts leaves `list` empty. Checks every
// number against what a level can hold, and the counts against its tables.
PartListTextOutcome PartListFromText(std::string_view text, PartListRecord &list);
