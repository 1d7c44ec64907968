#pragma once
// The model page and the compilation page of the port block and subsystem
// properties dialogs over the real frames: the model library and function
// frame and the auto-compiled-model frame. Both frames edit working copies;
// the block changes only when the dialog applies them on OK.

#include <memory>
#include <string>

#include "scheme/ui/block_prop_form_hooks.h"

class QDialog;
class TAutoCompPropFrame;
class TDllPropFrame;

class TStandardBlockModelPages : public TBlockModelPages {
 public:
  // The frames are made as children of `parent` and filled from `block`.
  // With `hostDialog` the compilation frame's editor button closes that
  // dialog with the retry result.
  TStandardBlockModelPages(QWidget* parent, TBlock* block, QDialog* hostDialog);
  ~TStandardBlockModelPages() override;

  QWidget* ModelFrame() override;
  QWidget* CompilationFrame() override;
  bool ModelCanDraw() override;
  bool ModelHasSetup() override;
  bool SetupChecked() override;
  bool AutoCompOn() override;
  bool CheckAutoComp() override;
  bool ModelChoiceChanged() override;
  bool AutoCompSettingsChanged() override;
  std::string ModuleName() override;
  void SetAutoCompOff(bool off) override;
  // Both also store the model page's reaction flags and setup text.
  void ApplyAutoComp(TBlock* block) override;
  void ApplyModel(TBlock* block, bool attach) override;

  // For the subsystem dialog, which applies in smaller steps.
  void StoreReactions();
  void StoreAutoComp(TBlock* block);
  void AttachModel();


 private:
  TDllPropFrame* dll_;
  TAutoCompPropFrame* autoComp_;
};

// The pages for a port block dialog (no editor retry) and the block size
// dialog on a width and height, as the block dialogs' hooks take them.
std::unique_ptr<TBlockModelPages> NewStandardBlockModelPages(QWidget* parent, TBlock* block);
bool RunStandardModelSizeDialog(QWidget* owner, int32_t& width, int32_t& height);
