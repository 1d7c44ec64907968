// The table properties of a dialog input: the table's buttons and their
// hints, row heights, the header row, lines inserted or deleted by number,
// the add mode, the lines that cannot be deleted and the update hold. They
// act on the input's table and do nothing for an input without one.

#include "helper_objects/form_helper_control.h"

#include <QString>

#include "helper_objects/form_window_link.h"

namespace {

// The hint (and shown flag) a text property of a table button addresses.
struct TTableButtonSlot {
  QString* Hint;
  bool* Shown;
};

bool TableButtonSlot(THelperGrid& t, int32_t prop, TTableButtonSlot& slot) {
  switch (prop) {
    case 14: slot = {&t.AddHint, &t.AddButtonShown}; return true;
    case 15: slot = {&t.UpHint, &t.UpDownButtonsShown}; return true;
    case 16: slot = {&t.DownHint, &t.UpDownButtonsShown}; return true;
    case 17: slot = {&t.PropHint, &t.PropButtonShown}; return true;
    case 18: slot = {&t.DelHint, &t.DelButtonShown}; return true;
    case 39: slot = {&t.ShowHint, &t.ShowButtonShown}; return true;
    default: return false;
  }
}

bool IsTableIntProp(int32_t prop) {
  return (prop >= 14 && prop <= 25) || (prop >= 27 && prop <= 29) || (prop >= 39 && prop <= 41);
}

}  // namespace

bool TFormHelperControl::GetTableIntProp(int32_t prop, int32_t& value) {
  if (!IsTableIntProp(prop)) return false;
  value = 0;
  if (!Table) return true;
  switch (prop) {
    case 19: value = Table->HeaderRowShown ? 1 : 0; break;
    case 20: value = Table->FirstColumnFixed ? 1 : 0; break;
    case 21: value = Table->HeaderRowHeight; break;
    case 22: value = Table->RowHeight; break;
    case 23: value = Table->LineCount(); break;
    case 28: value = Table->AddMode; break;
    case 29: value = Table->MinLines; break;
    case 40: value = Table->UpdatesHeld ? 1 : 0; break;
    default: break;
  }
  return true;
}

bool TFormHelperControl::SetTableIntProp(int32_t prop, int32_t v) {
  if (!IsTableIntProp(prop)) return false;
  if (!Table) return true;
  THelperGrid& t = *Table;
  TTableButtonSlot slot{};
  if (TableButtonSlot(t, prop, slot)) {
    *slot.Shown = v != 0;
  } else {
    switch (prop) {
      case 19: t.HeaderRowShown = v != 0; break;
      case 20: t.FirstColumnFixed = v != 0; break;
      case 21:
        t.HeaderRowHeight = v;
        t.FirstColumnFixed = v > 0;
        break;
      case 22: t.RowHeight = v; break;
      case 24: t.DeleteLine(v); break;
      case 27: t.InsertLine(v, true); break;
      case 28: t.AddMode = v; break;
      case 29: t.MinLines = v; break;
      case 40:
        t.UpdatesHeld = v != 0;
        break;
      case 41: t.ClearLines(); break;
      default: return true;
    }
  }
  PushToWindow(false, true);
  return true;
}

bool TFormHelperControl::GetTableStrProp(int32_t prop, const char*& text) {
  if (prop != 25) return false;
  text = Table ? Table->EmptyText.Utf8Chars() : "";
  return true;
}

bool TFormHelperControl::SetTableStrProp(int32_t prop, const char* text) {
  if (prop == 25) {
    if (Table) {
      Table->EmptyText.SetUtf8(text ? text : "");
      PushToWindow(false, true);
    }
    return true;
  }
  if (!Table) return false;
  TTableButtonSlot slot{};
  if (!TableButtonSlot(*Table, prop, slot)) return false;
  if (text) {
    *slot.Hint = QString::fromUtf8(text);
  } else {
    *slot.Shown = false;  // a null text hides the button (both arrows for 15 and 16)
  }
  PushToWindow(false, true);
  return true;
}
