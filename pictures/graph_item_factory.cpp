/*
 * Turns a kind code into a new item of the matching class, passing the owner on to its
 * constructor. With a null owner no list holds the item, so the returned pointer is the caller's
 * to keep or delete.
 */
#include "pictures/graph_item_factory.h"

#include "pictures/graph_bevel.h"
#include "pictures/graph_bitmap.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_line.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"

TGraphItem* NewGraphItemOfKind(uint8_t kind, TGraphContainer* owner) {
  switch (kind) {
    case gkContainer: return new TGraphContainer(owner);
    case gkBox: return new TGraphBox(owner);
    case gkRoundRect: return new TGraphRoundRect(owner);
    case gkEllipse: return new TGraphEllipse(owner);
    case gkLine: return new TGraphLine(owner);
    // Polygon and polyline are one class; the flag is true for the polyline.
    case gkPolygon: return new TGraphPoly(owner, false);
    case gkPolyline: return new TGraphPoly(owner, true);
    case gkBevel: return new TGraphBevel(owner);
    case gkText: return new TGraphTxt(owner);
    case gkTextBlock: return new TGraphTextBlock(owner);
    case gkBitmap: return new TGraphBmp(owner);
    case gkMouseZone: return new TGraphMouseRect(owner);
    default: return nullptr;
  }
}
