/*
 * Draws and runs the control panel area in the OffscreenBuffer, in one of three layouts: general
 * (pointer position and view scroll), part (position, drawing order, three flag switches) and
 * steel (position and size). PanelControls holds one set of controls; ControlPanelSetGeometry
 * sizes them once, and each DrawLayout moves the shared ones, draws them and records the layout in
 * C.Layout. The rewrite functions only refresh values within the layout shown. ControlPanelHandle
 * polls that layout's controls and applies their flags to EditorState, clearing each Changed flag
 * so it acts once. It reports through ValuesChanged whether the values shown need a rewrite.
 */
#include "app/control_panel.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "app/editor_cursor.h"
#include "app/startup_state.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/part_rules.h"
#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/numbers.h"
#include "ui/pointer.h"

PanelControlsRecord PanelControls{};

namespace {

PanelControlsRecord &C = PanelControls;
// An action of this pass changed a value the panel shows.
bool ValuesChanged = false;

// DrawLayout clears this rectangle, x 194 to 297 and y 162 to 197, before a layout draws into it.
constexpr int16_t AreaLeft = 194, AreaTop = 162, AreaRight = 297, AreaBottom = 197;
// A pointer below this row is over the panel and has no level position to show.
constexpr int16_t LastViewRow = 159;

// The Place overloads only move a control, because the layouts reuse the same controls at
// different spots. Sizes stay as ControlPanelSetGeometry set them.
void Place(TextBox &box, int x, int y) {
    box.X = I16(x);
    box.Y = I16(y);
}
void Place(Button &button, int x, int y) {
    button.X = I16(x);
    button.Y = I16(y);
}
void Place(Switch &sw, int x, int y, const char *caption) {
    sw.X = I16(x);
    sw.Y = I16(y);
    sw.Caption = caption;
}

Button MakeButton(int x, int y, int w, int h) {
    Button button{};
    button.X = I16(x);
    button.Y = I16(y);
    button.Width = I16(w);
    button.Height = I16(h);
    return button;
}

// Every switch has the same 16 by 8 size; only its place and caption vary.
Switch MakeSwitch(int x, int y) {
    Switch sw{};
    sw.X = I16(x);
    sw.Y = I16(y);
    sw.Width = 16;
    sw.Height = 8;
    return sw;
}

// An icon inside its button, inset by (dx, dy) on every side.
void DrawIcon(const Button &b, const uint8_t *icon, int dx, int dy) {
    // A null icon skips drawing, but InitIconButton has still initialised the button.
    if (icon == nullptr) return;
    PutImageTransparent(I16(b.X + dx), I16(b.Y + dy), I16(b.X + b.Width - dx),
                        I16(b.Y + b.Height - dy), icon);
}

// The icon is drawn after ButtonInit so that the button's own drawing does not cover it.
void InitIconButton(Button &b, const uint8_t *icon, int dx, int dy) {
    ButtonInit(b);
    DrawIcon(b, icon, dx, dy);
}

// One glyph, drawn as its symbol when it is a control code.
void DrawGlyph(int x, int y, uint8_t colour, uint8_t glyph) {
    // The mode is put back to 0 at once so that later DrawText calls print plain text.
    TextSymbolMode = 1;
    DrawText(I16(x), I16(y), colour, std::string(1, static_cast<char>(glyph)));
    TextSymbolMode = 0;
}

void DrawSwitchGlyphs() {
    DrawGlyph(285, 166, ColSwitchCaption, 0x84);
    DrawGlyph(288, 166, ColSwitchCaption, 0x85);
    DrawGlyph(287, 176, ColSwitchCaption, 0x82);
    DrawGlyph(287, 177, ColSwitchCaption, 0x83);
}

// The arrows on shrink and grow show which sides the two switches let change.
void DrawSizeGlyphs() {
    struct Pair {
        uint8_t Shrink;
        int ShrinkX, ShrinkY;
        uint8_t Grow;
        int GrowX, GrowY;
    };
    // RewriteSteel calls DrawSizeGlyphs too. A switch toggle sets ValuesChanged, the rewrite
    // follows, and so the glyphs track both switches.
    static const Pair Pairs[2][2] = {
        // [width on][height on]
        {{0x08, 281, 188, 0x08, 291, 188}, {0x82, 281, 188, 0x83, 291, 187}},
        {{0x84, 281, 188, 0x85, 290, 188}, {0x9C, 281, 188, 0x9F, 291, 188}},
    };
    const Pair &p = Pairs[C.SwitchA.On ? 1 : 0][C.SwitchB.On ? 1 : 0];
    DrawGlyph(p.ShrinkX, p.ShrinkY, ColButtonCaption, p.Shrink);
    DrawGlyph(p.GrowX, p.GrowY, ColButtonCaption, p.Grow);
}

// The layout a value rewrite belongs to.
uint8_t WantedLayout(bool partTaken) {
    const SelectionRecord &s = EditorState.Selection;
    // For example, a picked steel part that is not taken gives LayoutGeneral, while a taken object
    // gives LayoutPart.
    if (s.Type == PartNone || !partTaken) return LayoutGeneral;
    return s.Type == PartSteel ? LayoutSteel : LayoutPart;
}

// Unlike WantedLayout, this ignores whether the part is taken, so a panel rebuild shows the layout
// of any picked part.
uint8_t LayoutOfType(uint8_t type) {
    if (type == PartObject || type == PartTerrain) return LayoutPart;
    if (type == PartSteel) return LayoutSteel;
    return LayoutGeneral;
}

// --- values ---------------------------------------------------------------

void GeneralValues() {
    if (Pointer.CursorY > LastViewRow) {
        C.XBox.Text = "----";
        C.YBox.Text = "----";
    } else {
        // X is a level coordinate (screen x plus ViewX), while Y is the screen row.
        C.XBox.Text = IntToStr(Pointer.CursorX + EditorState.ViewX, 4);
        C.YBox.Text = IntToStr(Pointer.CursorY, 4);
    }
    // With ViewX 437 the slider sits at 21. HandleGeneral maps it back as 21 * 20 = 420, so views
    // set by the slider fall on multiples of 20.
    C.ViewSlider.Position = I16(EditorState.ViewX / 20);
    C.SpBox.Text = IntToStr(EditorState.ViewX, 4);
}

void PositionValues() {
    const SelectionRecord &s = EditorState.Selection;
    // The box holds only the magnitude and the button shows the sign. PositionActions rebuilds the
    // value from the two, so they must stay in step.
    C.XBox.Text = IntToStr(std::abs(s.X), 4);
    C.XSignButton.Caption = s.X >= 0 ? "+" : "-";
    C.YBox.Text = IntToStr(std::abs(s.Y), 4);
    C.YSignButton.Caption = s.Y >= 0 ? "+" : "-";
}

void PartValues() {
    const SelectionRecord &s = EditorState.Selection;
    PositionValues();
    C.ZBox.Text = IntToStr(s.Index, 3);
    C.SwitchA.On = (s.Flags & NoOverwrite) ? 1 : 0;
    C.SwitchB.On = (s.Flags & UpsideDown) ? 1 : 0;
    C.SwitchC.On = (s.Flags & ThirdFlag) ? 1 : 0;
    // The caption depends on the type: "Gr" for objects and "Bc" for any other type.
    C.SwitchC.Caption = s.Type == PartObject ? "Gr" : "Bc";
}

void SteelValues() {
    const SelectionRecord &s = EditorState.Selection;
    PositionValues();
    // Width and height are not stored separately; both are read out of TypeNumber.
    C.WBox.Text = IntToStr(SteelWidthOf(s.TypeNumber), 2);
    C.HBox.Text = IntToStr(SteelHeightOf(s.TypeNumber), 2);
}

// --- layout draws ---------------------------------------------------------

void DrawGeneralLayout() {
    Place(C.XBox, 220, 164);
    Place(C.YBox, 220, 175);
    Place(C.LeftButton, 195, 185);
    Place(C.RightButton, 286, 185);
    DrawText(195, 166, ColLabelText, "CuX=");
    DrawText(195, 177, ColLabelText, "CuY=");
    DrawText(251, 172, ColLabelText, "Sp:");
    GeneralValues();
    SliderDraw(C.ViewSlider);
    TextBoxDraw(C.SpBox);
}

void DrawPartButtons() {
    ButtonInit(C.XSignButton);
    ButtonInit(C.YSignButton);
    InitIconButton(C.UpButton, IconUp, 2, 2);
    InitIconButton(C.DownButton, IconDown, 2, 2);
    InitIconButton(C.RestoreButton, IconRestore, 2, 1);
}

void PlacePositionControls() {
    Place(C.XBox, 217, 164);
    Place(C.YBox, 217, 175);
    Place(C.LeftButton, 246, 174);
    Place(C.RightButton, 268, 174);
    DrawText(195, 166, ColLabelText, "X:");
    DrawText(195, 177, ColLabelText, "Y:");
}

void DrawPartLayout() {
    PlacePositionControls();
    Place(C.OrderDownButton, 228, 186);
    Place(C.OrderUpButton, 237, 186);
    Place(C.SwitchA, 281, 165, "No");
    Place(C.SwitchB, 281, 175, "Ud");
    Place(C.SwitchC, 281, 185, "Gr");
    DrawText(195, 188, ColLabelText, "Z:");
    // This runs after Place gave SwitchC the caption "Gr" and before SwitchDraw, so a terrain
    // piece shows "Bc".
    PartValues();
    SwitchDraw(C.SwitchA);
    SwitchDraw(C.SwitchB);
    SwitchDraw(C.SwitchC);
    DrawPartButtons();
    TextBoxDraw(C.ZBox);
    InitIconButton(C.OrderDownButton, IconOrderDown, 1, 1);
    InitIconButton(C.OrderUpButton, IconOrderUp, 1, 1);
}

void DrawSteelLayout() {
    PlacePositionControls();
    Place(C.OrderDownButton, 279, 186);
    Place(C.OrderUpButton, 289, 186);
    Place(C.SwitchA, 281, 164, "");
    Place(C.SwitchB, 281, 175, "");
    DrawText(195, 188, ColLabelText, "S:");
    DrawText(224, 188, ColLabelText, "X");
    SteelValues();
    // Both size switches start on at every steel layout draw, so a rebuild forgets the user's
    // choice of sides.
    C.SwitchA.On = 1;
    C.SwitchB.On = 1;
    TextBoxDraw(C.WBox);
    TextBoxDraw(C.HBox);
    SwitchDraw(C.SwitchA);
    SwitchDraw(C.SwitchB);
    DrawSwitchGlyphs();
    DrawPartButtons();
    ButtonInit(C.OrderDownButton);
    ButtonInit(C.OrderUpButton);
    DrawSizeGlyphs();
}

void DrawLayout(uint8_t layout) {
    // The DrawTarget lasts for the whole function, so every draw below lands in the
    // OffscreenBuffer.
    const DrawTarget panel(OffscreenBuffer);
    FillBox(AreaLeft, AreaTop, AreaRight, AreaBottom, ColPanelFace);
    if (layout == LayoutPart)
        DrawPartLayout();
    else if (layout == LayoutSteel)
        DrawSteelLayout();
    else
        DrawGeneralLayout();
    // The X and Y boxes and the left and right buttons belong to every layout. They are drawn
    // here, after the layout has placed them.
    TextBoxDraw(C.XBox);
    TextBoxDraw(C.YBox);
    InitIconButton(C.LeftButton, IconLeft, 2, 2);
    InitIconButton(C.RightButton, IconRight, 2, 2);
    // Layout is recorded last. ControlPanelRewriteValues and ControlPanelHandle compare against it
    // to choose their path.
    C.Layout = layout;
}

// --- value rewrites -------------------------------------------------------

void RewriteGeneral() {
    // GeneralValues must run first so that the redraws show the new text and slider position.
    GeneralValues();
    TextBoxRedraw(C.SpBox);
    SliderMoveHandle(C.ViewSlider);
    TextBoxRedraw(C.XBox);
    TextBoxRedraw(C.YBox);
}

void RewritePosition() {
    PositionValues();
    TextBoxRedraw(C.XBox);
    TextBoxRedraw(C.YBox);
    ButtonRedraw(C.XSignButton);
    ButtonRedraw(C.YSignButton);
}

void RewritePart() {
    RewritePosition();
    PartValues();
    TextBoxRedraw(C.ZBox);
    SwitchDraw(C.SwitchA);
    SwitchDraw(C.SwitchB);
    SwitchDraw(C.SwitchC);
}

void RewriteSteel() {
    RewritePosition();
    SteelValues();
    TextBoxRedraw(C.WBox);
    TextBoxRedraw(C.HBox);
    ButtonRedraw(C.OrderDownButton);
    ButtonRedraw(C.OrderUpButton);
    DrawSizeGlyphs();
}

// --- actions --------------------------------------------------------------

// The usual end of an action on the view or the part.
void Changed() {
    // Setting DropSelectionRequest to 0 keeps the render from dropping the selection, because
    // EndOfPass clears the selection only when that request is set.
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
    ValuesChanged = true;
}

void StoreMoved() {
    StorePosition();
    Changed();
}

// A layout's text boxes in their polling order; an edit runs on the screen.
void UpdateTextBoxes(std::initializer_list<TextBox *> boxes) {
    // The cursor stays hidden across all the boxes, because an edit runs directly on the screen.
    const EditorCursorHidden hidden;
    for (TextBox *box : boxes)
        TextBoxUpdate(*box);
}

void HandleGeneral() {
    // Only Sp can be typed here; X and Y just follow the pointer.
    UpdateTextBoxes({&C.SpBox});
    SliderUpdate(C.ViewSlider);
    ButtonUpdate(C.LeftButton);
    ButtonUpdate(C.RightButton);

    if (C.ViewSlider.Changed) {
        // Slider 21 gives 420, which ClampViewX then keeps within the level.
        EditorState.ViewX = ClampViewX(C.ViewSlider.Position * 20);
        C.ViewSlider.Changed = 0;
        Changed();
    }
    if (C.SpBox.Changed) {
        EditorState.ViewX = ClampViewX(StrToInt(C.SpBox.Text, 4));
        C.SpBox.Changed = 0;
        Changed();
    }
    const int shift = EditorState.EditorSettings.ShiftSize;
    // Held acts on every pass the button stays down, so the view moves one ShiftSize per repeated
    // pass.
    if (C.LeftButton.Held) {
        EditorState.ViewX = ClampViewX(EditorState.ViewX - shift);
        EditorState.LevelRenderRequest = 1;
        ValuesChanged = true;
    }
    if (C.RightButton.Held) {
        EditorState.ViewX = ClampViewX(EditorState.ViewX + shift);
        EditorState.LevelRenderRequest = 1;
        ValuesChanged = true;
    }
}

// These are shared by the part and steel layouts and by ControlPanelResetHover.
void UpdatePositionButtons() {
    ButtonUpdate(C.XSignButton);
    ButtonUpdate(C.YSignButton);
    ButtonUpdate(C.LeftButton);
    ButtonUpdate(C.RightButton);
    ButtonUpdate(C.UpButton);
    ButtonUpdate(C.DownButton);
    ButtonUpdate(C.RestoreButton);
}

// Sign buttons, typed X and Y, restore: the same in the part and steel layouts.
void PositionActions() {
    SelectionRecord &s = EditorState.Selection;
    if (C.XSignButton.Clicked) {
        // The box keeps its digits, and the new sign reaches the screen on the rewrite that
        // ValuesChanged triggers.
        s.X = I16(-s.X);
        StoreMoved();
    }
    if (C.YSignButton.Clicked) {
        s.Y = I16(-s.Y);
        StoreMoved();
    }
    if (C.XBox.Changed) {
        // With caption "-" and typed digits 35, X becomes -35.
        const int sign = C.XSignButton.Caption == "-" ? -1 : 1;
        s.X = I16(StrToInt(C.XBox.Text, 4) * sign);
        C.XBox.Changed = 0;
        StoreMoved();
    }
    if (C.YBox.Changed) {
        const int sign = C.YSignButton.Caption == "-" ? -1 : 1;
        s.Y = I16(StrToInt(C.YBox.Text, 4) * sign);
        C.YBox.Changed = 0;
        StoreMoved();
    }
}

void RestoreAction(const PanelPass &pass) {
    if (!C.RestoreButton.Clicked) return;
    // The restore point comes from the main loop, which sets it when the part is taken or put
    // down.
    EditorState.Selection.X = pass.RestoreX;
    EditorState.Selection.Y = pass.RestoreY;
    StoreMoved();
}

void MoveActions(int stepX, int stepY) {
    SelectionRecord &s = EditorState.Selection;
    if (C.LeftButton.Held) {
        // Only horizontal moves call ViewFollowsPart, because the view scrolls only along x.
        s.X = I16(s.X - stepX);
        StoreMoved();
        ViewFollowsPart();
    }
    if (C.RightButton.Held) {
        s.X = I16(s.X + stepX);
        StoreMoved();
        ViewFollowsPart();
    }
    if (C.UpButton.Held) {
        s.Y = I16(s.Y - stepY);
        StoreMoved();
    }
    if (C.DownButton.Held) {
        s.Y = I16(s.Y + stepY);
        StoreMoved();
    }
}

void HandlePart(const PanelPass &pass) {
    SelectionRecord &s = EditorState.Selection;
    // Text boxes are polled before the buttons and switches, so typed values and clicks all apply
    // in the same pass.
    UpdateTextBoxes({&C.XBox, &C.YBox, &C.ZBox});
    UpdatePositionButtons();
    ButtonUpdate(C.OrderUpButton);
    ButtonUpdate(C.OrderDownButton);
    SwitchUpdate(C.SwitchA);
    SwitchUpdate(C.SwitchB);
    SwitchUpdate(C.SwitchC);

    if (C.SwitchB.Changed) {
        C.SwitchB.Changed = 0;
        s.Flags = SwitchFlag(s.Flags, UpsideDown, C.SwitchB.On);
        StoreFlags();
        Changed();
    }
    // "No" and "Gr"/"Bc" exclude each other: the one switched on last wins.
    if (C.SwitchA.Changed) {
        C.SwitchA.Changed = 0;
        s.Flags = SwitchFlag(s.Flags, NoOverwrite, C.SwitchA.On);
        // SwitchC goes off only when the flags SwitchFlag returned no longer hold ThirdFlag. Its
        // Changed flag is cleared too, so the block below does not set the bit again.
        if (C.SwitchC.On && !(s.Flags & ThirdFlag)) {
            C.SwitchC.On = 0;
            C.SwitchC.Changed = 0;
        }
        StoreFlags();
        Changed();
    }
    if (C.SwitchC.Changed) {
        C.SwitchC.Changed = 0;
        s.Flags = SwitchFlag(s.Flags, ThirdFlag, C.SwitchC.On);
        // This is the same rule the other way: SwitchA goes off once NoOverwrite is no longer in
        // the flags.
        if (C.SwitchA.On && !(s.Flags & NoOverwrite)) C.SwitchA.On = 0;
        StoreFlags();
        Changed();
    }
    PositionActions();
    if (C.ZBox.Changed) {
        C.ZBox.Changed = 0;
        // The typed number is taken as the part's new place in drawing order.
        MoveToOrdinal(static_cast<uint16_t>(StrToInt(C.ZBox.Text, 3)));
        Changed();
    }
    RestoreAction(pass);
    MoveActions(MoveStepX(s.Type), MoveStepY(s.Type));
    if (C.OrderDownButton.Held) {
        // At index 0 there is nothing lower, but Changed still runs and asks for a render.
        if (s.Index > 0) MoveToOrdinal(static_cast<uint16_t>(s.Index - 1));
        Changed();
    }
    if (C.OrderUpButton.Held) {
        MoveToOrdinal(static_cast<uint16_t>(s.Index + 1));
        Changed();
    }
}

void HandleSteel(const PanelPass &pass) {
    SelectionRecord &s = EditorState.Selection;
    UpdateTextBoxes({&C.XBox, &C.YBox, &C.WBox, &C.HBox});
    UpdatePositionButtons();
    ButtonUpdate(C.OrderDownButton);
    ButtonUpdate(C.OrderUpButton);
    SwitchUpdate(C.SwitchA);
    SwitchUpdate(C.SwitchB);

    if (C.SwitchA.Changed || C.SwitchB.Changed) {
        // Only the arrows on shrink and grow change.
        C.SwitchA.Changed = 0;
        C.SwitchB.Changed = 0;
        ValuesChanged = true;
    }
    PositionActions();
    RestoreAction(pass);
    MoveActions(MoveStepX(s.Type), MoveStepY(s.Type));

    if (C.OrderDownButton.Held || C.OrderUpButton.Held) {
        // When both buttons are held, shrink wins.
        const int step = C.OrderDownButton.Held ? -1 : 1;
        // The two switches tell SteelCodeStepped which sides may change.
        s.TypeNumber = SteelCodeStepped(s.TypeNumber, step, C.SwitchA.On, C.SwitchB.On);
        StoreTypeNumber();
        StoreMoved();
    }
    if (C.WBox.Changed || C.HBox.Changed) {
        C.WBox.Changed = 0;
        C.HBox.Changed = 0;
        // Both boxes are read when either one changes, so an edit to one uses the current text of
        // the other.
        const int w = SteelSide(StrToInt(C.WBox.Text, 2));
        const int h = SteelSide(StrToInt(C.HBox.Text, 2));
        s.TypeNumber = SteelSizeCode(w, h);
        StoreTypeNumber();
        StoreMoved();
    }
}

} // namespace

