#pragma once
// The frame through which the setup windows show and edit one list of user
// variables: a grid of the variables with buttons to add, move, delete,
// edit and ask about one. It edits the list in place and tells its window
// about changes by notices and callbacks.

#include <QFrame>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QGroupBox;
class QLabel;
class QToolButton;

namespace wv3 {

class TFittingGrid;
class TWv3UserVarList;
class TWv3UserVarsAndFuncs;
struct TWv3UserVar;

class TVarListFrame : public QFrame {
 public:
  explicit TVarListFrame(QWidget* owner);

  // Binds the frame to `list`; `window` gets `changedMessage` posted after
  // every change of the list and `dependentsMessage` sent when a change
  // altered functions or output tables.
  void Fill(TWv3UserVarList* list, TWv3UserVarsAndFuncs* funcSet, bool readOnly, bool noAdd,
            QWidget* window, int changedMessage, int dependentsMessage);
  void UpdateButtons();
  void UpdateRows();
  void NotifyChanged();
  TWv3UserVar* SelectedVar(int32_t* index = nullptr) const;
  int32_t SelectedIndex() const;
  std::unique_ptr<TWv3UserVar> TakeSelected();
  void AppendVar(std::unique_ptr<TWv3UserVar> var);
  void SaveColWidths();
  void AutoSizeColumns();
  bool EditVar(bool isNew);
  bool GridShown() const;

  void AddButtonClick();
  void PropButtonClick();
  void UpButtonClick();
  void DownButtonClick();
  void DelButtonClick();
  void InfoButtonClick();
  void DrawGrid1Click();

  TWv3UserVarList* List = nullptr;
  TWv3UserVarsAndFuncs* FuncSet = nullptr;
  bool ReadOnly = false;
  bool NoAdd = false;
  QPointer<QWidget> NotifyWindow;
  int ChangedMessage = 0;
  int DependentsMessage = 0;
  std::function<void(const std::string& name, int, void* data)> OnDeleted;
  std::function<bool(const std::string& oldName, const std::string& newName, void* data)> OnRenamed;
  std::function<void(const std::string& name, int, void* data)> OnInfo;
  std::string InfoHint;
  void* CallbackData = nullptr;

  QGroupBox* GroupBox1;
  QToolButton* AddButton;
  QToolButton* UpButton;
  QToolButton* DownButton;
  QToolButton* PropButton;
  QToolButton* DelButton;
  QToolButton* InfoButton;
  TFittingGrid* DrawGrid1;
  QLabel* L_None;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FrameResize();
  void SelectDataRow(int row);
};

}  // namespace wv3
