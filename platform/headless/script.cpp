/*
 * Turns a text script into a flat list of ScriptAction records: ParseScript cuts the text into
 * lines and hands each line to one Parser, whose Line method reads the first word as a command and
 * pushes one or more actions. Key commands go through Key or Type, then Stroke and Transition, and
 * TransitionBytes turns each press or release into scan-code bytes of the US layout. The Parser
 * keeps the mouse buttons and host keys held by earlier lines, so a line's output can depend on
 * what came before it, such as whether a shifted character still needs an added Shift. The first
 * failing line stops parsing, sets the error text and leaves the list empty.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace {

// One physical key. Its release byte is Code with bit 7 set, and the Extended flag puts 0xE0
// before both the press byte and the release byte.
struct KeySpec {
    uint8_t Code;  // set 1 make code
    bool Extended; // comes with the 0xE0 prefix
    // The key the host tracks for its shift status, or None for every other key.
    HostKey Host;
    // Set only for the Pause entry; TransitionBytes then ignores Code and Extended.
    bool Pause;
};

struct NamedKey {
    const char *Name;
    KeySpec Spec;
};

// Searched in order and case-insensitively by ParseKeyName. Keypad and grey keys share make codes
// and differ only by Extended, e.g. KP7 is 0x47 and Home is 0xE0 0x47; Pause shares 0x45 with
// NumLock and is told apart only by its Pause flag.
constexpr NamedKey NamedKeys[] = {
    {"Enter", {0x1C, false, HostKey::None, false}},
    {"Escape", {0x01, false, HostKey::None, false}},
    {"Tab", {0x0F, false, HostKey::None, false}},
    {"Backspace", {0x0E, false, HostKey::None, false}},
    {"Space", {0x39, false, HostKey::None, false}},
    {"Insert", {0x52, true, HostKey::None, false}},
    {"Delete", {0x53, true, HostKey::None, false}},
    {"Home", {0x47, true, HostKey::None, false}},
    {"End", {0x4F, true, HostKey::None, false}},
    {"PageUp", {0x49, true, HostKey::None, false}},
    {"PageDown", {0x51, true, HostKey::None, false}},
    {"Up", {0x48, true, HostKey::None, false}},
    {"Down", {0x50, true, HostKey::None, false}},
    {"Left", {0x4B, true, HostKey::None, false}},
    {"Right", {0x4D, true, HostKey::None, false}},
    {"F1", {0x3B, false, HostKey::None, false}},
    {"F2", {0x3C, false, HostKey::None, false}},
    {"F3", {0x3D, false, HostKey::None, false}},
    {"F4", {0x3E, false, HostKey::None, false}},
    {"F5", {0x3F, false, HostKey::None, false}},
    {"F6", {0x40, false, HostKey::None, false}},
    {"F7", {0x41, false, HostKey::None, false}},
    {"F8", {0x42, false, HostKey::None, false}},
    {"F9", {0x43, false, HostKey::None, false}},
    {"F10", {0x44, false, HostKey::None, false}},
    {"F11", {0x57, false, HostKey::None, false}},
    {"F12", {0x58, false, HostKey::None, false}},
    {"LShift", {0x2A, false, HostKey::LShift, false}},
    {"RShift", {0x36, false, HostKey::RShift, false}},
    {"LCtrl", {0x1D, false, HostKey::LCtrl, false}},
    {"RCtrl", {0x1D, true, HostKey::RCtrl, false}},
    {"LAlt", {0x38, false, HostKey::LAlt, false}},
    {"RAlt", {0x38, true, HostKey::RAlt, false}},
    {"CapsLock", {0x3A, false, HostKey::CapsLock, false}},
    {"NumLock", {0x45, false, HostKey::NumLock, false}},
    {"ScrollLock", {0x46, false, HostKey::ScrollLock, false}},
    {"Pause", {0x45, false, HostKey::None, true}},
    {"KP0", {0x52, false, HostKey::None, false}},
    {"KP1", {0x4F, false, HostKey::None, false}},
    {"KP2", {0x50, false, HostKey::None, false}},
    {"KP3", {0x51, false, HostKey::None, false}},
    {"KP4", {0x4B, false, HostKey::None, false}},
    {"KP5", {0x4C, false, HostKey::None, false}},
    {"KP6", {0x4D, false, HostKey::None, false}},
    {"KP7", {0x47, false, HostKey::None, false}},
    {"KP8", {0x48, false, HostKey::None, false}},
    {"KP9", {0x49, false, HostKey::None, false}},
    {"KPDot", {0x53, false, HostKey::None, false}},
    {"KPEnter", {0x1C, true, HostKey::None, false}},
    {"KPSlash", {0x35, true, HostKey::None, false}},
    {"KPStar", {0x37, false, HostKey::None, false}},
    {"KPMinus", {0x4A, false, HostKey::None, false}},
    {"KPPlus", {0x4E, false, HostKey::None, false}},
};

// The left-hand keys used for the Shift+, Ctrl+ and Alt+ prefixes and for the Shift added before
// shifted characters.
constexpr KeySpec LShiftKey{0x2A, false, HostKey::LShift, false};
constexpr KeySpec LCtrlKey{0x1D, false, HostKey::LCtrl, false};
constexpr KeySpec LAltKey{0x38, false, HostKey::LAlt, false};

// The US layout: the rows of the main block, plain and with Shift.
struct CharRow {
    // Scan code of the row's first character; each later character is one code higher, so 'e', at
    // index 2 of the 0x10 row, is 0x12.
    uint8_t First;
    const char *Plain;
    const char *Shifted;
};
// The same rows and strings as the tables in platform/keyboard.cpp, so with Caps Lock off a
// character typed here is read back there unchanged.
constexpr CharRow CharRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

// A printable character as a key of the US layout.
std::optional<std::pair<KeySpec, bool>> CharKey(char c) {
    // Space and tab are in no row, so they are matched first; any other whitespace or control
    // character cannot be typed.
    if (c == ' ') return std::pair{KeySpec{0x39, false, HostKey::None, false}, false};
    if (c == '\t') return std::pair{KeySpec{0x0F, false, HostKey::None, false}, false};
    for (const CharRow &row : CharRows) {
        for (int i = 0; row.Plain[i] != 0; ++i) {
            KeySpec spec{static_cast<uint8_t>(row.First + i), false, HostKey::None, false};
            if (row.Plain[i] == c) return std::pair{spec, false};
            // Plain and Shifted are compared at the same index, so '!' (index 0 of the 0x02 row)
            // gives code 0x02 with true, meaning Shift is needed.
            if (row.Shifted[i] == c) return std::pair{spec, true};
        }
    }
    // Characters outside the rows, non-ASCII bytes included, give nullopt and the caller reports
    // the error.
    return std::nullopt;
}

// ASCII-only comparison; the cast to unsigned char keeps tolower defined for bytes above 0x7F.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// A key name: one printable character (Shift when it is a shifted one), or a
// key of the list. Multi-letter names are taken in any case.
std::optional<std::pair<KeySpec, bool>> ParseKeyName(std::string_view name) {
    // A single character must be printable ASCII other than space and is matched case-sensitively,
    // so "a" is the plain key and "A" the same key needing Shift.
    if (name.size() == 1) {
        if (name[0] > ' ' && name[0] < 0x7F) return CharKey(name[0]);
        return std::nullopt;
    }
    // Named keys never ask for Shift, so the second member is false here.
    for (const NamedKey &key : NamedKeys)
        if (EqualsNoCase(name, key.Name)) return std::pair{key.Spec, false};
    return std::nullopt;
}

std::vector<uint8_t> TransitionBytes(const KeySpec &key, bool down) {
    if (key.Pause) {
        // The Pause key sends its whole sequence on the press and nothing on release.
        if (!down) return {};
        return {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
    }
    // A release sets bit 7: Up is 0x48 with Extended, so it sends E0 48 on the press and E0 C8 on
    // the release.
    uint8_t code = down ? key.Code : static_cast<uint8_t>(key.Code | 0x80);
    if (key.Extended) return {0xE0, code};
    return {code};
}

// Runs of spaces and tabs collapse, so leading, trailing or repeated blanks make no empty words;
// an empty or blank line gives no words at all.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Everything from a '#' that starts a word on.
std::string_view StripComment(std::string_view text) {
    // A '#' inside a word, as in "a#b", is kept; a '#' at the very start empties the line.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t'))
            return text.substr(0, i);
    return text;
}

// from_chars takes an optional minus sign but no plus sign or blanks, and the whole word must be
// consumed; values out of int range or outside the inclusive low..high range give nullopt.
std::optional<int> ParseNumber(std::string_view word, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Parses one script line at a time into the caller's action vector and error string, both held by
// reference, so they must outlive the Parser. ButtonState and Held carry over from line to line.
class Parser {
  public:
    Parser(std::vector<ScriptAction> &actions, std::string &error) : Out(actions), Error(error) {}

    bool Line(std::string_view raw, int line) {
        LineNo = line;
        // Dropping a trailing CR lets CRLF scripts parse, and it happens before the type check so
        // the CR is never typed.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // type takes the rest of the line as it stands, '#' and spaces included.
        {
            size_t start = raw.find_first_not_of(" \t");
            // The type check runs before StripComment so '#' survives. "type" is case-sensitive
            // and must end the line or be followed by one blank; only that blank is skipped, so
            // "type  x" types a space and then x.
            if (start != std::string_view::npos && raw.substr(start, 4) == "type" &&
                (raw.size() == start + 4 || raw[start + 4] == ' ' || raw[start + 4] == '\t'))
                return Type(raw.size() > start + 5 ? raw.substr(start + 5) : std::string_view{});
        }
        std::vector<std::string_view> words = SplitWords(StripComment(raw));
        if (words.empty()) return true;
        std::string_view command = words[0];
        size_t args = words.size() - 1;
        // Checks the argument count; on a mismatch it returns Fail's false with the usage text.
        auto want = [&](size_t n, const char *usage) {
            if (args == n) return true;
            return Fail(std::string(usage));
        };
        if (command == "move" || command == "click" || command == "rclick") {
            if (!want(2, std::string(command).append(" needs X and Y").c_str())) return false;
            auto x = ParseNumber(words[1], -100000, 100000);
            auto y = ParseNumber(words[2], -100000, 100000);
            if (!x || !y) return Fail("bad number in \"" + std::string(raw) + "\"");
            // The Move is pushed first, so click yields three actions: Move, Buttons with the left
            // bit set, then Buttons with it cleared.
            Push(ActionKind::Move).X = *x;
            Out.back().Y = *y;
            if (command == "click") return Button(1, true) && Button(1, false);
            if (command == "rclick") return Button(2, true) && Button(2, false);
            return true;
        }
        if (command == "down" || command == "up" || command == "rdown" || command == "rup") {
            if (!want(0, std::string(command).append(" takes no argument").c_str())) return false;
            // Bit 1 is the left button and bit 2 the right, the layout of ScriptAction::Buttons.
            uint8_t bit = command[0] == 'r' ? 2 : 1;
            return Button(bit, command == "down" || command == "rdown");
        }
        if (command == "key" || command == "hold" || command == "release") {
            if (!want(1, std::string(command).append(" needs one key").c_str())) return false;
            return Key(command, words[1]);
        }
        if (command == "wait") {
            if (!want(1, "wait needs a number of ticks")) return false;
            // Zero ticks is accepted.
            auto n = ParseNumber(words[1], 0, 100000000);
            if (!n) return Fail("bad number \"" + std::string(words[1]) + "\"");
            Push(ActionKind::Wait).Ticks = static_cast<uint32_t>(*n);
            return true;
        }
        if (command == "shot" || command == "dump") {
            if (!want(1, std::string(command).append(" needs a file name").c_str())) return false;
            // The path is one word, so a file name cannot contain blanks.
            Push(command == "shot" ? ActionKind::Shot : ActionKind::Dump).Path = words[1];
            return true;
        }
        if (command == "title") {
            if (!want(1, "title needs a file name")) return false;
            Push(ActionKind::Title).Path = words[1];
            return true;
        }
        if (command == "clipboard" || command == "clipsave") {
            if (!want(1, std::string(command).append(" needs a file name").c_str())) return false;
            Push(command == "clipboard" ? ActionKind::ClipIn : ActionKind::ClipOut).Path = words[1];
            return true;
        }
        if (command == "close") {
            if (!want(0, "close takes no argument")) return false;
            Push(ActionKind::Close);
            return true;
        }
        return Fail("unknown command \"" + std::string(command) + "\"");
    }

    std::string Name;

  private:
    std::vector<ScriptAction> &Out;
    std::string &Error;
    int LineNo = 0;
    uint8_t ButtonState = 0;
    bool Held[16] = {}; // by HostKey

    // Always returns false so callers can return it directly; only the latest message is kept,
    // prefixed with Name and the current line.
    bool Fail(const std::string &message) {
        Error = Name + ":" + std::to_string(LineNo) + ": " + message;
        return false;
    }

    // The returned reference points into Out and is invalidated by the next push, so callers set
    // its fields at once.
    ScriptAction &Push(ActionKind kind) {
        ScriptAction action{};
        action.Kind = kind;
        action.Line = LineNo;
        Out.push_back(action);
        return Out.back();
    }

    bool Button(uint8_t bit, bool down) {
        // The state persists across lines: after rdown (2), a click gives 3 and then 2, so the
        // right button stays down.
        ButtonState = down ? (ButtonState | bit) : (ButtonState & ~bit);
        Push(ActionKind::Buttons).Buttons = ButtonState;
        return true;
    }

    void Transition(const KeySpec &key, bool down, bool immediate) {
        std::vector<uint8_t> bytes = TransitionBytes(key, down);
        // Only a Pause release gives no bytes, and then no action is pushed.
        if (bytes.empty()) return;
        ScriptAction &action = Push(ActionKind::Key);
        action.Bytes = std::move(bytes);
        action.Host = key.Host;
        action.Down = down;
        // Immediate is set only for hold and release of a host-tracked key; strokes never set it.
        action.Immediate = immediate && key.Host != HostKey::None;
        // Every transition rewrites the flag of its Host; keys with HostKey::None write false into
        // slot 0, so that slot stays false.
        Held[static_cast<int>(key.Host)] = down && key.Host != HostKey::None;
    }

    bool ShiftHeld() const {
        return Held[static_cast<int>(HostKey::LShift)] || Held[static_cast<int>(HostKey::RShift)];
    }

    // Presses and releases a key, with the modifiers around it.
    void Stroke(const KeySpec &key, std::vector<KeySpec> modifiers) {
        // Modifiers go down in list order and up in reverse: Ctrl+Shift+a gives Ctrl down, Shift
        // down, a down, a up, Shift up, Ctrl up.
        for (const KeySpec &m : modifiers)
            Transition(m, true, false);
        Transition(key, true, false);
        Transition(key, false, false);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
            Transition(*m, false, false);
    }

    // Handles key, hold and release: strips Shift+, Ctrl+ and Alt+ prefixes in any case and order,
    // resolves the rest with ParseKeyName, then emits either one immediate transition or a full
    // stroke.
    bool Key(std::string_view command, std::string_view name) {
        std::vector<KeySpec> modifiers;
        std::string_view rest = name;
        for (;;) {
            // "Ctrl++" is Ctrl with the plus key: a prefix needs a key after it.
            if (StartsWithNoCase(rest, "Shift+") && rest.size() > 6) {
                modifiers.push_back(LShiftKey);
                rest.remove_prefix(6);
            } else if (StartsWithNoCase(rest, "Ctrl+") && rest.size() > 5) {
                modifiers.push_back(LCtrlKey);
                rest.remove_prefix(5);
            } else if (StartsWithNoCase(rest, "Alt+") && rest.size() > 4) {
                modifiers.push_back(LAltKey);
                rest.remove_prefix(4);
            } else {
                break;
            }
        }
        // For "Ctrl++" the loop strips "Ctrl+" and leaves "+", the shifted key at 0x0D; a bare
        // "Ctrl+" keeps its prefix and fails here as an unknown key.
        auto key = ParseKeyName(rest);
        if (!key) return Fail("unknown key \"" + std::string(name) + "\"");
        bool wantsShift = key->second;
        // hold and release move one key only, so "hold A" and "hold Ctrl+c" fail while "hold a"
        // works.
        if (command != "key") {
            if (!modifiers.empty() || wantsShift)
                return Fail(std::string(command) + " takes a single key, not \"" +
                            std::string(name) + "\"");
            Transition(key->first, command == "hold", true);
            return true;
        }
        bool shiftListed = false;
        for (const KeySpec &m : modifiers)
            shiftListed |= m.Host == HostKey::LShift;
        // Shift is added only when it is neither listed nor already held, and it goes first so it
        // wraps the other modifiers; "key A" after "hold RShift" sends just the a stroke.
        if (wantsShift && !shiftListed && !ShiftHeld())
            modifiers.insert(modifiers.begin(), LShiftKey);
        Stroke(key->first, modifiers);
        return true;
    }

    // Types each byte as its own stroke; empty text pushes nothing and succeeds. A failure names
    // the byte value, and strokes already pushed are discarded when ParseScript clears the list.
    bool Type(std::string_view text) {
        for (char c : text) {
            auto key = CharKey(c);
            if (!key) {
                return Fail("cannot type the character " +
                            std::to_string(static_cast<unsigned char>(c)));
            }
            std::vector<KeySpec> modifiers;
            // A shifted character gets its own LShift press and release unless a Shift is held, so
            // "Hi" gives Shift around h, then a plain i.
            if (key->second && !ShiftHeld()) modifiers.push_back(LShiftKey);
            Stroke(key->first, modifiers);
        }
        return true;
    }
};

} // namespace

// Lines are numbered from 1 for the error text.
bool ParseScript(std::string_view text, std::string_view name, std::vector<ScriptAction> &actions,
                 std::string &error) {
    actions.clear();
    Parser parser(actions, error);
    parser.Name = name;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Lines end at '\n'; a final newline adds no empty line, and empty text gives an empty
        // list and true.
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++line;
        if (!parser.Line(text.substr(start, end - start), line)) {
            // A failed line leaves no partial list behind; error holds the message Fail set.
            actions.clear();
            return false;
        }
        start = end + 1;
    }
    return true;
}
