// dravoli-play LEVEL|PACK:N [--dir DIR] --frames N [--script S] [--every K]
// Plays a level without a window, by the game's rules, and prints where
// every lemming is after each update: for tests and bug reports.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/codec.h"
#include "gfx/extended_picture.h"
#include "gfx/graphic_set.h"
#include "pack/level_argument.h"
#include "sim/play_state.h"

namespace {

void Usage(FILE *to) {
    std::fprintf(
        to, "usage: dravoli-play LEVEL|PACK:N [--dir DIR] --frames N [--script S] [--every K]\n"
            "Plays the level (a 2048-byte level file, or level N of a pack, counted from 0)\n"
            "for N updates with the graphic set and main.dat (if any) of DIR (default: the\n"
            "current directory), and prints every K-th update (K = 1 by default):\n"
            "  f=F rel=RELEASED out=OUT saved=SAVED dead=DEAD | 0:X,Y,STATE,D 1:...\n"
            "with ',R' after a lemming that is gone. S is a comma-separated list of\n"
            "  F:I:SKILL  give SKILL (climber, floater, bomber, blocker, builder, basher,\n"
            "             miner, digger) to lemming I between updates F and F+1\n"
            "  F:rr:R     set the release rate to R between updates F and F+1\n"
            "  F:nuke     nuke between updates F and F+1\n"
            "When the level ends it prints '# end: update=U saved=SAVED dead=DEAD' and stops.\n");
}

int Fail(const std::string &message) {
    std::fprintf(stderr, "dravoli-play: %s\n", message.c_str());
    return 1;
}

bool ParseNumber(const std::string &text, long low, long high, long &value) {
    // strtol would take a sign, so one is refused here; errno catches overflow and end must reach
    // the terminator, so "12x" fails. value is written even when false is returned.
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    char *end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

enum class InputKind { Skill, Rate, Nuke };
// Update is the F of a script item, the number of updates after which it applies; Given matters
// only for Skill.
struct Input {
    long Update;
    InputKind Kind;
    long Value; // lemming index or release rate
    Skill Given;
};

// Always gives at least one part: "a,,b" gives "a", "" and "b", and an empty text gives one empty
// part, which ParseScript then refuses as a bad update number.
std::vector<std::string> Split(const std::string &text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool ParseScript(const std::string &script, std::vector<Input> &inputs, std::string &error) {
    for (const std::string &item : Split(script, ',')) {
        const std::vector<std::string> f = Split(item, ':');
        Input in{};
        if (f.empty() || !ParseNumber(f[0], 0, 100000000, in.Update)) {
            error = "bad update number in script item '" + item + "'";
            return false;
        }
        // Items are told apart by field count and the second field: "40:nuke", "0:rr:80", and any
        // other three fields such as "10:3:digger" (lemming 3 after 10 updates).
        if (f.size() == 2 && f[1] == "nuke") {
            in.Kind = InputKind::Nuke;
        } else if (f.size() == 3 && f[1] == "rr") {
            in.Kind = InputKind::Rate;
            if (!ParseNumber(f[2], 0, 255, in.Value)) {
                error = "bad release rate in script item '" + item + "'";
                return false;
            }
        } else if (f.size() == 3) {
            in.Kind = InputKind::Skill;
            if (!ParseNumber(f[1], 0, 100000, in.Value)) {
                error = "bad lemming index in script item '" + item + "'";
                return false;
            }
            if (!SkillFromName(f[2].c_str(), in.Given)) {
                error = "unknown skill '" + f[2] + "' in script item '" + item + "'";
                return false;
            }
        } else {
            error = "script item '" + item + "' is not F:I:SKILL, F:rr:R or F:nuke";
            return false;
        }
        inputs.push_back(in);
    }
    // Same update: in the order given.
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const Input &a, const Input &b) { return a.Update < b.Update; });
    return true;
}

void Apply(PlayRecord &play, const Input &in) {
    // Each input goes straight to the play state's own call; the index and rate were checked only
    // against the script limits.
    switch (in.Kind) {
    case InputKind::Skill:
        AssignSkill(play, static_cast<int>(in.Value), in.Given);
        break;
    case InputKind::Rate:
        SetReleaseRate(play, static_cast<int>(in.Value));
        break;
    case InputKind::Nuke:
        StartNuke(play);
        break;
    }
}

// One line per printed update: the counts, then each lemming as index, position, state name and
// '<' or '>' for its facing, e.g. " 0:120,64,NAME,>".
void PrintUpdate(std::string &out, const PlayRecord &play) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "f=%d rel=%d out=%d saved=%d dead=%d |", play.Update,
                  play.Released, LemmingsOut(play), play.Saved, LemmingsDead(play));
    out += buf;
    for (size_t i = 0; i < play.Lemmings.size(); ++i) {
        const Lemming &l = play.Lemmings[i];
        std::snprintf(buf, sizeof buf, " %zu:%d,%d,%s,%c%s", i, l.X, l.Y, LemmingStateName(l.State),
                      l.Dir < 0 ? '<' : '>', l.Removed ? ",R" : "");
        out += buf;
    }
    out += '\n';
}

void IgnoreFailure() {} // CodecError says what happened

