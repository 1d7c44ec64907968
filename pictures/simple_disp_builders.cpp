/*
 * Creates and edits simple appearances through their pooled text value and converts one into a
 * picture. Text passes in and out as UTF-8 and is held as QString. An appearance without a pooled
 * value reads as empty text, ignores a new text and gives no picture.
 */
#include "pictures/simple_disp_builders.h"

#include <QImage>
#include <QString>

#include "foundation/gdi_canvas.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_text.h"

TBlockSimpleDispParams* NewSimpleDispWithText(const std::string& text) {
  auto* params = new TBlockSimpleDispParams;
  params->Width = 30;
  params->Height = 30;
  TSharedTextRectParams value;
  value.Text = QString::fromStdString(text);
  value.LineColor = 0;
  value.FillColor = 0xFFFFFF;
  value.LineWidth = 0;
  value.Flags = trAlignHCenter | trAlignVCenter;
  value.Font = TFontParams();
  value.Font.Height = -13;
  params->TextRect.Assign(value);
  return params;
}

TBlockSimpleDispParams* SimpleDispWithText(const TBlockSimpleDispParams* base,
                                           const std::string& text) {
  // SetSimpleDispTextOf does nothing without a pooled value, so a copy of such a base would
  // silently lose the text.
  if (!base || !base->TextRect.Params()) return NewSimpleDispWithText(text);
  TBlockSimpleDispParams* params = base->Clone();
  SetSimpleDispTextOf(params, text);
  return params;
}

std::string SimpleDispTextOf(const TBlockSimpleDispParams* params) {
  const TSharedTextRectParams* value = params ? params->TextRect.Params() : nullptr;
  return value ? value->Text.toStdString() : std::string();
}

void SetSimpleDispTextOf(TBlockSimpleDispParams* params, const std::string& text) {
  const TSharedTextRectParams* value = params ? params->TextRect.Params() : nullptr;
  if (!value) return;
  const QString newText = QString::fromStdString(text);
  // An unchanged text returns before Reset, so the present layout is kept.
  if (value->Text == newText) return;
  // The pooled value is read-only here, so the change is made on a copy. It is taken before Reset
  // and Assign, which work on the object that value was obtained from.
  TSharedTextRectParams changed(*value);
  changed.Text = newText;
  params->Reset();
  params->TextRect.Assign(changed);
}

TGraphContainer* PictureOfSimpleDisp(const TBlockSimpleDispParams* params) {
  if (!params || !params->TextRect.Params()) return nullptr;
  // A private copy is laid out, so that the block's own cache stays as it is.
  TBlockSimpleDispParams laid;
  laid.Width = params->Width;
  laid.Height = params->Height;
  laid.Translate = params->Translate;
  laid.TextRect.AssignFrom(params->TextRect);
  QImage measure(1, 1, QImage::Format_RGB32);
  TCanvas canvas(&measure);
  bool fontApplied = false;
  bool textVisible = false;
  // The layout fills the size and line positions of the private copy. The value returned is not
  // deleted here, and its last use comes before the Reset at the end.
  TSharedTextRectParams* value = laid.Layout(canvas, 1.0, fontApplied, textVisible);
  if (!value) return nullptr;
  auto* container = new TGraphContainer;
  auto* box = new TGraphBox(container);
  // One less than the laid-out size each way: 30 x 30 gives 29 and 29.
  box->Rect = TERect{0, 0, laid.Width - 1, laid.Height - 1};
  box->Pen = TPenParams();
  box->Pen.Color = static_cast<uint32_t>(value->LineColor);
  box->Fill.NoFill = 0;
  box->Fill.Color = static_cast<uint32_t>(value->FillColor);
  if (!value->LinesBuilt()) value->BuildLines();
  // Lines and positions are paired by index. If their counts differ, no text item is made and the
  // picture is the box alone.
  if (static_cast<int32_t>(laid.LinePos.size()) == value->LineCount()) {
    for (int32_t i = 0; i < value->LineCount(); ++i) {
      const QString line = value->Line(i).toString();
      // A blank line gets no item but still uses up its index, so the lines after it keep their
      // own positions.
      if (line.trimmed().isEmpty()) continue;
      auto* item = new TGraphTxt(container);
      item->X = laid.LinePos[static_cast<size_t>(i)].first;
      item->Y = laid.LinePos[static_cast<size_t>(i)].second;
      item->Text = line;
      item->Translate = laid.Translate;
      item->Font = value->Font;
    }
  }
  laid.Reset();
  return container;
}
