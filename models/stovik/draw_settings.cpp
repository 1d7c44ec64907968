#include "draw_settings.h"

#include <cstdio>
#include <string>

#include "number_utils.h"
#include "service_table.h"
#include "text_fitting.h"

namespace stovik {

namespace {

enum TDrawKeyKind { kDrawColour, kDrawInt, kDrawFlag, kDrawText };

struct TDrawKey {
  const char* Key;
  TDrawKeyKind Kind;
  uint32_t TDrawSettings::*Colour;
  int32_t TDrawSettings::*Int;
  bool TDrawSettings::*Flag;
  TStr TDrawSettings::*Text;
};

constexpr TDrawKey DrawColourKey(const char* key, uint32_t TDrawSettings::*field) {
  return {key, kDrawColour, field, nullptr, nullptr, nullptr};
}
constexpr TDrawKey DrawIntKey(const char* key, int32_t TDrawSettings::*field) {
  return {key, kDrawInt, nullptr, field, nullptr, nullptr};
}
constexpr TDrawKey DrawFlagKey(const char* key, bool TDrawSettings::*field) {
  return {key, kDrawFlag, nullptr, nullptr, field, nullptr};
}
constexpr TDrawKey DrawTextKey(const char* key, TStr TDrawSettings::*field) {
  return {key, kDrawText, nullptr, nullptr, nullptr, field};
}

// The 23 saved settings in the order of their keys.
const TDrawKey kDrawKeys[] = {
    DrawColourKey("FillColor", &TDrawSettings::FillColor),
    DrawColourKey("LineColor", &TDrawSettings::LineColor),
    DrawIntKey("LineWidth", &TDrawSettings::LineWidth),
    DrawIntKey("FontHeight", &TDrawSettings::FontHeight),
    DrawColourKey("FontColor", &TDrawSettings::FontColor),
    DrawIntKey("ValueDec", &TDrawSettings::ValueDec),
    DrawIntKey("NodeShape", &TDrawSettings::NodeShape),
    DrawFlagKey("DrawPosition", &TDrawSettings::DrawPosition),
    DrawFlagKey("DrawValue", &TDrawSettings::DrawValue),
    DrawTextKey("PosName", &TDrawSettings::PosName),
    DrawFlagKey("ColorsByValue", &TDrawSettings::ColorsByValue),
    DrawTextKey("LowPValueS", &TDrawSettings::LowPValueS),
    DrawTextKey("HighPValueS", &TDrawSettings::HighPValueS),
    DrawColourKey("LowPColor", &TDrawSettings::LowPColor),
    DrawColourKey("HighPColor", &TDrawSettings::HighPColor),
    DrawFlagKey("ColorBelowLimit", &TDrawSettings::ColorBelowLimit),
    DrawTextKey("LowPLimitS", &TDrawSettings::LowPLimitS),
    DrawColourKey("LowPLimitColor", &TDrawSettings::LowPLimitColor),
    DrawColourKey("LowPLimitFontColor", &TDrawSettings::LowPLimitFontColor),
    DrawFlagKey("ColorAboveLimit", &TDrawSettings::ColorAboveLimit),
    DrawTextKey("HighPLimitS", &TDrawSettings::HighPLimitS),
    DrawColourKey("HighPLimitColor", &TDrawSettings::HighPLimitColor),
    DrawColourKey("HighPLimitFontColor", &TDrawSettings::HighPLimitFontColor),
};

double DrawSettingNumber(const TStr& text) {
  double value = 0;
  Svc.zpxAtoDA(text.Text(), &value);
  return value;
}

}  // namespace

TDrawSettings::TDrawSettings()
    : PosName(StrNew("S#")),
      LowPValueS(StrNew("0")),
      HighPValueS(StrNew("1")),
      LowPLimitS(StrNew("0.1")),
      HighPLimitS(StrNew("0.9")) {}

void TDrawSettings::UpdateNumbers() {
  LowPValue = DrawSettingNumber(LowPValueS);
  HighPValue = DrawSettingNumber(HighPValueS);
  LowPLimit = DrawSettingNumber(LowPLimitS);
  HighPLimit = DrawSettingNumber(HighPLimitS);
}

void TDrawSettings::MakePosName(int32_t number, TStr& label) const {
  char digits[32];
  if (PosName.Empty()) {
    std::snprintf(digits, sizeof digits, "%d", number);
    label.Adopt(StrNew(digits));
    return;
  }
  std::string name;
  const char* s = PosName.Text();
  while (*s) {
    if (*s == '#') {
      int run = 0;
      while (s[run] == '#') ++run;
      if (run == 1) {
        std::snprintf(digits, sizeof digits, "%d", number);
      } else {
        std::snprintf(digits, sizeof digits, "%0*d", run, number);
      }
      name += digits;
      s += run;
    } else if (*s == '%') {
      if (s[1] == '%') {
        name += '%';
        s += 2;
      } else {
        // A lone "%" marks its place; the next character is read as text.
        name += "!!!!";
        ++s;
      }
    } else {
      const char* start = s;
      while (*s && *s != '#' && *s != '%') ++s;
      name.append(start, static_cast<size_t>(s - start));
    }
  }
  label.Adopt(StrNew(name.c_str()));
}

void TDrawSettings::NodeColours(double value, bool editing, uint32_t* fill, uint32_t* text) const {
  *fill = FillColor;
  *text = FontColor;
  if (editing) return;
  if (ColorBelowLimit && value < LowPLimit) {
    *fill = LowPLimitColor;
    *text = LowPLimitFontColor;
  } else if (ColorAboveLimit && value > HighPLimit) {
    *fill = HighPLimitColor;
    *text = HighPLimitFontColor;
  } else if (ColorsByValue) {
    *fill = MixColorsSRGB(LowPColor, LowPValue, HighPColor, HighPValue, value);
  }
}

void TDrawSettings::DrawNode(int32_t x, int32_t y, int32_t w, int32_t h, double zoom,
                             int32_t number, double value, TStr& label) const {
  const int32_t penWidth = static_cast<int32_t>(LineWidth * zoom);
  uint32_t fill = 0, textColour = 0;
  NodeColours(value, Svc.zpxSystemInEditMode() != 0, &fill, &textColour);
  Svc.zpxXGSetBrushStyle(0, 1, fill);
  Svc.zpxXGSetPenStyle(0, 0, penWidth, LineColor, 13);
  const bool circle = NodeShape == 2;
  TFitFunction whole = FitInRect, upper = FitInUpperHalf, lower = FitInLowerHalf;
  if (circle) {
    Svc.zpxXGEllipse(x, y, x + w, y + h);
    whole = FitInEllipseCentred;
    upper = FitInEllipseAbove;
    lower = FitInEllipseBelow;
  } else {
    Svc.zpxXGRectangle(x, y, x + w, y + h);
  }
  if (number < 0) return;
  const int32_t start = FontHeight > 0 ? static_cast<int32_t>(FontHeight * zoom) : 2 * h;
  const int32_t margin = static_cast<int32_t>(2 * zoom);
  Svc.zpxXGSetBrushStyle(0, 0, 0);
  if (!DrawPosition && !DrawValue) return;
  Svc.zpxXGSetFontA(0, "Tahoma", 50, textColour, 1, 0, 0, 0, 0, 0);
  const bool both = DrawPosition && DrawValue;
  if (both) {
    Svc.zpxXGMoveTo(x, y + h / 2);
    Svc.zpxXGLineTo(x + w - 1, y + h / 2);
  }
  int dx = 0, dy = 0;
  if (DrawPosition) {
    if (label.Empty()) MakePosName(number, label);
    if (FitTextFont(label.Text(), start, both ? upper : whole, w, h, &dx, &dy, margin, 0))
      Svc.zpxXGTextOutA(x + dx, y + dy, label.Text());
  }
  if (DrawValue) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", ValueDec, value);
    if (FitTextFont(text, start, both ? lower : whole, w, h, &dx, &dy, margin, 0))
      Svc.zpxXGTextOutA(x + dx, y + dy, text);
  }
}

