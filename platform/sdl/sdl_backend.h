#pragma once
// The windowed back end (SDL2). Becomes CurrentBackend.
void StartSdlBackend();
