#pragma once
// Notices and yes/no questions: a panel with centred lines (separated by
// carriage returns, 0x0D) and an OK button, or YES and NO buttons. Once
// the program must end (TerminateRequest, after the failure screen) a box
// shows nothing and a question is answered NO at once.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct MessageBox {
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    std::string Text;
};

struct QuestionBox {
    int16_t X;
    int16_t Y;
    int16_t Width;
    int16_t Height;
    std::string Text;
    uint8_t Answer; // 1 YES, 0 NO
};

// Returns when OK is clicked or Enter or Esc is pressed. Restores the screen
// and the mouse range it found and leaves LastLeftButton at 1.
// The lines of a message, joined with the carriage returns that split them.
std::string MessageLines(std::initializer_list<const char *> lines);

void ShowMessageBox(const MessageBox &box);
void ShowMessageBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text);

// Returns when YES (Enter, y, Y) or NO (Esc, n, N) is chosen; sets Answer.
void AskQuestion(QuestionBox &box);
// The same, returning true for YES.
bool AskQuestion(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text);
