#pragma once
// What the subsystem properties dialog needs of the program, for the tests:
// the settings are fields (the program's defaults, but for undo, which
// starts off), and every undo step, window call, rename, compile, picture
// edit, help topic and resize check is written down; the model and
// compilation pages answer through Pages(). Installed for the fake's life
// unless made kNotInstalled (for a fixture that installs it for part of its
// life itself).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/e_rect.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/macro_block_props.h"

class TPropsFakeUndo : public TSubsystemEditUndo {
 public:
  explicit TPropsFakeUndo(std::vector<std::string>* log) : log_(log) {}
  void SaveAfter() override { log_->push_back("undo after"); }

 private:
  std::vector<std::string>* log_;
};

class TPropsFakeHost : public TMacroBlockPropHost {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TPropsFakeHost(TInstalling installing = kInstalled) {
    if (installing == kInstalled) installed_.emplace(InstallMacroBlockPropHost, this);
  }
  bool PreventDangerousScales() override { return Prevent; }
  bool HelpAvailable() override { return Help; }
  void OpenHelpTopic(const std::string& topic) override { Topics.push_back(topic); }
  bool UndoEnabled() override { return Undo; }
  std::unique_ptr<TSubsystemEditUndo> BeginEditUndo(TMacroBlock*, TMacroBlock* s,
                                                    const std::string& oldName, int32_t,
                                                    int32_t) override {
    Log.push_back("undo before " + oldName + " " + s->NameUtf8());
    return std::make_unique<TPropsFakeUndo>(&Log);
  }
  void AddUndo(std::unique_ptr<TSubsystemEditUndo> record) override {
    Log.push_back(record ? "undo added" : "undo null");
  }
  void ArmRefreshTimer(TSysWinForm*) override { Log.push_back("arm timer"); }
  void ResetZoom(TSysWinForm*) override { Log.push_back("zoom"); }
  void UpdateEditable(TSysWinForm*) override { Log.push_back("editable"); }
  void CallRename(TBlock*, const std::string& oldName) override { Log.push_back("rename " + oldName); }
  void CompileModelsIfNeeded() override { Log.push_back("compile"); }
  void CheckResize(TBlock*, bool modelDrawn, int32_t width, int32_t height,
                   const TERect&) override {
    ++resizes;
    drawn = modelDrawn;
    resizedWidth = width;
    resizedHeight = height;
  }
  TGraphContainer* NewPicture() override { return NewPic; }
  bool EditPicture(TGraphContainer*, TBlock*, const std::string& caption) override {
    Log.push_back("edit " + caption);
    return PictureKept;
  }

  bool Prevent = true;
  bool Undo = false;
  bool Help = false;
  std::vector<std::string> Topics;
  // The model's resize check of OK.
  int resizes = 0;
  bool drawn = false;
  int32_t resizedWidth = 0;
  int32_t resizedHeight = 0;
  // The model and compilation pages, as the form hands them over.
  bool Model = false;
  bool AutoComp = false;
  bool Valid = true;
  bool NewModel = false;
  bool AutoCompNew = false;
  std::string AutoCompName;
  TMacroBlockModelPageCalls Pages() {
    TMacroBlockModelPageCalls calls;
    calls.HasModel = [this] { return Model; };
    calls.AutoCompOn = [this] { return AutoComp; };
    calls.CheckAutoComp = [this] { return Valid; };
    calls.ModelChoiceChanged = [this] { return NewModel; };
    calls.AutoCompSettingsChanged = [this] { return AutoCompNew; };
    calls.ModuleName = [this] { return AutoCompName; };
    calls.ApplyAutoComp = [this](TBlock*) { Log.push_back("store compilation"); };
    calls.ApplyModel = [this](TBlock*, bool attach) {
      Log.push_back(attach ? "attach" : "reactions");
    };
    return calls;
  }
  TGraphContainer* NewPic = nullptr;
  bool PictureKept = true;
  std::vector<std::string> Log;

 private:
  std::optional<TInstallScope<TMacroBlockPropHost*>> installed_;
};
