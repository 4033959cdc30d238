#pragma once
// The display: two 320 x 200 index pictures, the 6-bit palette, the clip
// window and the drawing primitives every screen of the editor is made of.
#include <cstdint>

// Screen coordinates are 16-bit: the narrowing every caller that computes
// them in int needs.
inline int16_t I16(int value) {
    return static_cast<int16_t>(value);
}

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr int ScreenBytes = ScreenWidth * ScreenHeight;

// The visible picture (VGA memory).
extern uint8_t Screen[ScreenBytes];
// The editor's composing picture; start-up allocates it (at least 64000 bytes).
extern uint8_t *OffscreenBuffer;
// The large buffers start-up allocates (sizes fixed by the program's memory
// plan); null until allocated. The DataFileBuffer holds the data file at
// start-up, later a scratch picture and the codec's work area.
constexpr int BigBufferBytes = 65528;
extern uint8_t *DataFileBuffer;
// One user holds it at a time (the data file at start-up, the graphic set
// loader's work area, the save area of a menu or dialog): a DataFileBufferHold
// takes it for its scope. In the test build a second take while one is held
// stops the program with both names, since the first user's bytes would be
// lost.
void TakeDataFileBuffer(const char *user);
void GiveDataFileBuffer();
class DataFileBufferHold {
  public:
    explicit DataFileBufferHold(const char *user, bool take = true) : Held(take) {
        if (Held) TakeDataFileBuffer(user);
    }
    ~DataFileBufferHold() {
        if (Held) GiveDataFileBuffer();
    }
    DataFileBufferHold(const DataFileBufferHold &) = delete;
    DataFileBufferHold &operator=(const DataFileBufferHold &) = delete;

  private:
    bool Held;
};
constexpr int FrameSaveBytes = 4096;  // pixels under the selection frame
constexpr int CursorSaveBytes = 1024; // the 31 x 31 square around the editor cursor
extern uint8_t *FrameSaveBuffer;
extern uint8_t *CursorSaveBuffer;
// Where the primitives draw: Screen or OffscreenBuffer.
extern uint8_t *DrawSurface;
// Set by every primitive that draws while DrawSurface is the Screen; the poll
// function looks at the picture only then, and clears it when it has. Code
// that writes Screen bytes itself calls NoteScreenDrawn.
extern bool ScreenDrawn;
inline void NoteScreenDrawn() {
    if (DrawSurface == Screen) ScreenDrawn = true;
}

struct ClipWindowRecord {
    int16_t ClipLeft;
    int16_t ClipRight;
    int16_t ClipTop;
    int16_t ClipBottom;
};
extern ClipWindowRecord ClipWindow;

// The screen as the draw target and all of it as the clip window: where
// start-up begins to draw (and a failure screen, whatever was drawn before).
void DrawOnWholeScreen();

// Draws on `surface` (within `clip` when one is given) for its scope; the
// surface and the clip window from before come back at its end, whatever the
// code inside switched to.
class DrawTarget {
  public:
    explicit DrawTarget(uint8_t *surface) : SavedSurface(DrawSurface), SavedClip(ClipWindow) {
        DrawSurface = surface;
    }
    DrawTarget(uint8_t *surface, const ClipWindowRecord &clip) : DrawTarget(surface) {
        ClipWindow = clip;
    }
    ~DrawTarget() {
        DrawSurface = SavedSurface;
        ClipWindow = SavedClip;
    }
    DrawTarget(const DrawTarget &) = delete;
    DrawTarget &operator=(const DrawTarget &) = delete;

  private:
    uint8_t *SavedSurface;
    ClipWindowRecord SavedClip;
};

// 256 entries of red, green, blue, each 0..63.
extern uint8_t Palette[256][3];
// True between SetGraphicsMode and SetTextMode.
extern bool GraphicsModeActive;
// Calls of SetGraphicsMode so far: a new window shows nothing yet, so the
// poll function presents the next picture whatever it last presented.
extern uint32_t GraphicsModeStarts;

void SetGraphicsMode();
void SetTextMode();
bool VgaPresent();
void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

void ClearSurface(uint8_t colour);
void PutRows(int16_t firstRow, int16_t lastRow, const uint8_t *source);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void DrawVLine(int16_t x, int16_t y1, int16_t y2, uint8_t colour);
void DrawHLine(int16_t y, int16_t x1, int16_t x2, uint8_t colour);
void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void SaveFrameEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t *buffer);
void RestoreFrameEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t *buffer);
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t *buffer);
void PutImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t *buffer);
void PutImageTransparent(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t *buffer);
