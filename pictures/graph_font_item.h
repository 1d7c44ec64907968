#pragma once
// TGraphFontItem: a picture item that draws its text in a font of its own
// (single-line texts and text blocks). The font commands of the picture
// editor and of models change that font here; a name, size or height of
// 0/empty leaves the present value.

#include <cstdint>
#include <string>

#include "foundation/font_params.h"
#include "pictures/graph_item.h"

class TGraphFontItem : public TGraphItem {
 public:
  TGraphFontItem() = default;
  explicit TGraphFontItem(TGraphContainer* owner) : TGraphItem(owner) {}

  TFontParams Font;  // its colour is the text colour
  void SetFont(const TFontParams& font) { Font = font; }

  void SetFontName(const std::string& name) override;
  void SetFontSize(int32_t points) override;
  void SetFontHeight(int32_t height) override;
  void SetFontColor(uint32_t color) override { Font.Color = color; }
  void SetFontCharset(uint8_t charset) override { Font.Charset = charset; }
  void SetFontBold(bool on) override;
  void SetFontItalic(bool on) override;
  void SetFontUnderline(bool on) override;
  void SetFontStrikeOut(bool on) override;
};
