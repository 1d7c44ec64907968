#pragma once
// What the scheme window's context menu shows for one opening, decided
// apart from the widgets: from the selection, the object under the point
// where the menu was asked for, the program mode and the options, which
// items are visible, enabled, checked, which one is the default, and the
// captions that depend on the object. The window applies the plan to its
// menu actions by their object names.

#include <QString>

#include <cstdint>
#include <map>
#include <string>

struct TSchemePopupFacts {
  // Program and window.
  bool Editable = true;    // the subsystem may be edited
  bool EnableEdit = true;  // the editing mode is allowed at all
  bool EnableCalc = true;  // the calculation mode is allowed at all
  bool EnableBlockCreateInCalc = false;  // objects may be made in the calculation mode
  bool CalcMode = false;
  bool CalcRunning = false;
  bool DisableBranchConnections = false;
  bool DisableBusCreation = false;
  bool EnableLayerEdit = true;
  bool CanPaste = false;
  int32_t LayerCount = 1;
  // Selection (nothing counts as selected in the calculation mode).
  int32_t Blocks = 0;
  int32_t Connections = 0;  // connections and buses
  bool SingleIsSubsystem = false;
  bool SingleHasHelp = false;     // its model shows a help of its own
  bool SingleHasExample = false;  // its model shows an example scheme
  // The block under the point is the single selected block; its name
  // label: shown, placed by hand, above the block.
  bool HitIsSingle = false;
  bool HitNameShown = false;
  bool HitNamePlacedByHand = false;
  bool HitNameAbove = false;
  // The single selected block's auto-compiled model: whether it has one,
  // whether the program lets models be changed, and whether the compiler
  // module that edits it is loaded.
  bool SingleUsesAutoCompModel = false;
  bool ModelEditorAllowed = true;
  bool ModelEditorModuleLoaded = true;
  // The object under the point.
  bool HitBlock = false;
  bool HitOnName = false;
  bool HitIsBusPort = false;  // the block under the point is a bus port block
  bool HitConnection = false;
  bool HitConnectionSelected = false;
  bool HitIsBus = false;
  int32_t HitKind = 0;    // 1 point, 4 point name, 5 and 6 segment
  int32_t LineCount = 0;  // lines meeting at the point (a segment: its ends' smallest)
  bool FreePoint = false;
  bool VariablePoint = false;
  int32_t PointKind = 0;
  bool SegmentCurved = false;
  bool CanDeleteBranch = false;
  // The connection under the point: whether it has a text and shows it.
  bool HitConnHasText = false;
  bool HitConnTextShown = false;
  // The variable-name label of the point.
  bool VarNameShown = false;
  bool VarNameManual = false;
  bool VarNameFixedMark = false;
  int32_t VarNameOffsetX = 0;
  int32_t VarNameOffsetY = 0;
};

struct TSchemePopupItem {
  bool Visible = false;
  bool Enabled = true;
  bool Checked = false;
  bool Default = false;
  QString Caption;  // empty: the form's own caption
  QString Hint;     // why a shown item cannot be used; empty: none
};

class TSchemePopupPlan {
 public:
  explicit TSchemePopupPlan(const TSchemePopupFacts& facts);
  // The state of an item by its object name; unknown items stay hidden.
  const TSchemePopupItem& Item(const std::string& name) const;
  const std::map<std::string, TSchemePopupItem>& Items() const { return items_; }

 private:
  TSchemePopupItem& Set(const std::string& name, bool visible);
  void PlanEditing(const TSchemePopupFacts& f);
  void PlanConnectionPart(const TSchemePopupFacts& f);
  void PlanVariable(const TSchemePopupFacts& f);
  void PlanCreation(const TSchemePopupFacts& f);

  std::map<std::string, TSchemePopupItem> items_;
};

// The hint of the model editor's items while the model's compiler module
// is not loaded.
QString ModelEditorUnavailableHint();
