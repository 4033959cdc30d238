/*
 * Converts between numbers and fixed-width decimal or hexadecimal digit fields, in both
 * directions. Reading stops after n characters or at the end of the text, whichever comes first.
 */
#include "ui/numbers.h"

std::string IntToStr(int32_t value, uint8_t n) {
    // IntToStr(-1, 5) gives "65535", IntToStr(1234, 3) gives "234", IntToStr(5, 3) gives "005",
    // and an n of 0 gives an empty text.
    uint32_t v = value < 0 ? static_cast<uint16_t>(value) : static_cast<uint32_t>(value);
    std::string text(n, '0');
    for (int i = n - 1; i >= 0 && v != 0; --i) {
        text[static_cast<size_t>(i)] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return text;
}

int32_t StrToInt(std::string_view text, uint8_t n) {
    // Unsigned arithmetic: a long field of digits wraps instead of overflowing.
    uint32_t value = 0;
    const size_t count = n < text.size() ? n : text.size();
    for (size_t i = 0; i < count; ++i) {
        value = value * 10 + static_cast<uint32_t>(static_cast<uint8_t>(text[i]) - '0');
    }
    return static_cast<int32_t>(value);
}

std::string HexToStr(uint32_t value, uint8_t n) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text(n, '0');
    // Digits beyond the eighth stay '0'; HexToStr(0x1A, 4) is "001A".
    for (int i = 0; i < n && i < 8; ++i) {
        text[static_cast<size_t>(n - 1 - i)] = Digits[(value >> (4 * i)) & 0xF];
    }
    return text;
}

int32_t HexStrToInt(std::string_view text, uint8_t n) {
    uint32_t value = 0;
    const size_t count = n < text.size() ? n : text.size();
    for (size_t i = 0; i < count; ++i) {
        const char c = text[i];
        uint32_t digit;
        // Any character that is not a hexadecimal digit ends the scan with -1, so "1G" gives -1.
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return -1;
        value = value * 16 + digit;
    }
    return static_cast<int32_t>(value);
}
