#pragma once
// Working on many parts at once on the editor screen: Shift+click and a
// Shift+drag rubber band build the group, a drag or the arrow keys move it,
// Delete, Insert and Ctrl+A/C/X/V act on it. While no group exists and none
// of these gestures or keys is used, nothing here acts or draws.
#include <cstdint>

// What a group step asks of the main loop.
struct GroupEffects {
    bool Claimed;      // the press, drag or key was the group's: the loop's own steps skip it
    bool PartReleased; // no part is taken any more (it joined the group, or went)
    bool RebuildPanel;
    bool RefreshPanel;
};

struct GroupPointerInput {
    bool InView; // the pointer is above the panel
    bool Left;   // the left button is down
    bool LeftPressed;
    bool RightPressed;
    bool Active;    // the pointer moved, or pushes against an edge of the view
    bool PartTaken; // a single part is taken (its fields are on the panel)
};

// Once a pass, before the panel is drawn: ends a group whose parts changed
// behind its back (undo, a load, a menu) or that a menu replaced by a taken
// part, and repaints the view when the group's frames leave it.
GroupEffects GroupSettle();
// The pointer's part of a pass; with the pointer in the panel it only ends a
// group drag or a rubber band.
GroupEffects GroupPointerSteps(const GroupPointerInput &in);
// The group's keys: Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V at any time; the arrow
// keys, Delete, Insert and Escape while a group exists.
GroupEffects GroupKeySteps(uint8_t key, bool partTaken);

// A drag of the group is in progress: the group is in the user's hand.
bool GroupInHand();
// A group exists: the panel shows it in place of a part's fields.
bool GroupShown();
// The screen is composed by the group (a group or a rubber band is shown).
bool GroupScreenWanted();
// Draws the group's frames and the rubber band over the view on the draw
// surface, which holds the clean editor picture; the loop then draws the
// cursor over them.
void GroupDrawOverlay();
// Draws the group's layout of the panel's middle on the OffscreenBuffer.
void GroupPanelDraw();
// The same after a move: only the edges are drawn again while the counts
// stay as shown.
void GroupPanelRefresh();
