#pragma once
// TItemPropDialog: what every picture item property dialog shares beyond
// the dialog frame (TPictureDialog). A dialog edits one live item: it is
// filled from the item when it is made, writes into the item only on OK
// (Button2Click) and never refuses input with a message; Cancel writes
// nothing. The base holds the colour dialog, the object id field and the
// variable source, cleans number fields and runs the colour buttons and the
// "?" buttons of variable fields.


#include <QMetaObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "pictures/graph_item_dialogs.h"
#include "pictures/ui/picture_dialog.h"

class QAbstractButton;
class QBoxLayout;
class QColorDialog;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TBlock;
class TGraphItem;
class TInterfaceGroupHolder;

// Type letters of the variables a field offers: values used as numbers
// (sizes, colours, coordinates) and conditions.
inline constexpr const char* kNumberVarLetters = "ADFIHC";
inline constexpr const char* kConditionVarLetters = "SLADFIHC";
// The fixed entries of a condition's compare-value list.
inline constexpr const char* kCompareValueLines = "0\n1\n-1";

// Which help text a "?" button next to a field shows.
enum class TFieldHelp { VarName, VarOrConst, Const };

// The block whose variables the dialogs offer: the picture editor installs
// a resolver that gives its placeholder block for an editor window; without
// one (or for another owner) the lists hold only their fixed entries.
using TItemDialogVarSource = TBlock* (*)(QWidget* owner);
void SetItemDialogVarSource(TItemDialogVarSource resolver);
TBlock* ItemDialogVarSource(QWidget* owner);

class TItemPropDialog : public TPictureDialog {
 public:
  QColorDialog* ColorDialog1;
  QLineEdit* E_MouseConst;  // the item's object id

  // Writes the controls into the item (the exit handlers of the number
  // fields run first). OK calls it and closes with result 1.
  void Button2Click() override = 0;
  // The block whose variables the name fields offer (the picture editor's
  // placeholder block); may be null.
  TBlock* VarSource() const { return varSource_; }

  // --- Pieces the dialogs and their control groups build with ---
  // A colour button with its 30 x 12 swatch.
  QPushButton* MakeColorButton(QWidget* parent, const char* name, uint32_t color);
  static void ShowColor(QAbstractButton* button, uint32_t color);
  // The colour dialog for a button; true when `color` changed (the item
  // changes only on OK).
  bool ChooseColor(QAbstractButton* button, uint32_t& color);
  // A "?" button that shows the field's help text.
  QToolButton* MakeHelpButton(QWidget* parent, const char* name, TFieldHelp help);
  // An editable combo box of variable names filled from the variable
  // source: the empty entry, the fixed lines (may be null), then the
  // variables of each type letter and the dynamic ones; its text empty.
  QComboBox* MakeVarCombo(QWidget* parent, const char* name, const char* letters,
                          const char* fixedLines = nullptr);
  void FillVarCombo(QComboBox* combo, const char* letters, const char* fixedLines);
  // The "element id" label on a links page; E_MouseConst moves onto the page.
  QLabel* MouseIdLabel(QWidget* page);
  // Runs `handler` when the edit is left (Return or focus).
  void OnExit(QLineEdit* edit, std::function<void()> handler);
  // Exit handlers: the field's text cleaned in place.
  static void CleanCoordEdit(QLineEdit* edit);
  static void CleanSizeEdit(QLineEdit* edit);

 protected:
  TItemPropDialog(QWidget* owner, TBlock* varSource, const char* formName, const char* caption,
                  std::string helpTopic);
  // The exit handlers go first: closing the dialog moves the focus out of
  // its fields after the dialog's own members are gone.
  ~TItemPropDialog() override;

 private:
  TBlock* varSource_;
  std::vector<QMetaObject::Connection> exitHandlers_;
};

// ShowModalForm for an item dialog, centred on the screen.
int ShowItemPropDialog(QDialog* dialog);

// The opener of a kind: makes the dialog with the owner, the variable
// source (for dialogs that take one) and the item, shows it modally and
// tells whether it closed with OK. The dialog is destroyed in every case.
template <class Dialog, class Item>
bool RunItemPropDialog(TGraphItem* item, QWidget* owner) {
  auto* typed = dynamic_cast<Item*>(item);
  if (!typed) return false;
  std::unique_ptr<Dialog> dialog;
  if constexpr (std::is_constructible_v<Dialog, QWidget*, TBlock*, Item*>)
    dialog = std::make_unique<Dialog>(owner, ItemDialogVarSource(owner), typed);
  else
    dialog = std::make_unique<Dialog>(owner, typed);
  return ShowItemPropDialog(dialog.get()) == 1;
}
