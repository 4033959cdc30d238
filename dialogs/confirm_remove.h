#pragma once
// Asks before the selected part is removed; NO sets DialogCancelled.
void ConfirmRemovePart();
