/*
 * Fixed-width number text for start-up: zero-padded decimal and hex output, and a hex parser that
 * reads a set number of digits.
 */
#include "app/startup_text.h"

std::string StartupDecimal(int32_t value, uint8_t digits) {
    // A negative value is taken as its low 16 bits: -1 becomes 65535.
    uint32_t v = value < 0 ? static_cast<uint16_t>(value) : static_cast<uint32_t>(value);
    std::string text(digits, '0');
    // Digits beyond the width are dropped: 1234 in 2 digits gives "34".
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return text;
}

std::string StartupHex(uint32_t value, uint8_t digits) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string text(digits, '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = Hex[value & 15];
        value >>= 4;
    }
    return text;
}

int32_t StartupParseHex(std::string_view text, uint8_t digits) {
    int32_t value = 0;
    for (uint8_t i = 0; i < digits; ++i) {
        // Text shorter than digits, or any non-hex character, gives -1; characters past digits are
        // ignored, so "1Fz" with 2 digits gives 31.
        if (i >= text.size()) return -1;
        char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return -1;
        value = value * 16 + d;
    }
    return value;
}
