#pragma once
// A captioned button that stays pushed in while on.
#include <cstdint>
#include <string>

struct Switch {
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    std::string Caption;
    uint8_t On;
    uint8_t Pressed;
    uint8_t Hover;
    uint8_t Changed;
};

void SwitchDraw(Switch &sw);
void SwitchUpdate(Switch &sw);
