/*
 * Draws the positions of a state graph and manages the settings that control how they look. One
 * key table drives saving and loading, while the setup window uses a fixed set of control ids,
 * which the functions that add, read and enable controls must agree on. Bounds are kept as the
 * user's text plus a number, and UpdateNumbers brings the number up to date after each load or
 * read. Drawing runs from the colour choice through the outline to the fitted texts; the window's
 * preview takes the same path with temporary settings read from the controls.
 */
#include "draw_settings.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "num_int_state.h"
#include "number_utils.h"
#include "service_table.h"
#include "text_fitting.h"

namespace stovik {

namespace {

// Tells which of the four member pointers in a TDrawKey is set; the switches in WriteKeys and
// ReadKeys follow only that one.
enum TDrawKeyKind { kDrawColour, kDrawInt, kDrawFlag, kDrawText };

struct TDrawKey {
  const char* Key;
  TDrawKeyKind Kind;
  uint32_t TDrawSettings::*Colour;
  int32_t TDrawSettings::*Int;
  bool TDrawSettings::*Flag;
  TStr TDrawSettings::*Text;
};

// One helper per kind, so an entry can't name a kind that disagrees with its member's type.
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

// A number written "nan" is the setting's default: the drawing compares
// each value with these bounds.
double DrawSettingNumber(const TStr& text, double fallback) {
  double value = 0;
  Svc.zpxAtoDA(text.Text(), &value);
  return std::isnan(value) ? fallback : value;
}

}  // namespace

TDrawSettings::TDrawSettings()
    : PosName(StrNew("S#")),
      LowPValueS(StrNew("0")),
      HighPValueS(StrNew("1")),
      LowPLimitS(StrNew("0.1")),
      HighPLimitS(StrNew("0.9")) {}

// Must follow each change of the four texts: drawing uses only the numbers. The fallbacks repeat
// the constructor's default texts.
void TDrawSettings::UpdateNumbers() {
  LowPValue = DrawSettingNumber(LowPValueS, 0);
  HighPValue = DrawSettingNumber(HighPValueS, 1);
  LowPLimit = DrawSettingNumber(LowPLimitS, 0.1);
  HighPLimit = DrawSettingNumber(HighPLimitS, 0.9);
}

// Expands the name pattern. A run of "#" becomes the number, and a run longer than one also sets
// the width, padded with zeros: for number 7, "S#" gives "S7" and "S###" gives "S007". A number
// wider than the run is written in full, so 1234 with "##" stays "1234". Without a pattern the
// label is the bare number.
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
        // The width counts the sign, so -7 with "###" gives "-07". The buffer limits the result to
        // 31 characters, however long the run is.
        std::snprintf(digits, sizeof digits, "%0*d", run, number);
      }
      name += digits;
      s += run;
    } else if (*s == '%') {
      // A doubled sign stands for one, so "#%%" with number 5 gives "5%".
      if (s[1] == '%') {
        name += '%';
        s += 2;
      } else {
        // A lone "%" marks its place; the next character is read as text.
        name += "!!!!";
        ++s;
      }
    } else {
      // Plain text is copied as a whole stretch up to the next special character; at least one
      // character is taken, so the outer loop always advances.
      const char* start = s;
      while (*s && *s != '#' && *s != '%') ++s;
      name.append(start, static_cast<size_t>(s - start));
    }
  }
  label.Adopt(StrNew(name.c_str()));
}

// The first matching rule wins: below the lower limit, above the upper limit, then the blend. With
// the default limits 0.1 and 0.9, a value of 0.05 takes the low pair and exactly 0.1 does not, as
// both tests are strict. The blend changes only the fill and leaves the text in FontColor.
void TDrawSettings::NodeColours(double value, bool editing, uint32_t* fill, uint32_t* text) const {
  *fill = FillColor;
  *text = FontColor;
  // In edit mode the value says nothing about a calculation, so the plain colours are used.
  if (editing) return;
  // isless and isgreater are false for NaN without raising a floating-point exception, so such a
  // value takes neither limit's colours.
  if (ColorBelowLimit && std::isless(value, LowPLimit)) {
    *fill = LowPLimitColor;
    *text = LowPLimitFontColor;
  } else if (ColorAboveLimit && std::isgreater(value, HighPLimit)) {
    *fill = HighPLimitColor;
    *text = HighPLimitFontColor;
  } else if (ColorsByValue) {
    *fill = MixColorsSRGB(LowPColor, LowPValue, HighPColor, HighPValue, value);
  }
}

