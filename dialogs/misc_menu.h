#pragma once
// The miscellaneous menu (MISC, Alt+M): the fast screen jump, the editor
// colours, the usage statistics, another graphic set and the level check.
void MiscMenu();
