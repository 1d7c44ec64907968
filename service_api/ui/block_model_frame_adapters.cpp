/*
 * Connects the real property frames to the hooks through which the block dialogs ask for their
 * pages. Two adapters hold a frame each, pass calls on to it and turn its widget signals into the
 * dialog's callbacks, which are tested first because a dialog may leave them unset. The text
 * rectangle frame is joined by two event filters instead: one carries its edits into the dialog's
 * parameters, the other reloads it after the dialog has changed them.
 * InstallStandardBlockModelFramePages registers all of this.
 */
#include "service_api/ui/block_model_frame_adapters.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "execution/dll_prop_edit.h"
#include "pictures/ui/fr_block_simple_disp.h"
#include "execution/ui/block_model_frame_pages.h"
#include "execution/ui/dll_block_prop_form.h"
#include "execution/ui/dll_prop_frame.h"
#include "scheme/block.h"
#include "scheme/var_edit_notify.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "service_api/ui/auto_comp_prop_frame.h"
#include "service_api/ui/standard_block_model_pages.h"
#include "variables/var_edit_row.h"

namespace {

class TDllPropFrameAdapter : public TDllPropFramePage {
 public:
  explicit TDllPropFrameAdapter(QWidget* parent) : TDllPropFramePage(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new TDllPropFrame(this);
    layout->addWidget(frame_);
    // Changes that arrive while the frame is updating are not reported, so the dialog does not
    // take the frame's own filling for an edit.
    const auto changed = [this] {
      if (Changed && !frame_->Updating()) Changed();
    };
    connect(frame_->ComboBox8, &QComboBox::editTextChanged, this, changed);
    connect(frame_->ComboBox9, &QComboBox::editTextChanged, this, changed);
    connect(frame_->CB_Mouse, &QCheckBox::toggled, this, changed);
    connect(frame_->CB_Setup, &QCheckBox::toggled, this, changed);
    frame_->OnStatusClick = [this] {
      if (CompilationLinkClicked) CompilationLinkClicked();
    };
  }

  void LoadFromBlock(TBlock* block) override {
    block_ = block;
    frame_->LoadFromBlock(block);
  }
  bool HasModel() const override { return frame_->HasModel(); }
  bool SetupChecked() const override { return frame_->CB_Setup->isChecked(); }
  void SetLibraryEditable(bool editable) override { frame_->SetLibraryEditable(editable); }
  void UpdateStatus() override { frame_->UpdateStatus(); }
  void UpdateControls() override { frame_->UpdateControls(); }
  bool ModelChanged() const override { return frame_->ModelChanged(); }
  void StoreFlags(uint32_t& modelFlags) const override {
    // The frame writes its bits and the setup text into the block; the
    // dialog's own copy of the flags takes the same bits.
    frame_->StoreFlags();
    // Without a block modelFlags stays as passed. Otherwise the check bits are read back from the
    // block, so the frame's StoreFlags() has to run first or the dialog would get the old ones.
    if (!block_) return;
    modelFlags = TDllPropEdit::FlagsWithChecks(
        modelFlags, TDllPropEdit::ChecksFromFlags(block_->ModelFlags));
  }
  void ApplyModel(TBlock*) override { frame_->ApplyModel(); }

 private:
  TDllPropFrame* frame_ = nullptr;
  TBlock* block_ = nullptr;
};

class TAutoCompFrameAdapter : public TAutoCompFramePage {
 public:
  explicit TAutoCompFrameAdapter(QWidget* parent) : TAutoCompFramePage(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new TAutoCompPropFrame(this);
    layout->addWidget(frame_);
    connect(frame_->CB_AutocompOn, &QCheckBox::toggled, this, [this] {
      if (Changed) Changed();
    });
    connect(frame_->EditorButton, &QPushButton::clicked, this, [this] {
      if (EditorRequested) EditorRequested();
    });
  }

