#pragma once
// TDllBlockProps: what the model block properties dialog does, without
// widgets. Everything is edited on working copies: the name, comment,
// start and double-click modes, look, position, layer, flags, classes,
// variables (TBlockVarPages) and the model (through the two model frames).
// Apply writes them into the block in one fixed order as one undo step and
// tells the model what changed. A library block opens locked on a warning
// page until the user unlocks it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "execution/block_var_pages.h"
#include "scheme/block_look_options.h"
#include "scheme/object_class_list.h"

class TAutoCompFrameLogic;
class TBlock;
class TDllPropFrameLogic;
class TBlockSimpleDispParams;
class TGraphContainer;

// Pages of the dialog, in their order.
enum : int32_t {
  bpWarning = 0,
  bpGeneral,
  bpAppearance,
  bpVars,
  bpConnections,
  bpDll,
  bpCompilation,
  bpClasses,
  bpPageCount,
};

// Looks: drawn by the picture, a text rectangle, drawn by the model.
enum : int32_t {
  blPicture = TBlockLookOptions::lkPicture,
  blSimple = TBlockLookOptions::lkSimple,
  blModel = TBlockLookOptions::lkModel,
};

// What the controls allow, as the last UpdateControls left it.
struct TDllBlockPropControls {
  bool PageVisible[bpPageCount] = {};
  bool HelpButtonsVisible = false;   // the three "?" buttons
  bool ModelGroupsVisible = true;    // GB_StartMode, GB_DoubleClick, B_ChangeVars
  bool HelpVisible = false;          // Button11
  bool LayerEnabled = false;         // ComboBox6, B_CurrentLayer
  bool StartEnabled = false;         // RB_StartSignal, RB_StartEveryCycle
  bool DblClickParEnabled = false;
  bool DblClickSetupEnabled = false;
  bool PicEnabled = false;
  bool SimpleEnabled = false;
  bool DllLookEnabled = false;
  bool PointEnabled = false;
  bool ScaleEnabled = false;
  bool FixEnabled = false;           // FixWidthCheckBox, FixHeightCheckBox
  bool DllSizeEnabled = false;
  bool PicParamsEnabled = false;
  bool ClearPictureEnabled = false;
  bool SimpleGroupVisible = false;   // else GroupBox_PicParam
  bool ChangeVarsEnabled = true;
};

class TDllBlockProps {
 public:
  // The frames are not owned; null ones are replaced by stand-ins that keep
  // the block's model. `sourceChangedFlag` (may be null) is cleared here.
  TDllBlockProps(TBlock* block, uint8_t* sourceChangedFlag, TDllPropFrameLogic* dllFrame,
                 TAutoCompFrameLogic* autoCompFrame);
  ~TDllBlockProps();
  TDllBlockProps(const TDllBlockProps&) = delete;
  TDllBlockProps& operator=(const TDllBlockProps&) = delete;

  TBlock* Block;
  const std::string& Caption() const { return caption_; }

  // --- Working values, named after their controls ---
  std::string Name;         // Edit1
  std::string TypedName;    // the trimmed name as last typed
  std::string Comment;      // Memo1
  bool StartEveryCycle = false;
  // The look (bl*), the display check boxes and the double-click choice,
  // as the other block dialogs keep them; StartLook is its LookAtOpen.
  TBlockLookOptions LookOptions;
  int32_t PointX = 0;       // Frame_BlockMPoint1
  int32_t PointY = 0;
  std::string BindX, BindY, BindAngle, BindScale, BindVisibility;
  double PicAngle = 0.0;    // Frame_BlockPicParams1
  double PicScale = 1.0;
  std::string SimpleText;   // the text rectangle frame's text
  bool SimpleLocked = false;  // the model set the rectangle itself
  // The text rectangle the dialog's frame edits in place: a copy of the
  // block's (or a new one showing the name), made on the first call and
  // owned here. While there is one it is the base of what OK gives the
  // block, and SimpleText follows its text.
  TBlockSimpleDispParams* SimpleDispCopy();
  TBlockSimpleDispParams* SimpleDispInFrame() const { return simpleCopy_; }
  // No frame took the copy: the text alone is edited.
  void DropSimpleDispCopy();
  // SimpleText takes the copy's text (nothing without a copy).
  void TakeSimpleDispText();
  // Asked before the text rectangle replaces the working picture; without
  // one, the picture library's question.
  std::function<bool()> ConfirmPictureDrop;
  int32_t LayerPosition = -1; // ComboBox6 selection, -1 none
  TObjectClassList WorkClasses;
  bool NeverShowWarning = false;

  // --- Dialog state ---
  bool Constructing = false;
  bool SimpleFirstUse = false;
  TGraphContainer* WorkPicture = nullptr;  // owned until OK
  bool AppearanceChanged = false;
  bool SizeChanged = false;
  int32_t StartWidth = 0;
  int32_t StartHeight = 0;
  int32_t Page = bpGeneral;
  TBlockVarPages Vars;
  std::string ShowTarget;
  bool ShowTargetBlock = false;
  bool ShowTargetConn = false;

  TDllBlockPropControls Controls;
  bool WarningShown() const { return Controls.PageVisible[bpWarning]; }
  bool ModelEditing() const { return modelEditing_; }
  void UpdateControls();
  // DblClickParRadioButton's caption: the model editor's while the model
  // is auto-compiled.
  std::string DblClickParCaption() const;

  // --- Handlers ---
  void Edit1Exit();
  void Edit1Change(const std::string& text);
  // One of the look radio buttons.
  void LookClick(int32_t look);
  void ChangePicture();
  void ClearPicture();
  // Frame_BlockPicParams1's angle changed: the working picture turns too.
  void PicAngleChanged(double angle);
  void GeneralEnable() { UpdateControls(); }
  void PageChanged(int32_t page);
  void FrameChanged() { UpdateControls(); }
  // The unlock button: with CB_NeverShowWarning the setting goes off.
  void AllowEdit();
  // A "?" button: refused with a message, the warning page opened.
  void LockedClick();
  // B_ChangeVars: true when the editor may open (else refused as locked).
  bool ChangeVarsClick();
  void VarEditorClosed(bool accepted);
  // The button beside the notice that typed values last until the reset:
  // they become the defaults too. Allowed on a locked library block: only
  // default values change, not the variables or how the block runs.
  void ValuesAsDefaultsClick();
  // The value box closes with `boxText`: false, after a message, when the
  // text is no value of the variable, which keeps its value.
  bool ValueBoxClosed(const std::string& boxText);
  // The help topic for the open page.
  std::string HelpTopic() const;
  // A show button of the connections page (block, connection): true when
  // the selected line has a target, which ShowTarget then names.
  bool ShowClick(bool block, bool connection);

  // OK: false when the dialog must stay open.
  bool Apply();

  // The preview scale of a picture of the given size in a box.
  static double PreviewScale(int32_t pictureWidth, int32_t pictureHeight, int32_t boxWidth,
                             int32_t boxHeight);

 private:
  bool LayerChoice() const;
  void ApplyLook(const std::string& oldName);

  TDllPropFrameLogic* dll_;
  TAutoCompFrameLogic* autoComp_;
  std::unique_ptr<TDllPropFrameLogic> ownDll_;
  std::unique_ptr<TAutoCompFrameLogic> ownAutoComp_;
  uint8_t* sourceChangedFlag_;
  std::string caption_;
  std::u16string caption16_;
  bool modelEditing_ = true;
  bool classesApply_ = false;
  double loadedAngle_ = 0.0;
  double loadedScale_ = 1.0;
  TBlockSimpleDispParams* simpleCopy_ = nullptr;
};