void ControlPanelSetGeometry() {
    // The X and Y boxes get their general-layout places here; the part and steel layouts move
    // them.
    C.XBox = DigitBox(220, 164, 26, 8, 4, 0);
    C.YBox = DigitBox(220, 175, 26, 8, 4, 0);
    C.SpBox = DigitBox(270, 170, 26, 8, 4, 0);
    C.ZBox = DigitBox(207, 186, 20, 8, 3, 0);
    // WBox shares ZBox's spot, but the part layout draws only ZBox and the steel layout only WBox.
    C.WBox = DigitBox(207, 186, 15, 9, 2, 0);
    C.HBox = DigitBox(230, 186, 15, 9, 2, 0);
    C.ViewSlider = Slider{};
    C.ViewSlider.X = 206;
    C.ViewSlider.Y = 186;
    C.ViewSlider.Width = 79;
    C.ViewSlider.Height = 8;
    C.ViewSlider.HandleSize = 16;
    C.ViewSlider.GrooveWidth = 2;
    C.ViewSlider.Horizontal = 1;
    C.LeftButton = MakeButton(195, 185, 10, 10);
    C.RightButton = MakeButton(286, 185, 10, 10);
    C.XSignButton = MakeButton(207, 164, 8, 8);
    C.XSignButton.Caption = "+";
    C.YSignButton = MakeButton(207, 175, 8, 8);
    C.YSignButton.Caption = "+";
    C.UpButton = MakeButton(257, 164, 10, 10);
    C.DownButton = MakeButton(257, 184, 10, 10);
    C.RestoreButton = MakeButton(257, 175, 10, 8);
    C.OrderDownButton = MakeButton(228, 186, 8, 8);
    C.OrderUpButton = MakeButton(237, 186, 8, 8);
    C.SwitchA = MakeSwitch(281, 165);
    C.SwitchB = MakeSwitch(281, 175);
    C.SwitchC = MakeSwitch(281, 185);
    // LayoutNone never matches a wanted layout, so the first rewrite draws a full layout.
    C.Layout = LayoutNone;
}

