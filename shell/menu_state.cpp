/*
 * Computes menu and button states as maps keyed by item name, from the inputs alone. One rule set
 * works from the options, the other from the current scheme, mode and windows, and neither sees
 * the other's result. A rule fills in just the field it decides and leaves the others unset. That
 * is what lets the second set be laid over the first without wiping out values it says nothing
 * about.
 */
#include "shell/menu_state.h"

namespace {

// The index operator creates the item's entry on first use, so several setters can fill different
// fields of one item.
void SetItemVisible(TMenuItemStates& s, const char* name, bool value) { s[name].Visible = value; }
void SetItemEnabled(TMenuItemStates& s, const char* name, bool value) { s[name].Enabled = value; }
void SetItemChecked(TMenuItemStates& s, const char* name, bool value) { s[name].Checked = value; }

}  // namespace

TMenuItemStates MenuVisibilityStates(const TMenuStateInputs& in) {
  TMenuItemStates s;
  const bool edit = in.EnableEdit;
  SetItemVisible(s, "M_EditMode", edit);
  SetItemVisible(s, "M_CalcMode", edit);
  SetItemVisible(s, "M_CalcSubMenu", in.RunInterfaceShown && in.EnableCalc && in.EnableStart);
  SetItemVisible(s, "M_RunButtons", in.RunInterfaceShown);
  SetItemVisible(s, "M_RunButtons1", in.RunInterfaceShown);
  SetItemVisible(s, "RunToolbar", in.RunInterfaceShown);
  SetItemVisible(s, "M_Service", in.ServiceMenuVisible);
  SetItemVisible(s, "M_InterfaceLanguage", in.LanguageChoiceAvailable && in.EnableIntModSettings);
  SetItemVisible(s, "M_ExamplesListEdit", in.ExamplesListEdit);
  SetItemVisible(s, "M_Panels", in.MainWindowVisible);
  SetItemVisible(s, "M_MainWindow", in.MainWindowVisible);
  SetItemVisible(s, "M_Undo1", edit && in.UndoOn);
  SetItemVisible(s, "M_Redo1", edit && in.UndoOn);
  // M_Classes and M_ClassFilters build on this value, so switching off AllowStructuresAndBatch
  // hides them too, whatever AllowClasses says.
  const bool globalStruct = edit && in.AllowStructuresAndBatch;
  SetItemVisible(s, "M_GlobalStruct", globalStruct);
  SetItemVisible(s, "M_SchemeGlobal", globalStruct);
  const bool classes = in.AllowClasses && globalStruct;
  SetItemVisible(s, "M_Classes", classes);
  SetItemVisible(s, "M_ClassFilters", classes && in.AllowClassFilters);
  SetItemVisible(s, "M_ConnectionStyles", edit);
  SetItemVisible(s, "M_Stat", edit);
  SetItemVisible(s, "M_BatchProcess", edit && in.AllowStructuresAndBatch);
  SetItemVisible(s, "M_System1", edit || in.ModelItemsInSystemMenu);
  SetItemVisible(s, "M_CompileModels", in.CompilerModulesLoaded);
  SetItemVisible(s, "M_RebuildModels", in.CompilerModulesLoaded);
  // ControlStates does not touch these two items, so their full enabling rule, scheme and mode
  // included, stands here.
  const bool compile = in.CompilerModulesLoaded && in.Root && !in.CalcMode;
  SetItemEnabled(s, "M_CompileModels", compile);
  SetItemEnabled(s, "M_RebuildModels", compile);
  SetItemVisible(s, "M_NewSystem", edit);
  SetItemVisible(s, "M_Templates", edit);
  SetItemVisible(s, "M_SaveSystem", edit);
  SetItemVisible(s, "M_SaveTemplate", edit);
  SetItemVisible(s, "M_SaveAs", edit && !in.SavesByController);
  SetItemVisible(s, "M_LayerEditor", edit && in.EnableLayerEdit);
  // ControlStates sets this again with Root added; the value here is the one that stands when that
  // function returns an empty map.
  SetItemEnabled(s, "EditModeButton", in.EnableCalc && edit);
  SetItemEnabled(s, "CalcModeButton", in.EnableCalc && edit);
  SetItemEnabled(s, "B_LayerEditor", edit && in.EnableLayerEdit);
  return s;
}

