#include "ui/message_box.h"

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"

namespace {

// Lines split at carriage returns, each centred; empty lines take their row.
void DrawMessageLines(int16_t x, int16_t y, int16_t width, std::string_view text) {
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

Button BoxButton(int x, int y, const char *caption) {
    return Button{I16(x), I16(y), 33, 11, caption, 0, 0, 0, 0, 0};
}

} // namespace

void ShowMessageBox(const MessageBox &box) {
    DialogLoop loop{};
    loop.Panel = {box.X, box.Y, box.Width, box.Height, nullptr};
    loop.Flags = DialogMessageStyle;
    DialogLoopOpen(loop);
    Button ok = BoxButton(box.X + box.Width / 2 - 17, box.Y + box.Height - 16, "OK");
    ButtonInit(ok);
    DrawMessageLines(box.X, box.Y, box.Width, box.Text);
    DialogLoopStart(loop);
    while (!ok.Clicked) {
        if (!DialogLoopPass(loop)) continue;
        ButtonUpdate(ok);
        if (loop.Key == KeyEnter || loop.Key == KeyEscape) ok.Clicked = 1;
        DialogLoopPassDone(loop);
    }
    DialogLoopClose(loop);
}

void ShowMessageBox(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text) {
    ShowMessageBox(MessageBox{x, y, width, height, std::string(text)});
}

void AskQuestion(QuestionBox &box) {
    DialogLoop loop{};
    loop.Panel = {box.X, box.Y, box.Width, box.Height, nullptr};
    loop.Flags = DialogMessageStyle;
    DialogLoopOpen(loop);
    Button yes = BoxButton(box.X + box.Width / 2 - 34, box.Y + box.Height - 16, "YES");
    Button no = BoxButton(box.X + box.Width / 2 + 2, box.Y + box.Height - 16, "NO");
    ButtonInit(yes);
    ButtonInit(no);
    DrawMessageLines(box.X, box.Y, box.Width, box.Text);
    DialogLoopStart(loop);
    while (!yes.Clicked && !no.Clicked) {
        if (!DialogLoopPass(loop)) continue;
        ButtonUpdate(yes);
        ButtonUpdate(no);
        switch (loop.Key) {
        case KeyEnter:
        case 'y':
        case 'Y':
            yes.Clicked = 1;
            break;
        case KeyEscape:
        case 'n':
        case 'N':
            no.Clicked = 1;
            break;
        default:
            break;
        }
        DialogLoopPassDone(loop);
    }
    KeyEventPending = 0;
    box.Answer = yes.Clicked ? 1 : 0;
    DialogLoopClose(loop);
}

bool AskQuestion(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text) {
    QuestionBox box{x, y, width, height, std::string(text), 0};
    AskQuestion(box);
    return box.Answer != 0;
}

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
