#pragma once
// The timer callback that animates palette entries 62 (steel pattern) and 63
// (selection frame) from the low byte of TickCount.
void PulseColours();
