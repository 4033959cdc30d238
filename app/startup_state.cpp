/*
 * Defines the shared start-up record, zero-initialised, and the icon pointers, null until
 * AllocateBuffers fills them.
 */
#include "app/startup_state.h"

StartupStateRecord StartupState{};
uint8_t *IconUp = nullptr;
uint8_t *IconDown = nullptr;
uint8_t *IconLeft = nullptr;
uint8_t *IconRight = nullptr;
uint8_t *IconOrderDown = nullptr;
uint8_t *IconOrderUp = nullptr;
uint8_t *IconRestore = nullptr;
