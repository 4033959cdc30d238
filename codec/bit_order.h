#pragma once
// The stream takes each byte's bit 0 first: every byte with its bits in the
// reverse order, for the decoder's and the encoder's whole-field steps.
#include <array>
#include <cstdint>

inline constexpr std::array<uint8_t, 256> ReversedBits = [] {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        int r = 0;
        for (int b = 0; b < 8; ++b)
            if (i & (1 << b)) r |= 0x80 >> b;
        table[i] = static_cast<uint8_t>(r);
    }
    return table;
}();
