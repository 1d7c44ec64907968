#pragma once
// TFormHelper: the dialog description a model builds by handle (tabs with
// inputs, main buttons, help and search settings) and shows modally. The
// description is plain data with a text form for command files; the window
// that shows it is reached only through form_window_link.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "helper_objects/form_helper_control.h"
#include "helper_objects/form_window_link.h"
#include "helper_objects/helper_object.h"

class TBlock;

class TFormHelperTab {
 public:
  TFormHelperTab(int32_t id) : Id(id) {}
  int32_t Id;
  std::string Caption;
  std::vector<std::unique_ptr<TFormHelperControl>> Inputs;
  bool SidePanel = false;
  bool Visible = true;

  TFormHelperControl* FindInput(int32_t id, bool create, int32_t* index = nullptr);
  void WriteDescription(std::vector<std::string>& lines) const;
};

struct TFormHelperSearchResult {
  TDualString Shown;
  TDualString Associated;
};

class TFormHelper : public THelperObject {
 public:
  TFormHelper(bool tabs, int32_t width, int32_t height, const std::string& caption);
  ~TFormHelper() override;

  std::vector<std::unique_ptr<TFormHelperTab>> Tabs;
  std::unique_ptr<std::vector<std::unique_ptr<TFormHelperSearchResult>>> SearchResults;
  bool TabsShown;
  int32_t DialogWidth;
  int32_t DialogHeight;
  std::string Caption;
  bool ActiveTabSet = false;
  int32_t ActiveTabId = -1;
  bool HelpButton = false;
  int32_t HelpFlags = 0;
  std::string HelpFile;
  std::string HelpTopic;
  bool SingleButton = false;
  std::string OkCaption, CancelCaption, SingleCaption;
  bool OkEnabled = true, CancelEnabled = true, SingleEnabled = true;
  int32_t SidePanelWidth = -1;
  bool SearchDialog = false;
  std::string SearchResultsLabel;
  int32_t SearchPanelHeight = -1;
  bool ResultsShown = false;
  int32_t ChosenResult = -1;

  TFormHelperTab* FindTab(int32_t id, bool create, int32_t* index = nullptr);
  TFormHelperTab* AddTab(int32_t id, const std::string& caption);
  TFormHelperControl* AddInput(int32_t tabId, int32_t id, int32_t width, int32_t flags);
  TFormHelperControl* FindInput(int32_t id, TFormHelperTab** tab = nullptr);
  TFormHelperControl* FindInputByControl(const void* control, TFormHelperTab** tab = nullptr);
  void Clear();
  void ClearSearchResults();
  TFormHelperSearchResult& AddSearchResult();
  void SortSearchResults();
  // which: 1 OK, 2 Cancel, 3 the single button; a null caption keeps it.
  void SetMainButton(int32_t which, const char* caption, bool enabled);
  // True when the dialog was closed by OK (or values were taken from a
  // command file's lines). Asked for on the calculation thread, the dialog
  // shows on the main thread while that thread waits (calc_thread_modal.h);
  // a stop of the run closes it as cancelled. On other threads, in a batch
  // run and in a run without windows no dialog is shown (false).
  bool ShowModal(TBlock* block, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service);
  void SaveValues();
  void RestoreValues();
  void ForgetControls();
  TFormWindow* Window() const { return window_; }
  // The block whose model showed the dialog, while it is shown.
  TBlock* ShowingBlock() const { return showingBlock_; }

  // The text form.
  void WriteDescription(std::vector<std::string>& lines) const;
  void ReadValues(const std::vector<std::string>& lines);

  int32_t TypeCode() const override { return hocForm; }
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  int32_t GetInt(int32_t id, int32_t index) override;
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  const char* GetStr(int32_t id, int32_t index) override;
  void SetStr(int32_t id, int32_t index, const char* text) override;
  double GetDouble(int32_t id, int32_t index) override;
  void SetDouble(int32_t id, int32_t index, double value) override;
  // Not while its dialog is open: a model that deletes the description from
  // one of its callbacks has it deleted once the dialog has closed.
  bool CanDeleteNow() override { return window_ == nullptr; }

 private:
  // The input a setter acts on: made as a hidden input when missing.
  TFormHelperControl& InputForSet(int32_t id);
  // Work on the open dialog, which is the main thread's: from another
  // thread it waits for the main thread (and is dropped when the dialog
  // closed meanwhile).
  void WithWindow(std::function<void(TFormWindow&)> work);
  // The dialog itself, on the main thread.
  bool ShowWindow(TBlock* block, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service);
  // The calculation thread's dialog, shown by the main thread.
  bool ShowForCalcThread(TBlock* block, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service);

  TFormWindow* window_ = nullptr;
  // Main thread: the run stopped while the calculation thread's dialog
  // was coming up or open; it ends as cancelled and does not reopen.
  bool cancelAsked_ = false;
  TBlock* showingBlock_ = nullptr;
};
