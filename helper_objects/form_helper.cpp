// The dialog description: tabs and inputs, the main buttons, search
// results, the property dispatch by input id, the commands and the modal
// run through the installed window builder.

#include "helper_objects/form_helper.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "execution/block_call_stack.h"
#include "execution/calc_thread_modal.h"
#include "foundation/batch_run_flag.h"
#include "foundation/form_capture.h"
#include "foundation/shell_services.h"
#include "helper_objects/helper_window_work.h"
#include "interface_texts/modal_windows.h"
#include "scheme/block.h"

namespace {

TFormWindowFactory& InstalledFormWindowFactory() {
  static TFormWindowFactory factory;
  return factory;
}

}  // namespace

void SetFormWindowFactory(TFormWindowFactory factory) {
  InstalledFormWindowFactory() = std::move(factory);
}

const TFormWindowFactory& FormWindowFactory() { return InstalledFormWindowFactory(); }

// Searches by id, so an input's id and its position are unrelated. Inputs are held by pointer: a
// returned input keeps its address while others are appended.
TFormHelperControl* TFormHelperTab::FindInput(int32_t id, bool create, int32_t* index) {
  for (size_t i = 0; i < Inputs.size(); ++i) {
    if (Inputs[i]->Id == id) {
      if (index) *index = int32_t(i);
      return Inputs[i].get();
    }
  }
  if (!create) {
    if (index) *index = -1;
    return nullptr;
  }
  Inputs.push_back(std::make_unique<TFormHelperControl>(id));
  if (index) *index = int32_t(Inputs.size() - 1);
  return Inputs.back().get();
}

TFormHelper::TFormHelper(bool tabs, int32_t width, int32_t height, const std::string& caption)
    : TabsShown(tabs), DialogWidth(width), DialogHeight(height), Caption(caption) {}

TFormHelper::~TFormHelper() { Clear(); }

TFormHelperTab* TFormHelper::FindTab(int32_t id, bool create, int32_t* index) {
  for (size_t i = 0; i < Tabs.size(); ++i) {
    if (Tabs[i]->Id == id) {
      if (index) *index = int32_t(i);
      return Tabs[i].get();
    }
  }
  if (!create) {
    if (index) *index = -1;
    return nullptr;
  }
  Tabs.push_back(std::make_unique<TFormHelperTab>(id));
  if (index) *index = int32_t(Tabs.size() - 1);
  return Tabs.back().get();
}

TFormHelperTab* TFormHelper::AddTab(int32_t id, const std::string& caption) {
  TFormHelperTab* tab = FindTab(id, true);
  tab->Caption = caption;
  return tab;
}

TFormHelperControl* TFormHelper::AddInput(int32_t tabId, int32_t id, int32_t width,
                                          int32_t flags) {
  TFormHelperTab* tab = nullptr;
  // A negative tab id means the last tab, or a new tab 0 in an empty dialog. With tabs 5 and 9, -1
  // puts the input on tab 9.
  if (tabId >= 0) tab = FindTab(tabId, true);
  else tab = Tabs.empty() ? FindTab(0, true) : Tabs.back().get();
  // An input with this id on the same tab is set up again instead of doubled. Its Value isn't
  // touched, so a text set before the input was added survives.
  TFormHelperControl* input = tab->FindInput(id, true);
  input->FieldType = flags & 0xFF;
  input->Width = width;
  input->AuxWidth = width;
  input->HorzLine = (flags & ZPX_FORMFLAG_HORZLINE) != 0;
  input->CtrlBox = (flags & ZPX_FORMFLAG_CTRLBOX) != 0 &&
                   input->FieldType != ZPX_FORMCTRL_CHECKBOX &&
                   input->FieldType != ZPX_FORMCTRL_LABEL;
  input->CtrlBoxRadio = input->CtrlBox && (flags & ZPX_FORMFLAG_CTRLBOXRADIO) != 0;
  input->Enabled = (flags & ZPX_FORMFLAG_DISABLED) == 0;
  if (input->FieldType == ZPX_FORMCTRL_TABLE) {
    // Adding the table again keeps the existing grid, but sets ItemIndex back to 0.
    if (!input->Table) {
      input->Table = std::make_unique<THelperGrid>();
      input->Table->Owner = input;
    }
    input->ItemIndex = 0;
  }
  if (input->FieldType == ZPX_FORMCTRL_PAINTBOX) input->AuxWidth = 1;
  // Right wins when both alignment flags are set.
  input->CaptionAlignment = (flags & ZPX_FORMFLAG_ALIGNRIGHT)    ? 1
                            : (flags & ZPX_FORMFLAG_ALIGNCENTER) ? 2
                                                                 : 0;
  return input;
}

