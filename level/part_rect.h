#pragma once
// A part's rectangle in level coordinates: what picking finds and what the
// group's moves keep for each member.

struct PartRect {
    int Left;
    int Top;
    int Width;
    int Height;
};
