/*
 * Stretches a box's edges by factors read from two variables, each direction on its own and around
 * its own anchor. Apply changes the edges and, when asked, stores the factors; VarsChanged
 * compares the current values with those. The remaining methods mirror, compare and write the
 * names and anchors.
 */
#include "pictures/graph_box_connection.h"

#include "foundation/binary_values.h"
#include "foundation/text_keywords.h"
#include "pictures/optional_binding.h"

// Applied stays false in the copy, so its VarsChanged reports a change until the copy has been
// applied with `remember`.
TGraphBoxConnection* TGraphBoxConnection::Clone() const {
  auto* copy = new TGraphBoxConnection;
  copy->XVar = XVar;
  copy->YVar = YVar;
  copy->XAnchor = XAnchor;
  copy->YAnchor = YAnchor;
  return copy;
}

// Edges 10 and 30 with factor 1.5 give a width of 30: anchor 0 yields 10 to 40, anchor 1 moves
// each edge by 5 to 5 and 35, anchor 2 yields 0 to 30. A factor of 0 collapses the box onto its
// anchor, and a negative one swaps the order of the edges.
void TGraphBoxConnection::Apply(TBlock* block, double& left, double& right, double& top,
                                double& bottom, bool remember) {
  if (XVar.Bound) {
    const double c = XVar.ReadDouble(block);
    const double w = right - left;
    const double stretched = w * c;
    if (XAnchor == 0) {
      right = left + stretched;
    } else if (XAnchor == 1) {
      const double e = (stretched - w) * 0.5;
      left -= e;
      right += e;
    } else {
      left = right - stretched;
    }
    if (remember) LastX = c;
  } else if (remember) {
    LastX = 0.0;
  }
  if (YVar.Bound) {
    const double c = YVar.ReadDouble(block);
    const double h = bottom - top;
    const double stretched = h * c;
    if (YAnchor == 3) {
      bottom = top + stretched;
    } else if (YAnchor == 4) {
      const double e = (stretched - h) * 0.5;
      top -= e;
      bottom += e;
    } else {
      top = bottom - stretched;
    }
    if (remember) LastY = c;
  } else if (remember) {
    LastY = 0.0;
  }
  if (remember) Applied = true;
}

// The comparison is exact, and a NaN factor differs from itself, so it reports a change every
// time.
bool TGraphBoxConnection::VarsChanged(TBlock* block) {
  if (!Applied) return true;
  if (XVar.Bound && XVar.ReadDouble(block) != LastX) return true;
  return YVar.Bound && YVar.ReadDouble(block) != LastY;
}

bool TGraphBoxConnection::SameAs(const TGraphBoxConnection& other) const {
  return XVar.SameAs(other.XVar) && YVar.SameAs(other.YVar) && XAnchor == other.XAnchor &&
         YAnchor == other.YAnchor;
}

void TGraphBoxConnection::Bind(TBlock* block) {
  XVar.Bind(block);
  YVar.Bind(block);
}

void TGraphBoxConnection::Unbind() {
  XVar.Unbind();
  YVar.Unbind();
}

// A centre anchor is its own mirror image. Without a variable the anchor is left alone: ToText
// would not write it, but SameAs would still see the difference.
void TGraphBoxConnection::FlipHorizontal() {
  if (XVar.Name.empty()) return;
  if (XAnchor == 0)
    XAnchor = 2;
  else if (XAnchor == 2)
    XAnchor = 0;
}

void TGraphBoxConnection::FlipVertical() {
  if (YVar.Name.empty()) return;
  if (YAnchor == 3)
    YAnchor = 5;
  else if (YAnchor == 5)
    YAnchor = 3;
}

// Left and top are not written, being the anchors a new binding starts with.
std::string TGraphBoxConnection::ToText() const {
  std::string text;
  if (!XVar.Name.empty()) {
    text += " " + TextKeywordString(Kw_xvar, XVar.Name);
    if (XAnchor == 1) text += " hcenter";
    if (XAnchor == 2) text += " right";
  }
  if (!YVar.Name.empty()) {
    text += " " + TextKeywordString(Kw_yvar, YVar.Name);
    if (YAnchor == 4) text += " vcenter";
    if (YAnchor == 5) text += " down";
  }
  return text;
}

void SetSizeBindingFromText(std::unique_ptr<TGraphBoxConnection>& binding,
                            const std::string& xName, const std::string& yName,
                            uint8_t xAnchor, uint8_t yAnchor) {
  // Returning early keeps a null binding null; an empty one would be enough to make a box draw as
  // a polygon.
  if (xName.empty() && yName.empty()) return;
  TGraphBoxConnection& made = MadeBinding(binding);
  made.XVar.Name = xName;
  made.YVar.Name = yName;
  made.XAnchor = xAnchor;
  made.YAnchor = yAnchor;
}
