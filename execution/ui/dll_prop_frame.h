#pragma once
// The model page of the block property dialogs: library and function of the
// block's model for both platform slots, the model's interaction flags and
// the status of the block's present model. The frame edits a working copy
// (TDllPropEdit); its host calls, on OK, ModelChanged (remembered first),
// StoreFlags and, unless the model is auto-compiled, ApplyModel when the
// model changed. A host that wants to follow edits connects to the same
// control signals after the frame was made (the frame's handlers run
// first).

#include <QString>
#include <QWidget>

#include <functional>

#include "execution/dll_prop_edit.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TBlock;

class TDllPropFrame : public QWidget {
 public:
  explicit TDllPropFrame(QWidget* owner);
  ~TDllPropFrame() override;

  QGroupBox* GB_Function;
  QComboBox* CB_Platform;
  QLabel* L_Library;
  QComboBox* ComboBox8;  // library
  QPushButton* B_Browse;
  QLabel* L_Function;
  QComboBox* ComboBox9;  // function
  QListWidget* ModelsList;
  QGroupBox* GB_Info;
  QLabel* Label17;  // status line
  QGroupBox* GB_Settings;
  QCheckBox* CB_Mouse;
  QCheckBox* CB_MouseAlways;
  QCheckBox* CB_Setup;
  QLabel* L_SetupTitle;
  QLineEdit* Edit2;  // setup menu text
  QCheckBox* CB_Hint;
  QCheckBox* CB_Keyboard;
  QFileDialog* OpenDialog1;

  // --- For the host ---
  void LoadFromBlock(TBlock* block);
  bool HasModel() const { return edit_.HasModel(); }
  bool Validate() const { return edit_.Validate(); }
  bool ModelChanged() const { return edit_.ModelChanged(); }
  void StoreFlags();
  void ApplyModel();
  void UpdateStatus();
  void UpdateControls();
  // The host switches the page to the auto-compiled state and back, then
  // calls UpdateStatus and UpdateControls.
  bool LibraryEditable() const { return edit_.LibraryEditable; }
  void SetLibraryEditable(bool editable) { edit_.LibraryEditable = editable; }
  TDllPropEdit& Edit() { return edit_; }
  bool Updating() const { return updating_; }

  // Asks for a library file (full path); false on cancel. By default the
  // file dialog runs modally; tests and hosts may replace it.
  std::function<bool(QString& path)> ChooseLibraryFile;
  // Called when the status line is clicked (the host may open its
  // compilation page).
  std::function<void()> OnStatusClick;

  // --- Handlers ---
  void CB_PlatformChange();
  void ComboBox8DropDown();
  void ComboBox8Change();
  void ComboBox9Change();
  void B_BrowseClick();
  void CB_MouseClick();
  void FrameResize();

 private:
  int32_t PlatformIndex() const;
  void ShowPlatform(int32_t index);
  void StoreEditedPair();
  void ResetFunctionList();
  bool RunOpenDialog(QString& path);
  TDllModelFlagChecks Checks() const;

  TDllPropEdit edit_;
  bool updating_ = true;
};
