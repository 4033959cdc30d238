#include "dialogs/fast_screen_jump.h"

#include "dialogs/selection_frame.h"

#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/bevel.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"
#include "ui/pointer.h"
#include "ui/text_box.h"

namespace {

constexpr uint8_t StartDigits = 4;
constexpr int KeyStep = 10;

// The bar is the level at a tenth of its scale.
constexpr int16_t BarLeft = 80;
constexpr int BarScale = 10;
constexpr uint8_t BarColour = 0;
// Where a press on the bar counts. A click puts the clicked point of the bar
// in the middle of the view, half a view (16 bar pixels) right of its edge.
constexpr int16_t BarHitLeft = 80, BarHitRight = 237, BarHitTop = 13, BarHitBottom = 52;
constexpr int16_t BarCentreOffset = BarLeft + ViewWidth / BarScale / 2;

enum : uint8_t { Start, Ok };
constexpr ControlEntry Table[] = {
    {.X = 77, .Y = 5, .Caption = "POINT ON PLACE TO JUMP :"},
    {.X = 77, .Y = 58, .Caption = "SCREEN START:"},
    {.Id = Start,
     .Kind = ControlKind::TextBox,
     .X = 156,
     .Y = 55,
     .Width = 27,
     .Height = 10,
     .Mode = TextModeDigits,
     .Length = StartDigits},
    {.Id = Ok,
     .Kind = ControlKind::Button,
     .X = 200,
     .Y = 55,
     .Width = 39,
     .Height = 10,
     .Caption = "OK",
     .Keys = {KeyEscape, KeyEnter}},
};

struct JumpDialog {
    DialogLoop Loop;
    DialogControls Controls;
    bool RefreshDue;       // something drew over the screen
    int16_t StartEdge;     // ViewX at opening
    int16_t StartPosition; // Selection.X at opening
    int16_t RenderedViewX;
};

void DrawMarker() {
    const int16_t bx = static_cast<int16_t>(BarLeft + EditorState.ViewX / BarScale);
    BevelDraw(Bevel{bx, 16, 33, 33, 1, BevelSunken});
    BevelDraw(Bevel{static_cast<int16_t>(bx - 2), 14, 37, 37, 2, BevelFlat});
    BevelDraw(Bevel{static_cast<int16_t>(bx - 3), 13, 39, 39, 1, BevelRaised});
}

// Everything on the panel; the OK button keeps the state of its click.
void DrawContents(JumpDialog &d) {
    DialogControls &c = d.Controls;
    c[Start].Box.Text = IntToStr(EditorState.ViewX, StartDigits);
    const Button ok = c[Ok].Button;
    DrawControls(c);
    c[Ok].Button = ok;
    BevelDraw(Bevel{BarLeft, 16, 159, 33, 1, BevelSunken});
    FillBox(81, 17, 238, 48, BarColour);
    DrawMarker();
}

void DrawFrameOf() {
    SaveSelectionFrameEdges(SelectionFrameRect(EditorState.ViewX));
    DrawSelectionFrame(EditorState.ViewX);
}

// The view at the new ViewX, composed off the screen with the panel on it;
// the panel's saved background becomes the new view so closing shows it.
void RenderView(JumpDialog &d) {
    SelectionRecord &s = EditorState.Selection;
    const bool selected = s.Type != PartNone;
    if (selected) {
        // The part keeps its place on the screen. Stored only when it moves,
        // so opening the dialog or jumping back to the start changes nothing.
        const int16_t x = static_cast<int16_t>(EditorState.ViewX - d.StartEdge + d.StartPosition);
        if (x != s.X) {
            s.X = x;
            StorePosition();
        }
    }
    const DataFileBufferHold hold("the screen jump's view");
    RenderLevel(LevelImage, EditorState.ViewX, TerrainImages, ObjectImages, DataFileBuffer,
                EditorState.EditorSettings.DisplayFlags, EditorState.SteelColour,
                LevelSpecialPicture(LevelImage));
    {
        const DrawTarget composed(DataFileBuffer);
        if (selected) DrawFrameOf();
        const Panel &panel = d.Loop.Panel;
        if (panel.SavedScreen != nullptr)
            GetImage(panel.X, panel.Y, static_cast<int16_t>(panel.X + panel.Width),
                     static_cast<int16_t>(panel.Y + panel.Height), panel.SavedScreen);
        PanelRedraw(panel);
        DrawContents(d);
    }
    PutRows(0, ViewBottom, DataFileBuffer);
    d.RenderedViewX = EditorState.ViewX;
}

bool OnBar() {
    return MouseState.MouseLeft && BarHitLeft <= Pointer.CursorX &&
           Pointer.CursorX <= BarHitRight && BarHitTop <= Pointer.CursorY &&
           Pointer.CursorY <= BarHitBottom;
}

// One handled pass; true when the dialog is to close.
bool JumpPass(JumpDialog &d, uint8_t key) {
    DialogControls &c = d.Controls;
    TextBox &start = c[Start].Box;
    UpdateControls(c, key);
    bool accepted = start.Changed != 0;
    start.Changed = 0;
    int16_t &view = EditorState.ViewX;
    switch (key) {
    case KeyLeft:
    case KeyRight:
        view = ClampViewX(view + (key == KeyLeft ? -KeyStep : KeyStep));
        start.Text = IntToStr(view, StartDigits);
        accepted = true;
        break;
    default:
        break;
    }
    const bool refresh = d.RefreshDue;
    d.RefreshDue = false;
    const bool click = OnBar();
    if (accepted || refresh || click) {
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 0;
        if (accepted || refresh)
            view = ClampViewX(StrToInt(start.Text, StartDigits));
        else
            view = ClampViewX((Pointer.CursorX - BarCentreOffset) * BarScale);
    }
    if (view != d.RenderedViewX || refresh) {
        RenderView(d);
    } else if (accepted) {
        // A typed start beyond the level: the box shows where the view stayed.
        start.Text = IntToStr(view, StartDigits);
        TextBoxRedraw(start);
    }
    return c[Ok].Button.Clicked != 0;
}

} // namespace

void FastScreenJump() {
    const SelectionRecord &s = EditorState.Selection;
    int16_t &view = EditorState.ViewX;
    if (s.Type != PartNone && SelectionOutOfView()) {
        view = ViewCentredOnSelection();
        DialogState.ScreenRefreshRequest = 1;
    }
    JumpDialog d{};
    d.StartEdge = view;
    d.StartPosition = s.X;
    d.RenderedViewX = view;
    d.Loop.Panel = {70, 0, 179, 71, nullptr};
    d.Controls = MakeControls(Table);
    RunDialog(d.Loop, {.Draw = [&d] { DrawContents(d); },
                       .Pass = [&d](DialogLoop &loop) { return JumpPass(d, loop.Key); },
                       .Refresh = [&d] { d.RefreshDue = true; }});
}
