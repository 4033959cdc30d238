// The idle editor lets the windowed back end sleep through the ticks until
// its next pass is due. A back end that does so on virtual time (ending a
// sleep at the first input, as the display's events end the real one) must
// give the same editing, at the same ticks, as one that wakes every tick.
#include "editor_fixture.h"

#include <vector>

namespace {

const PlatformBackend *Scripted = nullptr;
int LongSleeps = 0;

struct InputSeen {
    MouseStateRecord Mouse;
    uint8_t KeyPending;
    uint16_t KeyScan;
    bool Close;
    bool operator==(const InputSeen &o) const {
        return Mouse.MouseX == o.Mouse.MouseX && Mouse.MouseY == o.Mouse.MouseY &&
               Mouse.MouseLeft == o.Mouse.MouseLeft && Mouse.MouseRight == o.Mouse.MouseRight &&
               Mouse.MouseLeftChanged == o.Mouse.MouseLeftChanged &&
               Mouse.MouseRightChanged == o.Mouse.MouseRightChanged && KeyPending == o.KeyPending &&
               KeyScan == o.KeyScan && Close == o.Close;
    }
};

InputSeen Seen() {
    return {MouseState, KeyEventPending, LastKeyScan, WindowCloseRequested};
}

// The ticks at which the program drew on the screen: the editor's passes.
std::vector<uint32_t> DrawTicks;
void NoteDrawing() {
    if (ScreenDrawn) DrawTicks.push_back(TickCount);
    ScreenDrawn = false;
}

void PollAwake() {
    NoteDrawing();
    Scripted->Poll();
}

void WakeEveryTick(uint32_t) {
    PollAwake();
}

void SleepQuietTicks(uint32_t ticks) {
    NoteDrawing();
    const uint32_t sleep = TicksToSleep(ticks);
    if (sleep > 1) ++LongSleeps;
    for (uint32_t i = 0; i < sleep; ++i) {
        const InputSeen before = Seen();
        Scripted->Poll();
        if (!(Seen() == before)) return;
    }
}

PlatformBackend Recording{};

struct Outcome {
    std::vector<uint8_t> Level;
    ObjectEntry Object;
    int16_t ViewX;
    SelectionRecord Selection;
    uint32_t Ticks;
    uint32_t Renders;
    std::vector<uint8_t> Held; // the screen with the panel's scroll button held
    std::vector<uint8_t> End;
    std::vector<uint32_t> DrawTicks;
};

class QuietPollTest : public EditorTest {
  protected:
    Outcome RunAndSee(const std::string &script, bool sleeping) {
        LevelRenderCount = 0;
        std::memset(Palette, 0, sizeof Palette); // as the first run found it
        EXPECT_TRUE(StartScriptedMachine(script));
        Scripted = CurrentBackend;
        Recording = *Scripted;
        Recording.Poll = PollAwake;
        Recording.PollQuiet = sleeping ? SleepQuietTicks : WakeEveryTick;
        // Nothing to show the picture on: presentation never holds a sleep.
        Recording.Present = nullptr;
        CurrentBackend = &Recording;
        DrawTicks.clear();
        LoadColorScheme();
        ApplySetPalette();
        ChainSystemTimer = 1;
        InstallTimer();
        TimerCallback = PulseColours;
        TimerCallbackEnabled = 1;
        RunEditor();
        Outcome out{{LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes},
                    ReadObjectEntry(LevelImage, 0),
                    EditorState.ViewX,
                    EditorState.Selection,
                    TickCount,
                    LevelRenderCount,
                    {},
                    {},
                    DrawTicks};
        for (const char *name : {"held.dump", "end.dump"}) {
            const ScreenDump d = LoadDump(DumpPath(name));
            EXPECT_TRUE(d.Ok) << name;
            std::vector<uint8_t> bytes = d.Pixels;
            bytes.insert(bytes.end(), &d.Palette[0][0], &d.Palette[0][0] + sizeof d.Palette);
            (name[0] == 'h' ? out.Held : out.End) = bytes;
        }
        return out;
    }
};

} // namespace

TEST_F(QuietPollTest, SleepingThroughIdleTicksChangesNothing) {
    PlaceObject(0, 400, 40);
    // A part taken and dragged with pauses, moved by keys, the view pushed at
    // its edge, the panel's scroll button held (it repeats every pass), and
    // long idle stretches between.
    const std::string script = std::string("click 84 44\nwait 80\n"
                                           "down\nmove 97 49\nwait 40\nmove 120 60\nwait 30\nup\n"
                                           "wait 70\nkey Right\nwait 55\nkey Down\nwait 120\n"
                                           "move 320 80\nwait 30\nmove 300 80\nwait 60\n"
                                           "rclick 10 150\nwait 20\nclick 200 150\nwait 60\n"
                                           "move 290 190\ndown\nwait 153\ndump ") +
                               DumpPath("held.dump") + "\nup\nwait 150\ndump " +
                               DumpPath("end.dump") + "\nkey Escape\nkey y\n";
    const Outcome awake = RunAndSee(script, false);
    RunAgainOnANewLevel();
    PlaceObject(0, 400, 40);
    LongSleeps = 0;
    const Outcome sleeping = RunAndSee(script, true);

    EXPECT_GT(LongSleeps, 20) << "the idle stretches were slept through";
    // The scenario did what it says: moved the part, scrolled at the edge and
    // by the held button.
    EXPECT_NE(awake.Object.X, 400);
    EXPECT_NE(awake.Object.Y, 40);
    EXPECT_GT(awake.ViewX, 320 + 7 * 8 + 8 * 8) << "the edge gives at most seven steps";

    EXPECT_TRUE(sleeping.Level == awake.Level) << "the levels differ";
    EXPECT_EQ(sleeping.ViewX, awake.ViewX);
    EXPECT_EQ(sleeping.Selection.Type, awake.Selection.Type);
    EXPECT_EQ(sleeping.Ticks, awake.Ticks);
    EXPECT_EQ(sleeping.Renders, awake.Renders);
    EXPECT_EQ(sleeping.DrawTicks, awake.DrawTicks) << "the passes ran at other ticks";
    EXPECT_TRUE(sleeping.Held == awake.Held) << "the screens differ with the button held";
    EXPECT_TRUE(sleeping.End == awake.End) << "the screens differ at the end";
}
