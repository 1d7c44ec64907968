// How the controls of each field type hold an input's value: pushed from
// the description into the controls, read back from them.

#include "helper_objects/ui/form_input_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

#include "foundation/number_texts.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/page_visibility.h"
#include "helper_objects/form_helper_control.h"
#include "helper_objects/ui/form_helper_buttons_frame.h"
#include "helper_objects/ui/helper_form_grid_frame.h"
#include "helper_objects/ui/helper_object_form.h"
#include "model_api/zpx_form_records.h"
#include "platform/virtual_keys.h"
#include "scheme/ui/var_type_frame.h"

namespace {

// Moves one input's value between its description and its Qt controls, in both directions,
// choosing the route by field type or by the class of the main control. PushFrom works out the
// effective enabled state, hands it to ApplyEnabled and then fills the controls, with the window's
// Busy flag raised throughout. ReadInto goes the other way and has to undo the conversions
// PushFrom makes, such as the leading blank of a display field. Colours and font texts cannot be
// read back from a button's face, so they are kept in Color and in a widget property.
constexpr int32_t kHotKeyShift = 8, kHotKeyAlt = 16, kHotKeyCtrl = 32;

// The value is cut to 32 bits before it is written: 4294967295 comes out as -1.
std::string FormInputDecimal(int64_t v) { return SignedToText(int32_t(v), 10, 0); }

void LoadFormInputItems(QComboBox* box, const TFormHelperControl& input) {
  // Clearing drops the current index, and Qt makes the first item added to an empty combo box
  // current, so callers set the index or the edit text after loading. Without Items the box stays
  // empty.
  box->clear();
  if (input.Items)
    for (const std::string& item : *input.Items) box->addItem(QString::fromStdString(item));
}

void LoadFormInputItems(QListWidget* list, const TFormHelperControl& input) {
  list->clear();
  if (input.Items)
    for (const std::string& item : *input.Items) list->addItem(QString::fromStdString(item));
}

// Maps an index outside the list to -1, which both widgets take as no selection: with 3 items, 2
// stays 2 and 3 becomes -1.
int ValidFormItemIndex(int32_t index, int count) { return index >= 0 && index < count ? index : -1; }

// The value words of a variable-type input: letter, depth, array flag, structure.
void PushFormVarType(TVarTypeFrame* frame, const TFormHelperControl& input) {
  const std::string& v = input.Value;
  std::vector<std::string> words;
  size_t i = 0;
  // Only three words are split off; the rest is the structure name, which may therefore contain
  // blanks. "R 2 1 My Point" gives letter R, 2 levels, an array and the name My Point.
  while (i < v.size() && words.size() < 3) {
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
    const size_t start = i;
    while (i < v.size() && v[i] != ' ' && v[i] != '\t') ++i;
    if (i > start) words.push_back(v.substr(start, i - start));
  }
  while (i < v.size() && v[i] == ' ') ++i;
  // The text may end here, as ReadFormVarType writes "D 0 0 " for a type without a structure; the
  // name is then empty.
  const std::string structName = i < v.size() ? v.substr(i) : std::string();
  // Missing words fall back to letter D, level 0 and no array, so an empty value still sets a
  // complete type.
  const char letter = !words.empty() && !words[0].empty() ? words[0][0] : 'D';
  const int32_t levels = words.size() > 1 ? TextToSigned(words[1]) : 0;
  const bool array = words.size() > 2 && TextToSigned(words[2]) != 0;
  frame->SetTypeByLevels(letter, levels, array, structName);
}

std::string ReadFormVarType(const TVarTypeFrame* frame) {
  char letter = 0;
  int32_t levels = 0;
  bool array = false;
  std::string structName;
  frame->GetTypeInfo(letter, levels, array, structName);
  return std::string(1, letter ? letter : ' ') + " " + FormInputDecimal(levels) +
         (array ? " 1 " : " 0 ") + structName;
}

}  // namespace

// Splits at the first blank: "67 40" is key code 67 (C) with 40 = 32 + 8, so Ctrl+Shift+C. Without
// a blank there are no modifiers.
QKeySequence HotKeyFromText(const std::string& text) {
  const int32_t vk = TextToSigned(text.c_str());
  const size_t blank = text.find(' ');
  const int32_t mods = blank == std::string::npos ? 0 : TextToSigned(text.c_str() + blank + 1);
  const Qt::Key key = VirtualKeyToQtKey(vk);
  // Code 0 and codes without a Qt key give an empty sequence even when modifier bits are set;
  // HotKeyToText writes that as "0 0".
  if (vk == 0 || key == Qt::Key_unknown) return {};
  Qt::KeyboardModifiers m;
  if (mods & kHotKeyShift) m |= Qt::ShiftModifier;
  if (mods & kHotKeyAlt) m |= Qt::AltModifier;
  if (mods & kHotKeyCtrl) m |= Qt::ControlModifier;
  return QKeySequence(QKeyCombination(m, key));
}

