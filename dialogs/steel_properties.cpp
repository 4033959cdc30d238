/*
 * Builds the steel area's properties dialog on the shared properties code, adding width and height
 * boxes to the common sign, coordinate and ordinal rows. Each pass polls the controls, then reacts
 * to size, ordinal bounds and position in that order, and the dialog ends when PropertiesDone says
 * so. A size edit is passed through SteelSide, turned into a type number by SteelSizeCode, and
 * stored along with the position.
 */
#include "dialogs/steel_properties.h"

#include "dialogs/properties_common.h"
#include "level/edit_ops.h"
#include "level/part_rules.h"
#include "ui/numbers.h"

namespace {

// The two size boxes take the first ids after the shared property controls.
enum : uint8_t { WidthBox = FirstOwnProperty, HeightBox };

constexpr ControlEntry Table[] = {
    PropertiesTitle,
    {.X = 84, .Y = 24, .Caption = "- STEEL AREA"},
    {.X = 84, .Y = 48, .Caption = "- STEEL AREA DIMENSIONS :"},
    {.X = 96, .Y = 60, .Caption = "HORIZONTALLY :    PIXELS"},
    {.X = 96, .Y = 73, .Caption = "VERTICALLY   :    PIXELS"},
    {.X = 84, .Y = 85, .Caption = "- AREA POSITION :"},
    {.X = 102, .Y = 97, .Caption = "X- COORDINATE :"},
    {.X = 102, .Y = 110, .Caption = "Y- COORDINATE :"},
    {.X = 84, .Y = 124, .Caption = "- ORDINAL NUMBER :"},
    EndButtonRow(Cancel, 137),
    EndButtonRow(Confirm, 137),
    SignRow(XSign, 94),
    CoordinateRow(XBox, 94),
    SignRow(YSign, 107),
    CoordinateRow(YBox, 107),
    NumberRow(Ordinal, 194, 121, 15, 2),
    NumberRow(WidthBox, 183, 57, 15, 2),
    NumberRow(HeightBox, 183, 70, 15, 2),
};

// Opaque: it follows the size.
void DrawTypeLine() {
    DrawOpaque(84, 36, "- TYPE NUMBER : " + HexToStr(Sel().TypeNumber, 2));
}

// Sizes are kept to 4..64 in steps of 4; the code follows them.
void ReactToSize(PropertiesDialog &d) {
    TextBox &widthBox = d.C[WidthBox].Box, &heightBox = d.C[HeightBox].Box;
    if (!(widthBox.Changed || heightBox.Changed)) return;
    const int32_t width = SteelSide(BoxValue(widthBox));
    const int32_t height = SteelSide(BoxValue(heightBox));
    // The type number is derived from both sides, so a change to either box recomputes it.
    Sel().TypeNumber = SteelSizeCode(width, height);
    StoreTypeNumber();
    // The position is stored again after the type number, and PositionRefresh is set for the
    // shared code.
    StorePosition();
    d.PositionRefresh = true;
    // Both boxes are rewritten with the values SteelSide returned, so they show what was stored.
    SetBox(widthBox, width);
    SetBox(heightBox, height);
    DrawTypeLine();
    // Cleared only after handling, so one edit is applied once.
    widthBox.Changed = heightBox.Changed = 0;
}

// One handled pass; true when CONFIRM or CANCEL ends the dialog.
bool Pass(PropertiesDialog &d, uint8_t key) {
    UpdateControls(d.C, key);
    ReactToSize(d);
    ReactToOrdinalBounds(d);
    ReactToPosition(d);
    return PropertiesDone(d);
}

} // namespace

void EditSteelAreaProperties() {
    PropertiesDialog d{};
    d.C = MakeControls(Table);
    OpenProperties(d);
    // The boxes start from the selection's current size, two digits each.
    d.C[WidthBox].Box.Text = IntToStr(Sel().Width, 2);
    d.C[HeightBox].Box.Text = IntToStr(Sel().Height, 2);
    RunProperties(
        d, 148,
        [&d] {
            DrawControls(d.C);
            DrawTypeLine();
        },
        [&d](uint8_t key) { return Pass(d, key); });
}
