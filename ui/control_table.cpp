#include "ui/control_table.h"

#include "platform/font.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {
template <typename Control>
void Place(Control &control, const ControlEntry &spec, int16_t dx, int16_t dy) {
    control.X = I16(spec.X + dx);
    control.Y = I16(spec.Y + dy);
    control.Width = spec.Width;
    control.Height = spec.Height;
}
} // namespace

namespace {

void MakeControl(DialogControl &c, const ControlEntry &spec, int16_t dx, int16_t dy) {
    c = DialogControl{};
    c.Kind = spec.Kind;
    switch (spec.Kind) {
    case ControlKind::Label:
        break;
    case ControlKind::Button:
        c.Button = MakeButton(spec.X + dx, spec.Y + dy, spec.Width, spec.Height, spec.Caption);
        break;
    case ControlKind::TextBox:
        Place(c.Box, spec, dx, dy);
        c.Box.Mode = spec.Mode;
        c.Box.MaxLen = spec.Length;
        c.Box.Len = spec.Length;
        break;
    case ControlKind::CheckBox:
        Place(c.Check, spec, dx, dy);
        c.Check.Caption = spec.Caption;
        break;
    case ControlKind::Switch:
        Place(c.Toggle, spec, dx, dy);
        c.Toggle.Caption = spec.Caption;
        break;
    case ControlKind::DropBox:
        Place(c.Drop, spec, dx, dy);
        c.Drop.ListHeight = spec.ListHeight;
        break;
    case ControlKind::ListBox:
        Place(c.List, spec, dx, dy);
        break;
    case ControlKind::Slider:
        Place(c.Slide, spec, dx, dy);
        c.Slide.HandleSize = spec.Handle;
        c.Slide.GrooveWidth = spec.Groove;
        c.Slide.Horizontal = spec.Horizontal ? 1 : 0;
        break;
    }
}

} // namespace

DialogControls MakeControls(std::span<const ControlEntry> table, int dx, int dy) {
    DialogControls controls{table, I16(dx), I16(dy), {}};
    size_t count = 0;
    for (const ControlEntry &spec : table)
        if (spec.Id != NoControl && spec.Id >= count) count = spec.Id + 1u;
    controls.Items.resize(count);
    for (const ControlEntry &spec : table)
        if (spec.Id != NoControl)
            MakeControl(controls.Items[spec.Id], spec, controls.Dx, controls.Dy);
    return controls;
}

void RemakeControl(DialogControls &controls, uint8_t id) {
    for (const ControlEntry &spec : controls.Table)
        if (spec.Id == id) MakeControl(controls[id], spec, controls.Dx, controls.Dy);
}

void DrawControls(DialogControls &controls) {
    for (const ControlEntry &spec : controls.Table) {
        if (spec.Kind == ControlKind::Label) {
            const int16_t x = I16(spec.X + controls.Dx), y = I16(spec.Y + controls.Dy);
            DrawText(x, y, ColLabelText, spec.Caption);
            if (spec.LineX2 != 0)
                DrawHLine(I16(y + 7), x, I16(spec.LineX2 + controls.Dx), ColLabelText);
            continue;
        }
        DialogControl &c = controls[spec.Id];
        switch (spec.Kind) {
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
    for (const ControlEntry &spec : controls.Table) {
        if (spec.Id == NoControl || spec.DrawOnly || controls[spec.Id].Disabled) continue;
        DialogControl &c = controls[spec.Id];
        switch (spec.Kind) {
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
        if (polled) polled(spec.Id);
    }
    if (key == 0) return;
    for (const ControlEntry &spec : controls.Table) {
        if (spec.Kind != ControlKind::Button || controls[spec.Id].Disabled) continue;
        for (uint8_t k : spec.Keys)
            if (k == key) controls[spec.Id].Button.Clicked = 1;
    }
}