  void LoadFromBlock(TBlock* block, TStructVar** workVars, TNotifyHolder** workAuto) override {
    // The addresses of the dialog's pointers are kept, not the pointers, so WorkVarsChanged()
    // finds a replaced working copy without a new load. Those addresses must stay valid as long as
    // the page is in use.
    workVars_ = workVars;
    workAuto_ = workAuto;
    // The dialog closes itself on EditorRequested: the frame needs no host
    // form, and offers the editor when the dialog takes that request.
    frame_->LoadFromBlock(block, nullptr);
    // Whether the editor is offered is decided once, here, so the dialog has to set
    // EditorRequested before it calls LoadFromBlock().
    frame_->SetEditorOffered(static_cast<bool>(EditorRequested));
    WorkVarsChanged();
  }
  bool AutocompOn() const override { return frame_->CB_AutocompOn->isChecked(); }
  bool Validate() override { return frame_->Validate(); }
  void ApplyToBlock(TBlock* block) override { frame_->ApplyToBlock(block); }
  bool CompileNeeded() const override { return frame_->CompileNeeded(); }
  bool SourceChanged() const override {
    // Compares with the text at load, so a name that is changed and then typed back counts as
    // unchanged.
    return frame_->Edit1->text().toStdString() != frame_->SourceAtLoad();
  }
  void WorkVarsChanged() override {
    // The frame receives the address of autoConns_, so the vector is a member that outlives this
    // call, not a local. A null address and a null pointer behind it both come out as null.
    autoConns_ = AutoConnsOfHolder(workAuto_ ? *workAuto_ : nullptr);
    frame_->SetWorkVars(workVars_ ? *workVars_ : nullptr, &autoConns_);
  }

 private:
  TAutoCompPropFrame* frame_ = nullptr;
  TStructVar** workVars_ = nullptr;
  TNotifyHolder** workAuto_ = nullptr;
  std::vector<TVarEditAutoConn> autoConns_;
};

TDllPropFramePage* NewDllPropFrameAdapter(QWidget* parent) {
  return new TDllPropFrameAdapter(parent);
}

TAutoCompFramePage* NewAutoCompFrameAdapter(QWidget* parent) {
  return new TAutoCompFrameAdapter(parent);
}

bool RunModelBlockSizeDialog(QWidget* owner, int32_t* width, int32_t* height) {
  // Both pointers are tested before they are turned into references; a null one gives false
  // without opening the dialog.
  return width && height && RunStandardModelSizeDialog(owner, *width, *height);
}

// Every change of the text rectangle frame is posted to its window; the
// dialog's parameters take it from there, so OK applies what is shown.
class TSimpleDispWriteBack : public QObject {
 public:
  // As a child of the frame the filter is deleted with it, and Qt then drops it from the window it
  // watched. `params` is only borrowed and must outlive the frame.
  TSimpleDispWriteBack(TFr_BlockSimpleDisp* frame, TBlockSimpleDispParams* params)
      : QObject(frame), frame_(frame), params_(params) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == kFrameChangedEvent) frame_->ReadParams(params_);
    // False lets the window handle the event as well; this filter only listens.
    return false;
  }

 private:
  TFr_BlockSimpleDisp* frame_;
  TBlockSimpleDispParams* params_;
};

// The dialog changed the parameters itself: the frame shows them again.
class TSimpleDispReload : public QObject {
 public:
  TSimpleDispReload(TFr_BlockSimpleDisp* frame, TBlock* block, TBlockSimpleDispParams* params)
      : QObject(frame), frame_(frame), block_(block), params_(params) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != kSimpleDispParamsChangedEvent) return false;
    frame_->LoadParams(params_, block_);
    // True ends the event here, as the reload is all it asks for.
    return true;
  }

 private:
  TFr_BlockSimpleDisp* frame_;
  TBlock* block_;
  TBlockSimpleDispParams* params_;
};

QWidget* NewInPlaceSimpleDispFrame(QWidget* parent, TBlock* block,
                                   TBlockSimpleDispParams* params) {
  auto* frame = new TFr_BlockSimpleDisp(parent);
  frame->LoadParams(params, block);
  if (params) {
    // The filter goes on the window that holds the frame at this moment, so `parent` must already
    // be inside its dialog. Without `params` there is nothing to write back to, and neither filter
    // is made.
    frame->window()->installEventFilter(new TSimpleDispWriteBack(frame, params));
    frame->installEventFilter(new TSimpleDispReload(frame, block, params));
  }
  return frame;
}

}  // namespace

void InstallStandardBlockModelFramePages() {
  InstallBlockModelFramePages({&NewDllPropFrameAdapter, &NewAutoCompFrameAdapter});
  // The two size hooks differ in how they pass width and height, by pointer here and by reference
  // below. Both end in RunStandardModelSizeDialog().
  InstallBlockSizeDialogRunner(&RunModelBlockSizeDialog);
  InstallBlockModelPagesFactory(&NewStandardBlockModelPages);
  InstallModelSizeDialogRunner(&RunStandardModelSizeDialog);
  InstallSimpleDispFrameFactory(&NewInPlaceSimpleDispFrame);
}
