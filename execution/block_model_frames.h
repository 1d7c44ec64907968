#pragma once
// What the model block properties dialog needs of the two frames it hosts:
// the model library and function frame and the auto-compiled-model frame.
// Both edit working copies and change nothing before the dialog's OK. The
// frames' forms implement these; until they are connected, the stand-ins
// below keep the block's own model choice unchanged.

#include <cstdint>

class TBlock;
class TNotifyHolder;
class TStructVar;

class TDllPropFrameLogic {
 public:
  virtual ~TDllPropFrameLogic();
  virtual void LoadFromBlock(TBlock* block) = 0;
  // A model function is chosen.
  virtual bool HasModel() const = 0;
  // The frame's CB_Setup (the model has a setup function).
  virtual bool SetupChecked() const = 0;
  // The library and function may be changed (not while auto-compiled).
  virtual void SetLibraryEditable(bool editable) {}
  virtual void UpdateStatus() {}
  virtual void UpdateControls() {}
  // The chosen model differs from the block's.
  virtual bool ModelChanged() const = 0;
  // The interaction bits (mouse, pass, setup, hint, key) into `modelFlags`.
  virtual void StoreFlags(uint32_t& modelFlags) const = 0;
  // Attaches the chosen model (which runs INIT and the variable check).
  virtual void ApplyModel(TBlock* block) = 0;
};

class TAutoCompFrameLogic {
 public:
  virtual ~TAutoCompFrameLogic();
  // The frame edits the dialog's working variables in place.
  virtual void LoadFromBlock(TBlock* block, TStructVar** workVars, TNotifyHolder** workAuto) = 0;
  // CB_AutocompOn.
  virtual bool AutocompOn() const = 0;
  // The compiler module accepts the source name; false keeps the dialog open.
  virtual bool Validate() = 0;
  // Applies the settings; with CB_AutocompOn off it releases any
  // auto-compilation of the block.
  virtual void ApplyToBlock(TBlock* block) = 0;
  virtual bool CompileNeeded() const = 0;
  // The source name differs from the one at load.
  virtual bool SourceChanged() const = 0;
  // The working variables were replaced by the variable editor.
  virtual void WorkVarsChanged() {}
};

// Stand-ins that answer from the block: its model function, its setup bit,
// its auto-compile settings; nothing changes on OK.
class TBlockDllFrameStandIn : public TDllPropFrameLogic {
 public:
  void LoadFromBlock(TBlock* block) override;
  bool HasModel() const override { return hasModel_; }
  bool SetupChecked() const override { return setup_; }
  bool ModelChanged() const override { return false; }
  void StoreFlags(uint32_t& modelFlags) const override;
  void ApplyModel(TBlock* block) override {}

 private:
  bool hasModel_ = false;
  bool setup_ = false;
  uint32_t interaction_ = 0;
};

class TBlockAutoCompFrameStandIn : public TAutoCompFrameLogic {
 public:
  void LoadFromBlock(TBlock* block, TStructVar** workVars, TNotifyHolder** workAuto) override;
  bool AutocompOn() const override { return on_; }
  bool Validate() override { return true; }
  void ApplyToBlock(TBlock* block) override {}
  bool CompileNeeded() const override { return false; }
  bool SourceChanged() const override { return false; }

 private:
  bool on_ = false;
};
