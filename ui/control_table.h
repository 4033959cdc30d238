#pragma once
// A dialog's controls as one constant table: place, kind, caption, the keys
// that click it. The labels, then the controls in the order they are polled;
// drawing follows the table too (a label drawn over a control's edge comes
// after it). Made into live controls once per opening, reached by their Id:
//
//   enum : uint8_t { Title, Cancel, Confirm };
//   constexpr ControlEntry Table[] = {
//       {.X = 33, .Y = 25, .Caption = "A LABEL :"},
//       {.Id = Title, .Kind = ControlKind::TextBox, .X = 91, .Y = 39, .Width = 195,
//        .Height = 10, .Mode = TextModeAny, .Length = 32},
//       {.Id = Cancel, .Kind = ControlKind::Button, ..., .Caption = "CANCEL",
//        .Keys = {KeyEscape}},
//       ...
//   };
//   DialogControls c = MakeControls(Table);
//   c[Title].Box.Text = ...;        // values before drawing
//   DrawControls(c);
//   ... in the pass: UpdateControls(c, loop.Key); then the dialog's own rules.
#include <cassert>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/drop_box.h"
#include "ui/list_box.h"
#include "ui/slider.h"
#include "ui/switch.h"
#include "ui/text_box.h"

enum class ControlKind : uint8_t {
    Label, // Caption at (X, Y) in ColLabelText; underlined to LineX2 when it is set
    Button,
    TextBox,
    CheckBox,
    Switch,
    DropBox,
    ListBox,
    Slider,
};

// Labels need no Id.
constexpr uint8_t NoControl = 0xFF;

struct ControlEntry {
    uint8_t Id = NoControl;
    ControlKind Kind = ControlKind::Label;
    // Covers X..X+Width by Y..Y+Height, both ends included (a label's text
    // starts at X, Y).
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    const char *Caption = "";
    // Waiting keys that count as a click on this button (0 for none); the
    // click is set after every control has been polled.
    uint8_t Keys[3] = {0, 0, 0};
    // Text boxes: the characters they accept and their length in cells.
    uint8_t Mode = TextModeDigits;
    uint8_t Length = 0;
    // Drop boxes: the height of the opened list.
    int16_t ListHeight = 0;
    // Sliders: the handle's length, the groove's thickness, the direction.
    int16_t Handle = 0;
    int16_t Groove = 0;
    bool Horizontal = false;
    // Drawn but not polled: the dialog edits it itself.
    bool DrawOnly = false;
    // Labels: the underline, one row below the text, ends at this x (0 none).
    int16_t LineX2 = 0;
};

// One live control; the member of its kind is the one in use.
struct DialogControl {
    ControlKind Kind;
    // Neither polled nor clicked by its keys while set (a button with
    // nothing to do on this page).
    bool Disabled;
    ::Button Button;
    ::TextBox Box;
    ::CheckBox Check;
    ::Switch Toggle;
    ::DropBox Drop;
    ::ListBox List;
    ::Slider Slide;
};

struct DialogControls {
    std::span<const ControlEntry> Table;
    // Added to every place of the table (a menu that opens at the pointer).
    int16_t Dx;
    int16_t Dy;
    // Indexed by Id.
    std::vector<DialogControl> Items;

    // An Id the table does not name is a slip in the dialog's code.
    DialogControl &operator[](uint8_t id) {
        assert(id < Items.size());
        return Items[id];
    }
    const DialogControl &operator[](uint8_t id) const {
        assert(id < Items.size());
        return Items[id];
    }
};

// The live controls of the table, their flags clear; text boxes empty, drop
// and list boxes without items. Every place, labels' too, is moved by
// (dx, dy) for a dialog whose table is written from its corner.
DialogControls MakeControls(std::span<const ControlEntry> table, int dx = 0, int dy = 0);
// Makes the control anew from its row, its flags and values clear (to be
// drawn again by the dialog).
void RemakeControl(DialogControls &controls, uint8_t id);
// Labels and controls in the table's order (ButtonInit, TextBoxDraw, ...).
void DrawControls(DialogControls &controls);
// Polls the controls in the table's order (not the disabled ones), then
// turns the waiting key into a click on the enabled button that lists it. polled, when given, runs
// after each control is polled, for a rule that must act before the next one is (a choice that
// makes the next control anew).
void UpdateControls(DialogControls &controls, uint8_t key,
                    const std::function<void(uint8_t id)> &polled = nullptr);
