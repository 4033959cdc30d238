/*
 * Turns a constant table of control rows into live controls indexed by Id, then draws and polls
 * them in table order. MakeControls must run first. DrawControls paints the labels and the
 * controls, and UpdateControls runs each enabled control's update once per pass. It then maps the
 * pass's key onto button clicks. The Dx and Dy offsets stored at creation move every row at draw
 * and rebuild time alike.
 */
#include "ui/control_table.h"

#include "platform/font.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {
// Copies the row's rectangle after shifting its corner. Width and height are not shifted.
template <typename Control>
void Place(Control &control, const ControlEntry &entry, int16_t dx, int16_t dy) {
    control.X = I16(entry.X + dx);
    control.Y = I16(entry.Y + dy);
    control.Width = entry.Width;
    control.Height = entry.Height;
}

void MakeControl(DialogControl &c, const ControlEntry &entry, int16_t dx, int16_t dy) {
    // Resetting the whole control first clears any earlier state. RemakeControl relies on this to
    // return a control to its just-made state.
    c = DialogControl{};
    c.Kind = entry.Kind;
    switch (entry.Kind) {
    case ControlKind::Label:
        break;
    case ControlKind::Button:
        c.Button = MakeButton(entry.X + dx, entry.Y + dy, entry.Width, entry.Height, entry.Caption);
        break;
    case ControlKind::TextBox:
        Place(c.Box, entry, dx, dy);
        c.Box.Mode = entry.Mode;
        c.Box.MaxLen = entry.Length;
        // Len starts at the full length, the same value as MaxLen.
        c.Box.Len = entry.Length;
        break;
    case ControlKind::CheckBox:
        Place(c.Check, entry, dx, dy);
        c.Check.Caption = entry.Caption;
        break;
    case ControlKind::Switch:
        Place(c.Toggle, entry, dx, dy);
        c.Toggle.Caption = entry.Caption;
        break;
    case ControlKind::DropBox:
        Place(c.Drop, entry, dx, dy);
        c.Drop.ListHeight = entry.ListHeight;
        break;
    case ControlKind::ListBox:
        Place(c.List, entry, dx, dy);
        break;
    case ControlKind::Slider:
        Place(c.Slide, entry, dx, dy);
        c.Slide.HandleSize = entry.Handle;
        c.Slide.GrooveWidth = entry.Groove;
        c.Slide.Horizontal = entry.Horizontal ? 1 : 0;
        break;
    }
}

} // namespace

// Items has room for the highest Id plus one. With Ids 0, 1 and 4 there are 5 slots, and slots 2
// and 3 keep default controls.
DialogControls MakeControls(std::span<const ControlEntry> table, int dx, int dy) {
    DialogControls controls{table, I16(dx), I16(dy), {}};
    size_t count = 0;
    for (const ControlEntry &entry : table)
        if (entry.Id != NoControl && entry.Id >= count) count = entry.Id + 1u;
    controls.Items.resize(count);
    for (const ControlEntry &entry : table)
        if (entry.Id != NoControl)
            MakeControl(controls.Items[entry.Id], entry, controls.Dx, controls.Dy);
    return controls;
}

void RemakeControl(DialogControls &controls, uint8_t id) {
    // Every row carrying the Id is rebuilt, so duplicates end with the last such row.
    for (const ControlEntry &entry : controls.Table)
        if (entry.Id == id) MakeControl(controls[id], entry, controls.Dx, controls.Dy);
}

void DrawControls(DialogControls &controls) {
    for (const ControlEntry &entry : controls.Table) {
        // Labels are drawn straight from the row and never touch Items. Every other kind of row
        // must carry an Id that the table names.
        if (entry.Kind == ControlKind::Label) {
            const int16_t x = I16(entry.X + controls.Dx), y = I16(entry.Y + controls.Dy);
            DrawText(x, y, ColLabelText, entry.Caption);
            if (entry.LineX2 != 0)
                DrawHLine(I16(y + 7), x, I16(entry.LineX2 + controls.Dx), ColLabelText);
            continue;
        }
        DialogControl &c = controls[entry.Id];
        switch (entry.Kind) {
        case ControlKind::Label:
            break;
        case ControlKind::Button:
            ButtonInit(c.Button);
            break;
        case ControlKind::TextBox:
            TextBoxDraw(c.Box);
            break;
        case ControlKind::CheckBox:
            CheckBoxDraw(c.Check);
            break;
        case ControlKind::Switch:
            SwitchDraw(c.Toggle);
            break;
        case ControlKind::DropBox:
            DropBoxDraw(c.Drop);
            break;
        case ControlKind::ListBox:
            ListBoxDraw(c.List);
            break;
        case ControlKind::Slider:
            SliderDraw(c.Slide);
            break;
        }
    }
}

void UpdateControls(DialogControls &controls, uint8_t key,
                    const std::function<void(uint8_t id)> &polled) {
    for (const ControlEntry &entry : controls.Table) {
        // DrawOnly rows and disabled controls are skipped entirely, and the polled callback does
        // not run for them either.
        if (entry.Id == NoControl || entry.DrawOnly || controls[entry.Id].Disabled) continue;
        DialogControl &c = controls[entry.Id];
        switch (entry.Kind) {
        case ControlKind::Label:
            break;
        case ControlKind::Button:
            ButtonUpdate(c.Button);
            break;
        case ControlKind::TextBox:
            TextBoxUpdate(c.Box);
            break;
        case ControlKind::CheckBox:
            CheckBoxUpdate(c.Check);
            break;
        case ControlKind::Switch:
            SwitchUpdate(c.Toggle);
            break;
        case ControlKind::DropBox:
            DropBoxUpdate(c.Drop);
            break;
        case ControlKind::ListBox:
            ListBoxUpdate(c.List);
            break;
        case ControlKind::Slider:
            SliderUpdate(c.Slide);
            break;
        }
        // The callback runs after each poll, so it can change or remake later controls before they
        // are polled in this same pass.
        if (polled) polled(entry.Id);
    }
    // Key 0 means no key. Returning here also keeps the zero padding in Keys from matching.
    if (key == 0) return;
    for (const ControlEntry &entry : controls.Table) {
        // The kind check comes first, so label rows without an Id are never used as an index.
        if (entry.Kind != ControlKind::Button || controls[entry.Id].Disabled) continue;
        for (uint8_t k : entry.Keys)
            if (k == key) controls[entry.Id].Button.Clicked = 1;
    }
}
