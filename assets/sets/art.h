#pragma once
// Drawing kit for our sample graphic sets: 4-bit pictures, value noise,
// filled shapes and shaded materials. Pieces are described by small programs
// in the *_set.inc files beside this one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Picture {
    int W = 0;
    int H = 0;
    std::vector<uint8_t> Px; // colours 0..15, 0 transparent

    Picture() = default;
    Picture(int w, int h) : W(w), H(h), Px(static_cast<size_t>(w) * h, 0) {}
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
    uint8_t Get(int x, int y) const { return Inside(x, y) ? Px[y * W + x] : 0; }
    void Set(int x, int y, int c) {
        if (Inside(x, y)) Px[y * W + x] = static_cast<uint8_t>(c & 15);
    }
};

// Integer hash of a point: 0..255.
inline int Hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
                 static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<int>(h & 255);
}

// Smooth value noise, 0..255, with features about `scale` pixels apart.
inline int Noise(double x, double y, double scale, uint32_t seed) {
    const double fx = x / scale, fy = y / scale;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return static_cast<int>(top + (bottom - top) * sy);
}

// Two octaves, -1..1.
inline double Fractal(double x, double y, double scale, uint32_t seed) {
    return (Noise(x, y, scale, seed) * 2 + Noise(x, y, scale / 2, seed + 7)) / (3 * 127.5) - 1;
}

inline void FillRect(Picture &p, int x0, int y0, int w, int h, int c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            p.Set(x, y, c);
}

inline void FillEllipse(Picture &p, double cx, double cy, double rx, double ry, int c) {
    for (int y = 0; y < p.H; ++y)
        for (int x = 0; x < p.W; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) p.Set(x, y, c);
        }
}

struct Point {
    double X, Y;
};

// Even-odd scanline fill, sampled at pixel centres.
inline void FillPolygon(Picture &p, const std::vector<Point> &pts, int c) {
    for (int y = 0; y < p.H; ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point &a = pts[i];
            const Point &b = pts[(i + 1) % pts.size()];
            if ((a.Y <= sy && b.Y > sy) || (b.Y <= sy && a.Y > sy))
                xs.push_back(a.X + (sy - a.Y) / (b.Y - a.Y) * (b.X - a.X));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
                 x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x)
                p.Set(x, y, c);
    }
}

inline void Line(Picture &p, int x0, int y0, int x1, int y1, int c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        p.Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// Fills every column x between top(x) and bottom(x) (inclusive).
inline void FillColumns(Picture &p, const std::function<double(int)> &top,
                        const std::function<double(int)> &bottom, int c) {
    for (int x = 0; x < p.W; ++x) {
        const int t = static_cast<int>(std::lround(top(x)));
        const int b = static_cast<int>(std::lround(bottom(x)));
        for (int y = std::max(t, 0); y <= std::min(b, p.H - 1); ++y)
            p.Set(x, y, c);
    }
}

// Draws a text grid: one string per row, '.' or ' ' transparent, '0'..'9'
// and 'A'..'F' the colours.
inline void DrawGrid(Picture &p, int x0, int y0, const std::vector<std::string> &rows) {
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char ch = rows[y][x];
            int c = -1;
            if (ch >= '0' && ch <= '9') c = ch - '0';
            if (ch >= 'A' && ch <= 'F') c = ch - 'A' + 10;
            if (c > 0) p.Set(x0 + static_cast<int>(x), y0 + static_cast<int>(y), c);
        }
}

// How deep a pixel lies inside the shape, looking straight up / down / left /
// right (1 = on the edge), capped at `cap`.
inline int DepthFrom(const Picture &m, int x, int y, int dx, int dy, int cap) {
    for (int d = 1; d <= cap; ++d)
        if (m.Get(x + dx * d, y + dy * d) == 0) return d;
    return cap + 1;
}

// A colour ramp from dark to light.
using Ramp = std::vector<int>;

inline int RampAt(const Ramp &r, int i) {
    return r[std::clamp(i, 0, static_cast<int>(r.size()) - 1)];
}

// A material chooses the ramp position of a pixel before edge light is added.
using Texture = std::function<int(int x, int y)>;

// Colours every non-zero pixel of mask with the texture, lit from the top
// left: a bright rim on top, a dark rim at the bottom and right, occasional
// speckles. The result replaces the mask's pixels.
inline void Shade(Picture &mask, const Ramp &ramp, const Texture &texture, uint32_t seed,
                  int speckle = 10) {
    Picture out(mask.W, mask.H);
    for (int y = 0; y < mask.H; ++y)
        for (int x = 0; x < mask.W; ++x) {
            if (mask.Get(x, y) == 0) continue;
            int i = texture(x, y);
            const int up = DepthFrom(mask, x, y, 0, -1, 3);
            const int down = DepthFrom(mask, x, y, 0, 1, 2);
            const int left = DepthFrom(mask, x, y, -1, 0, 2);
            const int right = DepthFrom(mask, x, y, 1, 0, 2);
            if (up == 1)
                i += 2;
            else if (up == 2)
                i += 1;
            if (left == 1) i += 1;
            if (down == 1 || right == 1)
                i -= 2;
            else if (down == 2 || right == 2)
                i -= 1;
            const int h = Hash(x, y, seed);
            if (h < speckle)
                i -= 2;
            else if (h > 255 - speckle / 2)
                i += 1;
            out.Set(x, y, RampAt(ramp, i));
        }
    mask = out;
}

// Puts src over dst at (x, y); colour 0 of src is transparent.
inline void Blit(Picture &dst, const Picture &src, int x0, int y0) {
    for (int y = 0; y < src.H; ++y)
        for (int x = 0; x < src.W; ++x)
            if (src.Get(x, y)) dst.Set(x0 + x, y0 + y, src.Get(x, y));
}

inline Picture Flipped(const Picture &p) {
    Picture out(p.W, p.H);
    for (int y = 0; y < p.H; ++y)
        for (int x = 0; x < p.W; ++x)
            out.Set(x, p.H - 1 - y, p.Get(x, y));
    return out;
}

inline Picture Mirrored(const Picture &p) {
    Picture out(p.W, p.H);
    for (int y = 0; y < p.H; ++y)
        for (int x = 0; x < p.W; ++x)
            out.Set(p.W - 1 - x, y, p.Get(x, y));
    return out;
}

// What a set is made of, before it is put into the game's files.
// How an object acts in play: its animation and its trigger area, in 4-pixel
// units from its position (top one unit higher), with the game's effect codes.
enum Effect : uint8_t {
    NoEffect = 0,
    ExitEffect = 1,
    TrapEffect = 4,
    WaterEffect = 5,
    FireEffect = 6,
    OneWayLeft = 7,
    OneWayRight = 8
};
enum Animated : uint8_t { StillObject = 0, Triggered = 1, Continuous = 2, OnceOnOpening = 3 };
struct ObjectPlay {
    uint8_t Animation = Continuous;
    uint8_t Effect = NoEffect;
    int8_t Left = 0, Top = 0;
    uint8_t Width = 0, Height = 0;
};

struct ObjectArt {
    std::string Name;
    std::vector<Picture> Frames; // all of one size, width a multiple of 8
    ObjectPlay Play;
};

inline ObjectArt Acting(ObjectArt o, ObjectPlay play) {
    o.Play = play;
    return o;
}

struct SetArt {
    std::string Name;
    uint8_t Standard[8][3]; // colours 0..7, 6-bit
    uint8_t Custom[8][3];   // colours 8..15
    std::vector<std::pair<std::string, Picture>> Pieces;
    std::vector<ObjectArt> Objects;
};

} // namespace art