PlayRecord Play; // large: the terrain and the object map

int Run(int argc, char **argv) {
    std::string dir = ".", script;
    // frames -1 means --frames was not given; a value is required and checked after the arguments.
    long frames = -1, every = 1;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if (arg == "--dir" || arg == "--frames" || arg == "--script" || arg == "--every") {
            if (i + 1 >= argc) {
                Usage(stderr);
                return Fail(arg + " needs a value");
            }
            const std::string value = argv[++i];
            if (arg == "--dir")
                dir = value;
            else if (arg == "--script")
                script = value;
            else if (arg == "--frames" && !ParseNumber(value, 0, 100000000, frames))
                return Fail("--frames wants a number of updates (0..100000000), not " + value);
            else if (arg == "--every" && !ParseNumber(value, 1, 100000000, every))
                return Fail("--every wants a whole number from 1, not " + value);
        } else if (arg.size() > 1 && arg[0] == '-') {
            Usage(stderr);
            return Fail("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 1) {
        Usage(stderr);
        return Fail(positional.empty() ? "no level given" : "one level only");
    }
    if (frames < 0) {
        Usage(stderr);
        return Fail("--frames N is needed");
    }
    std::vector<Input> inputs;
    std::string error, levelPath;
    // The script is checked before any file is read, so a bad script fails at once.
    if (!script.empty() && !ParseScript(script, inputs, error)) return Fail(error);
    FailureHook = IgnoreFailure;
    ProgressHook = nullptr;
    LevelImageRecord level{};
    // The level is loaded before the working directory changes, so a relative LEVEL path is taken
    // from where the tool was started.
    if (!LoadLevelArgument(positional[0], level, levelPath, error)) return Fail(error);

    // The set's files are named relative to the directory they live in.
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
    if (ec) return Fail("cannot use directory " + dir + ": " + ec.message());
    // Only the last digit of the set number names the file: set 12 looks for ground2o.dat.
    const int set = level.Bytes[OffsetGraphicSetNumber + 1];
    if (!GraphicSetPresent(set))
        return Fail("graphic set " + std::to_string(set) + " (ground" + std::to_string(set % 10) +
                    "o.dat with its image file) not found in " + dir);
    std::vector<uint8_t> terrain(ImageStoreBytes), objects(ImageStoreBytes), work(ImageStoreBytes);
    if (!LoadGraphicSet(set, terrain.data(), objects.data(), work.data()))
        return Fail("graphic set " + std::to_string(set) + " could not be loaded");
    const LemmingArtSource art = LoadLemmingArt();
    // The extended set's picture is the level's ground; without it the level
    // plays as the editor shows it then, with a warning.
    const uint8_t extended = level.Bytes[OffsetExtendedSetNumber + 1];
    // A missing or unreadable picture only warns; the message names set extended - 1 and its file.
    const SpecialPictureStatus special = LoadSpecialPicture(extended);
    if (special != SpecialPictureStatus::None && special != SpecialPictureStatus::Loaded)
        std::fprintf(stderr,
                     "dravoli-play: warning: extended graphic set %d (%s) could not be read in %s; "
                     "the level is played without its picture\n",
                     extended - 1, SpecialPictureFileName(extended - 1).c_str(), dir.c_str());

    StartPlay(Play, level, terrain.data());
    // The title as printable text: a stray line break would end the comment.
    std::string title(reinterpret_cast<const char *>(level.Bytes + OffsetTitle), TitleLength);
    for (char &c : title)
        if (c < 32 || c > 126) c = '?';
    // Everything the run prints is collected here and written in large pieces.
    std::string out;
    // The header line also says where the lemming art came from, as LoadLemmingArt reported.
    out += "# " + positional[0] + ": \"" + title + "\", set " + std::to_string(set) + ", " +
           std::to_string(Play.LemmingCount) + " lemmings, " + std::to_string(Play.RescueCount) +
           " to save, lemmings from " +
           (art == LemmingArtSource::Game  ? "main.dat"
            : art == LemmingArtSource::Own ? "our own art"
                                           : "our own art (main.dat is damaged)") +
           "\n";
    size_t next = 0;
    for (long f = 1; f <= frames; ++f) {
        // Inputs with Update F are applied before update F + 1 runs: "0:rr:80" before the first
        // update, "5:2:builder" after five. Items whose F is frames or more are never applied.
        for (; next < inputs.size() && inputs[next].Update <= f - 1; ++next)
            Apply(Play, inputs[next]);
        UpdatePlay(Play);
        // The update that finishes the level prints the end line instead of its own line, and the
        // loop stops.
        if (Play.Finished) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "# end: update=%d saved=%d dead=%d\n", Play.Update,
                          Play.Saved, LemmingsDead(Play));
            out += buf;
            break;
        }
        // With --every 3 the lines for updates 3, 6, 9 and so on are printed.
        if (f % every == 0) PrintUpdate(out, Play);
        // The text is written out once past 1 MiB, so long runs do not hold all their output in
        // memory.
        if (out.size() > (1u << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // fflush reports a write error that the unchecked fwrite calls may have met.
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the output");
}

} // namespace

int main(int argc, char **argv) {
    return Run(argc, argv);
}
