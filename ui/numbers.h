#pragma once
// Fixed-width number texts as the dialogs show them, and back.
#include <cstdint>
#include <string>
#include <string_view>

// Exactly n decimal digits, zero-padded, the lowest n kept; a negative value
// is taken as its low 16 bits unsigned (-1 is 65535).
std::string IntToStr(int32_t value, uint8_t n);
// The first n characters as decimal digits, unchecked (value * 10 + c - '0').
int32_t StrToInt(std::string_view text, uint8_t n);
// Exactly n upper-case hexadecimal digits of the lowest 4 * n bits.
std::string HexToStr(uint32_t value, uint8_t n);
// The first n characters as hexadecimal digits; -1 at the first other character.
int32_t HexStrToInt(std::string_view text, uint8_t n);