std::string HotKeyToText(const QKeySequence& key) {
  if (key.isEmpty()) return "0 0";
  // A key sequence can hold several combinations; only the first is stored, and modifiers other
  // than the three below are dropped.
  const QKeyCombination c = key[0];
  int32_t mods = 0;
  if (c.keyboardModifiers() & Qt::ShiftModifier) mods |= kHotKeyShift;
  if (c.keyboardModifiers() & Qt::AltModifier) mods |= kHotKeyAlt;
  if (c.keyboardModifiers() & Qt::ControlModifier) mods |= kHotKeyCtrl;
  return FormInputDecimal(QtKeyToVirtualKey(c.key())) + " " + FormInputDecimal(mods);
}

QString UniqueFrameName(const char* prefix, const void* frame) {
  unsigned char bytes[sizeof(frame)];
  std::memcpy(bytes, &frame, sizeof(frame));
  QString name = QLatin1String(prefix);
  // Each byte is padded to two digits, so the digits line up whatever the values: bytes 0A 3F 00
  // 1C give 0A3F001C.
  for (int i = 0; i < 4; ++i) name += QStringLiteral("%1").arg(uint(bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
  return name;
}

bool TFormInputControls::Owns(const void* control) const {
  // Null has to be refused first, since an unset CtrlBox, Main or Second is null as well and would
  // match.
  if (!control) return false;
  if (control == CtrlBox || control == Main || control == Second) return true;
  return std::find(Labels.begin(), Labels.end(), control) != Labels.end();
}

void TFormInputControls::Repaint() {
  if (auto* grid = dynamic_cast<THelperFormGridFrame*>(Main)) {
    // The grid frame knows which of its parts show table data, so the general walk over the child
    // widgets is skipped for it.
    grid->RepaintGrid();
    return;
  }
  if (Main) {
    Main->update();
    for (QWidget* child : Main->findChildren<QWidget*>()) child->update();
  }
}

void TFormInputControls::ReadInto(TFormHelperControl& input) {
  // Without a main control the input keeps its values. For the field types read through the edit
  // below, Main must be a line edit, as the cast result is used unchecked.
  if (!Main) return;
  if (CtrlBox) {
    input.Enabled = EnabledOnItsPage(CtrlBox);
    // A disabled control box leaves the state the description already has.
    if (input.Enabled) input.CtrlBoxState = CtrlBox->isChecked();
  }
  auto* edit = qobject_cast<QLineEdit*>(Main);
  switch (FieldType) {
    case ZPX_FORMCTRL_UPDOWN: {
      // A number typed beyond the limits is held at them, as the arrows hold it.
      std::string limited;
      if (input.UpDownLimited(edit->text().toStdString(), limited))
        edit->setText(QString::fromStdString(limited));
      // Read again after the correction, so that Value and the edit hold the same text.
      input.Value = edit->text().toStdString();
      break;
    }
    case ZPX_FORMCTRL_EDIT:
    case ZPX_FORMCTRL_OPENFILE:
    case ZPX_FORMCTRL_SAVEFILE:
    case ZPX_FORMCTRL_FOLDER:
    case ZPX_FORMCTRL_EDITBUTTON:
      input.Value = edit->text().toStdString();
      break;
    case ZPX_FORMCTRL_EDITLIST:
      input.Value = edit->text().toStdString();
      // AuxValue takes the position in the list, -1 when nothing is chosen, while Value takes the
      // typed text.
      input.AuxValue = static_cast<QComboBox*>(Second)->currentIndex();
      break;
    case ZPX_FORMCTRL_EDITCOLOR:
      input.Value = edit->text().toStdString();
      input.AuxValue = int32_t(Color);
      break;
    case ZPX_FORMCTRL_RANGE:
      input.Value = edit->text().toStdString();
      // A disabled range keeps its old MaxText, though Value is still read.
      if (EnabledOnItsPage(edit)) input.MaxText = static_cast<QLineEdit*>(Second)->text().toStdString();
      break;
    case ZPX_FORMCTRL_COMBOEDIT:
      input.Value = static_cast<QComboBox*>(Main)->currentText().toStdString();
      break;
    case ZPX_FORMCTRL_COMBOLIST: {
      auto* box = static_cast<QComboBox*>(Main);
      input.ItemIndex = box->currentIndex();
      input.Value = input.ItemIndex >= 0 ? box->currentText().toStdString() : std::string();
      break;
    }
    case ZPX_FORMCTRL_LISTBOX:
      input.ItemIndex = static_cast<QListWidget*>(Main)->currentRow();
      // The value of a list box is the row number and not the item text: the third row gives "2",
      // no selection gives "-1".
      input.Value = FormInputDecimal(input.ItemIndex);
      break;
    case ZPX_FORMCTRL_CHECKBOX: {
      auto* check = static_cast<QCheckBox*>(Main);
      // These are the values PushFrom understands: -1 for the grey state, 1 for checked, 0 for
      // unchecked.
      input.Value = check->checkState() == Qt::PartiallyChecked ? "-1" : check->isChecked() ? "1" : "0";
      break;
    }
    case ZPX_FORMCTRL_RADIO:
      input.Value = static_cast<QRadioButton*>(Main)->isChecked() ? "1" : "0";
      break;
    case ZPX_FORMCTRL_COLOR:
      input.Value = std::to_string(Color);
      break;
    case ZPX_FORMCTRL_DISPLAY: {
      QString text = static_cast<QLabel*>(Main)->text();
      // Removes just the one blank PushFrom puts in front; a further blank belongs to the value.
      if (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
      input.Value = text.toStdString();
      break;
    }
    case ZPX_FORMCTRL_MEMO:
      input.Value = static_cast<QPlainTextEdit*>(Main)->toPlainText().toStdString();
      break;
    case ZPX_FORMCTRL_FONT:
      input.Value = Main->property("fontText").toString().toStdString();
      break;
    case ZPX_FORMCTRL_HOTKEY:
      input.Value = HotKeyToText(static_cast<QKeySequenceEdit*>(Main)->keySequence());
      break;
    case ZPX_FORMCTRL_TABLE: {
      const int32_t line = static_cast<THelperFormGridFrame*>(Main)->CurrentLine();
      input.ItemIndex = line;
      input.Value = FormInputDecimal(line);
      break;
    }
    case ZPX_FORMCTRL_VARTYPE:
      input.Value = ReadFormVarType(static_cast<TVarTypeFrame*>(Main));
      break;
    case ZPX_FORMCTRL_PAINTBOX:
    case ZPX_FORMCTRL_TEXT:
      input.Value.clear();  // their panels carry no text
      break;
    default:
      break;  // buttons and button rows give nothing back
  }
}

void TFormInputControls::ApplyEnabled(TFormHelperControl& input, bool effective) {
  if (!Main) return;
  if (FieldType == ZPX_FORMCTRL_EDITLIST) {
    // AuxEnabled can lock the edit on its own; the list in Second follows the effective state
    // alone.
    Main->setEnabled(effective && input.AuxEnabled);
  } else if (auto* grid = dynamic_cast<THelperFormGridFrame*>(Main)) {
    // The grid frame only gets the flag; UpdateButtons derives from it the state of the grid, the
    // label and the buttons.
    grid->FrameEnabled = effective;
    grid->UpdateButtons();
  } else {
    THelperObjectForm::EnableInputControl(Main, effective);
  }
  if (Second) Second->setEnabled(effective);
}

void TFormInputControls::PushFrom(TFormHelperControl& input, bool valueChanged, bool tableChanged) {
  // Saved and put back at the end, so that a push made inside another one does not lower the flag
  // too early.
  const bool wasBusy = Window ? Window->Busy : false;
  if (Window) Window->Busy = true;  // the model's changes raise no events
  bool effective = input.Enabled;
  if (CtrlBox) {
    CtrlBox->setEnabled(input.Enabled);
    CtrlBox->setChecked(input.CtrlBoxState);
    // The box itself stays usable while it is off, or the user could not switch the input on:
    // Enabled with the state off gives an enabled box and disabled controls.
    effective = input.Enabled && input.CtrlBoxState;
  }
  ApplyEnabled(input, effective);
  for (QWidget* label : Labels) {
    label->setEnabled(effective);
    if (FieldType == ZPX_FORMCTRL_LABEL || FieldType == ZPX_FORMCTRL_TEXT)
      if (auto* l = qobject_cast<QLabel*>(label)) l->setText(QString::fromStdString(input.Caption));
  }
  if (Main) {
    const QString value = QString::fromStdString(input.Value);
    if (FieldType == ZPX_FORMCTRL_RANGE && Second)
      static_cast<QLineEdit*>(Second)->setText(QString::fromStdString(input.MaxText));
    if (auto* grid = dynamic_cast<THelperFormGridFrame*>(Main)) {
      // While updates are held nothing reaches the grid here, neither the refresh nor the
      // selection nor the repaint.
      if (!grid->IsUpdateHeld()) {
        if (tableChanged) {
          grid->FrameEnabled = effective;
          grid->RefreshTable(true);
        }
        // Comes after the refresh, because SelectLine limits the index to the rows the grid has by
        // then.
        if (valueChanged) grid->SelectLine(input.ItemIndex);
        grid->RepaintGrid();
      }
    } else if (valueChanged) {
      if (FieldType == ZPX_FORMCTRL_EDITLIST) {
        auto* list = static_cast<QComboBox*>(Second);
        // The items are loaded before the index is set, because the index is checked against the
        // new count.
        if (input.ItemsChanged || list->count() == 0) LoadFormInputItems(list, input);
        list->setCurrentIndex(ValidFormItemIndex(input.AuxValue, list->count()));
      }
      if (FieldType == ZPX_FORMCTRL_EDITCOLOR && Second) {
        // Color has to be set along with the glyph, since ReadInto takes the colour from here and
        // not from the button.
        Color = uint32_t(input.AuxValue);
        SetColorButtonGlyph(static_cast<QAbstractButton*>(Second), 30, 12, Color);
      }
      if (auto* edit = qobject_cast<QLineEdit*>(Main)) {
        edit->setText(value);
      } else if (auto* box = qobject_cast<QComboBox*>(Main)) {
        if (input.ItemsChanged || box->count() == 0) LoadFormInputItems(box, input);
        if (box->isEditable()) box->setEditText(value);
        else box->setCurrentIndex(ValidFormItemIndex(input.ItemIndex, box->count()));
      } else if (auto* list = qobject_cast<QListWidget*>(Main)) {
        // The list box is refilled on each new value, whether or not its items changed, so the row
        // has to be set again afterwards.
        LoadFormInputItems(list, input);
        list->setCurrentRow(ValidFormItemIndex(input.ItemIndex, list->count()));
      } else if (auto* check = qobject_cast<QCheckBox*>(Main)) {
        const bool grey = TextToSigned(input.Value) < 0;
        // Three states are allowed only while the value is negative; otherwise a click could cycle
        // the box into the grey state.
        check->setTristate(grey);
        check->setCheckState(grey ? Qt::PartiallyChecked
                                  : (TextToSigned(input.Value) != 0 ? Qt::Checked : Qt::Unchecked));
      } else if (auto* radio = qobject_cast<QRadioButton*>(Main)) {
        radio->setChecked(TextToSigned(input.Value) != 0);
      } else if (FieldType == ZPX_FORMCTRL_COLOR) {
        Color = uint32_t(TextToSigned(input.Value));
        SetColorButtonGlyph(static_cast<QAbstractButton*>(Main), 30, 12, Color);
      } else if (FieldType == ZPX_FORMCTRL_FONT) {
        Main->setProperty("fontText", value);
      } else if (FieldType == ZPX_FORMCTRL_DISPLAY) {
        static_cast<QLabel*>(Main)->setText(QLatin1Char(' ') + value);
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(Main)) {
        memo->setPlainText(value);
        const bool readOnly = (input.Options & 4) != 0;
        if (memo->isReadOnly() != readOnly) {
          memo->setReadOnly(readOnly);
          QPalette pal = memo->palette();
          pal.setColor(QPalette::Base, memo->palette().color(readOnly ? QPalette::Button : QPalette::Base));
          memo->setPalette(pal);
        }
      } else if (auto* hotKey = qobject_cast<QKeySequenceEdit*>(Main)) {
        hotKey->setKeySequence(HotKeyFromText(input.Value));
      } else if (auto* varType = dynamic_cast<TVarTypeFrame*>(Main)) {
        PushFormVarType(varType, input);
      } else if (auto* buttons = dynamic_cast<TFormHelperButtonsFrame*>(Main)) {
        // SetButtons makes new buttons without placing them, so ArrangeButtons has to follow.
        buttons->SetButtons(input.Value, effective);
        buttons->ArrangeButtons();
      } else if (FieldType == ZPX_FORMCTRL_BUTTON) {
        static_cast<QAbstractButton*>(Main)->setText(value);
      }
      input.ItemsChanged = false;
    } else if (input.ItemsChanged) {
      if (auto* box = qobject_cast<QComboBox*>(Main)) {
        // New items without a new value: loading loses the choice, so the text or index is put
        // back from the description.
        LoadFormInputItems(box, input);
        if (box->isEditable()) box->setEditText(QString::fromStdString(input.Value));
        else box->setCurrentIndex(ValidFormItemIndex(input.ItemIndex, box->count()));
      } else if (auto* list = qobject_cast<QListWidget*>(Main)) {
        LoadFormInputItems(list, input);
        list->setCurrentRow(ValidFormItemIndex(input.ItemIndex, list->count()));
      }
      input.ItemsChanged = false;
    }
  }
  if (Window) Window->Busy = wasBusy;
}
