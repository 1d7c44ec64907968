// The layer window of the main window: made once, shown by "Редактор
// &слоев" (F11) and the tool button, and told of every change of the
// active scheme window's layers, configurations and classes.

#include <QGuiApplication>
#include <QScreen>

#include "editor/ui/sys_win_form.h"
#include "foundation/app_ini_file.h"
#include "foundation/ui/owned_windows.h"
#include "scheme/macro_block.h"
#include "scheme_files/workspace_state.h"
#include "scheme_services/ui/layer_form.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_layer_window.h"

// The main window as the layer window sees it: its registered scheme
// windows, the active one, and the scheme window's redraw after a change.
class TMainLayerFormHost : public TLayerFormHost {
 public:
  explicit TMainLayerFormHost(TMainForm* form) : form_(form) {}

  std::vector<TLayerFormWindow> SchemeWindows() override {
    std::vector<TLayerFormWindow> windows;
    for (const TWinRegEntry& entry : form_->State().Windows.Entries()) {
      if (entry.WindowKind() != 1 || !entry.Subsystem) continue;
      TLayerFormWindow w;
      w.Key = static_cast<int32_t>(windows.size()) + 1;
      keys_.resize(windows.size() + 1);
      keys_[windows.size()] = entry.Handle;
      w.Caption = QString::fromStdString(entry.Caption);
      w.Subsystem = entry.Subsystem;
      if (TSysWinForm* window = entry.Subsystem->Window; window && !window->windowIcon().isNull())
        w.Bitmap = window->windowIcon().pixmap(16, 16);
      windows.push_back(w);
    }
    keys_.resize(windows.size());
    return windows;
  }

  // Looked up through the main window's registered windows by handle.
  TMacroBlock* SchemeWindowSubsystem(int32_t key) override {
    SchemeWindows();
    if (key < 1 || key > static_cast<int32_t>(keys_.size())) return nullptr;
    return form_->FindRegisteredWindowSystem(keys_[size_t(key - 1)]);
  }

  int32_t ActiveSchemeWindow() override {
    const int32_t index = form_->CurrentWindowIndex();
    if (index < 0 || index >= form_->State().Windows.Count()) return 0;
    const TWinRegEntry& active = form_->State().Windows.At(index);
    if (active.WindowKind() != 1 || !active.Subsystem) return 0;
    SchemeWindows();
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i] == active.Handle) return static_cast<int32_t>(i) + 1;
    return 0;
  }

  void ActivateSchemeWindow(int32_t key) override {
    SchemeWindows();
    if (key < 1 || key > static_cast<int32_t>(keys_.size())) return;
    form_->WindowCommands().ActivateRegWindow(form_->FindRegWindow(keys_[size_t(key - 1)]));
  }

  void SchemeWindowChanged(TMacroBlock* subsystem, bool dropSelection) override {
    if (!subsystem) return;
    subsystem->ResetCachedVisibility(false);
    TSysWinForm* window = subsystem->Window;
    if (!window) return;
    if (dropSelection) window->ResetSelectionState();
    window->View().BackBitmapValid = false;
    window->ObjectsChanged();
    window->UpdateControls(true);
    window->FillLayerBoxes();
  }

  void EditClasses() override { form_->M_ClassesClick(); }

 private:
  TMainForm* form_;
  // The handles of the scheme windows in the order of their keys.
  std::vector<uintptr_t> keys_;
};

TMainFormLayerWindow::TMainFormLayerWindow(TMainForm& form) : form_(form) {}

TMainFormLayerWindow::~TMainFormLayerWindow() = default;

void TMainFormLayerWindow::M_LayerEditorClick() {
  if (ProgramOptions.EnableEdit) ShowLayerEditor();
}

void TMainFormLayerWindow::ShowLayerEditor() {
  if (!ProgramOptions.EnableLayerEdit) return;
  if (!form_.LayerForm) {
    host_ = std::make_unique<TMainLayerFormHost>(&form_);
    // Not the main window's child: the main window is disabled while it is
    // hidden (/hide, a controlling program), and a child window would be
    // disabled with it. Still its tool window, kept above it. The main
    // window deletes it.
    form_.LayerForm = new TLayerForm(nullptr, *host_);
    KeepOverOwner(form_.LayerForm, &form_);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A scheme read before the window existed placed it already.
    form_.LayerForm->SetStoredPlacement(
        filePlacement_
            ? TLayerFormPlacement{filePlacement_->Left, filePlacement_->Top, filePlacement_->Width,
                                  filePlacement_->Height}
            : TLayerFormPlacement::Read(AppIni, screen ? screen->geometry().width() : 1024));
    filePlacement_.reset();
  }
  form_.LayerForm->show();
  form_.LayerForm->raise();
  form_.LayerForm->RefreshForActiveWindow();
  form_.UpdateControls();
}

void TMainFormLayerWindow::PlaceLayerWindow(const TLayerWindowState& state) {
  const bool sized = state.Width > 0 && state.Height > 0;
  const TLayerFormPlacement placement{state.Left, state.Top, state.Width, state.Height};
  if (!state.Visible) {
    // The bounds are kept for the window's next showing (and the next save).
    if (form_.LayerForm) {
      form_.LayerForm->hide();
      if (sized) form_.LayerForm->SetStoredPlacement(placement);
    } else if (sized) {
      filePlacement_ = state;
    }
    return;
  }
  ShowLayerEditor();
  if (form_.LayerForm && sized) form_.LayerForm->SetStoredPlacement(placement);
}

// Every layer change of the scheme, its undo and the switch between
// windows end here: the active scheme window's configuration and layer
// boxes, and the layer window while it is shown.
void TMainFormLayerWindow::RefreshLayerWindow() {
  const int32_t index = form_.CurrentWindowIndex();
  if (index >= 0 && index < form_.Windows.Count()) {
    const TWinRegEntry& entry = form_.Windows.At(index);
    if (entry.WindowKind() == 1 && entry.Subsystem && entry.Subsystem->Window)
      entry.Subsystem->Window->FillLayerBoxes();
  }
  if (form_.LayerForm) form_.LayerForm->RefreshForActiveWindow();
}
