/*
 * Builds and shows the box that lists why a level cannot be played. PlayProblemsText walks the
 * Lines table in its fixed order and adds one line for each finding bit that is set.
 * ShowPlayProblems counts the carriage returns in that text to size the box, then centres the box
 * vertically on row 80.
 */
#include "dialogs/playability_box.h"

#include "ui/message_box.h"

namespace {

struct FindingLine {
    uint8_t Bit;
    const char *Text;
};

constexpr FindingLine Lines[] = {
    {PlayNoEntrance, "NO ENTRANCE (OBJECT #1)"},
    {PlayNoExit, "NO EXIT"},
    {PlaySaveMoreThanOut, "MORE TO BE SAVED THAN LET OUT"},
    {PlayNoLemmings, "NO LEMMINGS TO LET OUT"},
    {PlayNoTime, "PLAYING TIME IS 0"},
    {PlayTooManyEntrances, "MORE THAN 4 ENTRANCES"},
};

constexpr int16_t BoxX = 50;
constexpr int16_t BoxWidth = 220;
// Rows of 6 pixels from Y + 4, and the OK button's 16 rows below them.
constexpr int LineRows = 6;
constexpr int BoxMargin = 21;

} // namespace

std::string PlayProblemsText(const PlayFindings &findings) {
    std::string text = "\rTHE LEVEL IS NOT READY TO PLAY :\r";
    // The order of Lines sets the order of the box's lines, whatever order the bits are in.
    for (const FindingLine &line : Lines) {
        if (!(findings.Problems & line.Bit)) continue;
        text += "\r";
        text += line.Text;
        if (line.Bit == PlayTooManyEntrances)
            text += " (" + std::to_string(findings.Entrances) + ")";
    }
    return text;
}

void ShowPlayProblems(const PlayFindings &findings) {
    if (findings.Problems == 0) return;
    const std::string text = PlayProblemsText(findings);
    int lines = 1;
    for (char c : text)
        if (c == '\r') ++lines;
    // With two findings the text holds four carriage returns: two in the heading and one per
    // finding. That gives lines = 5, height = 6 * 5 + 21 = 51 and Y = 80 - 25 = 55.
    const int height = LineRows * lines + BoxMargin;
    ShowMessageBox(BoxX, static_cast<int16_t>(80 - height / 2), BoxWidth,
                   static_cast<int16_t>(height), text);
}
