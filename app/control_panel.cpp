#include "app/editor.h"

// The panel's layouts are drawn by their own code; until it lands these are inert.
void ControlPanelSetGeometry() {}
void ControlPanelDrawLayout() {}
void ControlPanelRewriteValues() {}
void ControlPanelHandle() {}
void ControlPanelResetHover() {}
void ControlPanelPointerEntered() {}
