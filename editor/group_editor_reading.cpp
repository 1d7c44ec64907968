// Reading what the objects being edited have in common into the dialog.
// Each row of the dialog reads one property: whether every object has
// what the first one has, and when so, the first one's value into the
// row's controls. Reading with the boxes turned on ("Включить все") then
// checks the set boxes of exactly the rows in common. The tables of rows
// below drive the reading; the layer, the visibility, the classes and the
// connection text are shared by blocks and connections alike and are read
// beside them.

#include "editor/group_editor.h"

#include <cstddef>
#include <string>

#include "connections/conn_user_text_frame_state.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "editor/group_edit_state.h"
#include "foundation/double_text.h"
#include "foundation/utf_codec.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/connection.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/notify_holder.h"
#include "scheme/object_class_holder.h"
#include "scheme/output_block.h"
#include "service_api/auto_comp_holder.h"
#include "variables/struct_var.h"

namespace {

// What the objects have in common, one flag a row, and the first objects
// the common values come from.
struct TGroupEditCommon {
  // The Ref pointers are borrowed from the objects being edited and stay null until an object of
  // that sort has been read. The show functions dereference them unchecked, so ShowSelectionCommon
  // tests the matching pointer before it walks a table.
  TBlock* Ref = nullptr;                // the first block
  TMacroBlock* RefSub = nullptr;        // the first subsystem
  TPlainConnection* RefConn = nullptr;  // the first connection or bus
  // Kept apart from RefConn because a bus can be the first line read: its style then serves as the
  // reference for the style rows, while the text comparison still waits for the first connection
  // that is no bus.
  TPlainConnection* TextRef = nullptr;  // the first connection that is no bus
  // False until an object's placement has been stored. It tells a real layer 0 from the default
  // below, so nothing is shown for layer or visibility when no object supplied them.
  bool Placed = false;                  // RefLayer and RefHidden are the first object's
  int32_t RefLayer = 0;
  bool RefHidden = false;
  // Starts as the full set of classes when classes are in use and is narrowed by one object after
  // another; it stays empty otherwise.
  TObjectClassList Classes;  // the classes every object has

