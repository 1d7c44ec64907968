#pragma once
// The small images of the variable list grid: header marks, check marks,
// the lock and the direction icons. Each comes from the program's bitmap
// resources or the main window's image lists when those are there, else
// from a small built-in drawing, so the grid always has something to show.

#include <QPixmap>

#include <cstdint>

enum class TVarGridImage {
  Lock,            // bitmap "LOCK": the start and ready rows
  SmallSize,       // bitmap "SMALLSIZE": the Size header
  InputNotify,     // bitmap "INPUTNOTIFY"
  OutputNotify,    // bitmap "OUTPUTNOTIFY"
  Input,           // variable image list, 20
  Output,          // variable image list, 21
  Checked,         // variable image list, 22
  Unchecked,       // variable image list, 19
  Fixed,           // variable image list, 17: a mark that cannot change
  ShowNameHeader,  // main image list, 18
  MultiHeader,     // variable image list, 64
};

inline constexpr int32_t VarGridImageSize = 16;

// The 16 by 16 image `image`.
QPixmap VarGridImage(TVarGridImage image);

// The main window installs its image lists; a source returning a null pixmap
// (or none installed) leaves the built-in drawing in place.
using TVarGridImageSource = QPixmap (*)(int32_t index);
void SetVarGridImageLists(TVarGridImageSource mainList, TVarGridImageSource varList);
