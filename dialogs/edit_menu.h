#pragma once
// The edit menu (EDIT, Alt+E): operations on the selected part, steel areas,
// clearing the level, drawing order and selecting related parts. Reports
// through DialogCancelled and the render and selection requests.
void EditMenu();
