#pragma once
// How a menu or dialog reports back to whoever opened it.
#include <cstdint>

struct DialogStateRecord {
    // 1 = cancelled or failed, 0 = done.
    uint8_t DialogCancelled;
    // Something drew over the editor screen: the panel values are rewritten
    // and the next pass is handled even without input.
    uint8_t ScreenRefreshRequest;
};

extern DialogStateRecord DialogState;
