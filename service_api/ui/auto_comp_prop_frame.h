#pragma once
// The auto-compilation page of the block property dialogs: switches the
// block's model to one a compiler module builds from source, chooses the
// module and names the source. The page works on TAutoCompPropEdit; its
// host calls LoadFromBlock once, Validate before accepting, ApplyToBlock on
// OK, then reads CompileNeeded, SourceAtLoad, Edit1 and CB_AutocompOn. The
// editor button closes the host with the "retry" result (4) so that its
// caller can open the model's editor and show the dialog again.

#include <QWidget>

#include <string>
#include <vector>

#include "service_api/auto_comp_prop_edit.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TBlock;
class TStructVar;
struct TVarEditAutoConn;

class TAutoCompPropFrame : public QWidget {
 public:
  explicit TAutoCompPropFrame(QWidget* owner);
  ~TAutoCompPropFrame() override;

  QGroupBox* GB_Autocomp;
  QCheckBox* CB_AutocompOn;
  QLabel* L_Module;
  QComboBox* ComboBox8;  // compiler modules
  QPushButton* SetupButton;
  QLabel* L_Model;
  QLineEdit* Edit1;  // model source name
  QPushButton* BrowseButton;
  QPushButton* EditorButton;
  QPushButton* SaveAsButton;
  QPushButton* CreateButton;

  // --- For the host ---
  void LoadFromBlock(TBlock* block, QDialog* hostForm);
  // Whether the editor button is offered where the host closes itself for
  // the editor on its own (a host without a form given to LoadFromBlock).
  void SetEditorOffered(bool offered);
  // The host's working copies of the block's variables (again after they
  // were edited); the page hands them to module requests of model blocks.
  void SetWorkVars(const TStructVar* vars, const std::vector<TVarEditAutoConn>* autoConns);
  bool Validate();
  void ApplyToBlock(TBlock* block);
  bool CompileNeeded() const { return edit_.CompileNeeded; }
  const std::string& SourceAtLoad() const { return edit_.SourceAtLoad; }
  TAutoCompPropEdit& Edit() { return edit_; }

  // --- Handlers ---
  void CB_AutocompOnClick();
  void ComboBox8Change();
  void SetupButtonClick();
  void Edit1Change();
  void BrowseButtonClick();
  void CreateButtonClick();
  void SaveAsButtonClick();
  void EditorButtonClick();
  void UpdateControls();

 private:
  // The page's controls take the working state.
  void ShowState(bool withList);
  void Request(int32_t code);

  TAutoCompPropEdit edit_;
  QDialog* hostForm_ = nullptr;
};