// The first match in tab order wins. AddInput looks for an id on one tab only, so two tabs may
// each hold an input with the same id.
TFormHelperControl* TFormHelper::FindInput(int32_t id, TFormHelperTab** tab) {
  for (auto& t : Tabs) {
    if (TFormHelperControl* input = t->FindInput(id, false)) {
      if (tab) *tab = t.get();
      return input;
    }
  }
  if (tab) *tab = nullptr;
  return nullptr;
}

TFormHelperControl* TFormHelper::FindInputByControl(const void* control, TFormHelperTab** tab) {
  if (control) {
    for (auto& t : Tabs) {
      for (auto& input : t->Inputs) {
        if (input->OwnsWindowControl(control)) {
          if (tab) *tab = t.get();
          return input.get();
        }
      }
    }
  }
  if (tab) *tab = nullptr;
  return nullptr;
}

void TFormHelper::Clear() {
  Tabs.clear();
  ClearSearchResults();
}

void TFormHelper::ClearSearchResults() { SearchResults.reset(); }

TFormHelperSearchResult& TFormHelper::AddSearchResult() {
  if (!SearchResults)
    SearchResults = std::make_unique<std::vector<std::unique_ptr<TFormHelperSearchResult>>>();
  SearchResults->push_back(std::make_unique<TFormHelperSearchResult>());
  return *SearchResults->back();
}

// Equal texts keep the order in which they were added. The order is by bytes, not by language: "Z"
// (0x5A) comes before "a" (0x61), and letters outside ASCII come after both.
void TFormHelper::SortSearchResults() {
  if (!SearchResults) return;
  std::stable_sort(SearchResults->begin(), SearchResults->end(),
                   [](const auto& a, const auto& b) {
                     // std::string compares its bytes as unsigned characters.
                     return a->Shown.GetUtf8() < b->Shown.GetUtf8();
                   });
}

void TFormHelper::SetMainButton(int32_t which, const char* caption, bool enabled) {
  std::string* text = nullptr;
  bool* on = nullptr;
  if (which == 1) { text = &OkCaption; on = &OkEnabled; }
  else if (which == 2) { text = &CancelCaption; on = &CancelEnabled; }
  else if (which == 3) { text = &SingleCaption; on = &SingleEnabled; }
  if (text) {
    if (caption) *text = caption;
    *on = enabled;
  }
  WithWindow([](TFormWindow& window) { window.UpdateMainButtons(); });
}

// window_ is tested twice: here to skip the work when no dialog is open, and again when the work
// runs, since the dialog may have closed by then.
void TFormHelper::WithWindow(std::function<void(TFormWindow&)> work) {
  if (!window_) return;
  RunHelperWindowWork(this, [this, work = std::move(work)] {
    if (window_) work(*window_);
  });
}

void TFormHelper::SaveValues() {
  for (auto& t : Tabs)
    for (auto& input : t->Inputs) input->SaveValue();
}

void TFormHelper::RestoreValues() {
  for (auto& t : Tabs)
    for (auto& input : t->Inputs) input->RestoreValue();
}

