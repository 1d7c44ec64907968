#pragma once
// The group edit dialog ("Параметры выделенных объектов"): chosen
// properties set on many blocks, connections and buses at once. The form
// only shows its state (TGroupEditState) and hands what the user does to
// it; reading the objects and applying are the editor's (TGroupEditor).

#include <QDialog>
#include <QMap>

#include <cstdint>

#include "editor/group_edit_state.h"
#include "editor/group_editor.h"

class QListWidget;
class QTableWidget;
class QTabWidget;
class QWidget;
class TListHelper;
class TMacroBlock;

class TGroupEditForm : public QDialog {
 public:
  // With a subsystem the form opens on its selected objects, or on the
  // listed ones when `list` is given (list mode, `mask` disables parts).
  TGroupEditForm(QWidget* owner, uint32_t mask, TListHelper* list, TMacroBlock* subsystem);

  TGroupEditState& State() { return state_; }
  TGroupEditor& Editor() { return editor_; }
  // The widget of a control of the state, by its name.
  QWidget* Control(const QString& name) const { return widgets_.value(name); }
  QTabWidget* Pages() const { return pages_; }

  // The buttons' actions (also reached from tests).
  void SelectAllCommon();
  void DeselectAll();
  bool LoadOptions(const QString& fileName, bool showMessages);
  bool SaveOptions(const QString& fileName);
  void AddRename(const QString& from, const QString& to);
  void AddAssignment(const QString& name, const QString& value);

 private:
  void BuildPages();
  void BuildButtons();
  QWidget* MakeControl(TGroupEditControl& c);
  // The state into the widgets (values, enable states, pages) and back.
  void ShowState();
  void TakeState();
  void ControlChanged(const QString& name);
  void CommentCellChanged();
  void OkClicked();
  void AskRename();
  void AskAssignment();
  void LoadClicked();
  void SaveClicked();

  TGroupEditState state_;
  TGroupEditor editor_{state_};
  QTabWidget* pages_ = nullptr;
  QMap<QString, QWidget*> widgets_;
  QListWidget* renameList_ = nullptr;
  QListWidget* assignList_ = nullptr;
  QTableWidget* commentGrid_ = nullptr;
  bool showing_ = false;
};
