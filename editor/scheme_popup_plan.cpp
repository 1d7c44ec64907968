/*
 * Works out the state of the whole context menu once, in the constructor, and keeps it in a map
 * from item name to state. The constructor first blanks the facts that do not count in the
 * calculation mode, then sets the mode and bus items and runs the four planning steps on the
 * adjusted copy. Order matters: PlanCreation comes back to the bus items to enable or disable
 * them, and PlanEditing chooses the default item after it knows whether the model editor is shown.
 * An item that no step has set reads as hidden.
 */
#include "editor/scheme_popup_plan.h"

#include "editor/sys_win_texts.h"

namespace {

// Hit kinds of a connection part under the point.
constexpr int32_t kPopupHitPoint = 1;
constexpr int32_t kPopupHitPointName = 4;
constexpr int32_t kPopupHitSegment = 5;
constexpr int32_t kPopupHitMiddleHandle = 6;
// A point of this kind takes no variable choice.
constexpr int32_t kPopupFixedVarPointKind = 3;

// One shared default item, so that Item can return a reference for an unknown name without adding
// it to the map.
const TSchemePopupItem& HiddenPopupItem() {
  static const TSchemePopupItem hidden;
  return hidden;
}

}  // namespace

TSchemePopupPlan::TSchemePopupPlan(const TSchemePopupFacts& facts) {
  TSchemePopupFacts f = facts;
  if (f.CalcMode) {
    // Nothing counts as selected and nothing is under the point.
    f.Blocks = f.Connections = 0;
    // The other facts about the hit, such as HitIsSingle or HitNameShown, keep their values, so
    // the steps must test them together with HitBlock or HitConnection.
    f.HitBlock = f.HitConnection = f.HitConnectionSelected = false;
    f.HitKind = 0;
  }
  Set("M_StartBus", !f.DisableBusCreation && f.Editable);
  Set("M_NewBusPort", !f.DisableBusCreation && f.Editable);
  Set("M_EditingDisabled", f.EnableEdit && !f.Editable);
  // The caption names the mode the item leads to, not the current one.
  Set("M_ModeChange", f.EnableEdit && f.EnableCalc).Caption =
      f.CalcMode ? SysWinText(TSysWinText::kToEditMode) : SysWinText(TSysWinText::kToCalcMode);
  PlanEditing(f);
  PlanConnectionPart(f);
  PlanVariable(f);
  PlanCreation(f);
}

const TSchemePopupItem& TSchemePopupPlan::Item(const std::string& name) const {
  const auto it = items_.find(name);
  return it == items_.end() ? HiddenPopupItem() : it->second;
}

// Changes only Visible; the other fields of an existing item stay. The reference remains valid
// while more items are added, because std::map does not move its elements, and PlanEditing relies
// on that.
TSchemePopupItem& TSchemePopupPlan::Set(const std::string& name, bool visible) {
  TSchemePopupItem& item = items_[name];
  item.Visible = visible;
  return item;
}

void TSchemePopupPlan::PlanEditing(const TSchemePopupFacts& f) {
  const bool any = f.Blocks + f.Connections > 0;
  // One block together with one connection counts as `any` but not as `single`.
  const bool single = f.Blocks == 1 && f.Connections == 0;
  const bool edit = f.Editable;
  Set("M_EditorProperties", !any && !f.CalcMode && edit);
  Set("M_Layer", any && f.LayerCount > 1 && f.EnableLayerEdit && edit);
  for (const char* name : {"M_Cut", "M_Del1", "M_BringToFront1", "M_SendToBack1", "M_Properties"})
    Set(name, any && edit);
  // Copying leaves the scheme unchanged, so it does not depend on `edit`.
  Set("M_Copy", any);
  Set("M_Paste", f.CanPaste && edit);
  Set("M_Align1", f.Blocks > 1 && edit);
  Set("M_ZoomSelected1", any);
  Set("M_OpenSubsystem", single && f.SingleIsSubsystem);
  Set("M_BlockHelp", single && f.SingleHasHelp);
  Set("M_BlockSample", single && f.SingleHasExample);
  // The name label of the block under the point, when it is the one
  // selected; a position is checked only for a shown label in its
  // automatic place.
  const bool nameItems = f.Editable && f.HitBlock && f.HitIsSingle && !f.CalcMode;
  Set("M_BlockNameShowToggle", nameItems).Checked = nameItems && f.HitNameShown;
  Set("M_BlockNamePos", nameItems);
  const bool autoPlaced = nameItems && f.HitNameShown && !f.HitNamePlacedByHand;
  // At most one of the two is checked, and neither for a hidden label or one placed by hand. Their
  // visibility follows Editable alone; the stricter condition is on M_BlockNamePos.
  Set("M_BlockNameUp", f.Editable).Checked = autoPlaced && f.HitNameAbove;
  Set("M_BlockNameDown", f.Editable).Checked = autoPlaced && !f.HitNameAbove;
  // The text of the one selected connection, when the point is on one.
  TSchemePopupItem& text = Set("M_ConnTextShow", f.Blocks == 0 && f.Connections == 1 &&
                                                     f.HitConnection && f.HitConnHasText);
  text.Checked = text.Visible && f.HitConnTextShown;
  text.Caption = f.HitIsBus ? SysWinText(TSysWinText::kBusTextShow)
                            : SysWinText(TSysWinText::kConnTextShow);
  Set("M_SaveSingleBlock1", single).Caption = f.SingleIsSubsystem
                                                  ? SysWinText(TSysWinText::kSaveSystem)
                                                  : SysWinText(TSysWinText::kSaveBlock);
  // A connection starts from a block, but not from its name label or a bus port block, or from a
  // bus anywhere except on a point's name.
  TSchemePopupItem& start = Set(
      "M_StartConnection",
      edit && !f.CalcMode &&
          ((f.HitBlock && !f.HitOnName && !f.HitIsBusPort) ||
           (f.HitConnection && f.HitIsBus && f.HitKind != kPopupHitPointName)));
  start.Default = false;
  TSchemePopupItem& editor =
      Set("M_ModelEditor1", edit && single && f.SingleUsesAutoCompModel && f.ModelEditorAllowed);
  // The item stays visible but disabled, so that the hint can tell why it cannot be used.
  if (editor.Visible && !f.ModelEditorModuleLoaded) {
    editor.Enabled = false;
    editor.Hint = ModelEditorUnavailableHint();
  }
  // A single subsystem opens by default. Otherwise, one editable block with a visible model editor
  // item gets that as default, even while it is disabled, and three selected blocks get
  // M_Properties.
  if (single && f.SingleIsSubsystem) {
    items_["M_OpenSubsystem"].Default = true;
  } else if (edit && any && !f.SingleIsSubsystem) {
    items_[editor.Visible ? "M_ModelEditor1" : "M_Properties"].Default = true;
  }
}

