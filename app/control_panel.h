#pragma once
// The controls of the control panel's middle. They exist once and are placed
// anew by each layout draw; the entry points are declared in app/editor.h.
#include <cstdint>

#include "ui/button.h"
#include "ui/slider.h"
#include "ui/switch.h"
#include "ui/text_box.h"

constexpr uint8_t LayoutNone = 0xFF; // nothing drawn yet
constexpr uint8_t LayoutGeneral = 0;
constexpr uint8_t LayoutPart = 1;
constexpr uint8_t LayoutSteel = 3;

struct PanelControlsRecord {
    TextBox XBox;
    TextBox YBox;
    TextBox SpBox;
    TextBox ZBox;
    TextBox WBox;
    TextBox HBox;
    Slider ViewSlider;
    Button LeftButton;
    Button RightButton;
    Button XSignButton;
    Button YSignButton;
    Button UpButton;
    Button DownButton;
    Button RestoreButton;
    Button OrderDownButton; // the shrink button in the steel layout
    Button OrderUpButton;   // the grow button in the steel layout
    Switch SwitchA;         // "No"; the width switch for steel
    Switch SwitchB;         // "Ud"; the height switch for steel
    Switch SwitchC;         // "Gr" or "Bc"
    uint8_t Layout;         // the layout on the panel now
};
extern PanelControlsRecord PanelControls;
