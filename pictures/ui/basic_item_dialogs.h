#pragma once
// Registers the property dialogs of the rectangle, rounded rectangle,
// bevel, mouse zone, ellipse, nested picture, text and text block, and the
// flip and rotate question of lines and polygons. The program calls it once
// at start-up, before any picture is edited.

void RegisterBasicItemDialogs();
