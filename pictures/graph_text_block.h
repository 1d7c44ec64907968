#pragma once
// TGraphTextBlock: a rectangle of several lines of text, broken to the
// rectangle's width, aligned horizontally and vertically inside it and
// clipped to it. Only its left-top corner follows the picture's transform:
// it grows with the scale and the zoom but is never turned. It may show a
// block variable's value instead of its own text.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/graph_connector.h"
#include "pictures/graph_font_item.h"

// Alignment of a text block: low nibble horizontal, high nibble vertical.
enum : int32_t {
  tbAlignLeft = 1,
  tbAlignHCenter = 2,
  tbAlignRight = 3,
  tbAlignTop = 0x10,
  tbAlignVCenter = 0x20,
  tbAlignBottom = 0x30,
};

// One laid-out line: its place in pixels from the left-top of the screen
// rectangle.
struct TGraphTextBlockLine {
  int32_t X = 0;
  int32_t Y = 0;
  QString Text;
};

class TGraphTextBlock : public TGraphFontItem {
 public:
  TGraphTextBlock() = default;
  explicit TGraphTextBlock(TGraphContainer* owner) : TGraphFontItem(owner) {}

  TERect Rect{0, 0, 0, 0};
  int32_t Align = tbAlignLeft | tbAlignTop;
  QString Text;  // lines separated by CR LF
  TGraphConnector Var;
  bool Translate = true;
  uint32_t TranslId = 0;

  // --- Filled by the readers of the picture forms ---
  void SetRect(const TERect& rect) { Rect = rect; }
  void SetAlign(int32_t align) { Align = align; }
  // A new text is laid out again.
  void SetText(const QString& text) {
    Text = text;
    DropLayout();
  }
  void SetTranslation(uint32_t translId, bool translate) {
    TranslId = translId;
    Translate = translate;
  }
  void SetVarName(const std::string& name) {
    Var.Unbind();
    Var.Name = name;
  }

  // The layout cache: the factor (-1: none) and text it was made for.
  double LayoutFactor = -1.0;
  std::string LayoutText;
  std::vector<TGraphTextBlockLine> Lines;

  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override;
  void DrawMarks(TCanvas& canvas, const TGraphView& view, int32_t depth) override;
  void DrawOutline(TCanvas& canvas, const TGraphView& view, bool withMarks,
                   int32_t depth) override;
  TERect GetRect(const TGraphView& view) override;
  void SetBounds(const TERect& rect, TGraphItem* reference, const TGraphView& view) override;
  QString GetStatusText() override;
  TPoint GetMainPoint() const override { return TPoint{Rect.Left, Rect.Top}; }
  void SetMainPoint(TPoint point) override {
    Rect.Left = point.x;
    Rect.Top = point.y;
  }
  bool IsSizeable() const override { return true; }
  void StartAt(int32_t x, int32_t y) override { Rect = TERect(x, y, 0, 0); }
  bool IsValid() override { return Rect.Width > 1 && Rect.Height > 1; }
  void MakeValid() override;
  void FlipHorizontal(TCanvas* canvas) override;
  void FlipVertical(TCanvas* canvas) override;
  TGraphItem* Clone(TGraphContainer* owner) override;
  // The variable name counts too: pictures shared by equality must not
  // lose the variable a block shows.
  bool SameAs(TGraphItem* other) override;
  uint8_t GetKind() const override { return gkTextBlock; }
  bool GeometryFits() const override;

  void BindVariables(TBlock* block) override { Var.Bind(block); }
  void UnbindVariables() override { Var.Unbind(); }
  bool VarsChanged() override;
  bool HasVarBindings() override { return Var.Bound; }
  void ClearTranslId() override { TranslId = 0; }
  uint32_t GetTranslId() const override { return TranslId; }
  void CollectTexts(TBlock* block, TTranslTextList* table, bool collect,
                    TBlockTranslation* record, bool& changed) override;

  // The font scaled by `factor` (never turned); false when too small.
  bool SetFontOnCanvas(TCanvas& canvas, double factor) const;
  // Breaks `text` (UTF-8) into lines for a screen rectangle of `width` ×
  // `height` and places them; reuses the lines made for the same factor
  // and text. False when nothing can be drawn.
  bool Layout(TCanvas& canvas, int32_t width, int32_t height, const std::string& text,
              double factor);
  // Forgets the lines.
  void DropLayout();
};
