// A plain editing session on a sample level, without any of the keys and
// gestures of the group (Shift, Ctrl+A/C/X/V): taking, dragging, keys,
// replicating, removing, picking while dragging, the context menu, scrolling,
// a steel area and the quit question. The committed pictures were taken by
// the program as it was before groups existed; they must stay pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/e2e.h"

namespace {

// Each step of the session, then the picture taken after it.
const std::vector<std::pair<std::string, const char *>> Steps = {
    {"key Alt+f\nwait 5\nkey l\nwait 5\ntype level000.dat\nkey Enter\nwait 5\nkey Enter\nwait 20\n"
     "move 150 60\nwait 5\nclick 170 122\nwait 5\n",
     "taken"},
    {"down\nwait 2\nmove 190 110\nwait 2\nmove 210 100\nwait 2\n", "dragging"},
    {"up\nwait 5\nkey Right\nkey Right\nkey Down\nwait 5\n", "keys"},
    {"move 100 60\nwait 5\nkey Insert\nwait 5\n", "inserted"},
    {"key Delete\nwait 5\n", "delete_question"},
    {"key y\nwait 5\nmove 140 80\nwait 2\ndown\nwait 2\nmove 160 90\nwait 2\nmove 165 70\nwait 2\n",
     "pick_drag"},
    {"up\nwait 5\nrclick 60 67\nwait 5\n", "context_menu"},
    {"click 300 20\nwait 5\nmove 320 60\nwait 30\nmove 300 60\nwait 5\n", "scrolled"},
    {"key Alt+e\nwait 5\nkey s\nwait 5\nmove 150 20\nwait 5\n", "steel"},
    {"key Escape\nwait 5\n", "quit_question"},
};

TEST(EditingSession, LooksAsBeforeGroupsExisted) {
    TempDir dir;
    WriteSampleData(dir.Path());
    std::string script = "move 160 150\nwait 20\n";
    for (const auto &[step, name] : Steps)
        script += step + "shot " + name + ".png\n";
    const RunResult r = RunDravoli(dir.Path(), script + "key y\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    for (const auto &[step, name] : Steps) {
        SCOPED_TRACE(name);
        ExpectMatchesGolden(dir.File(std::string(name) + ".png"),
                            std::string("tests/golden/screens/editing_session/") + name + ".png");
    }
}

} // namespace
