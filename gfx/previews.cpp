// Previews for the browsers: one byte per pixel from the packed stores.
#include "gfx/graphic_set.h"

namespace {

// Unpacks h rows of w / 2 packed bytes at offset, when they lie in the store.
void UnpackPicture(uint8_t *destination, const uint8_t *store, int offset, int w, int h) {
    // Nothing is written when a pointer is null or a size is zero. Otherwise the destination must
    // hold w * h bytes, one per pixel, row after row.
    if (destination == nullptr || store == nullptr || w == 0 || h == 0) return;
    const int rowBytes = w / 2;
    // The whole picture must end inside the store. The product is taken in long so that h *
    // rowBytes cannot overflow int. Example: w 32 and h 10 need 160 bytes from offset.
    if (offset + static_cast<long>(h) * rowBytes > ImageStoreBytes) return;
    for (int k = 0; k < h; ++k) {
        const uint8_t *s = store + offset + k * rowBytes;
        uint8_t *d = destination + k * w;
        for (int b = 0; b < rowBytes; ++b) {
            // Each packed byte holds two pixels, with the high nibble on the left.
            d[2 * b] = s[b] >> 4;
            d[2 * b + 1] = s[b] & 15;
        }
    }
}

} // namespace

void ExtractPiecePreview(uint8_t *destination, const uint8_t *terrainImages, int piece) {
    if (piece < 0 || piece >= TerrainDescriptorCount) return;
    UnpackPicture(destination, terrainImages, TerrainImageOffset(piece), TerrainWidth(piece),
                  TerrainHeight(piece));
}

void ExtractObjectPreview(uint8_t *destination, const uint8_t *objectImages, int frame,
                          int object) {
    if (object < 0 || object >= ObjectDescriptorCount) return;
    const int frames = ObjectFrameCount(object);
    // The frame is clamped into 0..frames-1, and an object with no frames falls back to frame 0.
    if (frame >= frames) frame = frames - 1;
    if (frame < 0) frame = 0;
    const int w = ObjectWidth(object);
    const int h = ObjectHeight(object);
    // Frames follow one another at a stride of h * (w / 8) * 5 bytes. Example: w 16 and h 10 give
    // 100 bytes per frame.
    const long offset = ObjectFramesOffset(object) + static_cast<long>(h) * (w / 8) * frame * 5;
    if (offset >= ImageStoreBytes) return;
    UnpackPicture(destination, objectImages, static_cast<int>(offset), w, h);
}
