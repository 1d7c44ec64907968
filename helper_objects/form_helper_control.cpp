// The properties of one dialog input by id, as models read and write them
// through the generic object accessors, and its words.

#include "helper_objects/form_helper_control.h"

#include <cmath>
#include <limits>

#include <QString>

#include "execution/main_thread_window_work.h"
#include "foundation/comma_text.h"
#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "helper_objects/form_window_link.h"
#include "model_api/zpx_form_records.h"

namespace {

bool IsFormWordSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';';
}

// Runs of separators count as one, so there are no empty words: "65,  2" and "65;2" both give "65"
// and "2". A missing word therefore can't be marked by two commas.
std::vector<std::string> SplitFormValueWords(const std::string& value) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && IsFormWordSeparator(value[i])) ++i;
    size_t start = i;
    while (i < value.size() && !IsFormWordSeparator(value[i])) ++i;
    if (i > start) words.push_back(value.substr(start, i - start));
  }
  return words;
}

std::string JoinFormValueWords(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) text += ' ';
    text += words[i];
  }
  return text;
}

double FormValueToDouble(const std::string& value) {
  if (value == "?") return std::numeric_limits<double>::infinity();
  return TextToDouble(value);
}

// Doubles become integers by truncation toward zero, clamped to 32 bits.
int32_t TruncFormDouble(double x) {
  // NaN has to be caught first: it fails both comparisons below, and casting it to an integer is
  // undefined. The limits guard the cast against large values: 3e9 gives INT32_MAX, while -2.7
  // simply becomes -2.
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return int32_t(x);
}

std::string FormDecimal(int32_t v) { return SignedToText(v, 10, 0); }

const char kFormTextOne[] = "1";
const char kFormTextZero[] = "0";

}  // namespace

bool TFormHelperControl::IsListType() const {
  return FieldType == ZPX_FORMCTRL_COMBOLIST || FieldType == ZPX_FORMCTRL_LISTBOX;
}

// Work queued for the main thread holds `this`, so it must be withdrawn before the input is gone.
TFormHelperControl::~TFormHelperControl() { ForgetWindowWorkOf(this); }

// Brings the user's latest edits into the fields, but only where window work can run at once.
// Elsewhere the fields are used as last stored.
void TFormHelperControl::ReadFromWindow() {
  if (View && WindowWorkRunsNow()) View->ReadInto(*this);
}

void TFormHelperControl::PushToWindow(bool valueChanged, bool tableChanged) {
  if (!View) return;
  RunWindowWorkOnMainThread(this, [this, valueChanged, tableChanged] {
    if (View) View->PushFrom(*this, valueChanged, tableChanged);
  });
}

void TFormHelperControl::RepaintWindow() {
  if (!View) return;
  RunWindowWorkOnMainThread(
      this,
      [this] {
        if (View) View->Repaint();
      },
      true);
}

bool TFormHelperControl::OwnsWindowControl(const void* control) const {
  return control && View && View->Owns(control);
}

std::string TFormHelperControl::Word(size_t n) const {
  const std::vector<std::string> words = SplitFormValueWords(Value);
  return n < words.size() ? words[n] : std::string();
}

// Writes one word and keeps the others, with the separators reduced to single blanks. With Value
// "65", SetWord(2, "7") gives "65 0 7".
void TFormHelperControl::SetWord(size_t n, const std::string& word) {
  std::vector<std::string> words = SplitFormValueWords(Value);
  // Missing words before the one written get a "0" in their place, so that
  // every word keeps its position when the value is split again.
  while (words.size() <= n) words.push_back("0");
  words[n] = word;
  Value = JoinFormValueWords(words);
}

