#pragma once
// The menu a right click in the level view opens at the pointer: operations
// on the part under it, or new parts placed at the clicked point.
void ContextMenu();
