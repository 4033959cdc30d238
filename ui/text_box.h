#pragma once
// The one-line text field: clicked, it takes the keyboard until Enter or Esc.
#include <cstdint>
#include <string>

// Which characters a text box accepts.
constexpr uint8_t TextModeDigits = 0; // 0-9
constexpr uint8_t TextModeHex = 1;    // 0-9, A-F
constexpr uint8_t TextModeUpper = 2;  // digits, letters made upper-case, punctuation
constexpr uint8_t TextModeAny = 3;    // as TextModeUpper, letters keep their case

struct TextBox {
    uint8_t Mode;
    uint8_t Cancelled; // the last edit ended with Esc
    // Covers X..X+Width by Y..Y+Height, both ends included.
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    uint8_t MaxLen; // character cells, 1..255
    uint8_t Len;    // after Enter: position of the last non-space character
    std::string Text;
    uint8_t Changed; // an edit ended with Enter; the dialog clears it
    uint8_t Armed;
    uint8_t LastLeft;
    uint8_t Hover;
};

// A digits box at (x, y) of width x height showing value in its digits.
TextBox DigitBox(int x, int y, int width, int height, uint8_t digits, int32_t value);

// Sunken field with its text; Changed and Armed := 0, LastLeft := MouseLeft.
void TextBoxDraw(TextBox &box);
// Repaints the inside and the text.
void TextBoxRedraw(const TextBox &box);
// Polling: a press that begins inside the field starts the edit at once.
void TextBoxUpdate(TextBox &box);
// The modal edit with the keyboard (the mouse is not read meanwhile).
void TextBoxEdit(TextBox &box);
// Edits as digits over the whole field and returns the number (0 when empty).
int32_t TextBoxReadNumber(TextBox &box);
// Edits as text (mode 3 unless the box is mode 2) and returns the text.
std::string TextBoxReadText(TextBox &box);
