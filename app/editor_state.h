#pragma once
// The editor's working state: the one global record every part of the
// program reads, and through whose request flags menus and dialogs report.
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t PartNone = 0;
constexpr uint8_t PartObject = 1;
constexpr uint8_t PartTerrain = 2;
constexpr uint8_t PartSteel = 3;

constexpr uint8_t CursorArrow = 1;
constexpr uint8_t CursorScrollLeft = 2;
constexpr uint8_t CursorScrollRight = 3;
constexpr uint8_t CursorMove = 4;

// DisplayFlags bits.
constexpr uint8_t ShowObjects = 0x01;
constexpr uint8_t ShowTerrain = 0x02;
constexpr uint8_t ShowSteel = 0x04;
constexpr uint8_t HonourGroundFlag = 0x08;
constexpr uint8_t ForceObjectOverdrawing = 0x10;
constexpr uint8_t EraseWithBlack = 0x20;
constexpr uint8_t ForceOverdrawing = 0x40;

// ControlFlags bits.
constexpr uint8_t PushToScroll = 0x01;
constexpr uint8_t DrawSelectBox = 0x02;

constexpr int16_t ViewXMax = 1264;

struct SelectionRecord {
    int16_t X;
    int16_t Y;
    uint8_t Height;
    uint8_t Width;
    uint8_t Type;
    uint8_t TypeNumber;
    uint8_t Flags;
    int16_t Index;
};

struct EditorSettingsRecord {
    uint8_t DisplayFlags;
    uint8_t SelectingPriority;
    uint8_t ShiftSize;
    uint8_t ControlFlags;
};

struct EditorStateRecord {
    int16_t ViewX;
    SelectionRecord Selection;
    EditorSettingsRecord EditorSettings;
    uint8_t DialogCancelled;
    uint8_t LevelRenderRequest;
    uint8_t DropSelectionRequest;
    uint8_t ScreenRefreshRequest;
    uint8_t TerminateRequest;
    uint8_t LevelLoaded;
    uint8_t CursorShape;
    uint8_t CurrentGraphicSet;
    uint8_t SkillIconVariant;
    uint8_t SteelColour;
    uint8_t CommandLinePack; // 1-based index into CommandLineArguments, 0 none
    int16_t CursorX;
    int16_t CursorY;
    int16_t DrawnCursorX;
    int16_t DrawnCursorY;
    uint8_t LastLeftButton;
    uint8_t LastRightButton;
    // Start-up values.
    uint8_t MouseDriverMode;
    uint8_t TimerOptions;
    uint16_t WindowsVersionNumber;
    // The program's arguments as given (index 1 is the first argument).
    std::vector<std::string> CommandLineArguments;
};

extern EditorStateRecord EditorState;

// Type 0, position and size 0, TypeNumber 255, Index -1, Flags 0.
void ClearSelection();
// The start-up defaults of the settings (0x2B, 0x2D, 8, 2) and SteelColour 62.
void SetDefaultSettings();

// The large buffers allocated at start-up (sizes fixed by the program's
// memory plan); null until allocated.
constexpr int BigBufferBytes = 65528;
extern uint8_t *DataFileBuffer;

constexpr int FrameSaveBytes = 4096;  // pixels under the selection frame
constexpr int CursorSaveBytes = 1024; // the 31 x 31 square around the editor cursor
constexpr int IconBufferBytes = 120;  // 7 x 7 used, 255 transparent
constexpr int IconPictureBytes = 49;
extern uint8_t *FrameSaveBuffer;
extern uint8_t *CursorSaveBuffer;
// The cursor pictures are the toolkit's (ui/cursor.h); the icons are the
// control panel's button pictures.
extern uint8_t *IconUp;
extern uint8_t *IconDown;
extern uint8_t *IconLeft;
extern uint8_t *IconRight;
extern uint8_t *IconOrderDown;
extern uint8_t *IconOrderUp;
extern uint8_t *IconRestore;
