#pragma once
// What the model block properties dialog needs of the program, for tests:
// each setting and state is a field that starts at the program's default,
// and the help topics shown, the undo steps and the compile requests are
// written down. Installed for the fake's life unless made kNotInstalled (for
// a fixture that installs it for part of its life itself).

#include <optional>
#include <string>
#include <vector>

#include "execution/dll_block_props_host.h"
#include "foundation/installed_slot.h"

class TFakeDllBlockPropsHost : public TDllBlockPropsHost {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeDllBlockPropsHost(TInstalling installing = kInstalled);

  bool LibBlockPropOn() override { return LibBlockProp; }
  // Counted; the setting goes off.
  void SwitchLibBlockPropOff() override;
  bool ModelEditingOn() override { return ModelEditing; }
  bool HelpAvailable() override { return Help; }
  void ShowHelpTopic(const std::string& topic) override { Topics.push_back(topic); }
  bool UndoEnabled() override { return Undo; }
  // "begin <old name>", "end" and "compile" in Steps.
  void BeginBlockEditUndo(TMacroBlock*, TBlock*, const std::string& oldName) override;
  void EndBlockEditUndo() override { Steps.push_back("end"); }
  void CompileModelsWhenNeeded() override { Steps.push_back("compile"); }
  bool CalcNeverStarted() override { return NeverStarted; }

  bool LibBlockProp = true;
  bool ModelEditing = true;
  bool Help = false;
  bool Undo = false;
  bool NeverStarted = true;

  int SwitchOffs = 0;
  std::vector<std::string> Topics;
  std::vector<std::string> Steps;

 private:
  std::optional<TInstallScope<TDllBlockPropsHost*>> installed_;
};