void TDrawSettings::DrawPreview(const ZPX_FORMSERVFUNCDATA* drawData, int32_t width,
                                int32_t height, int32_t margin, int32_t number) const {
  if (!drawData) return;
  const int32_t boxW = drawData->Width, boxH = drawData->Height;
  if (margin < 0) margin = static_cast<int32_t>(0.1 * (boxW < boxH ? boxW : boxH));
  const int32_t aw = boxW - 2 * margin, ah = boxH - 2 * margin;
  int32_t w = width < 0 ? aw : width;
  int32_t h = height < 0 ? ah : height;
  double scale = 1;
  int fx = 0, fy = 0;
  if (!FitInRect(aw, ah, w, h, &scale, &fx, &fy)) {
    w = static_cast<int32_t>(w * scale);
    h = static_cast<int32_t>(h * scale);
  }
  if (width == height) h = w;
  TStr label;
  DrawNode(drawData->Left + (boxW - w) / 2, drawData->Top + (boxH - h) / 2, w, h, 1.0, number,
           0.0, label);
}

void TDrawSettings::WriteKeys(void* holder) const {
  for (const TDrawKey& key : kDrawKeys) {
    switch (key.Kind) {
      case kDrawColour:
        Svc.zpxINIWriteIntA(holder, key.Key, static_cast<int32_t>(this->*key.Colour));
        break;
      case kDrawInt: Svc.zpxINIWriteIntA(holder, key.Key, this->*key.Int); break;
      case kDrawFlag: Svc.zpxINIWriteIntA(holder, key.Key, (this->*key.Flag) ? 1 : 0); break;
      case kDrawText: Svc.zpxINIWriteStringA(holder, key.Key, (this->*key.Text).Text()); break;
    }
  }
}

void TDrawSettings::ReadKeys(void* holder) {
  for (const TDrawKey& key : kDrawKeys) {
    switch (key.Kind) {
      case kDrawColour:
        this->*key.Colour = static_cast<uint32_t>(
            Svc.zpxINIReadIntA(holder, key.Key, static_cast<int32_t>(this->*key.Colour)));
        break;
      case kDrawInt: this->*key.Int = Svc.zpxINIReadIntA(holder, key.Key, this->*key.Int); break;
      case kDrawFlag:
        this->*key.Flag = Svc.zpxINIReadIntA(holder, key.Key, (this->*key.Flag) ? 1 : 0) != 0;
        break;
      case kDrawText: {
        TStr& target = this->*key.Text;
        const char* present = target.Text();
        const char* read = Svc.zpxINIReadStringA(holder, key.Key, present, nullptr);
        if (read != present) target.Adopt(StrNew(read));
        break;
      }
    }
  }
  UpdateNumbers();
}

void DrawUnlinkedNode(int32_t x, int32_t y, int32_t w, int32_t h, double zoom) {
  Svc.zpxXGSetBrushStyle(0, 1, 0x0000FF);
  Svc.zpxXGSetPenStyle(0, 0, static_cast<int32_t>(zoom), 0, 13);
  Svc.zpxXGRectangle(x, y, x + w, y + h);
}

}  // namespace stovik
