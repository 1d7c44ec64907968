#pragma once
// The list of a connection's external parameters inside the connection
// dialogs: add, edit, reorder and delete on a copy (TConnExtParamList),
// written back by StoreParams when the owner is confirmed.

#include <QWidget>

#include "connections/conn_ext_param_editing.h"

class QLabel;
class QListWidget;
class QToolButton;
class TConnectionExternalParams;

class TConnExtParamFrame : public QWidget {
 public:
  explicit TConnExtParamFrame(QWidget* owner);

  QLabel* L_None;
  QListWidget* ListBox1;
  QToolButton* B_Add;
  QToolButton* B_Properties;
  QToolButton* B_Up;
  QToolButton* B_Down;
  QToolButton* B_Delete;

  void LoadParams(const TConnectionExternalParams& set);
  void StoreParams(TConnectionExternalParams& set, bool onlyIfChanged);
  void SetEditable(bool editable);
  void UpdateButtons();

  void B_AddClick();
  void B_PropertiesClick();
  void B_UpClick();
  void B_DownClick();
  void B_DeleteClick();
  void ListBox1Click();

  TConnExtParamList& List() { return list_; }

 private:
  // Rewrites every item text and selects the list's selection.
  void FillItems();
  TConnExtParamList list_;
};
