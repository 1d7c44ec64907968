#pragma once
// TGraphContainer: the picture item that holds an ordered list of items.
// Every block picture is one root container; a container inside another is a
// nested picture. Besides its items it carries a main point (the origin of its
// items in the owner's units), its own angle and scale, bindings that move,
// turn, scale and hide it by block variables, and the ids that key its texts
// in the translation table. It owns its items and deletes them with itself.

#include <cstdint>

#include "pictures/graph_boolean_connector.h"
#include "pictures/graph_connector.h"
#include "pictures/graph_item.h"

// Flags of a container.
enum : uint32_t {
  gcfXMul = 0x100,         // XMul multiplies the x displacement
  gcfYMul = 0x200,         // YMul multiplies the y displacement
  gcfAngleDegrees = 0x400, // the angle variable holds degrees
  gcfAngleClockwise = 0x800,
};

// What a container hands to its items.
struct TGraphTransform {
  TPoint Origin;  // screen point of the displaced main point
  double Angle = 0;
  double Scale = 1;
  bool Visible = true;
};

class TGraphContainer : public TGraphItem {
 public:
  TGraphContainer() = default;
  explicit TGraphContainer(TGraphContainer* owner) : TGraphItem(owner) {}
  ~TGraphContainer() override;

  // Values of the bindings at the last drawing with variables.
  bool CacheValid = false;
  int32_t CachedDx = 0;
  int32_t CachedDy = 0;
  double CachedScale = 0;
  double CachedAngle = 0;
  bool CachedVisible = false;

  TGraphItem* First = nullptr;
  TGraphItem* Last = nullptr;
  int32_t MainX = 0;
  int32_t MainY = 0;
  double RotAngle = 0;      // radians, counter-clockwise
  double ScaleFactor = 1.0;
  bool InheritAngle = true; // false: "fixangle"
  bool InheritScale = true; // false: "fixscale"
  TGraphConnector XVar;
  TGraphConnector YVar;
  TGraphConnector AngleVar;
  TGraphConnector ScaleVar;
  TGraphBooleanConnector ShowCondition;
  uint32_t Flags = 0;
  double XMul = 1.0;
  double YMul = 1.0;
  uint32_t TranslId = 0;
  uint32_t LastChildTranslId = 0;
  TBlock* Block = nullptr;  // the block the bindings were resolved for

  // --- Filled by the readers of the picture forms ---
  void SetTurnAndScale(double angle, double scale, bool inheritAngle, bool inheritScale) {
    RotAngle = angle;
    ScaleFactor = scale;
    InheritAngle = inheritAngle;
    InheritScale = inheritScale;
  }
  // The names of the variables that move, turn and scale the picture; the
  // bindings are resolved later.
  void SetBindingNames(const std::string& x, const std::string& y, const std::string& angle,
                       const std::string& scale);
  void SetShowCondition(const std::string& var, const std::string& operand, double constant,
                        uint8_t relation);
  void SetFlags(uint32_t flags, double xMul, double yMul) {
    Flags = flags;
    XMul = xMul;
    YMul = yMul;
  }
  void SetTranslIds(uint32_t own, uint32_t lastChild) {
    TranslId = own;
    LastChildTranslId = lastChild;
  }

  // --- The item operations ---
  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  void DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t depth) override;
  void DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                   int32_t depth) override;
  TERect GetRect(const TGraphView& view) override;
  bool HitTest(TPoint point, const TGraphView& view) override;
  void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) override;
  QString GetStatusText() override;
  TPoint GetMainPoint() const override { return TPoint{MainX, MainY}; }
  void SetMainPoint(TPoint point) override;
  bool IsSizeable() const override { return false; }
  bool HitHandle(TPoint point, const TGraphView& view) override;
  void TrackHandle(int32_t phase, TCanvas* canvas, TPoint point, const TGraphView& view,
                   TPoint& start, int32_t& handle, QString* status) override;
  void DrawSelection(TCanvas& canvas, const TGraphView& view) override;
  // The editor enters a nested picture itself.
  bool Edit(QWidget* editor) override { return false; }
  bool MenuCommand(QWidget* editor, int32_t phase, int32_t index, bool pointGiven, int32_t x,
                   int32_t y, QAction* item, bool& ownCommand) override;
  void StartAt(int32_t x, int32_t y) override { SetMainPoint(TPoint{x, y}); }
  // A picture is kept only while it holds a valid item (a nested picture
  // of invalid items only would be saved empty and then vanish).
  bool IsValid() override;
  void FlipHorizontal(TCanvas* canvas) override;
  void FlipVertical(TCanvas* canvas) override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkContainer; }
  bool GeometryFits() const override;
  void NumberBitmaps(int32_t& next) override;
  void BindVariables(TBlock* block) override;
  void UnbindVariables() override;
  bool VarsChanged() override;
  bool HasVarBindings() override;
  void ClearDrawCache() override;
  void ClearTranslId() override;
  uint32_t GetTranslId() const override { return TranslId; }
  void CollectTexts(TBlock* block, TTranslTextList* table, bool collect,
                    TBlockTranslation* record, bool& changed) override;

  // Pictures from files nest at most this deep (a deeper one is damage).
  static constexpr int32_t MaxNesting = 100;
  // 0 for a root picture.
  int32_t NestingDepth() const;

  // --- The container's own operations ---
  // The transform of the items under the owner's view; with `useVars` the
  // bindings apply, with `remember` their values are kept for VarsChanged.
  TGraphTransform ComputeTransform(const TGraphView& owner, bool useVars, bool remember);
  // The items' view under the owner's view (bindings as the view says).
  TGraphView ItemView(const TGraphView& owner, const TGraphTransform& transform) const;
  int32_t ItemCount() const;
  void ClearSelection();
  int32_t SelectedCount() const;
  // The next selected direct item after `after` (null: from the start).
  TGraphItem* NextSelected(TGraphItem* after) const;
  // Union of the selected direct items' rectangles; empty when none or
  // when the container is hidden.
  TERect SelectedRect(const TGraphView& view);
  // Inverting outlines of the selected items and a dotted frame around them.
  void DrawSelectedOutlines(TCanvas& canvas, const TGraphView& view, bool withMarks);
  // Mirrors all (or the selected) items and moves them back to where they
  // began; false for an empty container.
  bool FlipContent(TCanvas* canvas, bool horizontal, bool selectedOnly);
  // The topmost direct item hit; null when none or hidden.
  TGraphItem* FindItemAt(TPoint point, const TGraphView& view);
  // The topmost item hit, looking into nested pictures (never one of them).
  TGraphItem* FindObjectAt(TPoint point, const TGraphView& view);
  // The rectangle of the topmost item carrying the id (a nested picture that
  // does not carry it is searched); false when none or hidden.
  bool FindObjectRect(uint32_t id, TERect& rect, const TGraphView& view);
  // Takes the other's properties (as Clone copies them) and appends copies
  // of its items behind its own.
  void CopyFrom(TGraphContainer* other);
  // The next free translation id for an item of this container.
  uint32_t NewTranslId();
  // The point at the screen distance t from the main point along the
  // container's own angle (the editor's rotation handles: 50 and −25).
  TPoint HandlePoint(int32_t distance, TPoint origin, double zoom) const;
  // The main-point mark at depth d (nothing for 0) around p, with the
  // canvas's pen colour and mode.
  static void DrawMainPointMark(TCanvas& canvas, TPoint p, int32_t depth);

 private:
  struct TBindingValues;
  TBindingValues ReadBindings();
  void CopyPropertiesFrom(const TGraphContainer& other);
};
