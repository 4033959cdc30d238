#include "dialogs/select_common.h"

#include "level/editor_state.h"
#include "level/picking.h"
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
constexpr int16_t ViewWidth = 320;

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
    int view = s.X + s.Width / 2 - ViewWidth / 2;
    if (view < 0) view = 0;
    if (view > ViewXMax) view = ViewXMax;
    EditorState.ViewX = static_cast<int16_t>(view);
    EditorState.EditorSettings.DisplayFlags |= DisplayFlagOf(s.Type);
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
}
