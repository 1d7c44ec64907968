#pragma once
// Which main-menu items and tool buttons are visible, enabled, checked or
// pressed: nothing of it is stored, it is recomputed from the options, the
// mode, the scheme, the undo history and the registered windows. The rules
// are pure functions over TMenuStateInputs; the main window applies the
// result to its items by name.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct TMenuStateInputs {
  // Options (section "MainWindow" with its override).
  bool RunInterfaceShown = true;
  bool EnableEdit = true;
  bool EnableCalc = true;
  bool EnableStart = true;
  bool ServiceMenuVisible = true;
  bool EnableLayerEdit = true;
  bool EnableIntModSettings = true;
  bool ExamplesListEdit = false;
  bool AllowClasses = true;
  bool AllowClassFilters = true;
  bool AllowStructuresAndBatch = true;
  bool SavesByController = false;
  bool UseTranslationMenu = true;
  bool LanguageChoiceAvailable = false;
  bool MainWindowVisible = true;
  bool ModelItemsInSystemMenu = false;  // a model item or the functions menu shows
  // Scheme and mode.
  bool Root = false;
  bool RootWindowOpen = false;
  bool Modified = false;
  bool Untitled = false;
  bool NeverStarted = true;
  bool ResetBeforeStartAllowed = false;
  bool CalcMode = false;
  bool Running = false;
  int32_t AfterStopAction = 0;
  // Undo history.
  bool UndoOn = true;
  bool CanUndo = false;
  bool CanRedo = false;
  // Windows and the rest.
  int32_t RegisteredWindows = 0;
  int32_t RegisteredSchemeWindows = 0;
  bool CompilerModulesLoaded = false;
  bool ObjectClassesDefined = false;
  bool SavedWinConfigs = false;
  bool ControllerAttached = false;
};

// The state one rule set gives an item; an unset field is left as it is.
struct TMenuItemState {
  std::optional<bool> Visible;
  std::optional<bool> Enabled;
  std::optional<bool> Checked;  // menu items: check mark; tool buttons: pressed
};

using TMenuItemStates = std::map<std::string, TMenuItemState>;

// The option rules (visibility; for tool buttons, their Enabled).
TMenuItemStates MenuVisibilityStates(const TMenuStateInputs& in);
// The state rules applied after the option rules; empty while the program
// waits to start again after a run.
TMenuItemStates ControlStates(const TMenuStateInputs& in);
// Both, the state rules over the option rules, as UpdateControls applies them.
TMenuItemStates AllControlStates(const TMenuStateInputs& in);