// Checks a typed number against the limits. True means that `limited` holds the text to use
// instead; false leaves `limited` alone and means that the number is within the limits or that the
// text isn't a finite number.
bool TFormHelperControl::UpDownLimited(const std::string& typed, std::string& limited) const {
  auto number = [](const std::string& text, double& value) {
    if (text.empty() || text == "?") return false;
    value = TextToDouble(text);
    return std::isfinite(value);
  };
  double value = 0, max = 0, min = 0;
  if (!number(typed, value)) return false;
  // A limit is written with as many decimals as the step, unless it has more itself. With step
  // "0.1", typing 7 against max "5" gives 5 with one decimal, but against max "5.25" it gives
  // "5.25" unchanged.
  const int32_t precision = StepText.empty() ? 0 : CountDecimalsInText(StepText);
  auto limitText = [precision](const std::string& text, double limit) {
    return CountDecimalsInText(text) > precision ? text : DoubleToTextPrec(precision, limit);
  };
  const bool hasMax = number(MaxText, max), hasMin = number(MinText, min);
  // Limits the wrong way round hold every value at min, as the arrows do.
  const bool inverted = hasMin && hasMax && min > max;
  // With min 10 and max 5, a typed 7 and a typed 20 both become 10; only 10 itself passes.
  if (hasMin && (min > value || (inverted && value != min))) {
    limited = limitText(MinText, min);
    return true;
  }
  if (hasMax && !inverted && max < value) {
    limited = limitText(MaxText, max);
    return true;
  }
  return false;
}

std::string TFormHelperControl::ItemText(int32_t index) const {
  if (!Items || index < 0 || size_t(index) >= Items->size()) return {};
  return (*Items)[size_t(index)];
}

// The index isn't checked: one outside the list, such as -1 for no choice, is kept and leaves
// Value empty.
void TFormHelperControl::SelectItem(int32_t index) {
  ItemIndex = index;
  Value = ItemText(index);
}

void TFormHelperControl::SetValueText(const std::string& text) {
  Value = text;
  ItemIndex = -1;
}

// Saves the value, the selection, the check box and enabled states and the table. Limits, items
// and options aren't saved, so a change made to them while the dialog is open stays after a
// cancel.
void TFormHelperControl::SaveValue() {
  if (Table) {
    if (!SavedTable) SavedTable = std::make_unique<THelperGrid>();
    SavedTable->Assign(*Table);
  } else {
    SavedTable.reset();
  }
  SavedValue = Value;
  SavedItemIndex = ItemIndex;
  SavedCtrlBoxState = CtrlBoxState;
  SavedEnabled = Enabled;
}

void TFormHelperControl::RestoreValue() {
  if (SavedTable && Table) Table->Assign(*SavedTable);
  Value = SavedValue;
  ItemIndex = SavedItemIndex;
  CtrlBoxState = SavedCtrlBoxState;
  Enabled = SavedEnabled;
}

// The table gets the first say, so a property number it answers doesn't reach the switch. Unknown
// numbers give 0.
int32_t TFormHelperControl::GetIntProp(int32_t prop) {
  ReadFromWindow();
  if (int32_t v = 0; GetTableIntProp(prop, v)) return v;
  switch (prop) {
    case 0:
    case 11:
      if (IsListType()) return ItemIndex;
      if (FieldType == ZPX_FORMCTRL_HOTKEY) return TextToSigned(Word(0));
      // The type is kept as a character and read as its code: "A" gives 65. The cast through
      // uint8_t keeps bytes above 127 from turning negative.
      if (FieldType == ZPX_FORMCTRL_VARTYPE) {
        const std::string w = Word(0);
        return w.empty() ? 0 : int32_t(uint8_t(w[0]));
      }
      return TextToSigned(Value);
    case 2: return CtrlBoxState ? 1 : 0;
    case 3: return TextToSigned(StepText);
    case 4: return TextToSigned(MinText);
    case 5: return TextToSigned(MaxText);
    case 6: return FieldType == ZPX_FORMCTRL_HOTKEY ? TextToSigned(Word(1)) : 0;
    case 7: return Enabled ? 1 : 0;
    case 8: return AuxValue;
    case 10:
      if (FieldType == ZPX_FORMCTRL_MEMO) return Border;
      return AuxEnabled ? 1 : 0;
    case 34: return TextToSigned(Word(1));
    case 35: return TextToSigned(Word(2));
    case 42: return FieldType;
    default: return 0;
  }
}

