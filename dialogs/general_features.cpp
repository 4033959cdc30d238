#include "dialogs/general_features.h"

#include <string>

#include "level/editor_state.h"
#include "level/level_image.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"
#include "ui/text_box.h"

namespace {

constexpr int MaxLemmings = 80;
constexpr int ScreenStartStep = 8;

struct Label {
    int16_t X;
    int16_t Y;
    const char *Text;
    int16_t LineX2; // end of the underline one row below the text; 0 for none
};

// Underlines run from the label's x at y + 7.
constexpr Label Labels[] = {
    {33, 25, "SET GENERAL LEVEL FEATURES :", 0},
    {39, 41, "TITLE :", 80},
    {39, 59, "NUMBER OF LEMMINGS:", 152},
    {42, 73, "- TO LET OUT :", 0},
    {42, 87, "- TO BE SAVED:", 0},
    {166, 59, "PLAYING TIME :", 249},
    {166, 77, "RELEASE RATE :", 249},
    {166, 95, "SCREEN START :", 249},
    {39, 104, "GRAPHIC SET # :", 128},
};

TextBox NumberBox(int16_t x, int16_t y, int16_t width, uint8_t digits, int value) {
    return TextBox{TextModeDigits,          0, x, y, width, 10, digits, digits,
                   IntToStr(value, digits), 0, 0, 0, 0};
}

int Digits(const TextBox &box) {
    return StrToInt(box.Text, box.MaxLen);
}

void SetBox(TextBox &box, int value) {
    box.Text = IntToStr(value, box.MaxLen);
    TextBoxRedraw(box);
}

uint8_t LowByte(int offset) {
    return LevelImage.Bytes[offset + 1];
}

struct Controls {
    TextBox Title;
    TextBox LetOut;
    TextBox Saved;
    TextBox ReleaseRate;
    TextBox Time;
    TextBox ScreenStart;
    TextBox GraphicSet;
    Button Cancel;
    Button Confirm;
    Button SetToCurrent;
};

Controls MakeControls() {
    const std::string title(reinterpret_cast<const char *>(LevelImage.Bytes + OffsetTitle),
                            TitleLength);
    return Controls{
        TextBox{TextModeAny, 0, 91, 39, 195, 10, TitleLength, TitleLength, title, 0, 0, 0, 0},
        NumberBox(133, 70, 15, 2, LowByte(OffsetLemmingCount)),
        NumberBox(133, 84, 15, 2, LowByte(OffsetRescueCount)),
        NumberBox(260, 75, 15, 2, LowByte(OffsetReleaseRate)),
        NumberBox(260, 57, 15, 2, LowByte(OffsetTimeLimit)),
        NumberBox(254, 93, 27, 4, GetLevelWord(LevelImage, OffsetScreenStart)),
        NumberBox(139, 102, 9, 1, LowByte(OffsetGraphicSetNumber)),
        Button{162, 123, 50, 11, "CANCEL", 0, 0, 0, 0, 0},
        Button{107, 123, 50, 11, "CONFIRM", 0, 0, 0, 0, 0},
        Button{166, 106, 115, 10, "SET TO CURRENT", 0, 0, 0, 0, 0},
    };
}

void DrawDialog(Controls &c) {
    for (const Label &label : Labels) {
        DrawText(label.X, label.Y, ColLabelText, label.Text);
        if (label.LineX2 != 0)
            DrawHLine(static_cast<int16_t>(label.Y + 7), label.X, label.LineX2, ColLabelText);
    }
    for (TextBox *box :
         {&c.Title, &c.LetOut, &c.Saved, &c.ReleaseRate, &c.Time, &c.ScreenStart, &c.GraphicSet})
        TextBoxDraw(*box);
    for (Button *button : {&c.Cancel, &c.Confirm, &c.SetToCurrent})
        ButtonInit(*button);
}

// The saved count never exceeds the number of lemmings.
void CompareSaved(Controls &c) {
    const int lemmings = Digits(c.LetOut);
    int saved = Digits(c.Saved);
    if (lemmings < saved) saved = lemmings;
    SetBox(c.Saved, saved);
}

// One handled pass; true when CONFIRM or CANCEL ended the dialog.
bool Pass(Controls &c, uint8_t key) {
    for (TextBox *box :
         {&c.Title, &c.LetOut, &c.Saved, &c.ReleaseRate, &c.Time, &c.ScreenStart, &c.GraphicSet})
        TextBoxUpdate(*box);
    for (Button *button : {&c.Cancel, &c.Confirm, &c.SetToCurrent})
        ButtonUpdate(*button);

    if (c.SetToCurrent.Clicked) {
        const int view = EditorState.ViewX < 0 ? 0 : EditorState.ViewX;
        SetBox(c.ScreenStart, view / ScreenStartStep * ScreenStartStep);
    }
    if (c.ScreenStart.Changed) {
        c.ScreenStart.Changed = 0;
        int v = Digits(c.ScreenStart) / ScreenStartStep * ScreenStartStep;
        if (v > ViewXMax) v = ViewXMax;
        SetBox(c.ScreenStart, v);
    }
    bool compareSaved = false;
    if (c.LetOut.Changed) {
        c.LetOut.Changed = 0;
        int v = Digits(c.LetOut);
        if (v > MaxLemmings) v = MaxLemmings;
        SetBox(c.LetOut, v);
        compareSaved = true;
    }
    if (c.Saved.Changed || compareSaved) {
        c.Saved.Changed = 0;
        CompareSaved(c);
    }
    c.Title.Changed = c.ReleaseRate.Changed = c.Time.Changed = c.GraphicSet.Changed = 0;
    if (key == KeyEscape) c.Cancel.Clicked = 1;
    if (key == KeyEnter) c.Confirm.Clicked = 1;
    return c.Confirm.Clicked || c.Cancel.Clicked;
}

void StoreLowByte(int offset, const TextBox &box) {
    SetLevelWord(LevelImage, offset, static_cast<uint16_t>(Digits(box) & 0xFF));
}

void Store(const Controls &c) {
    std::string title = c.Title.Text.substr(0, TitleLength);
    title.resize(TitleLength, ' ');
    for (int i = 0; i < TitleLength; ++i)
        LevelImage.Bytes[OffsetTitle + i] = static_cast<uint8_t>(title[static_cast<size_t>(i)]);
    StoreLowByte(OffsetReleaseRate, c.ReleaseRate);
    StoreLowByte(OffsetLemmingCount, c.LetOut);
    StoreLowByte(OffsetRescueCount, c.Saved);
    StoreLowByte(OffsetTimeLimit, c.Time);
    SetLevelWord(LevelImage, OffsetScreenStart, static_cast<uint16_t>(Digits(c.ScreenStart)));
    // Only the number: the set shown stays loaded, and the word's high byte is kept.
    LevelImage.Bytes[OffsetGraphicSetNumber + 1] = static_cast<uint8_t>(Digits(c.GraphicSet));
}

} // namespace

void EditGeneralFeatures() {
    DialogLoop loop{};
    loop.Panel = {25, 20, 270, 119, nullptr};
    DialogLoopOpen(loop);
    Controls c = MakeControls();
    DrawDialog(c);
    DialogLoopStart(loop);
    RunDialogPasses(loop, [&c](DialogLoop &l) { return Pass(c, l.Key); });
    DialogLoopClose(loop);
    if (c.Confirm.Clicked) {
        Store(c);
        DialogState.DialogCancelled = 0;
    }
}
