#include "dialogs/select_common.h"

#include "level/editor_state.h"
#include "level/picking.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/numbers.h"

namespace {

constexpr int16_t KindBoxWidth = 105;
constexpr int16_t KindBoxHeight = 10;
constexpr int16_t KindListHeight = 28;
constexpr int16_t NumberBoxHeight = 9;
constexpr int16_t WideBoxWidth = 25;
constexpr int16_t NarrowBoxWidth = 19;
constexpr int16_t NarrowBoxShift = WideBoxWidth - NarrowBoxWidth;

uint8_t DisplayFlagOf(uint8_t kind) {
    switch (kind) {
    case PartObject:
        return ShowObjects;
    case PartTerrain:
        return ShowTerrain;
    case PartSteel:
        return ShowSteel;
    default:
        return 0;
    }
}

} // namespace

DropBox KindDropBox(int16_t x, int16_t y) {
    DropBox box{};
    box.X = x;
    box.Y = y;
    box.Width = KindBoxWidth;
    box.Height = KindBoxHeight;
    box.ListHeight = KindListHeight;
    box.Count = 3;
    box.Items[0] = "INTERACTIVE O.";
    box.Items[1] = "TERRAIN PIECE";
    box.Items[2] = "STEEL AREA";
    box.Selected = 0;
    return box;
}

std::string KindName(uint8_t kind) {
    switch (kind) {
    case PartObject:
        return "INTERACTIVE OBJECT";
    case PartTerrain:
        return "TERRAIN PIECE";
    default:
        return "STEEL AREA";
    }
}

uint8_t KindDigits(uint8_t kind) {
    return kind == PartTerrain ? 3 : 2;
}

void SetKindNumberBox(TextBox &box, uint8_t kind, int16_t wideX, int16_t y) {
    box = TextBox{};
    box.Mode = TextModeDigits;
    box.Y = y;
    box.Height = NumberBoxHeight;
    box.MaxLen = KindDigits(kind);
    box.Text = IntToStr(0, box.MaxLen);
    if (kind == PartTerrain) {
        box.X = wideX;
        box.Width = WideBoxWidth;
    } else {
        FillBox(wideX, y, static_cast<int16_t>(wideX + NarrowBoxShift - 1),
                static_cast<int16_t>(y + NumberBoxHeight), ColPanelFace);
        box.X = static_cast<int16_t>(wideX + NarrowBoxShift);
        box.Width = NarrowBoxWidth;
    }
    TextBoxDraw(box);
}

void SetBoxNumber(TextBox &box, int32_t value) {
    box.Text = IntToStr(value, box.MaxLen);
    TextBoxRedraw(box);
}

void KindControlsInit(KindControls &c, int16_t kindsX, int16_t kindsY, int16_t numberX,
                      int16_t numberY, int16_t selectX, int16_t cancelX, int16_t buttonsY) {
    c.Kinds = KindDropBox(kindsX, kindsY);
    DropBoxDraw(c.Kinds);
    c.NumberX = numberX;
    c.NumberY = numberY;
    SetKindNumberBox(c.Number, PartObject, numberX, numberY);
    c.Select = MakeButton(selectX, buttonsY, 50, 11, "SELECT");
    c.Cancel = MakeButton(cancelX, buttonsY, 50, 11, "CANCEL");
    ButtonInit(c.Select);
    ButtonInit(c.Cancel);
}

bool KindControlsPass(KindControls &c, uint8_t key, uint8_t &kind) {
    ButtonUpdate(c.Cancel);
    ButtonUpdate(c.Select);
    DropBoxUpdate(c.Kinds);
    if (key == KeyEscape) c.Cancel.Clicked = 1;
    if (key == KeyEnter) c.Select.Clicked = 1;
    if (!c.Kinds.Changed) return false;
    c.Kinds.Changed = 0;
    kind = static_cast<uint8_t>(c.Kinds.Selected + 1);
    SetKindNumberBox(c.Number, kind, c.NumberX, c.NumberY);
    return true;
}

bool KindControlsDone(const KindControls &c, bool &select) {
    if (c.Cancel.Clicked) return true;
    select = c.Select.Clicked != 0;
    return select;
}

bool SelectSlot(uint8_t kind, uint16_t slot) {
    SelectionRecord &s = EditorState.Selection;
    const uint8_t type = s.Type;
    s.Type = kind;
    if (SelectByIndex(slot)) return true;
    s.Type = type;
    return false;
}

void ShowSelectedPart() {
    const SelectionRecord &s = EditorState.Selection;
    EditorState.ViewX = ViewCentredOnSelection();
    EditorState.EditorSettings.DisplayFlags |= DisplayFlagOf(s.Type);
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
}
