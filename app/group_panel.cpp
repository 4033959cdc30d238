// The panel's middle while a group exists: the group's left and top edge and
// how many parts of each kind it holds, shown with the panel's own boxes.
#include <cstdlib>
#include <string>

#include "app/control_panel.h"
#include "app/group_editing.h"
#include "level/editor_state.h"
#include "level/group.h"
#include "platform/font.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/numbers.h"
#include "ui/text_box.h"

namespace {

constexpr int16_t AreaLeft = 194, AreaTop = 162, AreaRight = 297, AreaBottom = 197;

// A signed edge: its sign, then four digits.
std::string EdgeText(int value) {
    return (value < 0 ? "-" : "+") + IntToStr(std::abs(value), 4);
}

void ShowBox(int x, int y, int width, uint8_t digits, const std::string &text) {
    TextBox box = DigitBox(x, y, width, 8, digits, 0);
    box.Text = text;
    TextBoxDraw(box);
}

constexpr uint8_t Kinds[3] = {PartObject, PartTerrain, PartSteel};
// The counts the panel shows: while they stay, a move redraws only the edges.
uint16_t ShownCounts[3];

// The group's left and top edge, each box drawn whole.
void ShowEdges() {
    PartRect bounds{};
    GroupBounds(bounds);
    ShowBox(207, 164, 32, 5, EdgeText(bounds.Left));
    ShowBox(207, 175, 32, 5, EdgeText(bounds.Top));
}

} // namespace

void GroupPanelDraw() {
    const DrawTarget panel(OffscreenBuffer);
    FillBox(AreaLeft, AreaTop, AreaRight, AreaBottom, ColPanelFace);
    DrawText(195, 166, ColLabelText, "X:");
    DrawText(195, 177, ColLabelText, "Y:");
    ShowEdges();
    DrawText(195, 188, ColLabelText, "GROUP");
    const char *labels[] = {"O:", "T:", "S:"};
    for (int i = 0; i < 3; ++i) {
        DrawText(250, static_cast<int16_t>(166 + 11 * i), ColLabelText, labels[i]);
        ShowBox(262, 164 + 11 * i, 20, 3, IntToStr(Group.KindCount[Kinds[i]], 3));
        ShownCounts[i] = Group.KindCount[Kinds[i]];
    }
    // No control of the part layouts lies under these boxes now.
    PanelControls.Layout = LayoutNone;
}

void GroupPanelRefresh() {
    for (int i = 0; i < 3; ++i)
        if (ShownCounts[i] != Group.KindCount[Kinds[i]]) return GroupPanelDraw();
    const DrawTarget panel(OffscreenBuffer);
    ShowEdges();
}
