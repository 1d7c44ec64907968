/*
 * Puts the model frame and the compilation frame behind the page interface of the block dialogs.
 * While a dialog is open it asks here about the state of both frames, and at the end it calls the
 * apply methods, which write to the block. The frames depend on each other in one point: the
 * library may be edited by hand only while automatic compilation is off, and SetAutoCompOff passes
 * that on.
 */
#include "service_api/ui/standard_block_model_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include "execution/ui/dll_block_size_form.h"
#include "execution/ui/dll_prop_frame.h"
#include "platform/message_box_flags.h"
#include "scheme/block.h"
#include "service_api/ui/auto_comp_prop_frame.h"
#include "foundation/ui/form_helpers.h"

TStandardBlockModelPages::TStandardBlockModelPages(QWidget* parent, TBlock* block,
                                                   QDialog* hostDialog)
    : dll_(new TDllPropFrame(parent)), autoComp_(new TAutoCompPropFrame(parent)) {
  dll_->LoadFromBlock(block);
  autoComp_->LoadFromBlock(block, hostDialog);
  // The frame's own handlers run first; the dialog then refreshes its
  // control states.
  const auto changed = [this] {
    if (OnChanged && !dll_->Updating()) OnChanged();
  };
  QObject::connect(dll_->ComboBox8, &QComboBox::editTextChanged, dll_, changed);
  QObject::connect(dll_->ComboBox9, &QComboBox::editTextChanged, dll_, changed);
  QObject::connect(dll_->CB_Mouse, &QCheckBox::toggled, dll_, changed);
  QObject::connect(dll_->CB_Setup, &QCheckBox::toggled, dll_, changed);
  QObject::connect(autoComp_->CB_AutocompOn, &QCheckBox::toggled, dll_, changed);
  dll_->OnStatusClick = [this] {
    if (OnShowCompilation) OnShowCompilation();
  };
  // The box was set from the loaded block, so the model frame is brought in line with it once
  // here; later the dialog calls SetAutoCompOff() itself.
  SetAutoCompOff(!AutoCompOn());
}

TStandardBlockModelPages::~TStandardBlockModelPages() = default;

QWidget* TStandardBlockModelPages::ModelFrame() { return dll_; }
QWidget* TStandardBlockModelPages::CompilationFrame() { return autoComp_; }
// A model that is chosen may draw the block and offer a setup; whether it
// does is its own business at run time.
bool TStandardBlockModelPages::ModelCanDraw() { return dll_->HasModel(); }
bool TStandardBlockModelPages::ModelHasSetup() { return dll_->HasModel(); }
bool TStandardBlockModelPages::SetupChecked() { return dll_->CB_Setup->isChecked(); }
bool TStandardBlockModelPages::AutoCompOn() { return autoComp_->CB_AutocompOn->isChecked(); }
bool TStandardBlockModelPages::CheckAutoComp() { return autoComp_->Validate(); }
bool TStandardBlockModelPages::ModelChoiceChanged() { return dll_->ModelChanged(); }
bool TStandardBlockModelPages::AutoCompSettingsChanged() { return autoComp_->CompileNeeded(); }
std::string TStandardBlockModelPages::ModuleName() {
  return autoComp_->Edit1->text().toStdString();
}

void TStandardBlockModelPages::SetAutoCompOff(bool off) {
  // Editability is set first, so that the status and the controls are renewed for the new state.
  dll_->SetLibraryEditable(off);
  dll_->UpdateStatus();
  dll_->UpdateControls();
}

void TStandardBlockModelPages::StoreReactions() { dll_->StoreFlags(); }

void TStandardBlockModelPages::StoreAutoComp(TBlock* block) { autoComp_->ApplyToBlock(block); }

void TStandardBlockModelPages::AttachModel() { dll_->ApplyModel(); }

void TStandardBlockModelPages::ApplyAutoComp(TBlock* block) {
  StoreReactions();
  StoreAutoComp(block);
}

void TStandardBlockModelPages::ApplyModel(TBlock* block, bool attach) {
  // Reactions and compilation settings are stored before the model is attached, so AttachModel()
  // comes after both. Without `attach` the block, if there is one, gets a CallVarCheck() instead.
  StoreReactions();
  // With the box off this releases an auto-compiled model.
  StoreAutoComp(block);
  if (attach)
    AttachModel();
  else if (block)
    block->CallVarCheck(false, nullptr);
}

std::unique_ptr<TBlockModelPages> NewStandardBlockModelPages(QWidget* parent, TBlock* block) {
  return std::make_unique<TStandardBlockModelPages>(parent, block, nullptr);
}

bool RunStandardModelSizeDialog(QWidget* owner, int32_t& width, int32_t& height) {
  // The form's constructor takes the height before the width, the reverse of this function's own
  // order.
  TDllBlockSizeForm form(owner, &height, &width);
  PlaceOnScreenWhenShown(&form);
  return form.exec() == kIdOk;
}
