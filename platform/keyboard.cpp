// The keyboard driver: assembles the controller's scan-code sequences, keeps
// the shift and lock state and remembers the latest key that went down.
#include "platform/keyboard.h"

#include "platform/poll.h"

// Set by each make code that arrives; ReadKey clears it only when the remembered key translates to
// KeyNone.
uint8_t KeyEventPending = 0;
// The latest make code, with 0xE0 in the high byte for extended keys.
uint16_t LastKeyScan = 0;
uint8_t KeyShiftState = 0;
uint8_t KeyLockState = 0;
// Live modifier bits as the handlers below set them: 0x01 and 0x02 left and right Shift, 0x04 and
// 0x10 left Ctrl and Alt, 0x08 and 0x20 right Ctrl and Alt.
uint8_t ShiftState = 0;
uint8_t LockState = 0;
bool KeyboardInstalled = false;

namespace {

// Bytes of a sequence in progress; Remaining is fixed by the first byte and counts down as the
// rest arrive.
struct SequenceRecord {
    uint8_t Bytes[4];
    uint8_t Count;     // bytes stored
    uint8_t Remaining; // bytes still awaited
};

// Whether each toggling key is down, so auto-repeated make codes toggle nothing; grey and keypad
// Insert are tracked apart.
struct HeldFlagsRecord {
    uint8_t NumLock;
    uint8_t CapsLock;
    uint8_t ScrollLock;
    uint8_t GreyInsert;
    uint8_t KeypadInsert;
};

SequenceRecord Sequence{};
HeldFlagsRecord Held{};

struct KeyTables {
    uint8_t Plain[96];
    uint8_t Shifted[96];
};

// Every slot starts as KeyNone and the tables are indexed by make code; keypad entries hold digits
// in Plain and navigation keys in Shifted, and TranslateKeyScan picks one by Shift and Num Lock.
constexpr KeyTables BuildTables() {
    KeyTables t{};
    for (int i = 0; i < 96; ++i) {
        t.Plain[i] = KeyNone;
        t.Shifted[i] = KeyNone;
    }
    auto row = [&t](int first, const char *plain, const char *shifted) {
        for (int i = 0; plain[i] != 0; ++i) {
            t.Plain[first + i] = static_cast<uint8_t>(plain[i]);
            t.Shifted[first + i] = static_cast<uint8_t>(shifted[i]);
        }
    };
    auto both = [&t](int code, uint8_t plain, uint8_t shifted) {
        t.Plain[code] = plain;
        t.Shifted[code] = shifted;
    };
    both(0x01, KeyEscape, KeyEscape);
    row(0x02, "1234567890-=", "!@#$%^&*()_+");
    both(0x0E, KeyBackspace, KeyBackspace);
    both(0x0F, KeyTab, KeyNone);
    row(0x10, "qwertyuiop[]", "QWERTYUIOP{}");
    both(0x1C, KeyEnter, KeyEnter);
    row(0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~");
    row(0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?");
    both(0x37, '*', '*');
    both(0x39, ' ', ' ');
    // F1 to F10 sit at codes 0x3B to 0x44 and map to 0x90 to 0x99; F11 and F12 follow at 0x57 and
    // 0x58.
    for (int i = 0; i < 10; ++i)
        both(0x3B + i, KeyF1 + i, KeyF1 + i);
    both(0x47, '7', KeyHome);
    both(0x48, '8', KeyUp);
    both(0x49, '9', KeyPageUp);
    both(0x4A, '-', '-');
    both(0x4B, '4', KeyLeft);
    both(0x4C, '5', KeyNone);
    both(0x4D, '6', KeyRight);
    both(0x4E, '+', '+');
    both(0x4F, '1', KeyEnd);
    both(0x50, '2', KeyDown);
    both(0x51, '3', KeyPageDown);
    both(0x52, '0', KeyInsert);
    both(0x53, '.', KeyDelete);
    both(0x57, KeyF1 + 10, KeyF1 + 10);
    both(0x58, KeyF12, KeyF12);
    return t;
}

constexpr KeyTables Tables = BuildTables();

// Grey keys ignore Shift and Num Lock and always give their navigation key, '/' or Enter.
uint8_t TranslateExtended(uint8_t code) {
    switch (code) {
    case 0x1C:
        return KeyEnter;
    case 0x35:
        return '/';
    case 0x47:
        return KeyHome;
    case 0x48:
        return KeyUp;
    case 0x49:
        return KeyPageUp;
    case 0x4B:
        return KeyLeft;
    case 0x4D:
        return KeyRight;
    case 0x4F:
        return KeyEnd;
    case 0x50:
        return KeyDown;
    case 0x51:
        return KeyPageDown;
    case 0x52:
        return KeyInsert;
    case 0x53:
        return KeyDelete;
    default:
        return KeyNone;
    }
}

// Keypad codes 0x47 to 0x53 except 0x4A and 0x4E, the minus and plus keys, which Num Lock does not
// change.
bool IsKeypadKey(uint8_t code) {
    return (code >= 0x47 && code <= 0x49) || (code >= 0x4B && code <= 0x4D) ||
           (code >= 0x4F && code <= 0x53);
}

// There is no keyboard controller to send the indicator command to; the lock
// state itself lives in LockState.
void SendIndicators(uint8_t) {}

// A lock key goes down: toggle once per press, not on auto-repeat.
void PressLock(uint8_t &held, uint8_t bit) {
    // An auto-repeated make code finds the flag set and toggles nothing; the matching break code
    // clears it.
    if (held) return;
    held = 1;
    LockState ^= bit;
    SendIndicators(LockState);
}

// Without the early return, an E0 2A make code would replace the remembered key with 0xE02A, which
// translates to KeyNone.
void OnExtendedSequence(uint8_t code) {
    // The fake shifts the keyboard wraps around grey keys.
    if (code == 0x2A || code == 0xAA || code == 0x36 || code == 0xB6) return;
    // Only make codes become the remembered key, and the snapshots are taken before the switch, so
    // a Ctrl press itself is recorded without its own Ctrl bit.
    if ((code & 0x80) == 0) {
        KeyEventPending = 1;
        KeyShiftState = ShiftState;
        KeyLockState = LockState;
        LastKeyScan = static_cast<uint16_t>(0xE000 | code);
    }
    switch (code) {
    case 0x1D:
        ShiftState |= 0x08;
        break;
    case 0x9D:
        ShiftState &= static_cast<uint8_t>(~0x08);
        break;
    case 0x38:
        ShiftState |= 0x20;
        break;
    case 0xB8:
        ShiftState &= static_cast<uint8_t>(~0x20);
        break;
    case 0x52:
        if (!Held.GreyInsert) {
            Held.GreyInsert = 1;
            // Grey Insert toggles insert mode whatever Num Lock says, unlike keypad 0 below.
            LockState ^= LockInsert;
        }
        break;
    case 0xD2:
        Held.GreyInsert = 0;
        break;
    default:
        break;
    }
}

void OnSingleSequence(uint8_t code) {
    if ((code & 0x80) == 0) {
        KeyEventPending = 1;
        KeyShiftState = ShiftState;
        KeyLockState = LockState;
        LastKeyScan = code;
    }
    switch (code) {
    case 0x2A:
        ShiftState |= 0x01;
        break;
    case 0xAA:
        ShiftState &= static_cast<uint8_t>(~0x01);
        break;
    case 0x36:
        ShiftState |= 0x02;
        break;
    case 0xB6:
        ShiftState &= static_cast<uint8_t>(~0x02);
        break;
    case 0x1D:
        ShiftState |= 0x04;
        break;
    case 0x9D:
        ShiftState &= static_cast<uint8_t>(~0x04);
        break;
    case 0x38:
        ShiftState |= 0x10;
        break;
    case 0xB8:
        ShiftState &= static_cast<uint8_t>(~0x10);
        break;
    case 0x45:
        PressLock(Held.NumLock, LockNum);
        break;
    case 0xC5:
        Held.NumLock = 0;
        break;
    case 0x3A:
        PressLock(Held.CapsLock, LockCaps);
        break;
    case 0xBA:
        Held.CapsLock = 0;
        break;
    case 0x46:
        PressLock(Held.ScrollLock, LockScroll);
        break;
    case 0xC6:
        Held.ScrollLock = 0;
        break;
    case 0x52:
        if (!Held.KeypadInsert) {
            Held.KeypadInsert = 1;
            // With Num Lock on, keypad 0 types a digit and leaves insert mode alone.
            if ((LockState & LockNum) == 0) LockState ^= LockInsert;
        }
        break;
    case 0xD2:
        Held.KeypadInsert = 0;
        break;
    default:
        break;
    }
}

void ClearSequence() {
    Sequence = SequenceRecord{};
}

} // namespace

// Takes one byte at a time; the handlers run only once a sequence is complete.
void OnKeyboardByte(uint8_t byte) {
    if (Sequence.Count == 0) {
        // Keyboard replies (0xFA acknowledge, 0xFE resend, 0xEE echo, 0xFF
        // overrun...) are no key codes: drop them instead of letting them
        // swallow the bytes of the next key.
        if (byte >= 0xE2) return;
        ClearSequence();
        Sequence.Bytes[0] = byte;
        Sequence.Count = 1;
        // 0xE0 gives (0xE0 + 1) % 4 = 1 more byte and 0xE1 gives 2; any other byte below 0xE0
        // gives 0 and is handled at once.
        Sequence.Remaining = byte >= 0xE0 ? static_cast<uint8_t>((byte + 1) % 4) : 0;
        if (Sequence.Remaining != 0) return;
    } else {
        Sequence.Bytes[Sequence.Count++] = byte;
        if (--Sequence.Remaining != 0) return;
    }

    const uint8_t count = Sequence.Count;
    const uint8_t first = Sequence.Bytes[0];
    const uint8_t second = Sequence.Bytes[1];
    // The record is cleared before the handlers run, so the next byte starts a fresh sequence.
    ClearSequence();
    // Only an 0xE1 start reaches three bytes, so Pause's E1 1D 45 E1 9D C5 arrives as two
    // three-byte sequences, both dropped.
    if (count == 3) return; // Pause (0xE1 ...): no effect
    if (count == 2) {
        OnExtendedSequence(second);
        return;
    }
    OnSingleSequence(first);
}

// Clears modifiers, any partial sequence and the held flags, but leaves LockState as it was.
void InstallKeyboard() {
    ShiftState = 0;
    ClearSequence();
    Held = HeldFlagsRecord{};
    KeyboardInstalled = true;
}

void RemoveKeyboard() {
    KeyboardInstalled = false;
}

void SetKeyboardLeds(uint8_t bits) {
    SendIndicators(bits);
}

// Returns 0 when there is no back end or it lacks a HostShiftState hook.
uint16_t BiosShiftState() {
    if (CurrentBackend == nullptr || CurrentBackend->HostShiftState == nullptr) return 0;
    return CurrentBackend->HostShiftState();
}

uint8_t TranslateKeyScan(uint16_t scan) {
    const uint8_t high = static_cast<uint8_t>(scan >> 8);
    const uint8_t code = static_cast<uint8_t>(scan);
    if (high == 0xE0) return TranslateExtended(code);
    // Codes 0x60 and above lie outside the 96-entry tables; any prefix other than 0xE0 gives
    // KeyNone.
    if (high != 0 || code >= 0x60) return KeyNone;
    // The state at the key's own key-down: a fast typist's Shift may be up
    // again before the program reads the key.
    const bool shift = (KeyShiftState & ShiftKeys) != 0;
    bool shifted = shift;
    if (IsKeypadKey(code)) {
        // Num Lock on types digits, Shift reverses it.
        const bool numLock = (KeyLockState & LockNum) != 0;
        // With Num Lock on and no Shift, shift != numLock is true, shifted is false and keypad
        // 0x48 gives '8'; with both off or both on, shifted is true and it gives KeyUp.
        shifted = !(shift != numLock);
    }
    return shifted ? Tables.Shifted[code] : Tables.Plain[code];
}

// Does not poll; it only reports whether the remembered key translates to something.
bool KeyPressed() {
    return KeyEventPending != 0 && TranslateKeyScan(LastKeyScan) != KeyNone;
}

uint8_t ReadKey() {
    for (;;) {
        PollPlatform();
        // Busy-waits, polling the back end, until a make code is remembered.
        if (KeyEventPending == 0) continue;
        uint8_t key = TranslateKeyScan(LastKeyScan);
        // An untranslatable key such as a lone Shift is dropped so the loop waits for the next
        // one.
        if (key == KeyNone) {
            KeyEventPending = 0;
            continue;
        }
        // Caps Lock swaps the case of letters only, after Shift: Shift+a with Caps Lock on reads
        // back as 'a'.
        if (KeyLockState & LockCaps) {
            if (key >= 'a' && key <= 'z')
                key = static_cast<uint8_t>(key - 'a' + 'A');
            else if (key >= 'A' && key <= 'Z')
                key = static_cast<uint8_t>(key - 'A' + 'a');
        }
        return key;
    }
}