// The views go with the dialog window, so the pointers must be dropped once it is destroyed;
// otherwise the next property access would reach a dead view.
void TFormHelper::ForgetControls() {
  for (auto& t : Tabs)
    for (auto& input : t->Inputs) input->View = nullptr;
}

// A command file's request comes first and shows nothing. Writing the description returns false,
// the same answer as a cancel; reading values returns true, as after OK.
bool TFormHelper::ShowModal(TBlock* block, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service) {
  if (FormCaptureMode == fcmWriteDescription || FormCaptureMode == fcmReadValues) {
    const bool write = FormCaptureMode == fcmWriteDescription;
    std::vector<std::string>* list = FormCaptureList;
    // Mode and list are reset before the work, so one request serves one dialog and the next
    // ShowModal can show its window.
    FormCaptureList = nullptr;
    FormCaptureMode = fcmShow;
    if (list) {
      if (write) WriteDescription(*list);
      else ReadValues(*list);
    }
    return !write;
  }
  FormCaptureList = nullptr;
  if (Tabs.empty() || BatchRunFlag || window_) return false;
  if (HelperWindowWorkRunsNow()) return ShowWindow(block, check, service);
  // A modal dialog is a window of the main thread. In a run without
  // windows nobody could answer it: the caller gets 0 at once, as a
  // refused dialog on the main thread answers.
  if (ModalDialogsRefused) return false;
  return ShowForCalcThread(block, check, service);
}

bool TFormHelper::ShowForCalcThread(TBlock* block, ZPX_FORMCHECKFUNC check,
                                    ZPX_FORMSERVFUNC service) {
  bool ok = false;
  const TCalcThreadModal shown = ShowModalForCalcThread(
      [this, block, check, service, &ok] {
        // Cleared before and after the dialog, since ShowWindow also serves calls that don't come
        // through here and a leftover flag would cancel them at once.
        cancelAsked_ = false;
        ok = ShowWindow(block, check, service);
        cancelAsked_ = false;
      },
      [this] {
        // The flag covers the moments when no modal loop runs, before the first RunModal and
        // between two rounds; the modal result ends a loop that is running.
        cancelAsked_ = true;
        if (window_) window_->SetModalResult(fmrCancel);
      });
  return shown == TCalcThreadModal::Shown && ok;
}

bool TFormHelper::ShowWindow(TBlock* block, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service) {
  if (Tabs.empty() || window_) return false;
  const TFormWindowFactory& factory = FormWindowFactory();
  if (!factory) return false;
  std::unique_ptr<TFormWindow> window = factory(*this, check, service);
  if (!window) return false;
  // Set before the dialog runs: property and command calls reach the window through it, a nested
  // ShowModal is refused and CanDeleteNow holds back the deletion.
  window_ = window.get();
  showingBlock_ = block;
  bool ok = false;
  if (window->HasInputs()) {
    // Taken before the window's first notification, so a cancel goes back to the values the model
    // had set before the dialog.
    SaveValues();
    // The block and its subsystems count the open dialog, and while it
    // shows no model may delete a block (its callbacks may still need it).
    if (block) block->IncModalWinCount();
    // The old mark is put back afterwards rather than cleared, because this dialog may open inside
    // another one that has set it.
    const uint8_t savedDialogMark = ModalBoxMark;
    ModalBoxMark = 1;
    window->NotifyChanged();
    int32_t result = cancelAsked_ ? fmrCancel : window->RunModal();
    // Each HIDEANDREOPEN ends RunModal with fmrReopen and leads to one more round with the same
    // window. The values aren't saved anew, so a cancel in the third round still undoes the first
    // two.
    while (result == fmrReopen && !cancelAsked_) {
      window->MarkReopened();
      window->NotifyHidden();
      result = cancelAsked_ ? fmrCancel : window->RunModal();
    }
    // A stop wins even over an OK that came just before it.
    if (cancelAsked_) result = fmrCancel;
    ModalBoxMark = savedDialogMark;
    if (block) block->DecModalWinCount();
    ok = result == fmrOK;
    if (!ok) RestoreValues();
  }
  // Cleared before the window is destroyed, so nothing called during its destruction finds a
  // dialog that is half gone.
  window_ = nullptr;
  showingBlock_ = nullptr;
  window.reset();
  ForgetControls();
  return ok;
}

