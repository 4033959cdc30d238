#pragma once
// Asks before the level is replaced by a new one; NO sets DialogCancelled.
void ConfirmNewLevel();
