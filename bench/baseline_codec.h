#pragma once
// The codec before its speed-up, for side-by-side benchmarks. Works on the
// shared CodecState like the real one.
#include "codec/codec.h"

namespace BaselineCodec {
void DecodeData();
void EncodeData();
void PutBits(int n, uint16_t v);
void PutOperation(uint8_t operNr);
void PutRecord();
void FindMatch(uint16_t p, uint16_t &l, uint16_t &off);
void FindMatchScan(uint16_t p, uint16_t &l, uint16_t &off);
void BuildMatchIndex();
} // namespace BaselineCodec