// Gives 1 for a command that was accepted and 0 for an unknown or refused one. Accepted doesn't
// mean that something changed: SINGLEBUTTON on a search dialog and SHOWTAB with an unknown tab id
// also give 1.
int32_t TFormHelper::Command(int32_t command, intptr_t a, intptr_t) {
  switch (command) {
    case ZPX_FORMCMD_CLEAR:
      Clear();
      return 1;
    case ZPX_FORMCMD_SHOWMODAL:
      return ShowModal(BFStack().CurrentBlock(), nullptr, nullptr) ? 1 : 0;
    case ZPX_FORMCMD_REPAINT:
      WithWindow([](TFormWindow& window) { window.RepaintDrawnInputs(); });
      return 1;
    case ZPX_FORMCMD_CLOSE: {
      if (!window_) return 0;
      const int32_t result = a ? fmrOK : fmrCancel;
      WithWindow([result](TFormWindow& window) { window.SetModalResult(result); });
      return 1;
    }
    case ZPX_FORMCMD_HIDEANDREOPEN:
      if (!window_) return 0;
      WithWindow([](TFormWindow& window) { window.SetModalResult(fmrReopen); });
      return 1;
    case ZPX_FORMCMD_SORTRESULTS:
      if (!SearchDialog) return 0;
      SortSearchResults();
      return 1;
    case ZPX_FORMCMD_SINGLEBUTTON:
      if (!SearchDialog) SingleButton = a != 0;
      return 1;
    case ZPX_FORMCMD_SHOWTAB:
    case ZPX_FORMCMD_HIDETAB: {
      const bool shown = command == ZPX_FORMCMD_SHOWTAB;
      if (TFormHelperTab* tab = FindTab(int32_t(a), false)) tab->Visible = shown;
      const int32_t tabId = int32_t(a);
      WithWindow([tabId, shown](TFormWindow& window) { window.SetTabShown(tabId, shown); });
      return 1;
    }
    case ZPX_FORMCMD_ACTIVATETAB:
      ActiveTabSet = true;
      ActiveTabId = int32_t(a);
      WithWindow([tabId = int32_t(a)](TFormWindow& window) { window.ActivateTabSheet(tabId); });
      return 1;
    default:
      return 0;
  }
}

// A model may set a property before it adds the input. The hidden input made here goes on the last
// tab, and a later AddInput with that tab and id gives it its real type while the value stays.
TFormHelperControl& TFormHelper::InputForSet(int32_t id) {
  if (TFormHelperControl* input = FindInput(id)) return *input;
  return *AddInput(-1, id, 0, ZPX_FORMCTRL_HIDDEN);
}

int32_t TFormHelper::GetInt(int32_t id, int32_t index) {
  TFormHelperControl* input = FindInput(id);
  return input ? input->GetIntProp(index) : 0;
}

void TFormHelper::SetInt(int32_t id, int32_t index, int32_t value) {
  InputForSet(id).SetIntProp(index, value);
}

const char* TFormHelper::GetStr(int32_t id, int32_t index) {
  TFormHelperControl* input = FindInput(id);
  return input ? input->GetStrProp(index) : nullptr;
}

void TFormHelper::SetStr(int32_t id, int32_t index, const char* text) {
  InputForSet(id).SetStrProp(index, text);
}

double TFormHelper::GetDouble(int32_t id, int32_t index) {
  TFormHelperControl* input = FindInput(id);
  return input ? input->GetDoubleProp(index) : 0.0;
}

void TFormHelper::SetDouble(int32_t id, int32_t index, double value) {
  InputForSet(id).SetDoubleProp(index, value);
}
