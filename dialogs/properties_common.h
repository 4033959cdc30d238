#pragma once
// What the parts dialog and the steel area dialog share: the title, CONFIRM
// and CANCEL, the position rows and the ordinal box, the copy CANCEL puts
// back, and the rules every pass ends with.
#include <cstdint>
#include <string>

#include "level/editor_state.h"
#include "level/level_image.h"
#include "platform/keyboard.h"
#include "ui/control_table.h"

// The shared controls, first in both tables and polled in this order; each
// dialog's own Ids follow.
enum : uint8_t { Cancel, Confirm, XSign, XBox, YSign, YBox, Ordinal, FirstOwnProperty };

constexpr ControlEntry PropertiesTitle{.X = 78, .Y = 10, .Caption = "SELECTED PART PROPERTIES :"};

constexpr ControlEntry EndButtonRow(uint8_t id, int16_t y) {
    return {.Id = id,
            .Kind = ControlKind::Button,
            .X = static_cast<int16_t>(id == Confirm ? 97 : 162),
            .Y = y,
            .Width = 60,
            .Height = 11,
            .Caption = id == Confirm ? "CONFIRM" : "CANCEL",
            .Keys = {id == Confirm ? KeyEnter : KeyEscape}};
}
// The sign button's caption is set when the dialog opens.
constexpr ControlEntry SignRow(uint8_t id, int16_t y) {
    return {.Id = id, .Kind = ControlKind::Button, .X = 194, .Y = y, .Width = 10, .Height = 10};
}
// Digits only; the box's digit count is its Length.
constexpr ControlEntry NumberRow(uint8_t id, int16_t x, int16_t y, int16_t width, uint8_t digits) {
    return {.Id = id,
            .Kind = ControlKind::TextBox,
            .X = x,
            .Y = y,
            .Width = width,
            .Height = 10,
            .Length = digits};
}
constexpr ControlEntry CoordinateRow(uint8_t id, int16_t y) {
    return NumberRow(id, 206, y, 27, 4);
}

// The dialog while it is open.
struct PropertiesDialog {
    DialogControls C;
    bool PositionRefresh;
    // Taken at opening for CANCEL.
    SelectionRecord Saved;
    uint8_t SavedEntry[ObjectEntryBytes];
    int EntryBytes;
};

SelectionRecord &Sel();
int32_t BoxValue(const TextBox &box);
// Sets the box to value in its digits and redraws it.
void SetBox(TextBox &box, int32_t value);
// Written over ColPanelFace, so a redraw replaces the old value.
void DrawOpaque(int x, int y, const std::string &text);

// Takes the copy for CANCEL and puts the Selection's position and ordinal
// into the shared controls.
void OpenProperties(PropertiesDialog &d);
// The rules that end every pass, in this order: the ordinal's bound, then
// the position.
void ReactToOrdinalBounds(PropertiesDialog &d);
void ReactToPosition(PropertiesDialog &d);
bool PropertiesDone(const PropertiesDialog &d);
// Runs the dialog in a panel at (70, 5), 180 wide, and ends it: CANCEL puts
// the part back as it was, CONFIRM keeps it and moves it to the ordinal.
void RunProperties(PropertiesDialog &d, int16_t panelHeight, const std::function<void()> &draw,
                   const std::function<bool(uint8_t key)> &pass);