// Draws the outline, then the name and the value inside it. The label belongs to the caller and
// serves as a cache: it is built only when empty, so the caller has to clear it when the number or
// the name pattern changes.
void TDrawSettings::DrawNode(int32_t x, int32_t y, int32_t w, int32_t h, double zoom,
                             int32_t number, double value, TStr& label) const {
  // The fraction is dropped: a line of 3 at zoom 1.5 becomes 4, and a line of 1 at zoom 0.5
  // becomes 0.
  const int32_t penWidth = static_cast<int32_t>(LineWidth * zoom);
  uint32_t fill = 0, textColour = 0;
  NodeColours(value, Svc.zpxSystemInEditMode() != 0, &fill, &textColour);
  Svc.zpxXGSetBrushStyle(0, 1, fill);
  Svc.zpxXGSetPenStyle(0, 0, penWidth, LineColor, 13);
  const bool circle = NodeShape == 2;
  // The fit functions keep the texts inside the shape. They are switched together with the
  // outline, because a rectangle's corners offer room that a circle's do not.
  TFitFunction whole = FitInRect, upper = FitInUpperHalf, lower = FitInLowerHalf;
  if (circle) {
    Svc.zpxXGEllipse(x, y, x + w, y + h);
    whole = FitInEllipseCentred;
    upper = FitInEllipseAbove;
    lower = FitInEllipseBelow;
  } else {
    Svc.zpxXGRectangle(x, y, x + w, y + h);
  }
  // A negative number means a shape without texts.
  if (number < 0) return;
  // An automatic height starts at twice the node's height and leaves it to the fitting to find the
  // size that goes in. A fixed height is a starting size too, so a long text may come out smaller.
  const int32_t start = FontHeight > 0 ? static_cast<int32_t>(FontHeight * zoom) : 2 * h;
  const int32_t margin = static_cast<int32_t>(2 * zoom);
  Svc.zpxXGSetBrushStyle(0, 0, 0);
  if (!DrawPosition && !DrawValue) return;
  Svc.zpxXGSetFontA(0, "Tahoma", 50, textColour, 1, 0, 0, 0, 0, 0);
  const bool both = DrawPosition && DrawValue;
  // With both texts the node is split at mid-height, the name above the line and the value below
  // it. A single text gets the whole shape.
  if (both) {
    Svc.zpxXGMoveTo(x, y + h / 2);
    Svc.zpxXGLineTo(x + w - 1, y + h / 2);
  }
  int dx = 0, dy = 0;
  if (DrawPosition) {
    if (label.Empty()) MakePosName(number, label);
    // A text that can't be fitted is left out instead of running over the outline.
    if (FitTextFont(label.Text(), start, both ? upper : whole, w, h, &dx, &dy, margin, 0))
      Svc.zpxXGTextOutA(x + dx, y + dy, label.Text());
  }
  if (DrawValue) {
    char text[64];
    // ValueDec sets the decimals: with 3, a value of 0.12345 is shown as 0.123. The buffer cuts
    // off anything beyond 63 characters.
    std::snprintf(text, sizeof text, "%.*f", ValueDec, value);
    if (FitTextFont(text, start, both ? lower : whole, w, h, &dx, &dy, margin, 0))
      Svc.zpxXGTextOutA(x + dx, y + dy, text);
  }
}

// Centres a sample node in the paint box. Negative arguments mean automatic: the margin becomes a
// tenth of the box's shorter side and the size becomes what the margins leave. In a box of 100 by
// 300 the margin is 10, leaving 80 by 280.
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
  // Both sides are reduced by the same factor, so a requested size that is too large keeps its
  // proportions.
  if (!FitInRect(aw, ah, w, h, &scale, &fx, &fy)) {
    w = static_cast<int32_t>(w * scale);
    h = static_cast<int32_t>(h * scale);
  }
  // Equal arguments, two negative ones included, ask for a square, so the height follows the
  // width.
  if (width == height) h = w;
  // A fresh label each time, so the sample name follows the pattern being typed.
  TStr label;
  DrawNode(drawData->Left + (boxW - w) / 2, drawData->Top + (boxH - h) / 2, w, h, 1.0, number,
           0.0, label);
}

void TDrawSettings::WriteKeys(void* holder) const {
  for (const TDrawKey& key : kDrawKeys) {
    switch (key.Kind) {
      case kDrawColour:
        // Colours are stored as signed integers. The cast back in ReadKeys restores the same 32
        // bits, even for a colour with the top bit set.
        Svc.zpxINIWriteIntA(holder, key.Key, static_cast<int32_t>(this->*key.Colour));
        break;
      case kDrawInt: Svc.zpxINIWriteIntA(holder, key.Key, this->*key.Int); break;
      case kDrawFlag: Svc.zpxINIWriteIntA(holder, key.Key, (this->*key.Flag) ? 1 : 0); break;
      case kDrawText: Svc.zpxINIWriteStringA(holder, key.Key, (this->*key.Text).Text()); break;
    }
  }
}