  // Blocks.
  bool Start = true, Comment = true, TextRect = true, Picture = true;
  bool Dll32 = true, Func32 = true, Dll64 = true, Func64 = true;
  bool Width = true, Height = true, SetupText = true, PortType = true, Structure = true;
  bool DblClick = true, Look = true, BindX = true, BindY = true;
  // LockW and LockH have rows but no set box of their own. They only qualify what the Scaling row
  // shows.
  bool NameShown = true, Anchor = true, Moving = true, Scaling = true, LockW = true, LockH = true;
  // MouseAll says that the blocks agree in bmPass, not that they have it. Whether they do is then
  // read from the first block's flags.
  bool Mouse = true, MouseAll = true, Setup = true, Hint = true, Keys = true;
  bool AutoComp = true, AcModule = true, AcModel = true;
  // Subsystem windows.
  bool WinMouse = true, WinMoves = true, WinKeys = true, Dashboard = true, Sync = true,
       Refresh = true;
  // Connections and buses.
  bool Style = true, PenStyle = true, PenWidth = true, Color = true, Dot = true, ArrowW = true,
       ArrowL = true, State = true, Fixed = true, Text = true;
  // Every object.
  bool Layer = true, Hidden = true;
};

// One row of the dialog over objects of one sort.
template <class TObject>
struct TGroupEditReadRow {
  // Names the flag of TGroupEditCommon this row lowers. The table walkers reach the flag through
  // this pointer, so a new property needs a flag, a row and its functions, but no new loop.
  bool TGroupEditCommon::*Common;
  const char* Box;  // the set box turned on when in common; null: none
  // Called only while the row is still in common, so `ref` has already passed First where the row
  // has one. Several comparisons rely on this and check `object` alone.
  bool (*Same)(TObject* object, TObject* ref);
  // The first object's value into the row's controls; null: nothing to show.
  void (*Show)(TGroupEditState& s, const TGroupEditCommon& c);
  // Whether the first object has the property to share; null: it has.
  bool (*First)(TObject* object) = nullptr;
  // What the row shows when the objects differ; null: what it showed.
  void (*Differ)(TGroupEditState& s) = nullptr;
  // The box is turned on only when objects of this count are edited.
  int32_t TGroupEditCounts::*Needs = nullptr;
};

// The rows still in common for the next object; `ref` null when it is the
// first.
template <class TObject, size_t N>
void KeepCommonReadRows(const TGroupEditReadRow<TObject> (&rows)[N], TGroupEditCommon& c,
                        TObject* object, TObject* ref) {
  // The first object is judged by First, or accepted when the row has none; later objects are
  // judged by Same against that first object, not against their neighbour. With remarks "a", "a",
  // "b" the flag stays true for two blocks and drops at the third.
  for (const auto& row : rows) {
    bool& common = c.*row.Common;
    // A lost row is never compared again. This keeps the flag from rising when a later object
    // happens to match, and keeps Same away from a reference that First rejected, such as a block
    // without a picture.
    if (!common) continue;
    if (ref)
      common = row.Same(object, ref);
    else if (row.First)
      common = row.First(object);
  }
}

// Takes a whole table out of common when an object turns up that the table does not apply to.
// Since lowered flags stay lowered, it does not matter whether that object comes before or after
// the fitting ones.
template <class TObject, size_t N>
void ClearReadRows(const TGroupEditReadRow<TObject> (&rows)[N], TGroupEditCommon& c) {
  for (const auto& row : rows) c.*row.Common = false;
}

// Must run after the last object has been read, because some Show functions also look at the flags
// of other rows. A row that differs and has no Differ leaves its controls untouched.
template <class TObject, size_t N>
void ShowReadRows(const TGroupEditReadRow<TObject> (&rows)[N], TGroupEditState& s,
                  const TGroupEditCommon& c) {
  for (const auto& row : rows) {
    if (c.*row.Common) {
      if (row.Show) row.Show(s, c);
    } else if (row.Differ) {
      row.Differ(s);
    }
  }
}

// Sets the box both ways: a row not in common is unchecked, not skipped. Only a row without a box,
// or one whose Needs count is zero, leaves the dialog as it was.
template <class TObject, size_t N>
void CheckReadRows(const TGroupEditReadRow<TObject> (&rows)[N], TGroupEditState& s,
                   const TGroupEditCommon& c) {
  // Needs points into s.Counts, so the counts must belong to the same objects that were read.
  // ModelStartCheckBox, for instance, is touched only while Counts.Simple is above zero.
  for (const auto& row : rows)
    if (row.Box && (!row.Needs || s.Counts.*row.Needs > 0)) s.SetChecked(row.Box, c.*row.Common);
}

// The objects agree in a bit of a flag word.
template <auto Word, uint32_t Bit, class TObject>
bool SameFlagBit(TObject* object, TObject* ref) {
  // The exclusive or leaves a one where the two words differ, and the mask keeps the bit in
  // question. Words 0101 and 0100 differ in the lowest bit only, so they agree for Bit 0100 and
  // disagree for Bit 0001. Both clear counts as agreement too.
  return ((object->*Word ^ ref->*Word) & Bit) == 0;
}

// ------------------------------------------------------------------ blocks

bool IsModelBlock(TBlock* b) { return b->GetKind() == bkModel; }
// Only `b` needs the kind test, since the first block passed IsModelBlock when the row began. One
// block of another kind in the selection therefore drops the row.
bool SameModelStart(TBlock* b, TBlock* ref) {
  return IsModelBlock(b) && SameFlagBit<&TBlock::ModelFlags, bmCycle>(b, ref);
}
void ShowModelStart(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SelectRadio(c.Ref->ModelFlags & bmCycle ? "EveryCycleRadioButton" : "ReadySignalRadioButton");
}

// Testing the first block is enough: once its remark is known not to be empty, a later empty one
// fails the comparison. Blocks that all lack a remark are thus not reported as sharing one.
bool HasBlockComment(TBlock* b) { return !b->Remark.IsEmpty(); }
bool SameBlockComment(TBlock* b, TBlock* ref) { return b->Remark.Utf8() == ref->Remark.Utf8(); }
void ShowBlockComment(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetText("RemarkMemo", c.Ref->Remark.Unicode());
}

bool SameBlockTextRect(TBlock* b, TBlock* ref) {
  // Two blocks without a text rectangle agree; when only `b` lacks one, the test on ref makes them
  // differ.
  return b->SimpleDisp ? b->SimpleDisp->SameAs(ref->SimpleDisp) : !ref->SimpleDisp;
}
void ShowBlockTextRect(TGroupEditState& s, const TGroupEditCommon& c) {
  // The state receives its own clone, so edits in the dialog do not reach the first block. When
  // the blocks agree in having no rectangle, the state is emptied.
  s.SimpleDisp.reset(c.Ref->SimpleDisp ? c.Ref->SimpleDisp->Clone() : nullptr);
}
// Used when the blocks differ. Without it the rectangle of an earlier reading would stay in the
// state and look like a shared one.
void ClearShownTextRect(TGroupEditState& s) { s.SimpleDisp.reset(); }

bool HasBlockPicture(TBlock* b) { return b->Picture != nullptr; }
bool SameBlockPicture(TBlock* b, TBlock* ref) {
  // ref->Picture is dereferenced without a test because HasBlockPicture has let the first block
  // through; `b` may still have none and then differs.
  return b->Picture && ref->Picture->SameAs(b->Picture);
}
void ShowBlockPicture(TGroupEditState& s, const TGroupEditCommon& c) {
  TBlock* ref = c.Ref;
  // A clone owned by the state, so changing the shown picture leaves the first block's picture
  // alone.
  s.Picture.reset(static_cast<TGraphContainer*>(ref->Picture->Clone(nullptr)));
  // The picture frame shows the reference's angle, scale and their
  // variables.
  std::string visibility, scale, angle;
  // The two null arguments skip the X and Y variables, which have rows of their own and may differ
  // even where the picture is the same.
  ref->GetPictureBindings(nullptr, nullptr, &visibility, &scale, &angle);
  // The angle is written in the unit the dialog currently has chosen: the second item of
  // AngleUnitComboBox, position 1, passes true to AngleEditText. The unit list itself is not
  // changed here.
  s.SetText("AngleEdit", AngleEditText(ref->Picture->RotAngle, s.Pos("AngleUnitComboBox") == 1));
  s.SetText("ScaleEdit", QString::number(ref->Picture->ScaleFactor));
  s.SetText("AngleVarComboBox", Utf8ToUStr(angle));
  s.SetText("ScaleVarComboBox", Utf8ToUStr(scale));
  s.SetText("VisVarComboBox", Utf8ToUStr(visibility));
}

// The library (0) and function (1) names of the model for 32-bit (0) and
// 64-bit (1) code.
constexpr const char* kModelNameBoxes[2][2] = {{"DllNameComboBox32", "FuncNameComboBox32"},
                                               {"DllNameComboBox64", "FuncNameComboBox64"}};
// Returns a reference into the block's own model, so it is valid only as long as that model is,
// and the block must have a Model. Platform 0 reads Pair32 and 1 reads Pair64; Name 0 takes File
// and 1 takes Func.
template <int Platform, int Name>
const TDualString& BlockModelName(TBlock* b) {
  const TDllFunctionPair& pair = Platform == 0 ? b->Model->Pair32 : b->Model->Pair64;
  return Name == 0 ? pair.File : pair.Func;
}
// An empty name on the first block turns the row off, so blocks that merely share an empty name do
// not get the set box checked.
template <int Platform, int Name>
bool HasBlockModelName(TBlock* b) {
  return !BlockModelName<Platform, Name>(b).IsEmpty();
}
template <int Platform, int Name>
bool SameBlockModelName(TBlock* b, TBlock* ref) {
  return BlockModelName<Platform, Name>(b).GetUtf8() ==
         BlockModelName<Platform, Name>(ref).GetUtf8();
}
template <int Platform, int Name>
void ShowBlockModelName(TGroupEditState& s, const TGroupEditCommon& c) {
  // The template arguments are also the indexes of the name table, so both must keep the same
  // order: <1, 0> reads Pair64.File and writes DllNameComboBox64.
  s.SetText(kModelNameBoxes[Platform][Name],
            Utf8ToUStr(BlockModelName<Platform, Name>(c.Ref).GetUtf8()));
}

bool SameBlockWidth(TBlock* b, TBlock* ref) { return b->BlockData.Width == ref->BlockData.Width; }
void ShowBlockWidth(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetText("DllWidthEdit", QString::number(c.Ref->BlockData.Width));
}
bool SameBlockHeight(TBlock* b, TBlock* ref) {
  return b->BlockData.Height == ref->BlockData.Height;
}
void ShowBlockHeight(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetText("DllHeightEdit", QString::number(c.Ref->BlockData.Height));
}

bool HasBlockSetupText(TBlock* b) { return !b->SetupText.empty(); }
bool SameBlockSetupText(TBlock* b, TBlock* ref) { return b->SetupText == ref->SetupText; }
void ShowBlockSetupText(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetText("DllSetupNameEdit", Utf8ToUStr(c.Ref->SetupText));
}

// The type of a port block's variable; false for a block that is no port.
bool BlockPortTypeOf(TBlock* b, std::string& type, std::string& structName) {
  // Cleared first so that a block that is no port leaves both texts empty, whatever the caller
  // passed in.
  type.clear();
  structName.clear();
  if (b->GetKind() == bkInput)
    static_cast<TInputBlock*>(b)->GetPortVarTypeText(&type, &structName);
  else if (b->GetKind() == bkOutput)
    static_cast<TOutputBlock*>(b)->GetPortVarTypeText(&type, &structName);
  else
    return false;
  return true;
}
bool HasBlockPortType(TBlock* b) {
  std::string type, structName;
  return BlockPortTypeOf(b, type, structName);
}
// An input and an output block can agree, since only the type and structure texts count and not
// the kind. The result for `ref` is ignored because HasBlockPortType has already accepted it.
bool SameBlockPortType(TBlock* b, TBlock* ref) {
  std::string type, structName, refType, refStruct;
  BlockPortTypeOf(ref, refType, refStruct);
  return BlockPortTypeOf(b, type, structName) && type == refType && structName == refStruct;
}
void ShowBlockPortType(TGroupEditState& s, const TGroupEditCommon& c) {
  std::string type, structName;
  BlockPortTypeOf(c.Ref, type, structName);
  s.PortTypeText = Utf8ToUStr(type);
  s.PortStructName = Utf8ToUStr(structName);
}

// Both structures have the same number of fields and each pair is equal in
// everything (both absent counts as equal).
bool SameStructFields(TStructVar* a, TStructVar* b) {
  // With at least one side null, the pointers are equal only when both are null.
  if (!a || !b) return a == b;
  // Has to come before the loop, which indexes both structures by the count of `a` alone.
  if (a->FieldCount() != b->FieldCount()) return false;
  for (int32_t i = 0; i < a->FieldCount(); ++i) {
    TVar* x = a->GetField(i);
    TVar* y = b->GetField(i);
    // The condition of the choice is the whole of "!x || !y". If either field is missing, the pair
    // differs unless both are; otherwise the two variables are compared. Pairs go by position, so
    // the same fields in another order count as different.
    if (!x || !y ? x != y : !x->SameAs(y, 0)) return false;
  }
  return true;
}
// Blocks of one kind; model blocks also with equal variables and
// auto-connections.
bool SameBlockStructure(TBlock* b, TBlock* ref) {
  if (b->GetKind() != ref->GetKind()) return false;
  // For kinds other than the model, an equal kind settles the matter. Their variables and
  // auto-connections are not compared, and ShowBlockStructure shows none for them either.
  if (b->GetKind() != bkModel) return true;
  // Equal when both blocks lack auto-connections or when both have them with equal content; one
  // present against one absent is a difference.
  const bool conns = b->AutoConns ? ref->AutoConns && b->AutoConns->Equals(*ref->AutoConns)
                                  : ref->AutoConns == nullptr;
  return conns && SameStructFields(b->VarStruct, ref->VarStruct);
}
void ShowBlockStructure(TGroupEditState& s, const TGroupEditCommon& c) {
  TBlock* ref = c.Ref;
  // The row can be in common for blocks of another kind, as it has no First test. In that case the
  // structure held by the state is left as it was.
  if (ref->GetKind() != bkModel) return;
  // Both are copies handed over to the state, and an absent one empties its slot. The dialog can
  // then change them without touching the first block.
  s.NewStruct.reset(ref->VarStruct ? ref->VarStruct->CloneStruct() : nullptr);
  s.NewAutoConns.reset(ref->AutoConns ? ref->AutoConns->Copy() : nullptr);
}

void ShowDoubleClickAction(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SelectRadio(c.Ref->ModelFlags & bmAuto ? "DllActionRadioButton" : "DefActionRadioButton");
}

bool SameBlockLook(TBlock* b, TBlock* ref) { return b->GetLookKind() == ref->GetLookKind(); }
void ShowBlockLook(TGroupEditState& s, const TGroupEditCommon& c) {
  const int32_t kind = c.Ref->GetLookKind();
  // Kinds 2 and 1 have their own buttons; whatever other value the block reports falls to
  // PicRadioButton.
  s.SelectRadio(kind == 2   ? "DllRadioButton"
                : kind == 1 ? "SimpleDispRadioButton"
                            : "PicRadioButton");
}

// The variables that move the picture along each axis.
template <bool X>
std::string PictureBindingOf(TBlock* b) {
  // The call is given places for five names although only one is used; the template argument picks
  // X or Y so that each axis can be compared and shown as a separate row.
  std::string x, y, visibility, scale, angle;
  b->GetPictureBindings(&x, &y, &visibility, &scale, &angle);
  return X ? x : y;
}
template <bool X>
bool SamePictureBinding(TBlock* b, TBlock* ref) {
  return PictureBindingOf<X>(b) == PictureBindingOf<X>(ref);
}
template <bool X>
void ShowPictureBinding(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetText(X ? "X_ComboBox" : "Y_ComboBox", Utf8ToUStr(PictureBindingOf<X>(c.Ref)));
}

// A list whose item `WhenSet` shows that a bit of the first block's word
// is set, and the other item that it is clear.
struct TBlockBitList {
  const char* List;
  TBlockFlagWord TBlock::*Word;
  uint32_t Bit;
  // Must be 0 or 1, because the position for a clear bit is computed as 1 - WhenSet.
  int32_t WhenSet;
};
template <const TBlockBitList& L>
void ShowBlockBit(TGroupEditState& s, const TGroupEditCommon& c) {
  // For kGroupEditName a set boNameHidden gives position 1 and a clear one 0. For
  // kGroupEditAnchor, where WhenSet is 0, a set boShowCross gives 0 and a clear one 1 - 0 = 1.
  s.SetPos(L.List, (c.Ref->*L.Word & L.Bit) ? L.WhenSet : 1 - L.WhenSet);
}
// The lists are template arguments of ShowBlockBit taken by reference, so they have to be
// constants with static storage, as here, and not locals.
constexpr TBlockBitList kGroupEditName{"ShowBlockNameComboBox", &TBlock::Options, boNameHidden, 1};
constexpr TBlockBitList kGroupEditAnchor{"PicPointComboBox", &TBlock::Options, boShowCross, 0};
constexpr TBlockBitList kGroupEditMoving{"MoveComboBox", &TBlock::Options, boPositionFixed, 0};
constexpr TBlockBitList kGroupEditSetup{"DllSetupComboBox", &TBlock::ModelFlags, bmSetup, 1};
constexpr TBlockBitList kGroupEditHint{"DllHintComboBox", &TBlock::ModelFlags, bmHint, 1};
constexpr TBlockBitList kGroupEditKeys{"DllKbdComboBox", &TBlock::ModelFlags, bmKey, 1};

// Fixed size, free, or with the height or the width locked; a lock counts
// only where every block has it.
void ShowBlockScaling(TGroupEditState& s, const TGroupEditCommon& c) {
  const TBlock* ref = c.Ref;
  int32_t pos = 0;
  if (ref->Options & boSizeable) {
    pos = 1;
    // Either lock is shown only when the blocks agree in both lock bits. If all of them are
    // sizeable and have bmLockW but differ in bmLockH, the list shows 1, plain free scaling,
    // instead of 3. With both bits set the width lock wins, as it is tested first.
    if (c.LockW && c.LockH && (ref->ModelFlags & bmLockW))
      pos = 3;
    else if (c.LockW && c.LockH && (ref->ModelFlags & bmLockH))
      pos = 2;
  }
  s.SetPos("ScaleComboBox", pos);
}
// None, the model's, or the model's passing the mouse on where every block
// passes it.
void ShowModelMouse(TGroupEditState& s, const TGroupEditCommon& c) {
  const uint32_t flags = c.Ref->ModelFlags;
  // Position 2 needs agreement in bmPass as well as the bit on the first block. With bmMouse
  // shared but bmPass set on only some blocks the list falls back to 1, while the Mouse row itself
  // remains in common.
  s.SetPos("DllMouseComboBox", !(flags & bmMouse) ? 0 : (c.MouseAll && (flags & bmPass)) ? 2 : 1);
}
bool BlockUsesAutoComp(TBlock* b) { return b->UsesAutoCompModel(); }
// The first block uses it, or the row is off already.
bool SameAutoCompUse(TBlock* b, TBlock*) { return b->UsesAutoCompModel(); }
// The use of the model is tested on `b` only; BlockUsesAutoComp covers the first block, as for the
// two rows beside this one.
bool SameAutoCompModule(TBlock* b, TBlock* ref) {
  return b->UsesAutoCompModel() && b->AutoCompModule.Get().SameAs(ref->AutoCompModule.Get());
}
// The compiler module by its model function among the usable ones; the
// form then asks the module what it can do.
void ShowAutoCompModule(TGroupEditState& s, const TGroupEditCommon& c) {
  TGroupEditControl* modules = s.Find(QStringLiteral("ACModuleComboBox"));
  // Begins as not found. An index outside the filled list, including -1, leaves the current choice
  // alone, so the position never points past the items.
  int32_t index = -1;
  AutoCompHolder().FindByModelFunction(c.Ref->AutoCompModule.Get(), &index, 4);
  if (index >= 0 && index < static_cast<int32_t>(modules->Items.size())) modules->Pos = index;
}
// Called when the blocks do not share a module, so that the list falls back to its first item and
// not to the choice of an earlier reading. An empty list gets -1, no choice.
void ShowFirstAutoCompModule(TGroupEditState& s) {
  TGroupEditControl* modules = s.Find(QStringLiteral("ACModuleComboBox"));
  modules->Pos = modules->Items.isEmpty() ? -1 : 0;
}
TAutoCompModel* BlockAutoCompModel(TBlock* b) { return b->AutoComp ? b->AutoComp->Model : nullptr; }
// Models are compared by identity, not by content: two blocks agree when they point to the same
// model. Two blocks that use auto compilation but have no model yet also agree.
bool SameAutoCompModel(TBlock* b, TBlock* ref) {
  return b->UsesAutoCompModel() && BlockAutoCompModel(b) == BlockAutoCompModel(ref);
}
void ShowAutoCompModel(TGroupEditState& s, const TGroupEditCommon& c) {
  // The edit keeps its text when the first block has no model or no hooks are installed, since the
  // name can be had only through the hooks.
  if (TAutoCompModel* model = BlockAutoCompModel(c.Ref))
    if (TAutoCompHooks* hooks = AutoCompHooks())
      s.SetText("ACModelEdit", Utf8ToUStr(hooks->ModelName(model)));
}

// A null box marks a row that is shown, or only helps another row, without a set box to check. The
// order of the rows does not decide what a Show function sees, because showing starts only after
// the objects have been read. It does decide the order in which the controls are written.
const TGroupEditReadRow<TBlock> kGroupEditBlockRows[] = {
    {&TGroupEditCommon::Start, "ModelStartCheckBox", SameModelStart, ShowModelStart, IsModelBlock,
     nullptr, &TGroupEditCounts::Simple},
    {&TGroupEditCommon::Comment, "RemarkCheckBox", SameBlockComment, ShowBlockComment,
     HasBlockComment},
    {&TGroupEditCommon::TextRect, nullptr, SameBlockTextRect, ShowBlockTextRect, nullptr,
     ClearShownTextRect},
    {&TGroupEditCommon::Picture, "PictureCheckBox", SameBlockPicture, ShowBlockPicture,
     HasBlockPicture},
    {&TGroupEditCommon::Dll32, "DllNameCheckBox32", SameBlockModelName<0, 0>,
     ShowBlockModelName<0, 0>, HasBlockModelName<0, 0>},
    {&TGroupEditCommon::Func32, "FuncNameCheckBox32", SameBlockModelName<0, 1>,
     ShowBlockModelName<0, 1>, HasBlockModelName<0, 1>},
    {&TGroupEditCommon::Dll64, "DllNameCheckBox64", SameBlockModelName<1, 0>,
     ShowBlockModelName<1, 0>, HasBlockModelName<1, 0>},
    {&TGroupEditCommon::Func64, "FuncNameCheckBox64", SameBlockModelName<1, 1>,
     ShowBlockModelName<1, 1>, HasBlockModelName<1, 1>},
    {&TGroupEditCommon::Width, "DllWidthCheckBox", SameBlockWidth, ShowBlockWidth},
    {&TGroupEditCommon::Height, "DllHeightCheckBox", SameBlockHeight, ShowBlockHeight},
    {&TGroupEditCommon::SetupText, "DllSetupNameCheckBox", SameBlockSetupText, ShowBlockSetupText,
     HasBlockSetupText},
    {&TGroupEditCommon::PortType, "IOVarTypeCheckBox", SameBlockPortType, ShowBlockPortType,
     HasBlockPortType},
    {&TGroupEditCommon::Structure, "VarStructCheckBox", SameBlockStructure, ShowBlockStructure},
    {&TGroupEditCommon::DblClick, "DoubleClickCheckBox", SameFlagBit<&TBlock::ModelFlags, bmAuto>,
     ShowDoubleClickAction},
    {&TGroupEditCommon::Look, "DrawTypeCheckBox", SameBlockLook, ShowBlockLook},
    {&TGroupEditCommon::BindX, "BlockXCheckBox", SamePictureBinding<true>,
     ShowPictureBinding<true>},
    {&TGroupEditCommon::BindY, "BlockYCheckBox", SamePictureBinding<false>,
     ShowPictureBinding<false>},
    {&TGroupEditCommon::NameShown, "NameCheckBox", SameFlagBit<&TBlock::Options, boNameHidden>,
     ShowBlockBit<kGroupEditName>},
    {&TGroupEditCommon::Anchor, "PicPointCheckBox", SameFlagBit<&TBlock::Options, boShowCross>,
     ShowBlockBit<kGroupEditAnchor>},
    {&TGroupEditCommon::Moving, "MoveCheckBox", SameFlagBit<&TBlock::Options, boPositionFixed>,
     ShowBlockBit<kGroupEditMoving>},
    {&TGroupEditCommon::LockW, nullptr, SameFlagBit<&TBlock::ModelFlags, bmLockW>, nullptr},
    {&TGroupEditCommon::LockH, nullptr, SameFlagBit<&TBlock::ModelFlags, bmLockH>, nullptr},
    {&TGroupEditCommon::Scaling, "ScaleCheckBox", SameFlagBit<&TBlock::Options, boSizeable>,
     ShowBlockScaling},
    {&TGroupEditCommon::MouseAll, nullptr, SameFlagBit<&TBlock::ModelFlags, bmPass>, nullptr},
    {&TGroupEditCommon::Mouse, "DllMouseCheckBox", SameFlagBit<&TBlock::ModelFlags, bmMouse>,
     ShowModelMouse},
    {&TGroupEditCommon::Setup, "DllSetupCheckBox", SameFlagBit<&TBlock::ModelFlags, bmSetup>,
     ShowBlockBit<kGroupEditSetup>},
    {&TGroupEditCommon::Hint, "DllHintCheckBox", SameFlagBit<&TBlock::ModelFlags, bmHint>,
     ShowBlockBit<kGroupEditHint>},
    {&TGroupEditCommon::Keys, "DllKbdCheckBox", SameFlagBit<&TBlock::ModelFlags, bmKey>,
     ShowBlockBit<kGroupEditKeys>},
    {&TGroupEditCommon::AutoComp, "ACOnCheckBox", SameAutoCompUse, nullptr, BlockUsesAutoComp},
    {&TGroupEditCommon::AcModule, "ACModuleCheckBox", SameAutoCompModule, ShowAutoCompModule,
     BlockUsesAutoComp, ShowFirstAutoCompModule},
    {&TGroupEditCommon::AcModel, "ACModelCheckBox", SameAutoCompModel, ShowAutoCompModel,
     BlockUsesAutoComp},
};

// ------------------------------------------------------- subsystem windows

void ShowWindowKeys(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetPos("DllWinKbdComboBox", c.RefSub->EditorFlags & efModelKeys ? 1 : 0);
}
void ShowWindowMouse(TGroupEditState& s, const TGroupEditCommon& c) {
  const uint32_t w = c.RefSub->EditorFlags;
  // Works as the mouse list of the models does: 0 without efModelMouse, 2 when the first subsystem
  // also has efModelMoves and the subsystems agree in it, and 1 otherwise.
  s.SetPos("DllWinMouseComboBox", !(w & efModelMouse)                  ? 0
                                  : (c.WinMoves && (w & efModelMoves)) ? 2
                                                                       : 1);
}
void ShowWindowDashboard(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SelectRadio(c.RefSub->EditorFlags & efDashboard ? "RefreshModeDashboardRB"
                                                    : "RefreshModeGeneralRB");
}
void ShowWindowSync(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SelectRadio(c.RefSub->EditorFlags & efConfigFromParent ? "SyncConfRadioButton"
                                                           : "NoSyncConfRadioButton");
}
bool SameWindowRefresh(TMacroBlock* sub, TMacroBlock* ref) {
  return sub->RefreshDelay == ref->RefreshDelay;
}
void ShowWindowRefresh(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SelectRefreshItem(c.RefSub->RefreshDelay);
}

// Shared by the rows with a set box below. Without a subsystem among the objects those boxes are
// left alone instead of being unchecked.
constexpr int32_t TGroupEditCounts::*kReadWithSubsystems = &TGroupEditCounts::Subsystems;
// WinMoves only refines the mouse list, and Sync shows its radio buttons without having a set box,
// so neither needs a count.
const TGroupEditReadRow<TMacroBlock> kGroupEditWindowRows[] = {
    {&TGroupEditCommon::WinMoves, nullptr, SameFlagBit<&TMacroBlock::EditorFlags, efModelMoves>,
     nullptr},
    {&TGroupEditCommon::WinMouse, "DllWinMouseCheckBox",
     SameFlagBit<&TMacroBlock::EditorFlags, efModelMouse>, ShowWindowMouse, nullptr, nullptr,
     kReadWithSubsystems},
    {&TGroupEditCommon::WinKeys, "DllWinKbdCheckBox",
     SameFlagBit<&TMacroBlock::EditorFlags, efModelKeys>, ShowWindowKeys, nullptr, nullptr,
     kReadWithSubsystems},
    {&TGroupEditCommon::Dashboard, "RefreshModeCheckBox",
     SameFlagBit<&TMacroBlock::EditorFlags, efDashboard>, ShowWindowDashboard, nullptr, nullptr,
     kReadWithSubsystems},
    {&TGroupEditCommon::Sync, nullptr, SameFlagBit<&TMacroBlock::EditorFlags, efConfigFromParent>,
     ShowWindowSync},
    {&TGroupEditCommon::Refresh, "AutoRefreshCheckBox", SameWindowRefresh, ShowWindowRefresh,
     nullptr, nullptr, kReadWithSubsystems},
};

// ---------------------------------------------------- connections and buses

int32_t ConnLineStyleIndex(TPlainConnection* c) {
  // The place of the connection's stored style in the scheme's list of line styles, found by
  // appearance. A negative result means that no listed style matches.
  return SchemeLineStyles().IndexOfAppearance(&c->StoredStyle(), true);
}
// A first connection whose look matches no listed style turns the row off. Without this, two
// unlisted styles would both give a negative index and pass as equal.
bool HasConnLineStyle(TPlainConnection* c) { return ConnLineStyleIndex(c) >= 0; }
bool SameConnLineStyle(TPlainConnection* c, TPlainConnection* ref) {
  return ConnLineStyleIndex(c) == ConnLineStyleIndex(ref);
}
void ShowConnLineStyle(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetPos("ConnStyleComboBox", ConnLineStyleIndex(c.RefConn));
}

bool SameConnPenStyle(TPlainConnection* c, TPlainConnection* ref) {
  return c->StoredStyle().Pen.Style == ref->StoredStyle().Pen.Style;
}
void ShowConnPenStyle(TGroupEditState& s, const TGroupEditCommon& c) {
  const auto style = c.RefConn->StoredStyle().Pen.Style;
  // Styles above 4 are shown as item 0. The comparison uses the unreduced style, so the row stays
  // in common only for lines whose real styles are equal.
  s.SetPos("ConnTypeComboBox", style <= 4 ? style : 0);
}
bool SameConnPenWidth(TPlainConnection* c, TPlainConnection* ref) {
  return c->StoredStyle().Pen.Width == ref->StoredStyle().Pen.Width;
}
void ShowConnPenWidth(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetPos("ConnWidthUpDown", c.RefConn->StoredStyle().Pen.Width);
}
bool SameConnColor(TPlainConnection* c, TPlainConnection* ref) {
  return c->StoredStyle().Pen.Color == ref->StoredStyle().Pen.Color;
}
void ShowConnColor(TGroupEditState& s, const TGroupEditCommon& c) {
  // The button's position value carries the colour itself, converted to a signed number, and not
  // an index into a list.
  s.SetPos("ConnColorBitBtn", static_cast<int32_t>(c.RefConn->StoredStyle().Pen.Color));
}
bool SameConnDot(TPlainConnection* c, TPlainConnection* ref) {
  return c->StoredStyle().DotSize == ref->StoredStyle().DotSize;
}
void ShowConnDot(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetPos("ConnDotUpDown", c.RefConn->StoredStyle().DotSize);
}
bool SameConnArrowWidth(TPlainConnection* c, TPlainConnection* ref) {
  return c->StoredStyle().ArrowWidth == ref->StoredStyle().ArrowWidth;
}
void ShowConnArrowWidth(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetPos("ConnAWidthUpDown", c.RefConn->StoredStyle().ArrowWidth);
}
bool SameConnArrowLength(TPlainConnection* c, TPlainConnection* ref) {
  return c->StoredStyle().ArrowLength == ref->StoredStyle().ArrowLength;
}
void ShowConnArrowLength(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetPos("ConnALengthUpDown", c.RefConn->StoredStyle().ArrowLength);
}

void ShowConnState(TGroupEditState& s, const TGroupEditCommon& c) {
  s.SetPos("ConnStateComboBox", c.RefConn->Flags & cfOff ? 1 : 0);
}
void ShowConnFixed(TGroupEditState& s, const TGroupEditCommon& c) {
  // The list runs opposite to the flag: a set cfFixPos is position 0 and a clear one is position
  // 1. ConnStateComboBox above goes the other way, with a set cfOff at 1.
  s.SetPos("ConnFixComboBox", c.RefConn->Flags & cfFixPos ? 0 : 1);
}

// Buses go through these rows together with connections. The flag rows name a member of
// TConnection, which the comparison reads through the derived TPlainConnection pointer.
const TGroupEditReadRow<TPlainConnection> kGroupEditConnRows[] = {
    {&TGroupEditCommon::Style, nullptr, SameConnLineStyle, ShowConnLineStyle, HasConnLineStyle},
    {&TGroupEditCommon::PenStyle, "ConnTypeCheckBox", SameConnPenStyle, ShowConnPenStyle},
    {&TGroupEditCommon::PenWidth, "ConnWidthCheckBox", SameConnPenWidth, ShowConnPenWidth},
    {&TGroupEditCommon::Dot, "ConnDotCheckBox", SameConnDot, ShowConnDot},
    {&TGroupEditCommon::ArrowW, "ConnAWidthCheckBox", SameConnArrowWidth, ShowConnArrowWidth},
    {&TGroupEditCommon::ArrowL, "ConnALengthCheckBox", SameConnArrowLength, ShowConnArrowLength},
    {&TGroupEditCommon::Color, "ConnColorCheckBox", SameConnColor, ShowConnColor},
    {&TGroupEditCommon::State, "ConnStateCheckBox", SameFlagBit<&TConnection::Flags, cfOff>,
     ShowConnState},
    {&TGroupEditCommon::Fixed, "ConnFixCheckBox", SameFlagBit<&TConnection::Flags, cfFixPos>,
     ShowConnFixed},
};

// ------------------------------------------------------------ every object

// The classes of `own` stay of the common ones.
void KeepCommonClasses(TGroupEditCommon& c, const TGroupEditState& s, const TObjectClassList& own) {
  // With classes not in use the common list is left empty, and HasCommonClasses then keeps the
  // class controls untouched and their box off.
  if (!s.ClassesInUse) return;
  // The survivors are gathered in a second list so that the one being walked by index does not
  // change under the loop. Common classes 0, 1, 2 met by an object with 1, 2, 5 leave 1 and 2.
  TObjectClassList kept;
  for (int32_t i = 0; i < c.Classes.Count(); ++i)
    if (own.Contains(c.Classes.At(i))) kept.Add(c.Classes.At(i));
  kept.Compact();
  c.Classes.Assign(&kept);
}

// The layer and visibility of the first object, compared with the rest.
void KeepCommonPlacement(TGroupEditCommon& c, int32_t layer, bool hidden) {
  // The first object to arrive, block or connection, sets the reference, and later objects of
  // either sort are compared with it. A block on layer 3 followed by a connection on layer 4
  // therefore ends the common layer.
  if (!c.Placed) {
    c.Placed = true;
    c.RefLayer = layer;
    c.RefHidden = hidden;
    return;
  }
  c.Layer = c.Layer && layer == c.RefLayer;
  c.Hidden = c.Hidden && hidden == c.RefHidden;
}

void ReadSelectedBlock(TGroupEditCommon& c, const TGroupEditState& s, TBlock* b) {
  KeepCommonClasses(c, s, b->Classes);
  // c.Ref must still be null for the first block, as that is how the row functions know to ask
  // First instead of Same. It is set only after this call; the subsystem rows below follow the
  // same order.
  KeepCommonReadRows(kGroupEditBlockRows, c, b, c.Ref);
  if (!c.Ref) c.Ref = b;
  KeepCommonPlacement(c, b->LayerId, (b->Options & boHidden) != 0);
  if (b->GetKind() != bkSubsystem) {
    // The window rows hold only when every block read is a subsystem, so a single other block
    // switches them off for the whole selection.
    ClearReadRows(kGroupEditWindowRows, c);
    return;
  }
  auto* sub = static_cast<TMacroBlock*>(b);
  // Compared with the first subsystem, not with the first block. If another kind of block came
  // earlier, the flags are already down and this call changes nothing.
  KeepCommonReadRows(kGroupEditWindowRows, c, sub, c.RefSub);
  if (!c.RefSub) c.RefSub = sub;
}

// The text is compared between connections only, not buses.
void ReadSelectedConnection(TGroupEditCommon& c, const TGroupEditState& s, TConnection* conn) {
  KeepCommonClasses(c, s, conn->Classes);
  auto* plain = dynamic_cast<TPlainConnection*>(conn);
  // A connection of another class takes part only in the classes. It has no influence on the style
  // rows, the text, the layer or the visibility.
  if (!plain) return;
  if (conn->GetKind() != cnkBus) {
    if (!c.TextRef)
      c.TextRef = plain;
    else
      c.Text = c.Text && plain->SameUserText(*c.TextRef);
  }
  KeepCommonReadRows(kGroupEditConnRows, c, plain, c.RefConn);
  if (!c.RefConn) c.RefConn = plain;
  KeepCommonPlacement(c, conn->LayerId, (conn->Flags & cfHidden) != 0);
}

bool HasCommonClasses(const TGroupEditCommon& c, const TGroupEditState& s) {
  // An empty list means the objects share no class, which is reported as nothing in common and not
  // as an empty set to apply.
  return s.ClassesInUse && !c.Classes.IsEmpty();
}

// The values shared by every object: layer, visibility, classes and the
// connection text.
void ShowSharedByAll(TGroupEditState& s, const TGroupEditCommon& c) {
  if (c.Hidden && c.Placed) s.SetPos("HideOrShowComboBox", c.RefHidden ? 1 : 0);
  if (c.Layer && c.Placed) {
    // The position in LayerIds is also the item's position in the layer list. With ids 0, 7, 9 and
    // a common layer 7, item 1 is chosen; a layer missing from the list leaves the choice
    // unchanged.
    for (size_t i = 0; i < s.LayerIds.size(); ++i)
      if (s.LayerIds[i] == c.RefLayer) s.SetPos("LayerComboBox", static_cast<int32_t>(i));
  }
  if (HasCommonClasses(c, s)) {
    s.CheckedClasses.clear();
    // The class number indexes ClassNames, and a number at or beyond its end has no name to show
    // and is passed over.
    for (int32_t i = 0; i < c.Classes.Count(); ++i)
      if (c.Classes.At(i) < s.ClassNames.size()) s.CheckedClasses << s.ClassNames[c.Classes.At(i)];
  }
  if (c.Text && c.TextRef) {
    TConnUserTextFrameState frame;
    frame.LoadFromConnection(*c.TextRef);
    // The record is kept as one string a line. Text that ends in a line break gives an empty last
    // piece, as "a\r\nb\r\n" splits into "a", "b" and "", and that piece is dropped. At most one
    // is removed, so a blank line before it survives.
    s.ConnTextRecord = Utf8ToUStr(frame.SaveToText()).split(QStringLiteral("\r\n"));
    if (!s.ConnTextRecord.isEmpty() && s.ConnTextRecord.back().isEmpty())
      s.ConnTextRecord.removeLast();
  }
}

void ShowSelectionCommon(TGroupEditState& s, const TGroupEditCommon& c) {
  // A table is walked only when an object of its sort was read. This protects the Show functions,
  // and it also means that the Differ functions do not run without a block, so a shown text
  // rectangle then stays.
  if (c.Ref) ShowReadRows(kGroupEditBlockRows, s, c);
  if (c.RefSub) ShowReadRows(kGroupEditWindowRows, s, c);
  if (c.RefConn) ShowReadRows(kGroupEditConnRows, s, c);
  ShowSharedByAll(s, c);
}

// The set boxes of exactly the rows in common turned on.
void CheckSelectionCommon(TGroupEditState& s, const TGroupEditCommon& c) {
  // Layer and visibility span blocks and connections, so their boxes are set here regardless of
  // which sorts of object were read.
  s.SetChecked("LayerCheckBox", c.Layer);
  s.SetChecked("HideOrShowCheckBox", c.Hidden);
  const bool classes = HasCommonClasses(c, s);
  s.SetChecked("ClassesSetCheck", classes);
  if (classes) s.SetPos("ClassesSetCombo", 0);
  if (c.Ref) {
    CheckReadRows(kGroupEditBlockRows, s, c);
    // Sits under the test for blocks because subsystems are blocks; c.RefSub is not needed, as
    // checking reads only flags and counts.
    CheckReadRows(kGroupEditWindowRows, s, c);
    // The size box covers both dimensions, so it goes on when at least one is shared. The separate
    // width and height boxes still tell which one.
    s.SetChecked("DllSizeCheckBox", c.Width || c.Height);
    if (c.AutoComp) s.SetChecked("ACOffCheckBox", false);  // the two exclude each other
  }
  if (c.RefConn) CheckReadRows(kGroupEditConnRows, s, c);
}

}  // namespace

