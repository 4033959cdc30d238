#pragma once
// Input scripts: parsed into a flat list of actions, each delivered at its
// own poll (key transitions, pointer moves, button changes) or taking no
// time (waits, screen shots, dumps).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Keys whose state the host keeps for the BIOS shift status.
enum class HostKey : uint8_t {
    None,
    LShift,
    RShift,
    LCtrl,
    RCtrl,
    LAlt,
    RAlt,
    CapsLock,
    NumLock,
    ScrollLock,
};

enum class ActionKind : uint8_t {
    Key,
    Move,
    Buttons,
    Close,
    Wait,
    Shot,
    Dump,
    Title,
    ClipIn,
    ClipOut
};

struct ScriptAction {
    ActionKind Kind;
    int Line;
    // Key: the scan-code bytes of one transition, the host key it moves and
    // whether it went down; Immediate for hold/release of a shift or lock key,
    // which never waits for the keyboard driver.
    std::vector<uint8_t> Bytes;
    HostKey Host = HostKey::None;
    bool Down = false;
    bool Immediate = false;
    int X = 0; // Move
    int Y = 0;
    uint8_t Buttons = 0; // Buttons: bit 0 left, bit 1 right after the change
    uint32_t Ticks = 0;  // Wait
    std::string Path;    // Shot, Dump, Title, ClipIn, ClipOut
};

// Parses a whole script. On an error returns false with a message that names
// the line ("NAME:LINE: ...").
bool ParseScript(std::string_view text, std::string_view name, std::vector<ScriptAction> &actions,
                 std::string &error);
