#pragma once
// The main window's image lists of standard icons and the choice of one by
// an icon code: the code's upper 16 bits name the list, its lower 16 bits
// are the caller's image index (models draw these icons through the XG
// drawing functions).

#include <cstdint>

#include "service_api/xg_drawing_hooks.h"

struct TMainImageLists {
  // Its marks (below) are drawn at the first VarTreeMarks() or ByCode() of
  // it: no window shows one before the main window's first paint. The main
  // window puts the text-alignment pictures at 28 to 36 before any model
  // loads.
  mutable TStdImageList VarTreeImageList{16, 16, {}};
  TStdImageList DrawImageList{16, 16, {}};
  TStdImageList MainImageList{16, 16, {}};
  TStdImageList DisImageList{16, 16, {}};
  TStdImageList LargeLibIcons{32, 32, {}};
  TStdImageList SmallLibIcons{16, 16, {}};

  // 0 the variable-tree list, 1 drawing, 2 main, 3 disabled, 4 large and
  // 5 small library icons; any other upper word: none.
  const TStdImageList* ByCode(int32_t code) const;
  // The variable-tree list with its marks drawn (once). Needs the GUI
  // application.
  const TStdImageList& VarTreeMarks() const;

 private:
  mutable bool VarTreeMarksDrawn = false;
};

// The variable-tree list's marks of the variable tree's nodes: 0 fits, 1
// fits with possible loss of data, 2 does not fit; 3 an input, 4 an output,
// 5 an input and 6 an output where that direction may not be chosen. Needs
// the GUI application.
void DrawVarTreeMarkImages(TStdImageList& list);

// The variable-tree list's layer marks: 15 shown, 16 editable (the layer
// window and the layer choosers draw them, and the check mark 17 or 18 for
// the current layer). Needs the GUI application.
void DrawLayerMarkImages(TStdImageList& list);

// The variable-tree list's marks of the variable grids and check lists: 17
// a check mark and 18 the same in a selected row (also the current layer's
// mark and the start and menu marks of the block dialogs), 22 a checked
// box, 64 the title of the several-connections column. Needs the GUI
// application.
void DrawGridMarkImages(TStdImageList& list);

// The variable-tree list's marks of connection ends and segments: 20 an
// input and 21 an output end (the dialogs' end lists), 23 an end without
// its block, bus or variable, 24 a link error (also the dialogs' error
// image), 25 a switched-off connection. Needs the GUI application.
void DrawConnMarkImages(TStdImageList& list);

// The variable-tree list's pictures of tree nodes and list rows: 7 a loaded
// library (or compiler module), 8 a block, 9 a library that is missing,
// incompatible or lacks a function, 10 a subsystem, 12 a function that is a
// block model, 13 a function that is a compiler module, 14 a compiled model,
// 37 a bus port block, 38 a hint parameter of a connection; the boxes and
// marks of the two-level check lists: 19 an empty box, 67 the mark of an
// option of which any may be chosen, 65 an empty and 66 a chosen option of
// which one only may be chosen. Needs the GUI application.
void DrawTreeNodeImages(TStdImageList& list);

// The variable-tree list's image 27: the mark a model draws over its block
// when the block has an error (a function it cannot compile or receive, a
// ring of blocks). Needs the GUI application.
void DrawBlockErrorMarkImage(TStdImageList& list);

// The variable-tree list's marks of the block library: 61 the mark drawn
// over the top-left corner of the icon of a hidden library object (a small
// grey eye struck through, transparent elsewhere), 62 and 63 the mark of a
// standard panel configuration in its list, on a row as it is and on a
// selected row (a dark blue and a white star). Needs the GUI application.
void DrawLibraryMarkImages(TStdImageList& list);
