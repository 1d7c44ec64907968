// The model of RYG, the three-colour indicator: each step it puts its input
// value into one of three levels, outputs the level's colour and flags, and
// draws itself filled with that colour, with a header and the value.

#include <cfenv>
#include <cmath>
#include <deque>

#include "block_help.h"
#include "interface_group_holder.h"
#include "library_exports.h"
#include "library_state.h"
#include "service_table.h"
#include "small_blocks/ryg_data.h"
#include "small_blocks/small_block_vars.h"
#include "text_helpers.h"
#include "foundation/utf_codec.h"
#include "number_texts.h"

namespace wv3 {

namespace {

// Positions in the block's variable table: the inputs are 2 to 4, the outputs 5 to 8. LevelStep
// writes rvColor and Draw reads it back, so the variable is also the link between the two.
enum TRygVar { rvValue = 2, rvLow = 3, rvHigh = 4, rvColor = 5, rvHighOut = 6, rvMediumOut = 7,
               rvLowOut = 8 };
const char kRygTopic[] = "RYG";

// Masks every floating-point exception for one model call and restores
// the caller's environment afterwards.
class TFloatGuard {
 public:
  // feholdexcept stores the environment, clears the status flags and switches to non-stop mode, so
  // a NaN or an overflow in the block's arithmetic does not trap.
  TFloatGuard() { std::feholdexcept(&Saved); }
  ~TFloatGuard() {
    // Flags raised during the call are dropped before the caller's traps come back; fesetenv then
    // restores the saved flags along with the saved modes.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetenv(&Saved);
  }

