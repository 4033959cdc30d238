#pragma once
// Fixed-width number texts for the start-up log.
#include <cstdint>
#include <string>
#include <string_view>

// Exactly digits decimal digits, zero-padded; only the lowest kept.
std::string StartupDecimal(int32_t value, uint8_t digits);
// Exactly digits upper-case hexadecimal digits of the lowest 4 x digits bits.
std::string StartupHex(uint32_t value, uint8_t digits);
// The first digits characters as hexadecimal; -1 on any other character.
int32_t StartupParseHex(std::string_view text, uint8_t digits);