// Each present value is passed as the default, so a key missing from the text leaves its setting
// unchanged.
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
        // Getting the same pointer back means the default was returned and there is nothing to
        // copy. Otherwise the text is copied before the old one is given up.
        if (read != present) target.Adopt(StrNew(read));
        break;
      }
    }
  }
  UpdateNumbers();
}

namespace {

// Field types and bits of dialog inputs, and the properties set here.
constexpr int32_t kDrawFieldEdit = 0, kDrawFieldList = 2, kDrawFieldCheck = 3,
                  kDrawFieldColour = 5, kDrawFieldUpDown = 8, kDrawFieldColourEdit = 26,
                  kDrawFieldPaintBox = 14;
// Bits that are combined with a field type in the flags argument: the first closes a group with a
// line, the second puts a check box on the control, read through kDrawPropBox.
constexpr int32_t kDrawLineBelow = 256, kDrawControlBox = 512;
constexpr int32_t kDrawPropValue = 0, kDrawPropItems = 1, kDrawPropBox = 2, kDrawPropStep = 3,
                  kDrawPropMin = 4, kDrawPropHeight = 6, kDrawPropEnabled = 7,
                  kDrawPropAuxValue = 8, kDrawPropAuxWidth = 9;
// Lies outside the ids 30001 to 30017 of the settings controls. DrawSetupCallback recognises the
// preview's paint event by it.
constexpr int32_t kDrawPreviewId = 30000;

void AddDrawControl(void* form, int32_t tab, int32_t id, int32_t flags, const char* caption,
                    int32_t width) {
  Svc.zpxFORMAddEditA(form, tab, id, flags, caption, width);
}

void SetDrawUpDown(void* form, int32_t id, int32_t value) {
  Svc.zpxSetObjectInt(form, id, kDrawPropValue, value);
  Svc.zpxSetObjectStrA(form, id, kDrawPropMin, "0");
  Svc.zpxSetObjectStrA(form, id, kDrawPropStep, "1");
}

void ReadDrawText(void* form, int32_t id, TStr& target) {
  const char* text = Svc.zpxGetObjectStrA(form, id, kDrawPropValue);
  // An emptied field becomes null. For the name pattern that selects the bare number as the label.
  target.Adopt(text && *text ? StrNew(text) : nullptr);
}

bool DrawControlOn(void* form, int32_t id, int32_t property) {
  return Svc.zpxGetObjectInt(form, id, property) != 0;
}

void EnableDrawControls(void* form, std::initializer_list<int32_t> ids, bool enabled) {
  for (int32_t id : ids) Svc.zpxSetObjectInt(form, id, kDrawPropEnabled, enabled ? 1 : 0);
}

}  // namespace

