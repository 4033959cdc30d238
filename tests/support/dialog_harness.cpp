/*
 * Sets up the program's global state so the editor and its dialogs can run inside the test
 * process. EnterSampleDir does this in a fixed order: enter the suite's directory, point the
 * buffers at static arrays, clear the records, copy the cursors and colour scheme, then load
 * graphic set 0 into the attached buffers. StartScriptedMachine and StopScriptedMachine bracket a
 * headless run and are called separately from that setup.
 */
#include "support/dialog_harness.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "support/e2e.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

namespace {

// Static storage keeps these arrays valid for the whole test program, so the global pointers set
// below never dangle between tests.
uint8_t Offscreen[BigBufferBytes];
uint8_t Scratch[BigBufferBytes];
uint8_t Terrain[BigBufferBytes];
uint8_t Objects[BigBufferBytes];
uint8_t FrameSave[FrameSaveBytes];
uint8_t CursorSaveArea[1024];
uint8_t Cursors[4][CursorPictureBytes];

// Where our data file keeps its cursors and its colour scheme.
constexpr size_t SampleDataBytes = 7704;
constexpr int CursorOffsets[4] = {6420, 6568, 6716, 6864};
constexpr int ColorSchemeAt = 7536;

} // namespace

void AttachTestBuffers() {
    OffscreenBuffer = Offscreen;
    DataFileBuffer = Scratch;
    FrameSaveBuffer = FrameSave;
    CursorSaveBuffer = CursorSaveArea;
    TerrainImages = Terrain;
    ObjectImages = Objects;
}

void ResetEditorRecords() {
    EditorState = EditorStateRecord{};
    Pointer = PointerRecord{};
    DialogState = DialogStateRecord{};
    GraphicSetState = GraphicSetStateRecord{};
    TerminateRequest = 0;
}

::testing::AssertionResult LoadSampleCursors(const std::string &dir) {
    // A missing or unreadable file reads as empty and fails here with 0 bytes; the exact size is
    // checked before the fixed offsets are read.
    const std::vector<uint8_t> data = ReadFileBytes(dir + "/dravoli.dat");
    if (data.size() != SampleDataBytes)
        return ::testing::AssertionFailure() << "the data file has " << data.size() << " bytes";
    for (int i = 0; i < 4; ++i)
        std::memcpy(Cursors[i], data.data() + CursorOffsets[i], CursorPictureBytes);
    std::memcpy(ColorScheme, data.data() + ColorSchemeAt, ColorSchemeBytes);
    // The cursor pointers are set only after all four copies succeed, and they point into this
    // file's arrays.
    ArrowCursor = Cursors[0];
    MoveCursor = Cursors[1];
    ScrollLeftCursor = Cursors[2];
    ScrollRightCursor = Cursors[3];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartScriptedMachine(const std::string &script) {
    if (!StartHeadlessBackendFromText(script))
        return ::testing::AssertionFailure() << "the script was refused";
    SetGraphicsMode();
    // Drawing goes straight to the screen, clipped to the full 320 by 200 area.
    DrawSurface = Screen;
    ClipWindow = ClipWindowRecord{0, 319, 0, 199};
    LockState = 0;
    InstallKeyboard();
    if (!MouseReset()) return ::testing::AssertionFailure() << "no mouse";
    InstallMouseCallback();
    MouseState.MouseMinX = -1;
    MouseState.MouseMaxX = 320;
    MouseState.MouseMinY = 0;
    MouseState.MouseMaxY = 199;
    return ::testing::AssertionSuccess();
}

void StopScriptedMachine() {
    // The timer the caller installed goes first, and the back end is stopped last, after the
    // keyboard and graphics mode have been undone.
    RemoveTimer();
    RemoveKeyboard();
    SetTextMode();
    StopHeadlessBackend();
}

void SampleDataTest::SetUpTestSuite() {
    // One directory serves every test of the suite; it is made and filled once, before the first
    // test.
    Dir = MakeTempDir();
    WriteSampleData(Dir);
}

void SampleDataTest::TearDownTestSuite() {
    RemoveTempDir(Dir);
}

::testing::AssertionResult SampleDataTest::EnterSampleDir() {
    // Entering Dir makes the relative file names the program opens resolve to the sample data.
    if (chdir(Dir.c_str()) != 0) return ::testing::AssertionFailure() << "cannot enter " << Dir;
    AttachTestBuffers();
    ResetEditorRecords();
    const ::testing::AssertionResult cursors = LoadSampleCursors(Dir);
    if (!cursors) return cursors;
    // LoadGraphicSet writes into the buffers attached above, so it must come after
    // AttachTestBuffers.
    if (!LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer))
        return ::testing::AssertionFailure() << "graphic set 0 did not load";
    return ::testing::AssertionSuccess();
}