// Reads the window first, so that a change to one part builds on what the user has typed. A
// `break` leads to the push at the end; a `return` skips it.
void TFormHelperControl::SetIntProp(int32_t prop, int32_t v) {
  ReadFromWindow();
  if (SetTableIntProp(prop, v)) return;
  switch (prop) {
    case 0:
    case 11:
      if (IsListType()) {
        SelectItem(v);
      } else if (FieldType == ZPX_FORMCTRL_HOTKEY) {
        // A hot key's Value is the key and its modifiers, and each half is written without losing
        // the other: from "65 2", setting 66 here gives "66 2", and setting property 6 to 4 gives
        // "65 4". A missing half becomes "0".
        const std::string modifiers = Word(1);
        Value = FormDecimal(v) + " " + (modifiers.empty() ? std::string("0") : modifiers);
      } else if (FieldType == ZPX_FORMCTRL_TABLE) {
        ItemIndex = v;
        Value = FormDecimal(v);
      } else if (FieldType == ZPX_FORMCTRL_VARTYPE) {
        SetWord(0, std::string(1, char(v)));
      } else {
        Value = FormDecimal(v);
      }
      break;
    case 2: CtrlBoxState = v != 0; break;
    case 3: StepText = FormDecimal(v); break;
    case 4: MinText = FormDecimal(v); break;
    case 5: MaxText = FormDecimal(v); break;
    case 6:
    case 13:
      if (FieldType == ZPX_FORMCTRL_HOTKEY) {
        const std::string key = Word(0);
        Value = (key.empty() ? std::string("0") : key) + " " + FormDecimal(v);
      } else {
        Height = v;
      }
      break;
    case 7: Enabled = v != 0; break;
    case 8:
      // In a memo, properties 8, 9 and 37 are single bits of Options (1, 4 and 8), set or cleared
      // without touching the rest. For other types 8 and 9 are plain numbers.
      if (FieldType == ZPX_FORMCTRL_MEMO) Options = v ? (Options | 1) : (Options & ~1);
      else AuxValue = v;
      break;
    case 9:
      if (FieldType == ZPX_FORMCTRL_MEMO) Options = v ? (Options | 4) : (Options & ~4);
      else AuxWidth = v;
      break;
    case 10:
      if (FieldType == ZPX_FORMCTRL_MEMO) Border = v;
      else AuxEnabled = v != 0;
      break;
    case 26:
      RepaintWindow();
      return;
    case 32: AuxValue = v; break;
    case 33: Options = v; break;
    case 34: SetWord(1, FormDecimal(v)); break;
    case 35: SetWord(2, FormDecimal(v)); break;
    case 37:
      if (FieldType != ZPX_FORMCTRL_MEMO) return;
      Options = v ? (Options | 8) : (Options & ~8);
      break;
    case 38: Options = v ? (Options | 4) : (Options & ~4); break;
    default: return;
  }
  PushToWindow(true, false);
}

double TFormHelperControl::GetDoubleProp(int32_t prop) {
  ReadFromWindow();
  switch (prop) {
    case 0: return FormValueToDouble(Value);
    // For a list, property 11 is the index while property 0 is the number in the chosen text: with
    // the item "250" chosen at index 1, they give 1 and 250.
    case 11: return IsListType() ? double(ItemIndex) : FormValueToDouble(Value);
    case 2: return CtrlBoxState ? 1.0 : 0.0;
    case 3: return CTextToDouble(StepText.c_str());
    case 4: return CTextToDouble(MinText.c_str());
    case 5: return CTextToDouble(MaxText.c_str());
    case 7: return Enabled ? 1.0 : 0.0;
    case 8: return double(AuxValue);
    case 10: return double(GetIntProp(10));
    default: return 0.0;
  }
}

void TFormHelperControl::SetDoubleProp(int32_t prop, double x) {
  switch (prop) {
    case 0:
      ReadFromWindow();
      // On a list, property 0 drops the selection, unlike property 11, which selects by index.
      SetValueText(DoubleToShortText(x));
      break;
    case 11:
      ReadFromWindow();
      if (IsListType()) SelectItem(TruncFormDouble(x));
      else Value = DoubleToShortText(x);
      break;
    case 2: ReadFromWindow(); CtrlBoxState = x > 0; break;
    case 3: ReadFromWindow(); StepText = DoubleToShortText(x); break;
    case 4: ReadFromWindow(); MinText = DoubleToShortText(x); break;
    case 5: ReadFromWindow(); MaxText = DoubleToShortText(x); break;
    case 6: ReadFromWindow(); Height = TruncFormDouble(x); break;
    case 7: ReadFromWindow(); Enabled = x > 0; break;
    case 8:
    case 32: ReadFromWindow(); AuxValue = TruncFormDouble(x); break;
    case 9: ReadFromWindow(); AuxWidth = TruncFormDouble(x); break;
    case 10:
      ReadFromWindow();
      if (FieldType == ZPX_FORMCTRL_MEMO) Border = TruncFormDouble(x);
      else AuxEnabled = x > 0;
      break;
    case 26:
    case 33:
    case 38: SetIntProp(prop, TruncFormDouble(x)); return;
    default: return;
  }
  PushToWindow(true, false);
}

