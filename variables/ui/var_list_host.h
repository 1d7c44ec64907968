#pragma once
// What the block variable editor and the structure type editor share around
// the variable list editor they host: making it (the grid unless another
// editor was installed), its controls for the dialog's layout, the row
// commands of the published button handlers, the Ctrl+Up / Ctrl+Down
// shortcuts with their hints, the dialog keys, and putting copy texts on
// the clipboard.
// An editor without a widget of its own gets plain stand-in controls whose
// buttons run the same commands.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "variables/var_list_editing.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QString;
class QToolButton;
class QWidget;

// The row controls a dialog hosting the list editor shows as its own: the
// grid, the row buttons, the edits of the chosen row and the type list.
struct TVarListRowControls {
  QWidget* DrawGrid1 = nullptr;
  QPushButton* B_Up = nullptr;
  QPushButton* B_Down = nullptr;
  QPushButton* B_Add = nullptr;
  QPushButton* B_Del = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QToolButton* Button4 = nullptr;
};

class TVarListHost : public QObject, public TVarListRowControls {
 public:
  // The controls become children of `parent`.
  TVarListHost(QWidget* parent, const TVarListEditingSetup& setup);
  ~TVarListHost() override;

  TVarListEditing& Editor() { return *editor_; }

  // What the dialog lays out: the editor's widget, or the stand-in.
  QWidget* Area = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QCheckBox* CB_Menu = nullptr;
  QCheckBox* CB_Run = nullptr;
  QCheckBox* CB_ShowName = nullptr;
  QCheckBox* CB_MultiConn = nullptr;

  // Told after every row command and after the name edit was left.
  std::function<void()> RowsChanged;
  std::function<void()> NameCommitted;
  // Told whenever the editor set its info line anew (a type changed, rows
  // came or went).
  std::function<void()> InfoChanged;

  void MoveUp();
  void MoveDown();
  void Add();
  void Delete();
  // The name edit left with `name`.
  void CommitName(const QString& name);
  // A hosting dialog's shortcut handler (virtual-key code, key-and-button
  // mask): with Ctrl held, Up and Down click B_Up / B_Down when enabled and
  // count as handled either way; false for any other key.
  bool ShortcutKey(int32_t key, int32_t shiftState);
  // The stand-in's buttons and info line (the grid keeps its own).
  void UpdateStandIn();

 private:
  void MakeStandIn(QWidget* parent);
  void Run(void (TVarListEditing::*command)());

  std::unique_ptr<TVarListEditing> editor_;
};

// The published row and copy handlers of a dialog hosting the list editor,
// one piece for every such dialog: the row buttons, leaving the name edit
// and copying the type run on the adopted host.
class TVarListHostedRows : public TVarListRowControls {
 public:
  TVarListEditing& Editor();

  void Edit1Exit();
  void B_UpClick();
  void B_DownClick();
  void B_AddClick();
  void B_DelClick();
  void M_CopyTypeClick();

 protected:
  // Takes the host's row controls as the dialog's own.
  void AdoptHost(TVarListHost* host);

  TVarListHost* host_ = nullptr;
};

// The frame both dialogs put around the list: the " Переменные " group the
// host goes into and the OK (default), cancel and help buttons, children of
// `dialog`; the help button is named `helpName`.
struct TVarListDialogFrame {
  QGroupBox* Group = nullptr;
  QPushButton* Ok = nullptr;
  QPushButton* Cancel = nullptr;
  QPushButton* Help = nullptr;
};
TVarListDialogFrame MakeVarListDialogFrame(QWidget* dialog, const char* helpName);

// The copy menu both dialogs open from the list's info line `label`: the
// type, a separator, the #define lists of pointers and of data. More
// entries may be added or inserted by the dialog.
struct TVarListCopyMenu {
  QMenu* Menu = nullptr;
  QAction* CopyType = nullptr;
  QAction* CopyDefinePtrs = nullptr;
  QAction* CopyDefineData = nullptr;
};
TVarListCopyMenu MakeVarListCopyMenu(QWidget* dialog, QLabel* label);

// Puts a UTF-8 text on the clipboard as text.
void CopyVarListText(const std::string& text);
