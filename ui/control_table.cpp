#include "ui/control_table.h"

#include "platform/font.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {
template <typename Control> void Place(Control &control, const ControlSpec &spec) {
    control.X = spec.X;
    control.Y = spec.Y;
    control.Width = spec.Width;
    control.Height = spec.Height;
}
} // namespace

namespace {

void MakeControl(DialogControl &c, const ControlSpec &spec) {
    c = DialogControl{};
    c.Kind = spec.Kind;
    switch (spec.Kind) {
    case ControlKind::Label:
        break;
    case ControlKind::Button:
        c.Button = MakeButton(spec.X, spec.Y, spec.Width, spec.Height, spec.Caption);
        break;
    case ControlKind::TextBox:
        Place(c.Box, spec);
        c.Box.Mode = spec.Mode;
        c.Box.MaxLen = spec.Length;
        c.Box.Len = spec.Length;
        break;
    case ControlKind::CheckBox:
        Place(c.Check, spec);
        c.Check.Caption = spec.Caption;
        break;
    case ControlKind::Switch:
        Place(c.Toggle, spec);
        c.Toggle.Caption = spec.Caption;
        break;
    case ControlKind::DropBox:
        Place(c.Drop, spec);
        c.Drop.ListHeight = spec.ListHeight;
        break;
    case ControlKind::ListBox:
        Place(c.List, spec);
        break;
    case ControlKind::Slider:
        Place(c.Slide, spec);
        c.Slide.HandleSize = spec.Handle;
        c.Slide.GrooveWidth = spec.Groove;
        c.Slide.Horizontal = spec.Horizontal ? 1 : 0;
        break;
    }
}

} // namespace

DialogControls MakeControls(std::span<const ControlSpec> table) {
    DialogControls controls{table, {}};
    size_t count = 0;
    for (const ControlSpec &spec : table)
        if (spec.Id != NoControl && spec.Id >= count) count = spec.Id + 1u;
    controls.Items.resize(count);
    for (const ControlSpec &spec : table)
        if (spec.Id != NoControl) MakeControl(controls.Items[spec.Id], spec);
    return controls;
}

void RemakeControl(DialogControls &controls, uint8_t id) {
    for (const ControlSpec &spec : controls.Table)
        if (spec.Id == id) MakeControl(controls[id], spec);
}

void DrawControls(DialogControls &controls) {
    for (const ControlSpec &spec : controls.Table) {
        if (spec.Kind == ControlKind::Label) {
            DrawText(spec.X, spec.Y, ColLabelText, spec.Caption);
            if (spec.LineX2 != 0) DrawHLine(I16(spec.Y + 7), spec.X, spec.LineX2, ColLabelText);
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
    for (const ControlSpec &spec : controls.Table) {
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
    for (const ControlSpec &spec : controls.Table) {
        if (spec.Kind != ControlKind::Button || controls[spec.Id].Disabled) continue;
        for (uint8_t k : spec.Keys)
            if (k == key) controls[spec.Id].Button.Clicked = 1;
    }
}
