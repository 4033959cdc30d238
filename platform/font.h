#pragma once
// Text in the built-in 6 x 6 font. Texts are byte strings of at most 255 bytes.
#include <cstdint>
#include <string_view>

extern const uint8_t BuiltinFont[160][6];
extern uint8_t TextSymbolMode;

void DrawText(int16_t x, int16_t y, uint8_t colour, std::string_view text);
void DrawTextOpaque(int16_t x, int16_t y, uint8_t foreground, uint8_t background,
                    std::string_view text);