 private:
  std::fenv_t Saved;
};

// Each bound has its own switch between the setting and the input variable. With lev1_flag on and
// lev1_set 10, but lev2_flag off and 50 at the rvHigh input, the bounds are 10 and 50.
void LevelStep(ZPX_BLOCKDATA* bd, const TRYGData& data) {
  void* block = bd->Block;
  const double value = SmallBlockValue<double>(block, rvValue);
  const double low = data.lev1_flag ? data.lev1_set : SmallBlockValue<double>(block, rvLow);
  const double high = data.lev2_flag ? data.lev2_set : SmallBlockValue<double>(block, rvHigh);
  const TRYGLevel level = RygLevel(data, value, low, high);
  // Stored as an output and also used as the fill colour the next time the block is drawn.
  SetSmallBlockValue<int32_t>(block, rvColor, level.Color);
  SetSmallBlockValue<uint8_t>(block, rvHighOut, level.High ? 1 : 0);
  SetSmallBlockValue<uint8_t>(block, rvMediumOut, level.Medium ? 1 : 0);
  SetSmallBlockValue<uint8_t>(block, rvLowOut, level.Low ? 1 : 0);
}

// The size follows the zoom and is cut to a whole number: height 11 at zoom 1.5 gives 16. The text
// sizes measured afterwards depend on this font, so it has to be set before measuring.
void SetTextFont(int32_t height, int32_t color, int32_t bold, int32_t italic, double zoom) {
  Svc.zpxXGSetFontA(0, "Tahoma", static_cast<int32_t>(std::trunc(height * zoom)),
                    static_cast<uint32_t>(color), 1, 0, bold, italic, 0, 0);
}

// The value is placed first, against the right edge, and moves right inwards; the header then gets
// what is left between the left edge and right. Swapping the two parts would let a long header run
// into the value.
void Draw(ZPX_BLOCKDATA* bd, const TRYGData& data, const ZPX_DRAWDATA* draw) {
  if (!draw) return;
  const double zoom = draw->DoubleZoom;
  const int32_t left = draw->Left, top = draw->Top, width = draw->Width, height = draw->Height;
  if (data.border_flag)
    Svc.zpxXGSetPenStyle(0, 0, static_cast<int32_t>(std::trunc(zoom)),
                         static_cast<uint32_t>(data.border_color), 13);
  else
    Svc.zpxXGSetPenStyle(0, 5, 1, 0, 13);
  // The fill comes from the output variable and not from a new level decision, so the picture
  // shows the same colour that the block gives out.
  Svc.zpxXGSetBrushStyle(0, 1, static_cast<uint32_t>(SmallBlockValue<int32_t>(bd->Block, rvColor)));
  Svc.zpxXGRectangle(left, top, left + width, top + height);
  Svc.zpxXGSetBrushStyle(1, 0, 0);
  const int32_t bottom = top + height;
  int32_t right = left + width;
  if (data.value_flag) {
    int32_t length = 0;
    char* text = Svc.zpxDtoAA(SmallBlockValue<double>(bd->Block, rvValue), data.value_dec, &length);
    SetTextFont(data.value_height, data.value_color, data.value_bold, data.value_italic, zoom);
    int32_t zeroWidth = 0, zeroHeight = 0, w = 0, h = 0;
    Svc.zpxXGGetTextSizeA("0", &zeroWidth, &zeroHeight);
    // Half the width of a zero serves as the margin on both sides of the value. In a block from 0
    // to 100 with a zero 8 wide and a value 30 wide, m is 4, the text starts at 66 and right ends
    // at 62.
    const int32_t m = zeroWidth / 2;
    const char* shown = text ? text : "";
    Svc.zpxXGGetTextSizeA(shown, &w, &h);
    right -= m;
    Svc.zpxXGTextOutA(right - w, (top + bottom - h) / 2, shown);
    right -= w + m;
    // shown may point into this buffer, so it is freed only after the last drawing call that uses
    // it.
    if (text) Svc.zpxFree(text);
  }
  if (data.header_flag && !data.header_text.empty()) {
    SetTextFont(data.header_height, data.header_color, data.header_bold, data.header_italic, zoom);
    int32_t zeroWidth = 0, zeroHeight = 0, w = 0, h = 0;
    Svc.zpxXGGetTextSizeA("0", &zeroWidth, &zeroHeight);
    const int32_t x = left + zeroWidth / 2;
    Svc.zpxXGGetTextSizeA(data.header_text.c_str(), &w, &h);
    // A header that does not fit is left out whole instead of being cut. With right at 62 and x at
    // 4, a header 58 wide is drawn and one 59 wide is not.
    if (right - x >= w) Svc.zpxXGTextOutA(x, (top + bottom - h) / 2, data.header_text.c_str());
  }
}

// The setup dialog's fields.
enum TRygField {
  // Tabs and fields share one series of numbers: 0, 7 and 14 are the tabs, and the numbers after
  // each belong to its fields.
  rfColorsTab = 0, rfBorder = 1, rfHighColor = 2, rfHighBound = 3, rfMediumColor = 4,
  rfLowBound = 5, rfLowColor = 6, rfTextTab = 7, rfShowTitle = 8, rfTitle = 9, rfTitleHeight = 10,
  rfTitleColor = 11, rfTitleBold = 12, rfTitleItalic = 13, rfValueTab = 14, rfShowValue = 15,
  rfDecimals = 16, rfValueHeight = 17, rfValueColor = 18, rfValueBold = 19, rfValueItalic = 20
};
// Property numbers of the form controls: the content, the state of the attached check box, and the
// step and limits of an up-down field.
constexpr int32_t kValueProp = 0, kBoxProp = 2, kStepProp = 3, kMinProp = 4, kMaxProp = 5;

// Formats a bound for its edit field, passing -1 where Draw passes the chosen number of decimals.
// The text is copied before the service's buffer is freed.
std::string DoubleText(double value) {
  int32_t length = 0;
  char* text = Svc.zpxDtoAA(value, -1, &length);
  std::string result = text ? text : "";
  if (text) Svc.zpxFree(text);
  return result;
}

// Fills the form from data, and writes data back only when the dialog is confirmed, so cancelling
// changes nothing.
int32_t Setup(ZPX_BLOCKDATA* bd, TRYGData& data) {
  TInterfaceGroupHolder texts;
  texts.LoadGroup(QStringLiteral("TRYGData"));
  // (the captions live until the dialog is gone)
  std::deque<QString> keep;
  // The deque matters: push_back leaves its existing elements in place, so pointers taken from
  // earlier captions stay good while later ones are added.
  auto text = [&](const char* key, const char* fallback) {
    keep.push_back(texts.ObjectText(key, 1, QString::fromUtf8(fallback)));
    return UStrChars(keep.back());
  };
  void* form = Svc.zpxFORMCreateW(1, -1, -1, text("SetupWindow", "Семафор"));
  if (!form) return 0;
  if (Library.HasBlockHelp) Svc.zpxFORMHelpButtonA(form, 5, "$DOCLANG$\\Blocks\\Wv3.ui", kRygTopic);
  auto add = [&](int32_t tab, int32_t id, int32_t kind, const char16_t* label, int32_t width) {
    Svc.zpxFORMAddEditW(form, tab, id, kind, label, width);
  };
  Svc.zpxFORMAddTabW(form, rfColorsTab, text("Tab_Colors", "Цвета"));
  add(rfColorsTab, rfBorder, ZPX_FORMCTRL_COLOR | ZPX_FORMFLAG_CTRLBOX | ZPX_FORMFLAG_HORZLINE,
      text("BorderColor", "Рамка вокруг блока:"), 80);
  add(rfColorsTab, rfHighColor, ZPX_FORMCTRL_COLOR, text("HighColor", "Цвет высокого уровня:"), 80);
  add(rfColorsTab, rfHighBound, ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_CTRLBOX,
      text("Medium_High_Level", "Граница средний-высокий:"), 80);
  add(rfColorsTab, rfMediumColor, ZPX_FORMCTRL_COLOR, text("MediumColor", "Цвет среднего уровня:"), 80);
  add(rfColorsTab, rfLowBound, ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_CTRLBOX,
      text("Low_Medium_Level", "Граница низкий-средний:"), 80);
  add(rfColorsTab, rfLowColor, ZPX_FORMCTRL_COLOR, text("LowColor", "Цвет низкого уровня:"), 80);
  Svc.zpxFORMAddTabW(form, rfTextTab, text("Tab_Text", "Текст"));
  add(rfTextTab, rfShowTitle, ZPX_FORMCTRL_CHECKBOX, text("CB_ShowTitle", "Выводить заголовок"), 80);
  add(rfTextTab, rfTitle, ZPX_FORMCTRL_EDIT, text("TitleText", "Текст заголовка:"), 200);
  // These four captions are looked up once and used on both the title and the value tab, which is
  // why their pointers must outlast many further lookups.
  const char16_t* heightCaption = text("FontHeight", "Высота шрифта:");
  const char16_t* colorCaption = text("FontColor", "Цвет шрифта:");
  const char16_t* boldCaption = text("CB_FontBold", "Жирный");
  const char16_t* italicCaption = text("CB_FontItalic", "Курсив");
  add(rfTextTab, rfTitleHeight, ZPX_FORMCTRL_UPDOWN, heightCaption, 80);
  add(rfTextTab, rfTitleColor, ZPX_FORMCTRL_COLOR, colorCaption, 80);
  add(rfTextTab, rfTitleBold, ZPX_FORMCTRL_CHECKBOX, boldCaption, 80);
  add(rfTextTab, rfTitleItalic, ZPX_FORMCTRL_CHECKBOX, italicCaption, 80);
  Svc.zpxFORMAddTabW(form, rfValueTab, text("Tab_Value", "Значение"));
  add(rfValueTab, rfShowValue, ZPX_FORMCTRL_CHECKBOX, text("CB_ShowValue", "Выводить значение"), 80);
  add(rfValueTab, rfDecimals, ZPX_FORMCTRL_UPDOWN, text("DecChars", "Дробная часть:"), 80);
  add(rfValueTab, rfValueHeight, ZPX_FORMCTRL_UPDOWN, heightCaption, 80);
  add(rfValueTab, rfValueColor, ZPX_FORMCTRL_COLOR, colorCaption, 80);
  add(rfValueTab, rfValueBold, ZPX_FORMCTRL_CHECKBOX, boldCaption, 80);
  add(rfValueTab, rfValueItalic, ZPX_FORMCTRL_CHECKBOX, italicCaption, 80);

  auto setInt = [form](int32_t id, int32_t prop, int32_t value) {
    Svc.zpxSetObjectInt(form, id, prop, value);
  };
  setInt(rfBorder, kValueProp, data.border_color);
  setInt(rfBorder, kBoxProp, data.border_flag ? 1 : 0);
  setInt(rfHighColor, kValueProp, data.high_color);
  // The upper bound, between medium and high, is lev2; the lower one, between low and medium, is
  // lev1. The reading code below must keep the same pairing.
  Svc.zpxSetObjectStrA(form, rfHighBound, kValueProp, DoubleText(data.lev2_set).c_str());
  setInt(rfHighBound, kBoxProp, data.lev2_flag ? 1 : 0);
  setInt(rfMediumColor, kValueProp, data.med_color);
  Svc.zpxSetObjectStrA(form, rfLowBound, kValueProp, DoubleText(data.lev1_set).c_str());
  setInt(rfLowBound, kBoxProp, data.lev1_flag ? 1 : 0);
  setInt(rfLowColor, kValueProp, data.low_color);
  setInt(rfShowTitle, kValueProp, data.header_flag ? 1 : 0);
  Svc.zpxSetObjectStrA(form, rfTitle, kValueProp, data.header_text.c_str());
  // The heights start at 1 and get no upper limit here; the decimals run from 0 to 8. The limits
  // are set before the values are filled in.
  for (int32_t id : {rfTitleHeight, rfValueHeight, rfDecimals}) {
    setInt(id, kStepProp, 1);
    setInt(id, kMinProp, id == rfDecimals ? 0 : 1);
    if (id == rfDecimals) setInt(id, kMaxProp, 8);
  }
  setInt(rfTitleHeight, kValueProp, data.header_height);
  setInt(rfTitleColor, kValueProp, data.header_color);
  setInt(rfTitleBold, kValueProp, data.header_bold ? 1 : 0);
  setInt(rfTitleItalic, kValueProp, data.header_italic ? 1 : 0);
  setInt(rfShowValue, kValueProp, data.value_flag ? 1 : 0);
  setInt(rfDecimals, kValueProp, data.value_dec);
  setInt(rfValueHeight, kValueProp, data.value_height);
  setInt(rfValueColor, kValueProp, data.value_color);
  setInt(rfValueBold, kValueProp, data.value_bold ? 1 : 0);
  setInt(rfValueItalic, kValueProp, data.value_italic ? 1 : 0);

  const bool confirmed = Svc.zpxFORMShowModalEx(form, nullptr) != 0;
  if (confirmed) {
    auto getInt = [form](int32_t id, int32_t prop) { return Svc.zpxGetObjectInt(form, id, prop); };
    auto getFlag = [&](int32_t id, int32_t prop) { return getInt(id, prop) != 0 ? 1 : 0; };
    // The fallback applies only when the control returns no text at all; an empty text still goes
    // to the parser.
    auto getDouble = [form](int32_t id, double fallback) {
      const char* t = Svc.zpxGetObjectStrA(form, id, kValueProp);
      return t ? ParseDoubleUtf8(t) : fallback;
    };
    data.border_color = getInt(rfBorder, kValueProp);
    data.border_flag = getFlag(rfBorder, kBoxProp);
    data.high_color = getInt(rfHighColor, kValueProp);
    // The number is stored even when its check box is off, so it is still there when the user
    // turns the fixed bound on again.
    data.lev2_set = getDouble(rfHighBound, data.lev2_set);
    data.lev2_flag = getFlag(rfHighBound, kBoxProp);
    data.med_color = getInt(rfMediumColor, kValueProp);
    data.lev1_set = getDouble(rfLowBound, data.lev1_set);
    data.lev1_flag = getFlag(rfLowBound, kBoxProp);
    data.low_color = getInt(rfLowColor, kValueProp);
    data.header_flag = getFlag(rfShowTitle, kValueProp);
    const char* title = Svc.zpxGetObjectStrA(form, rfTitle, kValueProp);
    // Copied into the string while the form still exists, because the form is deleted below.
    data.header_text = title ? title : "";
    data.header_height = getInt(rfTitleHeight, kValueProp);
    data.header_color = getInt(rfTitleColor, kValueProp);
    data.header_bold = getFlag(rfTitleBold, kValueProp);
    data.header_italic = getFlag(rfTitleItalic, kValueProp);
    data.value_flag = getFlag(rfShowValue, kValueProp);
    data.value_dec = getInt(rfDecimals, kValueProp);
    data.value_height = getInt(rfValueHeight, kValueProp);
    data.value_color = getInt(rfValueColor, kValueProp);
    data.value_bold = getFlag(rfValueBold, kValueProp);
    data.value_italic = getFlag(rfValueItalic, kValueProp);
  }
  Svc.zpxDeleteObject(form);
  return confirmed ? 1 : 0;
}

int32_t RygModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  // Declared before the mode is examined, so it covers every later return, including the time the
  // setup dialog is open.
  TFloatGuard guard;
  if (mode == ZPX_BFM_INIT) {
    bd->BlockData = new TRYGData;
    return 0;
  }
  auto* data = static_cast<TRYGData*>(bd->BlockData);
  // Answered before the test for data, as the structure check does not need the block's state.
  if (mode == ZPX_BFM_VARCHECK) return StructureCheckAnswer(modeData, "{SSDDDILLL");
  if (!data) return 0;
  int32_t result = 0;
  // Only the context menu and help modes reach the helper. When it does not handle the call,
  // control goes on to the switch, whose default answers 0.
  if ((mode == ZPX_BFM_CONTEXTPOPUP || mode == ZPX_BFM_HELP) &&
      HandleHelpAndExampleMode(mode, bd, kRygTopic, &result))
    return result;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      // Cleared after the delete, so that a later call stops at the null test above instead of
      // using freed memory.
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL:
      LevelStep(bd, *data);
      return 0;
    case ZPX_BFM_SETUP:
      return Setup(bd, *data);
    case ZPX_BFM_TRANSLATE:
      // A null translation leaves the header as it is; otherwise the string takes its own copy of
      // the returned text.
      if (const char* translated =
              Svc.zpxTranslateParameterA(data->header_text.c_str(), 1, 10000, nullptr, nullptr))
        data->header_text = translated;
      return 0;
    case ZPX_BFM_LOADTXT:
      LoadRygText(*data, static_cast<const char*>(modeData));
      return 0;
    case ZPX_BFM_SAVETXT:
      SaveRygText(*data);
      return 0;
    case ZPX_BFM_DRAW:
      Draw(bd, *data, static_cast<const ZPX_DRAWDATA*>(modeData));
      return 0;
    default:
      return 0;
  }
}

}  // namespace

}  // namespace wv3

WV3_EXPORT int32_t RYG(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::RygModel(mode, data, modeData);
}
