#pragma once
// The properties dialog of a selected steel area: its size, position and
// ordinal (EditPartProperties opens it for steel areas).

void EditSteelAreaProperties();
