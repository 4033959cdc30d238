#pragma once
// The seven 7 x 7 button icons of dravoli.dat, one character a pixel.
// Legend: '.' transparent (255), '#' palette 24 (CAPTION TEXT of buttons),
// so that the icons follow the colour scheme like the button captions.

inline constexpr const char *IconUpArt = R"(
...#...
..###..
.#####.
#######
..###..
..###..
..###..
)";

inline constexpr const char *IconDownArt = R"(
..###..
..###..
..###..
#######
.#####.
..###..
...#...
)";

inline constexpr const char *IconLeftArt = R"(
...#...
..##...
.######
#######
.######
..##...
...#...
)";

inline constexpr const char *IconRightArt = R"(
...#...
...##..
######.
#######
######.
...##..
...#...
)";

// Earlier in the drawing order: an arrow down onto a floor.
inline constexpr const char *IconOrderDownArt = R"(
..###..
..###..
#######
.#####.
..###..
...#...
#######
)";

// Later in the drawing order: an arrow up to a ceiling.
inline constexpr const char *IconOrderUpArt = R"(
#######
...#...
..###..
.#####.
#######
..###..
..###..
)";

// Put back: a turning arrow.
inline constexpr const char *IconRestoreArt = R"(
.###.#.
#...##.
#..###.
#......
#.....#
.#...#.
..###..
)";
