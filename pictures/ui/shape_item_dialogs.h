#pragma once
// Registers the property dialogs of the bitmap (kind 5), the line (6), the
// polygon (7) and the polyline (9) with the picture items, and the
// polygon's question for a range of points to delete. The program
// calls it once at start-up, beside the registration of the other kinds.

void RegisterShapeItemDialogs();
