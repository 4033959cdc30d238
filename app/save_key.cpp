/*
 * Turns Ctrl+S into a save of the level to its home, or, when SaveLevelToHome returns false, into
 * the F menu shortcut.
 */
#include "app/save_key.h"

#include "app/editor_cursor.h"
#include "app/menu_bar.h"
#include "dialogs/save_to_home.h"
#include "platform/keyboard.h"
#include "ui/dialog_state.h"

bool HandleSaveKey(uint8_t key, bool dragging) {
    if ((KeyShiftState & CtrlKeys) == 0 || (key != 's' && key != 'S')) return false;
    if (dragging) return true;
    // The lambda limits the EditorCursorHidden object's life to the save call alone.
    const bool hadHome = [] {
        const EditorCursorHidden hidden;
        return SaveLevelToHome();
    }();
    if (!hadHome) {
        MenuBarShortcut('F');
        return true;
    }
    DialogState.ScreenRefreshRequest = 1;
    return true;
}
