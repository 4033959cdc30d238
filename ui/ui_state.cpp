/*
 * Defines the global Pointer and DialogState records, both zero-initialised.
 */
#include "ui/dialog_state.h"
#include "ui/pointer.h"

PointerRecord Pointer{};
DialogStateRecord DialogState{};
