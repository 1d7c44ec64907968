#pragma once
// What the model services need of a block picture's items (the picture
// library's classes): items carry ids, groups hold further items. The
// picture library installs the hooks at start-up; without them no picture
// object is ever found.

#include <cstdint>

#include "foundation/e_rect.h"

class TGraphContainer;

class TPictureObjectHooks {
 public:
  virtual ~TPictureObjectHooks();
  // The picture laid out at the origin with `zoom`; the first item with the
  // id, searched depth first in list order and into groups, gives its
  // rectangle. `measureFlags` go to the measuring of the items. False when
  // no item has the id.
  virtual bool ObjectRect(TGraphContainer* picture, int32_t id, double zoom,
                          int32_t measureFlags, TERect& rect) = 0;
  // Hit test of (x, y) at zoom 1.0 (`flag` goes to the test): from the
  // innermost item hit up through its enclosing groups, the first nonzero
  // id; 0 when none.
  virtual int32_t ObjectIdAt(TGraphContainer* picture, int32_t x, int32_t y, int32_t flag) = 0;
};

TPictureObjectHooks* InstallPictureObjectHooks(TPictureObjectHooks* hooks);
TPictureObjectHooks* PictureObjectHooks();  // null when none is installed
