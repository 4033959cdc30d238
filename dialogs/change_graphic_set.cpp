#include "dialogs/change_graphic_set.h"

#include "dialogs/selection_frame.h"

#include <cstring>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "platform/font.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/panel.h"
#include "ui/text_box.h"

namespace {

// The digit is read with the text box's own edit: nothing else is polled.
enum : uint8_t { SetNumber };
constexpr ControlEntry Table[] = {
    {.X = 85, .Y = 67, .Caption = "PLEASE ENTER THE GRAPHIC"},
    {.X = 85, .Y = 77, .Caption = "SET # YOU WANT TO LOAD :"},
    {.X = 100, .Y = 97, .Caption = "SET #"},
    {.X = 85, .Y = 117, .Caption = "ENTER=ACCEPT , ESC=CANCEL"},
    {.Id = SetNumber,
     .Kind = ControlKind::TextBox,
     .X = 131,
     .Y = 94,
     .Width = 10,
     .Height = 10,
     .Mode = TextModeDigits,
     .Length = 1,
     .DrawOnly = true},
};

// The set in use, kept while another one loads: a set that passes the
// presence test can still fail to load (an image file without its sections),
// and a half-loaded set would pair the new descriptors with the old pictures.
struct SetCopy {
    uint8_t Ground[GroundDataBytes];
    uint8_t Variant;
    std::vector<uint8_t> Terrain;
    std::vector<uint8_t> Objects;
};

void KeepSet(SetCopy &copy) {
    std::memcpy(copy.Ground, GroundData, GroundDataBytes);
    copy.Variant = GroundVariant;
    copy.Terrain.assign(TerrainImages, TerrainImages + ImageStoreBytes);
    copy.Objects.assign(ObjectImages, ObjectImages + ImageStoreBytes);
}

void PutSetBack(const SetCopy &copy) {
    std::memcpy(GroundData, copy.Ground, GroundDataBytes);
    GroundVariant = copy.Variant;
    std::memcpy(TerrainImages, copy.Terrain.data(), ImageStoreBytes);
    std::memcpy(ObjectImages, copy.Objects.data(), ImageStoreBytes);
}

// Loads set n; on failure the set in use is as it was.
bool LoadSet(int n) {
    SetCopy copy;
    KeepSet(copy);
    if (LoadGraphicSet(n, TerrainImages, ObjectImages, DataFileBuffer)) return true;
    PutSetBack(copy);
    return false;
}

void ShowNewSet(uint8_t n) {
    GraphicSetState.CurrentGraphicSet = n;
    LevelImage.Bytes[OffsetGraphicSetNumber + 1] = n;
    ApplySetPalette();
    RenderLevel(LevelImage, EditorState.ViewX, TerrainImages, ObjectImages, OffscreenBuffer,
                EditorState.EditorSettings.DisplayFlags, EditorState.SteelColour,
                LevelSpecialPicture(LevelImage));
    PutRows(0, ViewBottom, OffscreenBuffer);
    SelectionRecord &s = EditorState.Selection;
    if (s.Type == PartObject)
        PartSize(PartObject, static_cast<uint8_t>(s.TypeNumber % ObjectDescriptorCount), s.Width,
                 s.Height);
    else if (s.Type == PartTerrain)
        PartSize(PartTerrain, s.TypeNumber, s.Width, s.Height);
    DrawSelectionFrame(EditorState.ViewX);
}

} // namespace

void ChangeGraphicSet() {
    const DrawTarget onScreen(Screen);
    Panel panel{78, 60, 164, 70, nullptr};
    PanelOpen(panel);
    DialogControls c = MakeControls(Table);
    TextBox &box = c[SetNumber].Box;
    box.Text = IntToStr(GraphicSetState.CurrentGraphicSet, 1);
    DrawControls(c);

    // Asks again until a set loads or the edit is cancelled; after the codec's
    // failure screen the message says nothing and the edit ends at once.
    int chosen = -1;
    for (;;) {
        const int n = TextBoxReadNumber(box) % 10;
        if (box.Cancelled) break;
        if (GraphicSetPresent(n) && LoadSet(n)) {
            chosen = n;
            break;
        }
        ShowMessageBox(70, 70, 180, 50,
                       "\rCAN NOT LOAD LEVEL GRAPHIC\r\rSET #" + IntToStr(n, 1) + " .");
    }
    PanelClose(panel);

    DialogState.DialogCancelled = chosen < 0;
    if (chosen >= 0) ShowNewSet(static_cast<uint8_t>(chosen));
    DialogState.ScreenRefreshRequest = 1;
}