// Adds the controls with their current values. A caption opens a new tab and advances the caller's
// counter; without one the controls go on the current tab, so a window can show both groups
// together. An id changed here must be changed in ReadSetupControls and EnableDrawSetupControls as
// well.
void TDrawSettings::AddSetupControls(void* form, int32_t* tab, const char* firstCaption,
                                     const char* secondCaption) const {
  if (firstCaption) Svc.zpxFORMAddTabA(form, ++*tab, firstCaption);
  AddDrawControl(form, *tab, 30001, kDrawFieldList, "Форма блока-состояния:", 80);
  Svc.zpxSetObjectStrA(form, 30001, kDrawPropItems, "Квадрат\nКруг");
  // The list counts from 0 and the shapes from 1: "Квадрат" is entry 0 and shape 1, "Круг" entry 1
  // and shape 2. ReadSetupControls adds the 1 back.
  Svc.zpxSetObjectInt(form, 30001, kDrawPropValue, NodeShape - 1);
  AddDrawControl(form, *tab, 30002, kDrawFieldColour, "Цвет фона:", 50);
  Svc.zpxSetObjectInt(form, 30002, kDrawPropValue, static_cast<int32_t>(FillColor));
  AddDrawControl(form, *tab, 30003, kDrawFieldColour, "Цвет границы:", 50);
  Svc.zpxSetObjectInt(form, 30003, kDrawPropValue, static_cast<int32_t>(LineColor));
  AddDrawControl(form, *tab, 30004, kDrawFieldUpDown | kDrawLineBelow, "Толщина линий:", 50);
  SetDrawUpDown(form, 30004, LineWidth);
  AddDrawControl(form, *tab, 30005, kDrawFieldEdit | kDrawControlBox,
                 "Имя состояния (\"#\" - номер):", 80);
  Svc.zpxSetObjectStrA(form, 30005, kDrawPropValue, PosName.Text());
  // The box carries DrawPosition while the field carries the pattern, so the pattern survives when
  // names are switched off.
  Svc.zpxSetObjectInt(form, 30005, kDrawPropBox, DrawPosition ? 1 : 0);
  AddDrawControl(form, *tab, 30006, kDrawFieldUpDown | kDrawLineBelow | kDrawControlBox,
                 "Вероятность (десятичных знаков):", 50);
  SetDrawUpDown(form, 30006, ValueDec);
  Svc.zpxSetObjectInt(form, 30006, kDrawPropBox, DrawValue ? 1 : 0);
  AddDrawControl(form, *tab, 30007, kDrawFieldUpDown, "Высота шрифта (0 - авто):", 50);
  SetDrawUpDown(form, 30007, FontHeight);
  AddDrawControl(form, *tab, 30008,
                 secondCaption ? kDrawFieldColour : kDrawFieldColour | kDrawLineBelow,
                 "Цвет шрифта:", 50);
  Svc.zpxSetObjectInt(form, 30008, kDrawPropValue, static_cast<int32_t>(FontColor));

  if (secondCaption) Svc.zpxFORMAddTabA(form, ++*tab, secondCaption);
  AddDrawControl(form, *tab, 30009, kDrawFieldCheck, "Плавное изменение цвета фона", 0);
  Svc.zpxSetObjectInt(form, 30009, kDrawPropValue, ColorsByValue ? 1 : 0);
  // These two controls hold a bound and a colour in one line; the colour sits in the auxiliary
  // value. The text is held by reference, which is fine as the array lives only within this call.
  const struct {
    int32_t Id, Flags;
    const char* Caption;
    const TStr& Text;
    uint32_t Colour;
  } blends[] = {{30010, kDrawFieldColourEdit, "Нижнее значение / цвет:", LowPValueS, LowPColor},
                {30011, kDrawFieldColourEdit | kDrawLineBelow, "Верхнее значение / цвет:",
                 HighPValueS, HighPColor}};
  for (const auto& blend : blends) {
    AddDrawControl(form, *tab, blend.Id, blend.Flags, blend.Caption, 100);
    Svc.zpxSetObjectInt(form, blend.Id, kDrawPropAuxWidth, 50);
    Svc.zpxSetObjectStrA(form, blend.Id, kDrawPropValue, blend.Text.Text());
    Svc.zpxSetObjectInt(form, blend.Id, kDrawPropAuxValue, static_cast<int32_t>(blend.Colour));
  }
  AddDrawControl(form, *tab, 30012, kDrawFieldEdit | kDrawControlBox,
                 "Цвета при значении ниже заданного порога:", 100);
  Svc.zpxSetObjectInt(form, 30012, kDrawPropBox, ColorBelowLimit ? 1 : 0);
  Svc.zpxSetObjectStrA(form, 30012, kDrawPropValue, LowPLimitS.Text());
  AddDrawControl(form, *tab, 30013, kDrawFieldColour, "    Цвет фона:", 50);
  Svc.zpxSetObjectInt(form, 30013, kDrawPropValue, static_cast<int32_t>(LowPLimitColor));
  AddDrawControl(form, *tab, 30014, kDrawFieldColour | kDrawLineBelow, "    Цвет шрифта:", 50);
  Svc.zpxSetObjectInt(form, 30014, kDrawPropValue, static_cast<int32_t>(LowPLimitFontColor));
  AddDrawControl(form, *tab, 30015, kDrawControlBox,
                 "Цвета при значении выше заданного порога:", 100);
  Svc.zpxSetObjectInt(form, 30015, kDrawPropBox, ColorAboveLimit ? 1 : 0);
  Svc.zpxSetObjectStrA(form, 30015, kDrawPropValue, HighPLimitS.Text());
  AddDrawControl(form, *tab, 30016, kDrawFieldColour, "    Цвет фона:", 50);
  Svc.zpxSetObjectInt(form, 30016, kDrawPropValue, static_cast<int32_t>(HighPLimitColor));
  AddDrawControl(form, *tab, 30017, kDrawFieldColour, "    Цвет шрифта:", 50);
  Svc.zpxSetObjectInt(form, 30017, kDrawPropValue, static_cast<int32_t>(HighPLimitFontColor));
}

