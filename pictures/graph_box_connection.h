#pragma once
// TGraphBoxConnection: the size binding of rectangles, ellipses and lines.
// Two variables give a horizontal and a vertical factor by which the item's
// width and height are stretched; an anchor per direction says what stays
// in place (horizontal 0 left edge, 1 centre, 2 right edge; vertical 3 top
// edge, 4 centre, 5 bottom edge). The factors of the last remembered
// application tell the block whether the picture must be redrawn.

#include <cstdint>
#include <memory>
#include <string>

#include "pictures/graph_connector.h"

class TBaseIO;
class TBlock;

class TGraphBoxConnection {
 public:
  TGraphConnector XVar;
  TGraphConnector YVar;
  uint8_t XAnchor = 0;
  uint8_t YAnchor = 3;
  bool Applied = false;
  double LastX = 0.0;
  double LastY = 0.0;

  // Names and anchors; the copy is unbound and not applied.
  TGraphBoxConnection* Clone() const;
  // Stretches the edges in place by the bound factors; `remember` keeps the
  // factors for VarsChanged.
  void Apply(TBlock* block, double& left, double& right, double& top, double& bottom,
             bool remember);
  bool VarsChanged(TBlock* block);
  bool HasBindings() const { return XVar.Bound || YVar.Bound; }
  bool SameAs(const TGraphBoxConnection& other) const;
  void Bind(TBlock* block);
  void Unbind();
  // Mirrors the bound anchors (left and right, top and bottom).
  void FlipHorizontal();
  void FlipVertical();
  // " xvar "name" right  yvar …": every piece begins with a blank.
  std::string ToText() const;
};

// Sets what an item's text line named (made on first use); nothing when it
// named neither variable.
void SetSizeBindingFromText(std::unique_ptr<TGraphBoxConnection>& binding,
                            const std::string& xName, const std::string& yName,
                            uint8_t xAnchor, uint8_t yAnchor);
