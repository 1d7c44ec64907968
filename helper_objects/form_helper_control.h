#pragma once
// TFormHelperControl: one input of a dialog description, its value and
// settings as plain data, the properties a model reads and writes by id,
// and its section of the description's text form. While the dialog is open
// the input is bound to the window's controls: every property read takes
// their state first, every property write shows itself in them at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helper_objects/helper_grid.h"

class TFormInputView;

class TFormHelperControl {
 public:
  explicit TFormHelperControl(int32_t id) : Id(id) {}
  // Drops the window work still queued for the input.
  ~TFormHelperControl();
  TFormHelperControl(const TFormHelperControl&) = delete;
  TFormHelperControl& operator=(const TFormHelperControl&) = delete;

  int32_t Id;
  int32_t FieldType = 0;
  int32_t Width = 0;
  std::string Caption;
  uint8_t CaptionAlignment = 0;  // 0 left, 1 right, 2 centred
  bool HorzLine = false;
  bool CtrlBox = false;
  bool CtrlBoxRadio = false;
  bool Enabled = true;
  std::string Value;
  int32_t ItemIndex = -1;
  std::string ReturnedText;
  std::unique_ptr<std::vector<std::string>> Items;  // absent until first set
  std::string BaseFolder;
  bool ItemsChanged = false;
  bool CtrlBoxState = true;
  std::string StepText, MinText, MaxText;
  int32_t Height = -1;
  int32_t Options = 0;  // 1 Enter, 2 Tab, 4 read-only, 8 no word wrap
  int32_t Border = 2;
  int32_t AuxWidth = 0;
  int32_t AuxValue = 0;
  bool AuxEnabled = true;
  // The table of a table input (type 21), and its copy kept for Cancel.
  std::unique_ptr<THelperGrid> Table;
  std::unique_ptr<THelperGrid> SavedTable;

  // The window's controls while the dialog is open (not owned).
  TFormInputView* View = nullptr;

  // Values kept for Cancel.
  std::string SavedValue;
  int32_t SavedItemIndex = -1;
  bool SavedCtrlBoxState = true;
  bool SavedEnabled = true;

  // --- Window link ---
  // The open window is the main thread's: another thread reads nothing
  // from it (the input keeps what it holds), and what it pushes or
  // repaints waits for the main thread.
  void ReadFromWindow();
  void PushToWindow(bool valueChanged, bool tableChanged);
  void RepaintWindow();
  bool OwnsWindowControl(const void* control) const;

  // --- Properties by id (texts returned point into the input) ---
  int32_t GetIntProp(int32_t prop);
  void SetIntProp(int32_t prop, int32_t value);
  double GetDoubleProp(int32_t prop);
  void SetDoubleProp(int32_t prop, double value);
  const char* GetStrProp(int32_t prop);
  void SetStrProp(int32_t prop, const char* text);

  // Words of the value (split at blanks, tabs, line breaks, commas and
  // semicolons); writing word n keeps every word before it in its place.
  std::string Word(size_t n) const;
  void SetWord(size_t n, const std::string& word);

  // A number typed into an up-down input beyond its min or max text: true,
  // with `limited` the limit it is held at (min wins when both apply),
  // shown as the up-down's arrows show it. False for a value in range,
  // for "?" and for a text that is not a number.
  bool UpDownLimited(const std::string& typed, std::string& limited) const;

  // The text of item `index`, empty when there is none.
  std::string ItemText(int32_t index) const;
  // Item index := index, value := its item's text.
  void SelectItem(int32_t index);

  // The table properties (row heights, buttons, lines, add mode ...): true
  // when `prop` is one of them (it then acted, or did nothing without a table).
  bool GetTableIntProp(int32_t prop, int32_t& value);
  bool SetTableIntProp(int32_t prop, int32_t value);
  bool GetTableStrProp(int32_t prop, const char*& text);
  bool SetTableStrProp(int32_t prop, const char* text);

  // Appends the input's section of the text form (nothing for inputs the
  // form leaves out).
  void WriteDescription(std::vector<std::string>& lines, int32_t tabId) const;

  // Save and restore for Cancel.
  void SaveValue();
  void RestoreValue();

 private:
  bool IsListType() const;
  void SetValueText(const std::string& text);
};
