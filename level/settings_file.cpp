/*
 * Turns editor settings into key=value text and back, and moves that text between the settings
 * file and EditorState.EditorSettings. SettingsFileText writes each flag key in FlagKeys order,
 * then shift_size and selecting_priority. ApplySettingsText reads lines in order, passes each key
 * and value through ApplyEntry, and adds one message for each refused line. Entries change the
 * record one at a time, so a refused line leaves its setting as it was, and a key given twice
 * keeps its last accepted value.
 */
#include "level/settings_file.h"

#include <array>

#include "platform/whole_file.h"

namespace {

enum class Field : uint8_t { Display, Control };

struct FlagKey {
    const char *Key;
    Field Setting;
    uint8_t Bit;
    bool Inverted; // 1 means the bit is clear, as the dialog's box says
};

// In the order of the preferences dialog.
constexpr std::array<FlagKey, 9> FlagKeys = {{
    {"show_objects", Field::Display, ShowObjects, false},
    {"show_steel", Field::Display, ShowSteel, false},
    {"show_terrain", Field::Display, ShowTerrain, false},
    {"draw_select_box", Field::Control, DrawSelectBox, false},
    {"ignore_ground_flag", Field::Display, HonourGroundFlag, true},
    {"force_object_overdrawing", Field::Display, ForceObjectOverdrawing, false},
    {"show_black_pieces", Field::Display, EraseWithBlack, true},
    {"force_terrain_overdrawing", Field::Display, ForceOverdrawing, false},
    {"push_to_scroll", Field::Control, PushToScroll, false},
}};

constexpr const char *ShiftSizeKey = "shift_size";
constexpr int ShiftSizeMax = 99; // two digits in the dialog
constexpr const char *PriorityKey = "selecting_priority";
// Indexed by the kind code.
constexpr std::array<const char *, 4> KindWords = {"", "objects", "terrain", "steel"};

// A reference, so ApplyEntry can set or clear a bit in the chosen byte in place.
uint8_t &SettingOf(EditorSettingsRecord &s, Field field) {
    return field == Field::Display ? s.DisplayFlags : s.ControlFlags;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The trailing '\r' is dropped too, so files with CRLF line ends read the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A decimal number of at most three digits, nothing else.
bool ParseSmallNumber(std::string_view s, int &value) {
    // At most three digits keeps value under 1000; the 0..99 range is the caller's check, so "099"
    // gives 99 and "100" parses but is refused later.
    if (s.empty() || s.size() > 3) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Three different kind words separated by commas: the first is tried first.
bool ParsePriority(std::string_view s, uint8_t &priority) {
    // seen holds a bit for each kind code; result puts the k-th word's code at bits
    // PriorityKindBits * k. For example, "terrain,objects,steel" puts codes 2, 1 and 3 in places
    // 0, 1 and 2.
    uint8_t result = 0, seen = 0;
    for (int k = 0; k < PriorityKinds; ++k) {
        const size_t comma = s.find(',');
        // Each word but the last must end at a comma and the last must not, so one word too few or
        // too many is refused.
        if ((comma == std::string_view::npos) != (k == PriorityKinds - 1)) return false;
        const std::string_view word = Trim(s.substr(0, comma));
        uint8_t code = 0;
        for (uint8_t c = 1; c < KindWords.size(); ++c)
            if (word == KindWords[c]) code = c;
        // An empty or unknown word, or a kind already given, refuses the whole value.
        if (code == 0 || (seen & (1u << code))) return false;
        seen = static_cast<uint8_t>(seen | (1u << code));
        result = static_cast<uint8_t>(result | code << (PriorityKindBits * k));
        if (comma != std::string_view::npos) s.remove_prefix(comma + 1);
    }
    // Written only on success, so a refused value keeps the old priority.
    priority = result;
    return true;
}

// Why the entry cannot be taken, or nullptr when it was taken.
const char *ApplyEntry(std::string_view key, std::string_view value, EditorSettingsRecord &s) {
    for (const FlagKey &f : FlagKeys) {
        if (key != f.Key) continue;
        // Values are compared after trimming, so "1 " is accepted but "01" or "true" is not.
        if (value != "0" && value != "1") return "the value is not 0 or 1";
        uint8_t &field = SettingOf(s, f.Setting);
        // For an inverted key the file's 1 clears the bit: ignore_ground_flag=1 turns
        // HonourGroundFlag off.
        if ((value == "1") != f.Inverted)
            field = static_cast<uint8_t>(field | f.Bit);
        else
            field = static_cast<uint8_t>(field & ~f.Bit);
        return nullptr;
    }
    if (key == ShiftSizeKey) {
        int n = 0;
        if (!ParseSmallNumber(value, n) || n > ShiftSizeMax) return "the value is not 0..99";
        s.ShiftSize = static_cast<uint8_t>(n);
        return nullptr;
    }
    if (key == PriorityKey) {
        if (!ParsePriority(value, s.SelectingPriority))
            return "the value is not objects, terrain and steel in some order";
        return nullptr;
    }
    return "unknown key";
}

// Printable ASCII only, so a message never carries control bytes of the file.
std::string Shown(std::string_view s) {
    constexpr size_t MaxShown = 40;
    std::string out;
    for (char c : s.substr(0, MaxShown))
        out += (c >= ' ' && c <= '~') ? c : '?';
    if (s.size() > MaxShown) out += "...";
    return out;
}

} // namespace

std::string SettingsFileText(const EditorSettingsRecord &settings) {
    EditorSettingsRecord s = settings;
    std::string text = "# Dravoli settings, written when PREFS is confirmed\n";
    for (const FlagKey &f : FlagKeys) {
        const bool set = (SettingOf(s, f.Setting) & f.Bit) != 0;
        text += std::string(f.Key) + "=" + ((set != f.Inverted) ? "1" : "0") + "\n";
    }
    text += std::string(ShiftSizeKey) + "=" + std::to_string(s.ShiftSize) + "\n";
    text += std::string(PriorityKey) + "=";
    for (int k = 0; k < PriorityKinds; ++k) {
        // Each place's code indexes KindWords, giving the words in the order ParsePriority reads
        // them back.
        const int code = PriorityKind(s.SelectingPriority, k);
        if (k > 0) text += ",";
        text += KindWords[static_cast<size_t>(code)];
    }
    text += "\n";
    return text;
}

void ApplySettingsText(std::string_view text, EditorSettingsRecord &settings,
                       std::vector<std::string> &ignored) {
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without '\n' is taken whole and ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view line = Trim(raw);
        // Blank and # lines are skipped silently but still counted, so messages give the file's
        // own line numbers.
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        const char *why = "no key=value";
        // The key ends at the first '=', so a value may itself hold one.
        if (eq != std::string_view::npos)
            why = ApplyEntry(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), settings);
        if (why != nullptr)
            ignored.push_back(std::string(SettingsFileName) + " line " +
                              std::to_string(lineNumber) + " ignored (" + why +
                              "): " + Shown(line));
    }
}

std::vector<std::string> LoadSettingsFile() {
    std::vector<std::string> messages;
    std::vector<uint8_t> bytes;
    const FileReadStatus status = ReadWholeFile(SettingsFileName, SettingsFileMaxBytes, bytes);
    // No file is not an error: the settings keep the values they had.
    if (status == FileReadStatus::Missing) return messages;
    if (status != FileReadStatus::Done) {
        messages.push_back(std::string(SettingsFileName) + " " + FileReadStatusText(status) +
                           ": default settings used");
        return messages;
    }
    ApplySettingsText(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()),
                      EditorState.EditorSettings, messages);
    return messages;
}

bool SaveSettingsFile() {
    const std::string text = SettingsFileText(EditorState.EditorSettings);
    return WriteFileSafely(SettingsFileName, reinterpret_cast<const uint8_t *>(text.data()),
                           static_cast<uint32_t>(text.size()));
}