// The counterpart of AddSetupControls, reading each value through the same id and property. It
// replaces every setting shown in the window, so the controls must already be on the form.
void TDrawSettings::ReadSetupControls(void* form) {
  auto colour = [form](int32_t id, int32_t property = kDrawPropValue) {
    return static_cast<uint32_t>(Svc.zpxGetObjectInt(form, id, property));
  };
  NodeShape = Svc.zpxGetObjectInt(form, 30001, kDrawPropValue) + 1;
  FillColor = colour(30002);
  LineColor = colour(30003);
  LineWidth = Svc.zpxGetObjectInt(form, 30004, kDrawPropValue);
  ReadDrawText(form, 30005, PosName);
  DrawPosition = DrawControlOn(form, 30005, kDrawPropBox);
  ValueDec = Svc.zpxGetObjectInt(form, 30006, kDrawPropValue);
  DrawValue = DrawControlOn(form, 30006, kDrawPropBox);
  FontHeight = Svc.zpxGetObjectInt(form, 30007, kDrawPropValue);
  FontColor = colour(30008);
  ColorsByValue = DrawControlOn(form, 30009, kDrawPropValue);
  ReadDrawText(form, 30010, LowPValueS);
  LowPColor = colour(30010, kDrawPropAuxValue);
  ReadDrawText(form, 30011, HighPValueS);
  HighPColor = colour(30011, kDrawPropAuxValue);
  ColorBelowLimit = DrawControlOn(form, 30012, kDrawPropBox);
  ReadDrawText(form, 30012, LowPLimitS);
  LowPLimitColor = colour(30013);
  LowPLimitFontColor = colour(30014);
  ColorAboveLimit = DrawControlOn(form, 30015, kDrawPropBox);
  ReadDrawText(form, 30015, HighPLimitS);
  HighPLimitColor = colour(30016);
  HighPLimitFontColor = colour(30017);
  // The bounds were read as texts, and the drawing needs their numbers, in the preview as well.
  UpdateNumbers();
}

// Takes a tab number for the side panel, so tabs added afterwards start from the next one.
void AddPreviewPanel(void* form, int32_t* tab, int32_t width, int32_t height) {
  ++*tab;
  Svc.zpxFORMEnableSidePanel(form, *tab, -1);
  Svc.zpxFORMAddEditA(form, *tab, kDrawPreviewId, kDrawFieldPaintBox, nullptr, width);
  Svc.zpxSetObjectInt(form, kDrawPreviewId, kDrawPropHeight, height);
}

// A control is enabled only while the option it serves is on. The font controls depend on two
// boxes: they stay available while either the name or the value is drawn.
void EnableDrawSetupControls(void* form) {
  EnableDrawControls(form, {30007, 30008},
                     DrawControlOn(form, 30005, kDrawPropBox) ||
                         DrawControlOn(form, 30006, kDrawPropBox));
  EnableDrawControls(form, {30010, 30011}, DrawControlOn(form, 30009, kDrawPropValue));
  EnableDrawControls(form, {30013, 30014}, DrawControlOn(form, 30012, kDrawPropBox));
  EnableDrawControls(form, {30016, 30017}, DrawControlOn(form, 30015, kDrawPropBox));
}

// Serves two events of the settings window. Event 0 refreshes which controls are enabled, for the
// drawing and the integration groups alike; event 1 for the preview's id paints the sample.
void DrawSetupCallback(void* form, ZPX_FORMSERVFUNCDATA* data) {
  if (!data) return;
  if (data->Event == 0) {
    EnableDrawSetupControls(form);
    Svc.zpxCommandObject(form, 2);
    TNumIntState::EnableNumIntSetupControls(form);
  } else if (data->Event == 1 && data->CtrlId == kDrawPreviewId) {
    // A temporary object takes the unconfirmed entries, so the preview shows them while the
    // graph's own settings stay untouched if the window is cancelled.
    TDrawSettings preview;
    preview.ReadSetupControls(form);
    preview.DrawPreview(data, -1, -1, -1, 1);
  }
}

// Uses no settings and draws no text, so it works for a node that has no graph data to take them
// from. The line width is the zoom itself with its fraction dropped.
void DrawUnlinkedNode(int32_t x, int32_t y, int32_t w, int32_t h, double zoom) {
  Svc.zpxXGSetBrushStyle(0, 1, 0x0000FF);
  Svc.zpxXGSetPenStyle(0, 0, static_cast<int32_t>(zoom), 0, 13);
  Svc.zpxXGRectangle(x, y, x + w, y + h);
}

}  // namespace stovik
