#pragma once
// The editor's colour scheme: 48 red-green-blue entries painted into palette
// indexes 16..63. Controls draw only with the role indexes below, so a change
// of the scheme recolours every dialog at once.
#include <cstdint>

constexpr int ColorSchemeEntries = 48;
constexpr int ColorSchemeBytes = 144;
constexpr uint8_t ColorSchemeFirstIndex = 16;

// The scheme in use (red, green, blue 0..63 each); start-up copies it from the
// data file.
extern uint8_t ColorScheme[ColorSchemeEntries][3];

// The names the colours dialog shows for the 48 entries ("RESERVED" from 31 on).
extern const char *const ColorSchemeEntryNames[ColorSchemeEntries];

// The colour roles, as the palette indexes they occupy.
constexpr uint8_t ColBackground = 16;
constexpr uint8_t ColShadow = 17;
constexpr uint8_t ColLight = 18;
constexpr uint8_t ColCursorInside = 19;
constexpr uint8_t ColCursorBorder = 20;
constexpr uint8_t ColPanelFace = 21;
constexpr uint8_t ColLabelText = 22;
constexpr uint8_t ColButtonFace = 23;
constexpr uint8_t ColButtonCaption = 24;
constexpr uint8_t ColTextBack = 25;
constexpr uint8_t ColEditedText = 26;
constexpr uint8_t ColEditCursor = 27;
constexpr uint8_t ColMessageText = 28;
constexpr uint8_t ColBarGroove = 29;
constexpr uint8_t ColCompletedBar = 30;
constexpr uint8_t ColProgressText = 31;
constexpr uint8_t ColListSelText = 32;
constexpr uint8_t ColListSelBack = 33;
constexpr uint8_t ColListText = 34;
constexpr uint8_t ColListBack = 35;
constexpr uint8_t ColCheckCaption = 36;
constexpr uint8_t ColCheckCross = 37;
constexpr uint8_t ColCrossBack = 38;
constexpr uint8_t ColSwitchFace = 39;
constexpr uint8_t ColSwitchCaption = 40;
constexpr uint8_t ColDropBack = 41;
constexpr uint8_t ColDropText = 42;
constexpr uint8_t ColDropSelText = 43;
constexpr uint8_t ColDropSelBack = 44;
constexpr uint8_t ColHandleFace = 45;
constexpr uint8_t ColSliderGroove = 46;

// Fixed colours painted over the last two scheme entries; the editor animates
// both (steel pattern and selection frame).
constexpr uint8_t SteelPatternColour = 62;
constexpr uint8_t FrameColour = 63;

// Palette indexes 16..63 from the scheme in order, then 62 = (52, 0, 0) and
// 63 = (63, 0, 63).
void LoadColorScheme();
