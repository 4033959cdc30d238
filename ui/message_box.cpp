/*
 * Shows notices and yes/no questions through RunDialog with DialogMessageStyle, so the opener's
 * cancel and refresh state stay as they were. Each box places its button table from the middle of
 * the box, 16 pixels above its bottom, draws the table and the text lines, and ends when a pass
 * finds a button clicked by pointer or key. While TerminateRequest is set no box is shown at all.
 */
#include "ui/message_box.h"

#include <functional>

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"

namespace {

// Lines split at carriage returns, each centred; empty lines take their row.
void DrawMessageLines(int16_t x, int16_t y, int16_t width, std::string_view text) {
    // k counts rows 6 pixels apart, empty ones included: "A\r\rB" draws A at y+4 and B at y+16.
    int k = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\r', start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty()) {
            DrawText(I16(x + (width - 6 * static_cast<int>(line.size())) / 2), I16(y + 4 + 6 * k),
                     ColMessageText, line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++k;
    }
}

// Written from the middle of the box's button row, 16 pixels above its
// bottom.
enum : uint8_t { Ok };
// An X of -17 and a Width of 33 span -17..16 about the centre.
constexpr ControlEntry MessageTable[] = {
    {.Id = Ok,
     .Kind = ControlKind::Button,
     .X = -17,
     .Width = 33,
     .Height = 11,
     .Caption = "OK",
     .Keys = {KeyEnter, KeyEscape}},
};

enum : uint8_t { Yes, No };
// YES spans -34..-1 and NO spans 2..35, leaving columns 0 and 1 between them.
constexpr ControlEntry QuestionTable[] = {
    {.Id = Yes,
     .Kind = ControlKind::Button,
     .X = -34,
     .Width = 33,
     .Height = 11,
     .Caption = "YES",
     .Keys = {KeyEnter, 'y', 'Y'}},
    {.Id = No,
     .Kind = ControlKind::Button,
     .X = 2,
     .Width = 33,
     .Height = 11,
     .Caption = "NO",
     .Keys = {KeyEscape, 'n', 'N'}},
};

// Once the program must end (after the failure screen) a box says nothing
// and asks nothing: the answer is NO.
bool Silent() {
    return TerminateRequest != 0;
}

void RunBox(const std::string &text, int16_t x, int16_t y, int16_t width, int16_t height,
            DialogControls &c, const std::function<bool()> &answered) {
    // The lambdas below capture by reference; they run only inside RunDialog, while c, text and
    // the coordinates are still alive.
    DialogLoop loop{.Panel = {x, y, width, height, nullptr}, .Flags = DialogMessageStyle};
    RunDialog(loop, {.Draw =
                         [&] {
                             DrawControls(c);
                             DrawMessageLines(x, y, width, text);
                         },
                     .Pass =
                         [&](DialogLoop &l) {
                             UpdateControls(c, l.Key);
                             return answered();
                         }});
}

} // namespace

void ShowMessageBox(const MessageBox &box) {
    if (Silent()) return;
    // With X 60, Y 70, Width 200 and Height 60, the table corner is (160, 114).
    DialogControls c = MakeControls(MessageTable, box.X + box.Width / 2, box.Y + box.Height - 16);
    RunBox(box.Text, box.X, box.Y, box.Width, box.Height, c,
           [&c] { return c[Ok].Button.Clicked != 0; });
}

void ShowMessageBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text) {
    ShowMessageBox(MessageBox{x, y, width, height, std::string(text)});
}

void AskQuestion(QuestionBox &box) {
    // Set first so that a silent question answers NO.
    box.Answer = 0;
    if (Silent()) return;
    DialogControls c = MakeControls(QuestionTable, box.X + box.Width / 2, box.Y + box.Height - 16);
    RunBox(box.Text, box.X, box.Y, box.Width, box.Height, c,
           [&c] { return c[Yes].Button.Clicked || c[No].Button.Clicked; });
    // Drops a key event left over when the box closes, so it does not reach the opener's loop.
    KeyEventPending = 0;
    box.Answer = c[Yes].Button.Clicked ? 1 : 0;
}

bool AskQuestion(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text) {
    QuestionBox box{x, y, width, height, std::string(text), 0};
    AskQuestion(box);
    return box.Answer != 0;
}

// Joins the lines with '\r' only between them: {"A", "B"} gives "A\rB", and an empty list gives an
// empty string.
std::string MessageLines(std::initializer_list<const char *> lines) {
    std::string text;
    bool first = true;
    for (const char *line : lines) {
        if (!first) text += '\r';
        text += line;
        first = false;
    }
    return text;
}
