#pragma once
// How the positions of a state graph look: one set of drawing settings per
// subsystem, the node picture (a square or a circle with the position's
// name and value, its fill following the value while the calculation
// runs), the picture of a position without chain data and the preview of
// a setup window's paint box.

#include <cstdint>

#include "service_api/zpx_model_api.h"
#include "str.h"

namespace stovik {

class TDrawSettings {
 public:
  TDrawSettings();

  // The four limit texts as numbers.
  void UpdateNumbers();
  // The name of the position with `number` from the template `PosName`.
  void MakePosName(int32_t number, TStr& label) const;
  // Fill and text colour of a node of `value`; `editing`: the scheme is
  // edited, where every node keeps FillColor and FontColor.
  void NodeColours(double value, bool editing, uint32_t* fill, uint32_t* text) const;
  void DrawNode(int32_t x, int32_t y, int32_t w, int32_t h, double zoom, int32_t number,
                double value, TStr& label) const;
  void DrawPreview(const ZPX_FORMSERVFUNCDATA* drawData, int32_t width, int32_t height,
                   int32_t margin, int32_t number) const;
  // The drawing controls of a settings window: on the tab of the first
  // caption (a new tab when given) and, with a second caption, the colour
  // controls on a tab of their own.
  void AddSetupControls(void* form, int32_t* tab, const char* firstCaption,
                        const char* secondCaption) const;
  void ReadSetupControls(void* form);
  // The outline the arc ends of a position sit on: 2 (an ellipse) for a
  // circle, 1 (the rectangle) for every shape drawn as a square, so that
  // the arcs meet the outline the drawing shows.
  int32_t ArcShape() const { return NodeShape == 2 ? 2 : 1; }
  // The 23 keys in the section the holder has open for writing or reading.
  void WriteKeys(void* holder) const;
  void ReadKeys(void* holder);

  uint32_t FillColor = 0xFFFFFF, LineColor = 0;
  int32_t LineWidth = 1, FontHeight = 0;
  uint32_t FontColor = 0;
  int32_t ValueDec = 2, NodeShape = 2;
  bool DrawPosition = true, DrawValue = true;
  TStr PosName;
  bool ColorsByValue = false;
  TStr LowPValueS, HighPValueS;
  uint32_t LowPColor = 0xFFFFFF, HighPColor = 0x00FF00;
  bool ColorBelowLimit = false;
  TStr LowPLimitS;
  uint32_t LowPLimitColor = 0x00FF00, LowPLimitFontColor = 0;
  bool ColorAboveLimit = false;
  TStr HighPLimitS;
  uint32_t HighPLimitColor = 0x0000FF, HighPLimitFontColor = 0;
  double LowPValue = 0, HighPValue = 1, LowPLimit = 0.1, HighPLimit = 0.9;
};

// The side panel of a settings window with the preview's paint box (id
// 30000).
void AddPreviewPanel(void* form, int32_t* tab, int32_t width, int32_t height);
// Enables the controls that depend on a box or a tick.
void EnableDrawSetupControls(void* form);
// The service callback of the chain settings window: enabling on every
// change, the preview on the paint box's draw event.
void DrawSetupCallback(void* form, ZPX_FORMSERVFUNCDATA* data);

// A position block that has no chain data: a red square.
void DrawUnlinkedNode(int32_t x, int32_t y, int32_t w, int32_t h, double zoom);

}  // namespace stovik
