#pragma once
// Shared pieces of the level pack tests: levels and packs made in-process,
// and finding texts on a dumped screen.
#include <cstdint>
#include <string>
#include <vector>

#include "level/level_image.h"

// A level with a title of its own and some parts, different for each seed.
LevelImageRecord TestLevel(const std::string &title, unsigned seed);
// One section of a level, as our encoder makes it (no version mark added).
std::vector<uint8_t> SectionOf(const LevelImageRecord &level);
// The section the editor stores for a level: its version mark set first.
std::vector<uint8_t> StoredSectionOf(const LevelImageRecord &level);
// Sections back to back.
std::vector<uint8_t> PackOf(const std::vector<LevelImageRecord> &levels);
std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>> &parts);
std::vector<uint8_t> Bytes(const LevelImageRecord &level);
// Levels whose first 600 bytes hold no repeated byte pair: the encoder makes
// long literal runs of them.
LevelImageRecord IncompressibleLevel();

// Where DrawText would put text in colour on a 320 x 200 picture: true when
// some position shows exactly the text's pixels in colour (and none of the
// text's cell pixels around them in that colour).
bool ScreenHasText(const std::vector<uint8_t> &pixels, const std::string &text, uint8_t colour);

// Quiet codec hooks for a test; the previous ones come back at the end.
struct QuietCodec {
    QuietCodec();
    ~QuietCodec();
    void (*Failure)();
    void (*Progress)();
};
int QuietFailures();