void TSchemePopupPlan::PlanConnectionPart(const TSchemePopupFacts& f) {
  const bool onConn = f.HitConnection && f.HitConnectionSelected && f.Editable;
  const bool point = onConn && (f.HitKind == kPopupHitPoint || f.HitKind == kPopupHitPointName);
  const bool segment =
      onConn && (f.HitKind == kPopupHitSegment || f.HitKind == kPopupHitMiddleHandle);
  Set("M_AddNode", segment);
  Set("M_DelLine", segment);
  Set("M_MakeCurve", segment).Caption =
      f.SegmentCurved ? SysWinText(TSysWinText::kMakeStraight) : SysWinText(TSysWinText::kMakeCurve);
  Set("M_DelNode", point);
  Set("M_DelBranch", !f.DisableBranchConnections && (point || segment) && f.LineCount < 3 &&
                         f.CanDeleteBranch);
  // Continuing: at a free point or on a segment; one line there continues
  // it, more (or a segment) branch off.
  const bool freePoint = point && f.HitKind == kPopupHitPoint && f.FreePoint;
  bool cont = segment || freePoint;
  // A segment counts as branching whatever its LineCount. At a free point of a plain connection,
  // LineCount 1 offers to continue and 2 offers a branch, which is withdrawn when branch
  // connections are disabled. A bus is not subject to that option.
  const bool oneLine = !segment && f.LineCount == 1;
  QString caption;
  if (cont) {
    if (f.HitIsBus) {
      caption = oneLine ? SysWinText(TSysWinText::kContinueBus) : SysWinText(TSysWinText::kBranchOffBus);
    } else if (f.DisableBranchConnections && !oneLine) {
      cont = false;
    } else {
      caption = oneLine ? SysWinText(TSysWinText::kContinueConn) : SysWinText(TSysWinText::kBranchOffConn);
    }
  }
  Set("M_ContinueConn", cont).Caption = caption;
}

void TSchemePopupPlan::PlanVariable(const TSchemePopupFacts& f) {
  const bool onConn = f.HitConnection && f.HitConnectionSelected;
  // A hit on a point's name is enough by itself; a hit on the point also needs VariablePoint.
  const bool varPoint = onConn && ((f.HitKind == kPopupHitPoint && f.VariablePoint) ||
                                   f.HitKind == kPopupHitPointName);
  // The fixed kind loses only the variable choice; the name items below remain.
  Set("M_Variable", varPoint && f.Editable && f.PointKind != kPopupFixedVarPointKind);
  const bool name = varPoint && f.Editable;
  Set("M_VarName", name);
  Set("M_VarNameShowToggle", name).Checked = name && f.VarNameShown;
  Set("M_VarNameAuto", name).Checked = name && !f.VarNameManual;
  // An automatic or fixed-mark label leaves all four positions unchecked.
  const bool placed = name && f.VarNameManual && !f.VarNameFixedMark;
  // Zero counts as right and down: offsets (-12, 0) check M_VarNameLeftDown.
  const bool left = f.VarNameOffsetX < 0, up = f.VarNameOffsetY < 0;
  Set("M_VarNameLeftUp", name).Checked = placed && left && up;
  Set("M_VarNameLeftDown", name).Checked = placed && left && !up;
  Set("M_VarNameRightUp", name).Checked = placed && !left && up;
  Set("M_VarNameRightDown", name).Checked = placed && !left && !up;
}

void TSchemePopupPlan::PlanCreation(const TSchemePopupFacts& f) {
  // When creation is allowed in the calculation mode, only a running calculation hides the item;
  // otherwise the mode itself does.
  Set("M_CreateSub",
      f.Editable && (f.EnableBlockCreateInCalc ? !f.CalcRunning : !f.CalcMode));
  // In the calculation mode the hits were cleared, so every point counts as empty there.
  const bool empty = f.Editable && !f.HitBlock && !f.HitConnection;
  for (const char* name : {"M_StartBus", "M_NewBlock", "M_NewBusPort", "M_NewInput", "M_NewOutput",
                           "M_NewSubSystem", "M_BlockFromFile"}) {
    TSchemePopupItem& item = items_[name];
    // The bus items keep the visibility the constructor gave them, which depends on
    // DisableBusCreation. The others are always shown and are merely disabled over an object or
    // when editing is not allowed.
    if (std::string(name) != "M_StartBus" && std::string(name) != "M_NewBusPort")
      item.Visible = true;
    item.Enabled = empty;
  }
}

QString ModelEditorUnavailableHint() {
  return QStringLiteral("Модуль компиляции этой модели не загружен: редактор модели недоступен");
}
