#pragma once
// The working lists of the module setup form: the visible and the hidden
// module descriptions copied from the source list, reordered, switched on
// and off and renamed by the user, and written back (visible entries in
// the new order, then the hidden ones) only when the form is confirmed.
// The form is a thin view of this class.

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/dll_function.h"

// One compiler-module or tool-module description as the form shows it.
struct TModuleSetupEntry {
  TDllFunction Function;
  std::string Title;       // the standard title
  std::string OtherName;   // the user's name (tool modules: the menu item)
  std::string FormatName;  // format name (tool modules: the internal name)
  std::string DescrFile;
  std::string DataFile;
  std::string Platforms;
  bool Enabled = true;
  bool Hidden = false;
  bool Usable = true;  // callable by this build

  // The other name, else the title, else "function @ library".
  std::string DisplayName() const;
};

// Whether a description can be called by this build: its native slot is
// complete.
bool ModuleUsableHere(const TDllFunction& function);

// Kinds of the form.
enum : int32_t { mskCompilerModules = 0, mskToolModules = 2 };

class TModuleSetupList {
 public:
  TModuleSetupList(std::vector<TModuleSetupEntry>& source, int32_t kind, bool hasProperties);

  int32_t Count() const { return static_cast<int32_t>(Visible.size()); }
  const TModuleSetupEntry& Entry(int32_t index) const { return Visible.at(size_t(index)); }
  // -1 when nothing is selected.
  int32_t Selected() const { return selected_; }
  void Select(int32_t index);
  const TModuleSetupEntry* SelectedEntry() const;

  void SetSelectedEnabled(bool enabled);
  void SetSelectedOtherName(const std::string& name);
  // The selected entry changes places with its neighbour; false at the end.
  bool MoveUp();
  bool MoveDown();
  // Drag and drop: the selected entry moves to `target` (-1: last place);
  // false when it is its own place. The moved entry stays selected.
  bool MoveSelectedTo(int32_t target);

  bool CanMoveUp() const { return selected_ > 0; }
  bool CanMoveDown() const { return selected_ >= 0 && selected_ < Count() - 1; }
  bool CanShowProperties() const;

  // OK: the source becomes the visible entries in order, then the hidden.
  void Apply();

  int32_t Kind() const { return kind_; }
  std::vector<TModuleSetupEntry> Visible;
  std::vector<TModuleSetupEntry> Hidden;

 private:
  std::vector<TModuleSetupEntry>& source_;
  int32_t kind_;
  bool hasProperties_;
  int32_t selected_ = -1;
};