TMenuItemStates ControlStates(const TMenuStateInputs& in) {
  TMenuItemStates s;
  // With an empty map AllControlStates gives the option rules alone. Items ruled only below, such
  // as M_Start, then have no entry and are left as they are.
  if (in.AfterStopAction == 2) return s;
  const bool root = in.Root;
  const bool running = in.Running;
  const bool calc = in.CalcMode;
  const bool edit = in.EnableEdit;
  const bool schemeWindows = in.RegisteredSchemeWindows > 0;
  SetItemEnabled(s, "M_LayerEditor", schemeWindows);
  SetItemEnabled(s, "B_LayerEditor", schemeWindows && edit && in.EnableLayerEdit);
  SetItemEnabled(s, "M_Print", schemeWindows && !running);
  for (const char* name : {"M_Search", "M_Stat", "M_WinConfigs", "M_EditMode", "M_CalcMode"})
    SetItemEnabled(s, name, root);
  // Offered just while a scheme is there but its root window is closed.
  SetItemVisible(s, "M_MainSystemWin", root && !in.RootWindowOpen);
  SetItemEnabled(s, "M_Undo1", in.CanUndo && !calc);
  SetItemEnabled(s, "B_Undo", in.CanUndo && !calc);
  SetItemEnabled(s, "M_Redo1", in.CanRedo && !calc);
  SetItemEnabled(s, "B_Redo", in.CanRedo && !calc);
  SetItemEnabled(s, "M_NextWindow", in.RegisteredWindows > 1);
  SetItemEnabled(s, "M_SaveSystem", root && !running);
  SetItemEnabled(s, "M_SaveAs", root && !running);
  SetItemEnabled(s, "M_SaveTemplate", root && !calc);
  // The button also asks for something to save and for editing to be allowed. The menu items above
  // ignore Modified and Untitled, and EnableEdit governs their visibility instead.
  SetItemEnabled(s, "B_Save", root && (in.Modified || in.Untitled) && edit && !running);
  SetItemVisible(s, "M_LoadInCopy", root && !in.ControllerAttached);
  for (const char* name : {"M_LoadInCopy", "M_NewSystem", "M_LoadSystem", "B_Load", "M_ZPX1"})
    SetItemEnabled(s, name, !running);
  SetItemEnabled(s, "B_New", !running && edit);
  // This looks at the mode, while the value of the same name in MenuVisibilityStates looks at the
  // options. An item must pass both to be visible and enabled.
  const bool globalStruct = !calc;
  SetItemEnabled(s, "M_GlobalStruct", globalStruct);
  const bool classes = root && globalStruct;
  SetItemEnabled(s, "M_Classes", classes);
  SetItemEnabled(s, "M_SchemeGlobal", classes);
  SetItemEnabled(s, "M_ClassFilters", classes && in.ObjectClassesDefined);
  SetItemChecked(s, "M_EditMode", !calc);
  SetItemChecked(s, "M_CalcMode", calc);
  // Without Root neither button is pressed, although the menu items above still mark the mode.
  SetItemChecked(s, "EditModeButton", root && !calc && edit);
  SetItemChecked(s, "CalcModeButton", root && calc);
  SetItemEnabled(s, "EditModeButton", root && edit && in.EnableCalc);
  SetItemEnabled(s, "CalcModeButton", root && edit && in.EnableCalc);
  const bool runCommands = root && in.EnableCalc && in.EnableStart;
  // CalcMode is not asked, so a start is possible from edit mode as well.
  const bool start = runCommands && !running;
  const bool stop = runCommands && ((calc && running) || in.AfterStopAction == 2);
  const bool reset = root && !running;
  SetItemEnabled(s, "M_Start", start);
  SetItemEnabled(s, "M_Step", start);
  SetItemEnabled(s, "M_Stop", stop);
  SetItemEnabled(s, "M_Reset", reset);
  SetItemEnabled(s, "RunButton", start);
  SetItemEnabled(s, "StepButton", start);
  SetItemEnabled(s, "StopButton", stop);
  // Stricter than M_Reset: before the first start the button also needs ResetBeforeStartAllowed.
  SetItemEnabled(s, "ResetButton", reset && !(in.NeverStarted && !in.ResetBeforeStartAllowed));
  SetItemEnabled(s, "M_BatchProcess", root && edit && !calc && !running);
  for (const char* name : {"M_Translation", "M_TranslLanguages", "M_SaveTransl"})
    SetItemVisible(s, name, in.UseTranslationMenu);
  // M_SaveTransl gets its visibility from the loop above and no Enabled value here.
  const bool translation = in.UseTranslationMenu && root && !calc;
  SetItemEnabled(s, "M_Translation", translation);
  SetItemEnabled(s, "M_TranslLanguages", translation);
  SetItemEnabled(s, "M_DeleteWinConfig", root && in.SavedWinConfigs);
  return s;
}

// The order matters: the state rules must come second, or an option would enable again what the
// current state forbids. With editing and layer editing allowed but no scheme window registered,
// B_LayerEditor is enabled by the first set and disabled by the second, so it ends disabled.
TMenuItemStates AllControlStates(const TMenuStateInputs& in) {
  TMenuItemStates all = MenuVisibilityStates(in);
  for (const auto& [name, state] : ControlStates(in)) {
    // An item known only to the state rules, such as M_Print, gets its entry here.
    TMenuItemState& target = all[name];
    // The test asks whether the field is set, not whether it is true, so a false from the state
    // rules also replaces the earlier value.
    if (state.Visible) target.Visible = state.Visible;
    if (state.Enabled) target.Enabled = state.Enabled;
    if (state.Checked) target.Checked = state.Checked;
  }
  return all;
}