// A caller must copy a text it wants to keep: a pointer into a field lasts only until that field
// changes, and ReturnedText is overwritten by the next property that has to be built for the call.
const char* TFormHelperControl::GetStrProp(int32_t prop) {
  ReadFromWindow();
  if (const char* t = nullptr; GetTableStrProp(prop, t)) return t;
  switch (prop) {
    case 0: return Value.c_str();
    case 2: return CtrlBoxState ? kFormTextOne : kFormTextZero;
    case 3: return StepText.c_str();
    case 4: return MinText.c_str();
    case 5: return MaxText.c_str();
    case 11:
      if (!IsListType()) return Value.c_str();
      ReturnedText = FormDecimal(ItemIndex);
      return ReturnedText.c_str();
    case 12: return BaseFolder.c_str();
    case 36:
      ReturnedText = Word(3);
      return ReturnedText.c_str();
    default: return "";
  }
}

void TFormHelperControl::SetStrProp(int32_t prop, const char* text) {
  const std::string t = text ? text : "";
  ReadFromWindow();
  // The table gets the raw pointer and can still tell null from an empty text. Below, null counts
  // as empty, except that a VARTYPE input ignores it for property 0.
  if (SetTableStrProp(prop, text)) return;
  switch (prop) {
    case 0:
      if (FieldType == ZPX_FORMCTRL_VARTYPE) {
        if (!text) return;
        SetWord(0, t);
        break;
      }
      SetValueText(t);
      if (FieldType == ZPX_FORMCTRL_LABEL || FieldType == ZPX_FORMCTRL_TEXT) Caption = t;
      break;
    // The items come one per line. For an up-down input the lines are settings, so "Min=0",
    // "Max=10" and "Increment=0.5" fill the limits and the step; names ignore case, the first
    // match counts and a missing name empties its field.
    case 1: {
      Items = std::make_unique<std::vector<std::string>>(LineTextToStrings(t));
      ItemsChanged = true;
      if (FieldType == ZPX_FORMCTRL_UPDOWN) {
        auto valueOf = [this](const std::string& name) {
          for (const std::string& line : *Items) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos &&
                QString::fromStdString(line.substr(0, eq)).compare(QString::fromStdString(name),
                                                            Qt::CaseInsensitive) == 0)
              return line.substr(eq + 1);
          }
          return std::string();
        };
        MinText = valueOf("Min");
        MaxText = valueOf("Max");
        StepText = valueOf("Increment");
      }
      break;
    }
    case 2: CtrlBoxState = TextToSigned(t) != 0; break;
    // An empty text keeps the old step or limit; property 31 is the way to clear the step.
    case 3: if (!t.empty()) StepText = t; break;
    case 4: if (!t.empty()) MinText = t; break;
    case 5: if (!t.empty()) MaxText = t; break;
    case 6: Height = TextToSigned(t); break;
    case 8:
    case 32: AuxValue = TextToSigned(t); break;
    case 9: AuxWidth = TextToSigned(t); break;
    case 11:
      if (IsListType()) SelectItem(TextToSigned(t));
      else SetValueText(t);
      break;
    case 12: BaseFolder = t; break;
    case 26:
      RepaintWindow();
      return;
    case 30:
      // Selects by text without regard to case. With items "Red" and "Green", "green" gives index
      // 1, and Value keeps the caller's spelling. No match leaves index -1 and an empty Value;
      // without items the text is taken as free text.
      if (IsListType() && Items && !Items->empty()) {
        ItemIndex = -1;
        Value.clear();
        const QString wanted = QString::fromStdString(t);
        for (size_t i = 0; i < Items->size(); ++i) {
          if (QString::fromStdString((*Items)[i]).compare(wanted, Qt::CaseInsensitive) == 0) {
            ItemIndex = int32_t(i);
            Value = t;
            break;
          }
        }
      } else {
        SetValueText(t);
      }
      break;
    case 31: StepText = t; break;
    case 33: Options = int32_t(TextToUnsigned(t)); break;
    case 34: SetWord(1, t); break;
    case 35: SetWord(2, t); break;
    case 36: SetWord(3, t); break;
    case 38: Options = TextToSigned(t) ? (Options | 4) : (Options & ~4); break;
    default: return;
  }
  PushToWindow(true, false);
}
