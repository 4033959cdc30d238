/*
 * Tests the keyboard driver by handing raw scan-code bytes to OnKeyboardByte and then reading the
 * driver's globals: KeyEventPending, LastKeyScan, ShiftState and LockState, plus what
 * TranslateKeyScan, KeyPressed and ReadKey make of them. ResetDriver must come before each case's
 * bytes, because the driver keeps prefixes, held keys and the last key between calls. The ReadKey
 * tests also need a back end: KeyFeeder answers each poll with the next queued group of bytes and
 * counts the polls. BackendScope installs it only after the directly fed bytes, so those bytes are
 * not part of the polls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/keyboard.h"
#include "platform/poll.h"

namespace {

// InstallKeyboard leaves LockState as the caller set it and does not clear the remembered key, so
// the locks, the pending flag and the last scan are set here by hand to give each case a blank
// start.
void ResetDriver(uint8_t locks = 0) {
    InstallKeyboard();
    LockState = locks;
    KeyEventPending = 0;
    LastKeyScan = 0;
}

// Bytes go in one at a time and in order, as the port delivers them; a prefix such as 0xE0 only
// changes how the byte after it is read.
void Feed(const std::vector<uint8_t> &bytes) {
    for (uint8_t b : bytes)
        OnKeyboardByte(b);
}

// Bits of LockState; LocksToggleOncePerPressNotOnRepeat shows the same values, with Scroll Lock at
// 0x01 and insert at 0x08.
constexpr uint8_t NumLock = 0x02;
constexpr uint8_t CapsLock = 0x04;

// A back end whose every poll delivers the next group of scan-code bytes.
std::deque<std::vector<uint8_t>> PendingPolls;
// Every poll is counted, even one with nothing queued, so a test can tell how many polls ReadKey
// made before it returned.
int PollCount = 0;
// Returned by the fake back end's shift query; BiosShiftStateComesFromTheBackend sets it and puts
// it back to 0.
uint16_t HostShift = 0;

// Answers for the back-end entries that these tests never look at.
bool Yes() {
    return true;
}
void Nothing() {}
void NoPresent(const uint8_t *, const uint8_t (*)[3]) {}
// An empty queue still counts as a poll. With five queued groups, the fifth poll is the one that
// delivers {0xAA, 0x1E}.
void FeedNextGroup() {
    ++PollCount;
    if (PendingPolls.empty()) return;
    Feed(PendingPolls.front());
    PendingPolls.pop_front();
}
uint16_t TestShiftState() {
    return HostShift;
}
void FixedTime(uint8_t *h, uint8_t *m, uint8_t *s) {
    *h = *m = *s = 0;
}

// The entries follow the order of PlatformBackend's fields; FeedNextGroup stands where a poll is
// made.
const PlatformBackend KeyFeeder{"test keys", Yes,           Nothing,        Nothing,
                                NoPresent,   FeedNextGroup, TestShiftState, FixedTime};

// The destructor sets CurrentBackend to nullptr rather than to whatever was there before, so each
// test ends with no back end.
struct BackendScope {
    explicit BackendScope(std::deque<std::vector<uint8_t>> polls) {
        PendingPolls = std::move(polls);
        PollCount = 0;
        CurrentBackend = &KeyFeeder;
    }
    ~BackendScope() { CurrentBackend = nullptr; }
};

} // namespace

// Caps Lock is absent from this table because TranslateKeyScan ignores it;
// CapsLockAppliesInReadKeyOnly covers it. With Num Lock, Shift flips the keypad: Num Lock on plus
// Shift gives KeyUp, and Num Lock off plus Shift gives '8'.
TEST(Keyboard, TranslatesKeysWithModifiersAndLocks) {
    struct Case {
        const char *what;
        uint8_t locks;
        std::vector<uint8_t> bytes; // everything held stays held
        uint8_t expected;
    };
    const Case cases[] = {
        {"a", 0, {0x1E}, 'a'},
        {"Shift+a (left)", 0, {0x2A, 0x1E}, 'A'},
        {"Shift+a (right)", 0, {0x36, 0x1E}, 'A'},
        {"Shift released", 0, {0x2A, 0xAA, 0x1E}, 'a'},
        {"1 and !", 0, {0x02}, '1'},
        {"Shift+=", 0, {0x2A, 0x0D}, '+'},
        {"apostrophe", 0, {0x28}, '\''},
        {"Shift+apostrophe", 0, {0x2A, 0x28}, '"'},
        {"grave / tilde", 0, {0x36, 0x29}, '~'},
        {"backslash", 0, {0x2B}, '\\'},
        {"Shift+backslash", 0, {0x2A, 0x2B}, '|'},
        {"Shift+/", 0, {0x2A, 0x35}, '?'},
        {"space", 0, {0x39}, ' '},
        {"Escape", 0, {0x01}, KeyEscape},
        {"Backspace with Shift", 0, {0x2A, 0x0E}, KeyBackspace},
        {"Tab", 0, {0x0F}, KeyTab},
        {"Shift+Tab has no code", 0, {0x2A, 0x0F}, KeyNone},
        {"Enter", 0, {0x1C}, KeyEnter},
        {"keypad Enter", 0, {0xE0, 0x1C}, KeyEnter},
        {"keypad /", 0, {0xE0, 0x35}, '/'},
        {"keypad * and -", 0, {0x37}, '*'},
        {"keypad minus ignores Num Lock", NumLock, {0x2A, 0x4A}, '-'},
        {"F1", 0, {0x3B}, KeyF1},
        {"F10", 0, {0x44}, KeyF1 + 9},
        {"F11", 0, {0x57}, KeyF1 + 10},
        {"F12 with Shift", 0, {0x2A, 0x58}, KeyF12},
        {"keypad 8, Num Lock off", 0, {0x48}, KeyUp},
        {"keypad 8, Num Lock on", NumLock, {0x48}, '8'},
        {"keypad 8, Num Lock on, Shift", NumLock, {0x2A, 0x48}, KeyUp},
        {"keypad 8, Num Lock off, Shift", 0, {0x36, 0x48}, '8'},
        {"keypad 5 navigates to nothing", 0, {0x4C}, KeyNone},
        {"keypad point", 0, {0x53}, KeyDelete},
        {"keypad 0 with Num Lock", NumLock, {0x52}, '0'},
        {"grey Up ignores Num Lock", NumLock, {0xE0, 0x48}, KeyUp},
        {"grey Delete", 0, {0xE0, 0x2A, 0xE0, 0x53}, KeyDelete},
        {"grey PageDown", 0, {0xE0, 0x51}, KeyPageDown},
        {"Print Screen has no code", 0, {0xE0, 0x2A, 0xE0, 0x37}, KeyNone},
        {"right Ctrl keeps the code", 0, {0xE0, 0x1D, 0x2C}, 'z'},
        {"Alt+x", 0, {0x38, 0x2D}, 'x'},
        {"make codes from 0x60 up", 0, {0x60}, KeyNone},
        {"key-up after the key", 0, {0x1E, 0x9E}, 'a'},
    };
    for (const Case &c : cases) {
        ResetDriver(c.locks);
        Feed(c.bytes);
        // The flag is raised even for keys without a code, such as Shift+Tab or Print Screen. A
        // closing key-up does not lower it.
        EXPECT_EQ(KeyEventPending, 1) << c.what;
        EXPECT_EQ(TranslateKeyScan(LastKeyScan), c.expected) << c.what;
        // KeyPressed is true just when the remembered key has a code.
        EXPECT_EQ(KeyPressed(), c.expected != KeyNone) << c.what;
    }
}

// Each modifier owns one bit: left Shift 0x01, right Shift 0x02, Ctrl 0x04, E0 Ctrl 0x08, Alt 0x10
// and E0 Alt 0x20. Its break code clears that bit again.
TEST(Keyboard, ModifierBitsFollowPressAndRelease) {
    struct Case {
        std::vector<uint8_t> down, up;
        uint8_t bit;
    };
    const Case cases[] = {
        {{0x2A}, {0xAA}, 0x01}, {{0x36}, {0xB6}, 0x02},
        {{0x1D}, {0x9D}, 0x04}, {{0xE0, 0x1D}, {0xE0, 0x9D}, 0x08},
        {{0x38}, {0xB8}, 0x10}, {{0xE0, 0x38}, {0xE0, 0xB8}, 0x20},
    };
    for (const Case &c : cases) {
        ResetDriver();
        Feed(c.down);
        EXPECT_EQ(ShiftState, c.bit);
        Feed(c.up);
        EXPECT_EQ(ShiftState, 0);
    }
    // Alt+X: the code is plain, the caller sees Alt in ShiftState.
    ResetDriver();
    Feed({0x38, 0x2D});
    EXPECT_EQ(ShiftState, 0x10);
    EXPECT_EQ(TranslateKeyScan(LastKeyScan), 'x');
}

// Five makes without a break stand for auto-repeat, and they toggle the lock only once. After the
// break, the next make toggles it back to 0.
TEST(Keyboard, LocksToggleOncePerPressNotOnRepeat) {
    struct Case {
        std::vector<uint8_t> make, brk;
        uint8_t bit;
    };
    const Case cases[] = {
        {{0x45}, {0xC5}, 0x02},             // Num Lock
        {{0x3A}, {0xBA}, 0x04},             // Caps Lock
        {{0x46}, {0xC6}, 0x01},             // Scroll Lock
        {{0xE0, 0x52}, {0xE0, 0xD2}, 0x08}, // grey Insert
        {{0x52}, {0xD2}, 0x08},             // keypad 0 with Num Lock off
    };
    for (const Case &c : cases) {
        ResetDriver();
        for (int repeat = 0; repeat < 5; ++repeat)
            Feed(c.make);
        EXPECT_EQ(LockState, c.bit);
        Feed(c.brk);
        Feed(c.make);
        EXPECT_EQ(LockState, 0);
        Feed(c.brk);
    }
    // Keypad 0 types "0" with Num Lock on and leaves insert mode alone.
    ResetDriver(NumLock);
    Feed({0x52, 0xD2});
    EXPECT_EQ(LockState, NumLock);
    // InstallKeyboard leaves the locks as the caller set them.
    LockState = 0x05;
    InstallKeyboard();
    EXPECT_EQ(LockState, 0x05);
}

// The program clears the flag, as it would after reading the key; the repeated make has to raise
// it again.
TEST(Keyboard, AutoRepeatSetsThePendingFlagAgain) {
    ResetDriver();
    Feed({0x1E});
    KeyEventPending = 0;
    Feed({0x1E});
    EXPECT_EQ(KeyEventPending, 1);
    EXPECT_EQ(LastKeyScan, 0x1E);
    // A key-up never raises the flag, and a later key replaces an unread one.
    KeyEventPending = 0;
    Feed({0x9E});
    EXPECT_EQ(KeyEventPending, 0);
    Feed({0x30, 0x2E});
    EXPECT_EQ(LastKeyScan, 0x2E);
}

// The key is first pressed and released, so LastKeyScan holds 0x1E; any noise byte that was taken
// as a key would overwrite it.
TEST(Keyboard, PauseFakeShiftsAndControllerRepliesChangeNothing) {
    ResetDriver(NumLock);
    Feed({0x1E, 0x9E});
    KeyEventPending = 0;
    const std::vector<uint8_t> noise = {
        0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5,             // Pause: must not toggle Num Lock
        0xE0, 0x2A, 0xE0, 0xAA, 0xE0, 0x36, 0xE0, 0xB6, // fake shifts
        0xFA, 0xFE, 0xEE, 0xFF, 0xE2, 0xE3,             // controller replies
        0xE0, 0x9C,                                     // a grey key-up
    };
    Feed(noise);
    EXPECT_EQ(KeyEventPending, 0);
    EXPECT_EQ(LastKeyScan, 0x1E);
    EXPECT_EQ(ShiftState, 0);
    EXPECT_EQ(LockState, NumLock);
    // A reply does not swallow the key after it.
    Feed({0xFA, 0x30});
    EXPECT_EQ(LastKeyScan, 0x30);
    EXPECT_EQ(KeyEventPending, 1);
}

// ReadKey applies Caps Lock: 'a' reads as 'A', Shift+a as 'a', and digits and '[' are unchanged.
TEST(Keyboard, CapsLockAppliesInReadKeyOnly) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint8_t read;
    };
    const Case cases[] = {
        {{0x1E}, 'A'}, {{0x2A, 0x1E}, 'a'}, {{0x02}, '1'}, {{0x2A, 0x02}, '!'}, {{0x1A}, '['},
    };
    for (const Case &c : cases) {
        ResetDriver(CapsLock);
        Feed(c.bytes);
        EXPECT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKey(), c.read);
        // ReadKey leaves the key for the caller to consume.
        EXPECT_EQ(KeyEventPending, 1);
    }
}

// The polls go like this: 1 brings nothing, 2 releases Shift, 3 brings nothing, 4 brings Shift+Tab
// (no code), and 5 releases Shift and presses a. So ReadKey returns after exactly 5 polls.
TEST(Keyboard, ReadKeySkipsKeysWithoutCodeAndWaitsThroughPolls) {
    ResetDriver();
    Feed({0x2A}); // Shift alone: pending, but no key
    EXPECT_EQ(KeyEventPending, 1);
    EXPECT_FALSE(KeyPressed());
    using Bytes = std::vector<uint8_t>;
    BackendScope scope({Bytes{}, Bytes{0xAA}, Bytes{}, Bytes{0x2A, 0x0F}, Bytes{0xAA, 0x1E}});
    // Shift+Tab is skipped like Shift; then a arrives.
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(PollCount, 5);
    EXPECT_EQ(LastKeyScan, 0x1E);
}

// The pending a is only read after one poll. That poll delivers the key-up, which leaves
// LastKeyScan alone, so the result is still 'a'.
TEST(Keyboard, ReadKeyPollsBeforeLookingAtThePendingKey) {
    ResetDriver();
    Feed({0x1E});
    BackendScope scope({std::vector<uint8_t>{0x9E}});
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(PollCount, 1);
}

TEST(Keyboard, BiosShiftStateComesFromTheBackend) {
    CurrentBackend = nullptr;
    // With no back end the shift state reads as 0.
    EXPECT_EQ(BiosShiftState(), 0);
    BackendScope scope(std::deque<std::vector<uint8_t>>{});
    HostShift = 0x0462;
    EXPECT_EQ(BiosShiftState(), 0x0462);
    HostShift = 0;
}

// Before the reinstall, Num Lock was toggled on (LockState 0x02). InstallKeyboard keeps that lock
// bit but forgets that the key is held, so the next 0x45 counts as a fresh press and toggles it to
// 0. If it still counted as held, the make would be a repeat and the bit would stay 0x02.
TEST(Keyboard, InstallAndRemoveClearHeldState) {
    ResetDriver();
    Feed({0x2A, 0x45, 0xE0}); // Shift and Num Lock held, a sequence open
    EXPECT_TRUE(KeyboardInstalled);
    RemoveKeyboard();
    EXPECT_FALSE(KeyboardInstalled);
    InstallKeyboard();
    EXPECT_EQ(ShiftState, 0);
    // The open sequence is gone and Num Lock toggles again at once.
    Feed({0x45});
    EXPECT_EQ(LastKeyScan, 0x45);
    EXPECT_EQ(LockState, 0);
}

TEST(Keyboard, AnyByteStreamKeepsTheStateSane) {
    // The fixed seed makes the byte stream the same on every run.
    std::mt19937 random(12345);
    ResetDriver();
    for (int i = 0; i < 200000; ++i) {
        OnKeyboardByte(static_cast<uint8_t>(random()));
        ASSERT_EQ(ShiftState & ~0x3F, 0);
        ASSERT_EQ(LockState & ~0x0F, 0);
        const uint8_t high = static_cast<uint8_t>(LastKeyScan >> 8);
        // The only prefix ever kept in the high byte is 0xE0.
        ASSERT_TRUE(high == 0 || high == 0xE0);
        // The low byte stays below 0x80, so a break code is never kept as the key.
        ASSERT_LT(LastKeyScan & 0xFF, 0x80);
        const uint8_t key = TranslateKeyScan(LastKeyScan);
        ASSERT_TRUE(key == KeyNone || (key >= 0x20 && key <= 0x7E) ||
                    (key >= KeyUp && key <= KeyF12));
    }
    // Every possible remembered key translates to a code of the set.
    for (uint32_t scan = 0; scan <= 0xFFFF; ++scan) {
        const uint8_t key = TranslateKeyScan(static_cast<uint16_t>(scan));
        ASSERT_TRUE(key == KeyNone || (key >= 0x20 && key <= 0x7E) ||
                    (key >= KeyUp && key <= KeyF12));
    }
}
