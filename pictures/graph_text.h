#pragma once
// TGraphTxt: one line of text in a block picture. It turns with the picture
// about its cell's top-left corner and grows with the scale and the zoom.
// Instead of its own text it may show the value of a block variable,
// formatted with a number of decimals and aligned left, right or centred
// within the width of its own text, which then serves as a template. Its
// own text takes part in the translation of scheme texts.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "pictures/graph_connector.h"
#include "pictures/graph_font_item.h"

// The variable a text item shows, with how it is shown.
struct TGraphTxtConnection {
  uint8_t Align = 0;  // 0 left, 1 right, 2 centre
  TGraphConnector Var;
  int32_t Decimals = 0;
  int32_t RefWidth = 0;  // width of the own text at scale 1; 0: not measured
  bool ValueShown = false;
  std::string LastValue;
};

class TGraphTxt : public TGraphFontItem {
 public:
  TGraphTxt() = default;
  explicit TGraphTxt(TGraphContainer* owner) : TGraphFontItem(owner) {}
  ~TGraphTxt() override;

  QString Text;
  int32_t X = 0;
  int32_t Y = 0;
  std::unique_ptr<TGraphTxtConnection> Connection;
  bool Translate = true;
  uint32_t TranslId = 0;

  // --- Filled by the readers of the picture forms ---
  void SetText(const QString& text) { Text = text; }
  void SetTranslation(uint32_t translId, bool translate) {
    TranslId = translId;
    Translate = translate;
  }
  // The variable shown (null: the own text), to be measured again.
  void SetValueConnection(std::unique_ptr<TGraphTxtConnection> connection) {
    Connection = std::move(connection);
    if (Connection) Connection->RefWidth = 0;
  }

  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  void DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                   int32_t depth) override;
  TERect GetRect(const TGraphView& view) override;
  // Keeps the proportions: the width decides the new font height.
  void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) override;
  QString GetStatusText() override;
  TPoint GetMainPoint() const override { return TPoint{X, Y}; }
  void SetMainPoint(TPoint point) override {
    X = point.x;
    Y = point.y;
  }
  bool IsSizeable() const override { return false; }
  void StartAt(int32_t x, int32_t y) override { SetMainPoint(TPoint{x, y}); }
  bool IsValid() override { return !Text.isEmpty(); }
  void FlipHorizontal(TCanvas* canvas) override;
  void FlipVertical(TCanvas* canvas) override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkText; }
  bool GeometryFits() const override;

  void BindVariables(TBlock* block) override;
  void UnbindVariables() override;
  bool VarsChanged() override;
  bool HasVarBindings() override { return Connection && Connection->Var.Bound; }
  void ClearTranslId() override { TranslId = 0; }
  uint32_t GetTranslId() const override { return TranslId; }
  void CollectTexts(TBlock* block, TTranslTextList* table, bool collect,
                    TBlockTranslation* record, bool& changed) override;

  // Creates the variable record when there is none.
  void EnsureConnection();
  // Puts the font scaled by `factor` and turned by `angle` on the canvas;
  // false (nothing changed) when the scaled height is 0 or more.
  bool SetFontOnCanvas(TCanvas& canvas, double angle, double factor) const;
  // The text shown: the variable's value text with `useVars` and a bound
  // variable, else the own text (UTF-8). `remember` keeps it for
  // VarsChanged.
  std::string GetShownText(bool useVars, bool remember);
  // The rectangle of the shown text at scale 1, in picture units.
  TERect GetTextRect(bool useVars);
  // The four screen corners of the text rectangle: left-top, right-top,
  // right-bottom, left-bottom.
  void GetCorners(const TGraphView& view, TPoint corners[4]);
};