// Works in two phases: the objects are first reduced to a TGroupEditCommon without touching the
// dialog, and only then are values shown and boxes set. The editor must have been prepared for the
// same objects beforehand, since the box checks use the state's counts.
void TGroupEditor::ReadSelection(bool turnOn) {
  TGroupEditCommon common;
  // The full set is the starting point for an intersection; beginning with an empty list would
  // leave no class in common whatever the objects have.
  if (state_.ClassesInUse) common.Classes.SetAllExcept(SchemeClasses().Count(), -1);
  int32_t index = -1;
  for (TBlock* b = NextBlock(nullptr, index); b; b = NextBlock(b, index))
    ReadSelectedBlock(common, state_, b);
  // The connection iterator has its own sequence and must start from null and -1 again, not from
  // where the blocks ended.
  index = -1;
  for (TConnection* c = NextConnection(nullptr, index); c; c = NextConnection(c, index))
    ReadSelectedConnection(common, state_, c);
  // A connection without a text record is equal to none.
  if (common.TextRef && !common.TextRef->Label) common.Text = false;

  ShowSelectionCommon(state_, common);
  if (turnOn) {
    // The boxes follow the values so that they describe what is now in the controls. Without
    // turnOn no set box is changed by the reading itself.
    CheckSelectionCommon(state_, common);
    // A box this selection or the caller's mask disables stays off: the
    // apply would otherwise set what the dialog does not offer.
    state_.UpdateControls();
    // Depends on the UpdateControls call just before it: that call brings the enable states in
    // line with the new values and boxes, and this one then unchecks by those states.
    state_.UncheckDisabledSetBoxes();
  }
  // Needed on both paths. Without turnOn it is the only update after the values were shown; with
  // it, it takes in the boxes that have just been unchecked.
  state_.UpdateControls();
}
