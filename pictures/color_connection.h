#pragma once
// TColorConnection: the colour binding of rectangles, ellipses, lines and
// polygons. A bound colour variable gives the colour (a COLORREF value); a
// true alternative condition replaces it by AltColor. The values used at the
// last drawing are kept so the block can tell whether to redraw.

#include <cstdint>
#include <memory>
#include <string>

#include "pictures/graph_boolean_connector.h"
#include "pictures/graph_connector.h"

class TBaseIO;
class TBlock;

class TColorConnection {
 public:
  TGraphConnector ColorVar;
  TGraphBooleanConnector AltCondition;
  uint32_t AltColor = 0xFFFFFF;
  bool Applied = false;
  uint32_t LastColor = 0xFFFFFF;
  bool LastCondition = false;

  // A copy of the names, the condition and AltColor (unbound).
  TColorConnection* Clone() const;
  void Bind(TBlock* block);
  void Unbind();
  bool HasBindings() const { return ColorVar.Bound || AltCondition.Var.Bound; }
  // `color` holds the item's own colour and gets the one to draw.
  void Evaluate(TBlock* block, uint32_t& color, bool remember);
  bool VarsChanged(TBlock* block);
  bool SameAs(const TColorConnection& other) const;
  // " colorvar "name"", " altcolvar …" and " altcol N" for what is set.
  std::string ToText() const;
};

// Sets what an item's text line named (made on first use); nothing when it
// named neither the colour variable nor a condition variable.
void SetColorBindingFromText(std::unique_ptr<TColorConnection>& binding,
                             const std::string& colorName,
                             const TGraphBooleanConnector& condition, uint32_t altColor);
