#pragma once
// The control panel's middle (between the menu bar and EXIT), all drawn on the
// OffscreenBuffer. Its controls exist once and are placed anew by each layout
// draw; the main loop calls the entry points at its fixed points.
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

// What the main loop knows that the panel's actions need.
struct PanelPass {
    bool PressedInLevel; // the press now down began in the level view
    int16_t RestoreX;    // where the restore button puts the part back
    int16_t RestoreY;
};

void ControlPanelSetGeometry(); // once at set-up
void ControlPanelDrawLayout();  // on a panel rebuild
// On a status refresh: the values of the taken part, or of the view when no
// part is taken.
void ControlPanelRewriteValues(bool partTaken);
// The pointer in the panel, each handled pass. True when the values shown
// changed and want a rewrite.
bool ControlPanelHandle(const PanelPass &pass);
void ControlPanelResetHover();     // pointer left the panel
void ControlPanelPointerEntered(); // pointer entered the panel with nothing selected