void ControlPanelDrawLayout() {
    DrawLayout(LayoutOfType(EditorState.Selection.Type));
}

void ControlPanelRewriteValues(bool partTaken) {
    const DrawTarget panel(OffscreenBuffer);
    const uint8_t wanted = WantedLayout(partTaken);
    // For example, a part that was taken and then dropped wants LayoutGeneral while LayoutPart is
    // shown, so the whole layout is redrawn.
    if (wanted != C.Layout) {
        // The values belong to another layout than the one shown: show theirs.
        DrawLayout(wanted);
        return;
    }
    if (wanted == LayoutPart)
        RewritePart();
    else if (wanted == LayoutSteel)
        RewriteSteel();
    else
        RewriteGeneral();
}

bool ControlPanelHandle(const PanelPass &pass) {
    // A press that began in the level view belongs to the view: no control
    // of the panel acts on it, not even on its release over the panel.
    if (pass.PressedInLevel && (MouseState.MouseLeft || Pointer.LastLeftButton)) return false;
    // Reset on every call so the result covers only this pass's actions.
    ValuesChanged = false;
    const DrawTarget panel(OffscreenBuffer);
    const uint8_t type = EditorState.Selection.Type;
    switch (C.Layout) {
    case LayoutGeneral:
        HandleGeneral();
        break;
    case LayoutPart:
        // A part layout acts only on the part it shows.
        if (type == PartObject || type == PartTerrain) HandlePart(pass);
        break;
    case LayoutSteel:
        if (type == PartSteel) HandleSteel(pass);
        break;
    default:
        break;
    }
    return ValuesChanged;
}

// Only the buttons and switches are polled again here; text boxes are left as they are.
void ControlPanelResetHover() {
    const DrawTarget panel(OffscreenBuffer);
    switch (C.Layout) {
    case LayoutGeneral:
        ButtonUpdate(C.LeftButton);
        ButtonUpdate(C.RightButton);
        break;
    case LayoutPart:
    case LayoutSteel:
        UpdatePositionButtons();
        ButtonUpdate(C.OrderUpButton);
        ButtonUpdate(C.OrderDownButton);
        SwitchUpdate(C.SwitchA);
        SwitchUpdate(C.SwitchB);
        if (C.Layout == LayoutPart) SwitchUpdate(C.SwitchC);
        break;
    default:
        break;
    }
}

void ControlPanelPointerEntered() {
    const DrawTarget panel(OffscreenBuffer);
    // No part is selected and the pointer is over the panel, so there is no position to show. Only
    // X and Y are redrawn, and the rest of the layout stays.
    C.XBox.Text = "----";
    C.YBox.Text = "----";
    TextBoxRedraw(C.XBox);
    TextBoxRedraw(C.YBox);
}
