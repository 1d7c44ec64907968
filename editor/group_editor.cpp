/*
 * Applies one set of dialog choices to many scheme objects at once: blocks, connections and the
 * window settings of subsystems. Prepare binds the editor to a subsystem or to an explicit list
 * and fills the shared TGroupEditState with counts, lists and defaults. Apply then reads that
 * state, works out the settings common to all objects once, and passes each block and then each
 * connection through its own routine. A setting is written only when its check box is on, so
 * everything else keeps its value. ApplyWithUndo wraps Apply between a saved "before" and "after".
 * Both object walks depend on the subsystem and list set by Prepare, so it has to run first.
 */
#include "editor/group_editor.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_user_text_frame_state.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "editor/group_edit_state.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_group_edit.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_record_support.h"
#include "execution/block_mode_calls.h"
#include "foundation/double_text.h"
#include "foundation/picture_streams.h"
#include "foundation/text_file_stack.h"
#include "foundation/utf_codec.h"
#include "helper_objects/block_list_helper.h"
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
#include "scheme/scheme_program_services.h"
#include "service_api/auto_comp_holder.h"
#include "variables/plain_vars.h"
#include "variables/struct_var.h"
#include "variables/var_connector.h"
#include "variables/var_type_chain.h"

namespace {

// Sets or clears the given bits and leaves the rest of the word alone. With bits 0x06, a word of
// 0x09 becomes 0x0F when on is true, and 0x0F becomes 0x09 when it is false.
template <class TWord>
void SetGroupEditBits(TWord& word, uint32_t bits, bool on) {
  if (on)
    word |= bits;
  else
    word &= ~bits;
}

// Both names of a platform pair or neither.
void DropIncompletePair(TDllFunctionPair& pair) {
  // One missing half is enough to clear both, so a file without a function, or the reverse, never
  // reaches the attaching code as a half-filled reference.
  if (pair.File.IsEmpty() || pair.Func.IsEmpty()) {
    pair.File = TDualString();
    pair.Func = TDualString();
  }
}

// A message of the load-error group under its key, its placeholders filled.
void AddGroupEditError(QStringList& errors, const char* key, const char16_t* text,
                       const std::string& prefix, TBlock* block,
                       const std::string& func = std::string(),
                       const std::string& lib = std::string(),
                       const std::string& model = std::string()) {
  // The name is held in a local because the call below takes raw pointers into it. A null block
  // gives an empty name, as for errors that concern the whole edit. Placeholders and values go in
  // pairs, and those a message does not use are filled from empty strings.
  const std::string name = block ? block->NameUtf8() : std::string();
  AddLoadErrorF(&errors, key, text, "%PREFIX", prefix.c_str(), "%BLOCKNAME", name.c_str(), "%FUNC",
                func.c_str(), "%LIB", lib.c_str(), "%MODEL", model.c_str());
}

// The comment after the search pairs and the appended text.
QString EditedComment(const TGroupEditState& state, const QString& current) {
  // Comments keep CR LF line breaks, as the memo of a text form gives them.
  QString text = state.Checked("RemarkCheckBox") ? state.Text("RemarkMemo") : current;
  // Search and appending work on the existing comment, so both are skipped when the whole comment
  // is replaced by the memo. When both are on, the search runs first and therefore never touches
  // the appended text.
  if (!state.Checked("RemarkCheckBox") && state.Checked("SearchRemarkCheckBox")) {
    const Qt::CaseSensitivity cs =
        state.Checked("SearchCaseCheckBox") ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The rows run one after another on the same text, so a later row also sees what an earlier
    // one put in. With the rows a to b and b to c, the text "a" ends as "c". An empty search text
    // is skipped, because it would match at every position.
    for (const auto& row : state.CommentRows)
      if (!row.first.isEmpty()) text.replace(row.first, row.second, cs);
  }
  if (!state.Checked("RemarkCheckBox") && state.Checked("AddRemarkCheckBox"))
    text += QLatin1Char('\n') + state.Text("RemarkMemo");
  // The order of the three replacements matters. "a\r\nb\rc" becomes "a\nb\rc", then "a\nb\nc",
  // and finally "a\r\nb\r\nc". If lone CR characters were replaced first, each CR LF would turn
  // into two line breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text;
}

// A "Выключено"-style list at index 0 means the bit is set.
bool FirstItemSets(const TGroupEditState& state, const char* list) { return state.Pos(list) == 0; }

// Reads the text through a copy, so the caller's constant string is not touched by the conversion.
std::string DualUtf8(const TDualString& text) {
  TDualString copy(text);
  return copy.GetUtf8();
}

// Positions 0 to 4 are used directly as the pen style, and everything else, including -1 for no
// choice, becomes 5. So 3 stays 3, while 7 gives 5.
int32_t PenStyleOfTypeIndex(int32_t index) { return index >= 0 && index <= 4 ? index : 5; }

// The structure a new variable structure starts as: the two service
// signals every model block has.
TStructVar* NewGroupEditDefaultStruct() {
  // The caller owns the returned structure; Prepare puts it straight into the state's smart
  // pointer. The input gets run mark 1 and the output run mark 2, and the fields are appended in
  // that order.
  auto* structure = new TStructVar();
  auto* start = new TSignalVar("Start");
  start->SetDirLetter('I');
  start->RunMark = 1;
  auto* ready = new TSignalVar("Ready");
  ready->SetDirLetter('O');
  ready->RunMark = 2;
  structure->AppendField(start);
  structure->AppendField(ready);
  return structure;
}

// The checked class names as indices of the scheme's classes.
void GroupEditClassIndices(const QStringList& names, TObjectClassList& list) {
  list.Clear();
  for (const QString& name : names) {
    // The index is reset for each name, so a failed search cannot reuse the previous result. A
    // name that is no longer among the scheme's classes is skipped without a message.
    int32_t index = -1;
    if (SchemeClasses().FindByName(UStrToUtf8(name), &index) && index >= 0) list.Add(index);
  }
}

}  // namespace

// Builds a variable from the type text and the structure name. Returns null for an empty text or
// for a type the chain does not recognise; otherwise the caller owns the result. The check is a
// round trip: the text is set, read back and compared, so a type that comes back spelled
// differently is refused too.
TVar* GroupEditPortVar(const std::string& typeText, const std::string& structName) {
  if (typeText.empty()) return nullptr;
  TVarTypeChain chain;
  chain.Init(false, true, 0, -1, structName, true, true);
  chain.SetTypeText(typeText, structName);
  // A text the chooser cannot show names no type.
  std::string shownType, shownStruct;
  chain.GetTypeText(shownType, shownStruct);
  if (shownType != typeText) return nullptr;
  return chain.BuildVar();
}

TGroupEditor::TGroupEditor(TGroupEditState& state) : state_(state) {}

TGroupEditor::~TGroupEditor() = default;

// Must run before Apply and again for each new set of objects. The subsystem and list are stored
// first because the NextBlock and NextConnection walks below read them. With a null subsystem only
// these two and the mask are set, and the rest of the state stays as it was.
void TGroupEditor::Prepare(TMacroBlock* subsystem, TListHelper* list, uint32_t mask) {
  subsystem_ = subsystem;
  list_ = list;
  state_.Mask = mask;
  if (!subsystem) return;

  // Choices left from the previous set of objects are dropped here, so an old picture, structure,
  // rename or assignment cannot be applied to the new ones.
  state_.Picture.reset();
  state_.NewStruct.reset(NewGroupEditDefaultStruct());
  state_.NewAutoConns.reset();
  state_.Renames.Clear();
  state_.Assignments.Clear();
  state_.Counts = TGroupEditCounts();
  TGroupEditCounts& n = state_.Counts;
  bool libraryBlocks = false;
  int32_t index = -1;
  for (TBlock* b = NextBlock(nullptr, index); b; b = NextBlock(b, index)) {
    switch (b->GetKind()) {
      case bkSubsystem: ++n.Subsystems; break;
      case bkInput: ++n.Inputs; break;
      case bkOutput: ++n.Outputs; break;
      case bkBusPort: ++n.BusPorts; break;
      // Any kind not named above counts as a simple block. Each block therefore lands in exactly
      // one counter, and the sum below equals the number of blocks visited.
      default: ++n.Simple; break;
    }
    libraryBlocks = libraryBlocks || b->HasDllModel();
  }
  n.Blocks = n.Simple + n.Subsystems + n.Inputs + n.Outputs + n.BusPorts;
  // The block walk has moved the index to the end of its list, so it must go back to -1 before the
  // connections are walked.
  index = -1;
  for (TConnection* c = NextConnection(nullptr, index); c; c = NextConnection(c, index))
    ++(c->GetKind() == cnkBus ? n.Buses : n.Connections);
  // The warning about library blocks is the program's setting; without it
  // the dialog edits library blocks like any other. Each set of objects
  // decides anew (batch runs prepare once per subsystem).
  state_.Warning = libraryBlocks && state_.WarnLibraryBlocks;
  state_.ResetValueDefaults();
  state_.PortTypeText = QStringLiteral("I");
  state_.PortStructName.clear();
  state_.ClassesInUse = SchemeProgramServices().ObjectClassesOn();
  state_.ClassNames.clear();
  for (int32_t i = 0; i < SchemeClasses().Count(); ++i)
    state_.ClassNames << Utf8ToUStr(SchemeClasses().NameAt(i));
  // Walks backwards because removing an entry shifts the later ones down; going forwards would
  // skip the entry after each removed one. Classes the user checked earlier survive if the scheme
  // still has them.
  for (qsizetype i = state_.CheckedClasses.size() - 1; i >= 0; --i)
    if (!state_.ClassNames.contains(state_.CheckedClasses[i])) state_.CheckedClasses.removeAt(i);

  TGroupEditControl* styles = state_.Find(QStringLiteral("ConnStyleComboBox"));
  QStringList names;
  SchemeLineStyles().ListNames(names);
  state_.LineStyleCount = static_cast<int32_t>(names.size());
  styles->Items = names;
  styles->Pos = names.isEmpty() ? -1 : 0;

  TGroupEditControl* modules = state_.Find(QStringLiteral("ACModuleComboBox"));
  modules->Items.clear();
  AutoCompHolder().FillNames(modules->Items, true);
  modules->Pos = modules->Items.isEmpty() ? -1 : 0;

  TGroupEditControl* layers = state_.Find(QStringLiteral("LayerComboBox"));
  layers->Items.clear();
  state_.LayerIds.clear();
  const int32_t current = subsystem->ConfigCurrentLayerId();
  layers->Pos = -1;
  for (TLayer* layer : subsystem->Layers) {
    // The position is taken before the identifier is appended, so it equals the index this layer
    // is about to get: for the third layer the size is still 2. LayerIds and the list items must
    // grow together, since Apply turns the chosen position back into an identifier through
    // LayerIds.
    if (layer->Id == current) layers->Pos = static_cast<int32_t>(state_.LayerIds.size());
    state_.LayerIds.push_back(layer->Id);
    layers->Items << Utf8ToUStr(DualUtf8(layer->Name));
  }
  // When no layer matches the current one, the first is chosen. With no layers at all the position
  // stays -1, which Apply turns into "no layer".
  if (layers->Pos < 0 && !state_.LayerIds.empty()) layers->Pos = 0;
  state_.UpdateControls();
}

// Fills the window page from an existing subsystem, the reverse of ApplyToSubsystemWindow. It sets
// values, fonts and the tiling box but not the check boxes that decide whether a setting is
// applied, so loading alone does not select these settings for writing.
void TGroupEditor::LoadWindowPage(TMacroBlock* sub) {
  if (!sub) return;
  TGroupEditState& s = state_;
  const uint32_t w = sub->EditorFlags;
  s.SetPos("GridXUpDown", sub->GridX);
  s.SetPos("GridYUpDown", sub->GridY);
  s.SetPos("GridColorBitBtn", static_cast<int32_t>(sub->GridColor));
  s.SetPos("MainPointsBitBtn", static_cast<int32_t>(sub->CrossColor));
  s.SetPos("BlockGapUpDown", sub->BlockNameSpacing);
  // In these lists position 0 stands for a set bit, matching FirstItemSets on the way back. The
  // bit test binds tighter than the conditional operator, so no brackets are needed around it.
  s.SetPos("GridShowComboBox", w & efGrid ? 0 : 1);
  s.SetPos("GridAlignComboBox", w & efSnap ? 0 : 1);
  s.SetPos("VarNamesComboBox", w & efVarNames ? 0 : 1);
  s.SetPos("BlockNamesComboBox", w & efBlockNames ? 0 : 1);
  s.SetPos("BackgroundColorComboBox", w & efSystemFieldColor ? 0 : 1);
  // While the system field colour is in force, the button shows the window colour constant instead
  // of the subsystem's stored colour.
  s.SetPos("BackgroundColorBitBtn",
           static_cast<int32_t>(w & efSystemFieldColor ? kGroupEditWindowColor : sub->FieldColor));
  s.SetChecked("TileCheckBox", (w & efWallpaperTile) != 0);
  s.SelectRefreshItem(sub->RefreshDelay);
  s.VarFont = sub->VarNameFont;
  s.BlockFont = sub->BlockNameFont;
  s.BlockFontColor = sub->BlockNameColor;
  s.SetPos("BlockNamesColorBitBtn", static_cast<int32_t>(sub->BlockNameColor));
  if (const TBitmapPicture* wallpaper = sub->Wallpaper.Bitmap())
    s.SetWallpaperBitmap(*wallpaper);
  else
    s.Wallpaper.clear();
}

// Moves the layer list to the subsystem's current layer by looking its identifier up in LayerIds.
// If the identifier is not there, the chosen position is left alone.
void TGroupEditor::SelectCurrentLayer() {
  if (!subsystem_) return;
  const int32_t current = subsystem_->ConfigCurrentLayerId();
  for (size_t i = 0; i < state_.LayerIds.size(); ++i)
    if (state_.LayerIds[i] == current) state_.SetPos("LayerComboBox", static_cast<int32_t>(i));
}

// False without a subsystem or with a position outside LayerIds. The range test must come before
// the lookup, because the position can be -1.
bool TGroupEditor::CurrentLayerChosen() const {
  const int32_t pos = state_.Pos("LayerComboBox");
  return subsystem_ && pos >= 0 && pos < static_cast<int32_t>(state_.LayerIds.size()) &&
         state_.LayerIds[static_cast<size_t>(pos)] == subsystem_->ConfigCurrentLayerId();
}

// Steps through the blocks to edit in one of two ways. With a list, only index counts and null
// entries are skipped: for A, null, B an index of -1 yields A at 0, then B at 2, then null.
// Without a list, only current counts, and the next sibling whose Selected is exactly 1 is
// returned. Callers start with a null block and index -1, and must not delete the current block
// before asking for the next.
TBlock* TGroupEditor::NextBlock(TBlock* current, int32_t& index) const {
  if (list_) {
    while (++index < static_cast<int32_t>(list_->Blocks.size()))
      if (list_->Blocks[index]) return list_->Blocks[index];
    return nullptr;
  }
  if (!subsystem_) return nullptr;
  for (TBlock* b = current ? current->Next : subsystem_->FirstChild; b; b = b->Next)
    if (b->Selected == 1) return b;
  return nullptr;
}

// Follows the same two-way scheme as NextBlock, for connections. An index used for one walk must
// be reset to -1 before the other.
TConnection* TGroupEditor::NextConnection(TConnection* current, int32_t& index) const {
  if (list_) {
    while (++index < static_cast<int32_t>(list_->Conns.size()))
      if (list_->Conns[index]) return list_->Conns[index];
    return nullptr;
  }
  if (!subsystem_) return nullptr;
  for (TConnection* c = current ? current->Next : subsystem_->FirstConn; c; c = c->Next)
    if (c->Selected == 1) return c;
  return nullptr;
}

// Works out the shared settings first, then edits the blocks, then the connections. Returns false
// if the port type is invalid or if any block reported an error. A failing block does not stop the
// others, so a false result can still leave objects changed.
bool TGroupEditor::Apply(const std::string& prefix, QStringList& errors) {
  TGroupEditState& s = state_;
  s.UpdateControls();
  // A size of -1 means "keep". Text that is not a number converts to 0, which ApplyToBlock also
  // takes as "keep" because it asks for at least 1.
  width_ = height_ = -1;
  if (s.Checked("DllSizeCheckBox")) {
    width_ = s.Checked("DllWidthCheckBox") ? s.Text("DllWidthEdit").trimmed().toInt() : -1;
    height_ = s.Checked("DllHeightCheckBox") ? s.Text("DllHeightEdit").trimmed().toInt() : -1;
  }
  classesOn_ = s.ClassesInUse && s.Checked("ClassesSetCheck");
  styleIndex_ = -1;
  if (s.Checked("ConnStyleCheckBox") && s.Pos("ConnStyleComboBox") >= 0 &&
      s.Pos("ConnStyleComboBox") < SchemeLineStyles().Count())
    styleIndex_ = s.Pos("ConnStyleComboBox");
  // An empty rename or assignment list switches its box off, so the per-block code can test the
  // box alone.
  if (s.Renames.Count() == 0) s.SetChecked("VarRenameCheckBox", false);
  if (s.Assignments.Count() == 0) s.SetChecked("VarSetCheckBox", false);
  if (classesOn_) GroupEditClassIndices(s.CheckedClasses, classes_);
  // One variable is built here and cloned for each port. A bad type ends the edit at this point,
  // before any block or connection has been touched.
  portVar_.reset();
  if (s.Checked("IOVarTypeCheckBox")) {
    portVar_.reset(GroupEditPortVar(UStrToUtf8(s.PortTypeText), UStrToUtf8(s.PortStructName)));
    if (!portVar_) {
      AddGroupEditError(errors, "BadVarType", u"%PREFIX: неверно задан тип переменной", prefix,
                        nullptr);
      return false;
    }
  }
  moduleChosen_ = false;
  module_ = TDllFunction();
  if (s.Checked("ACOnCheckBox") && s.Checked("ACModuleCheckBox"))
    if (const TAvailableMethod* method = AutoCompHolder().GetUsable(s.Pos("ACModuleComboBox"))) {
      module_ = method->Function;
      moduleChosen_ = true;
    }
  // -1 stands for no valid layer; the per-object code then leaves the layer alone even if its box
  // is checked.
  const int32_t layerPos = s.Pos("LayerComboBox");
  layerId_ = layerPos >= 0 && layerPos < static_cast<int32_t>(s.LayerIds.size()) ? s.LayerIds[layerPos] : -1;

  bool ok = true;
  int32_t index = -1;
  {
    // The subsystems hold the notices of blocks that keep their names and
    // tell their connections of them all in one walk once the blocks are done.
    std::vector<std::unique_ptr<THeldRenameNotices>> holds;
    // insert reports true only the first time a parent is seen, so each subsystem gets one holder
    // however many of its blocks are edited. The inner scope ends the holders before the
    // connection loop starts, so the held notices are not still pending while connections are
    // being edited.
    std::unordered_set<TMacroBlock*> held;
    for (TBlock* b = NextBlock(nullptr, index); b; b = NextBlock(b, index)) {
      if (b->Parent && held.insert(b->Parent).second)
        holds.push_back(std::make_unique<THeldRenameNotices>(b->Parent));
      ApplyToBlock(b, prefix, errors, ok);
    }
  }
  index = -1;
  for (TConnection* c = NextConnection(nullptr, index); c; c = NextConnection(c, index))
    ApplyToConnection(c);
  portVar_.reset();
  return ok;
}

void TGroupEditor::ApplyToSubsystemWindow(TMacroBlock* sub) {
  TGroupEditState& s = state_;
  // A reference, so every bit change below lands directly in the subsystem's flags.
  uint32_t& w = sub->EditorFlags;
  // Collects the changes that affect label placement, so the labels are recalculated once at the
  // end instead of after each setting.
  bool labels = false;
  if (s.Checked("GridSizeCheckBox")) {
    sub->GridX = s.Pos("GridXUpDown");
    sub->GridY = s.Pos("GridYUpDown");
  }
  if (s.Checked("GridColorCheckBox")) sub->GridColor = static_cast<uint32_t>(s.Pos("GridColorBitBtn"));
  if (s.Checked("GridShowCheckBox")) SetGroupEditBits(w, efGrid, FirstItemSets(s, "GridShowComboBox"));
  if (s.Checked("GridAlignCheckBox")) SetGroupEditBits(w, efSnap, FirstItemSets(s, "GridAlignComboBox"));
  if (s.Checked("VarNamesCheckBox")) SetGroupEditBits(w, efVarNames, FirstItemSets(s, "VarNamesComboBox"));
  if (s.Checked("VarFontCheckBox")) {
    sub->VarNameFont = s.VarFont;
    labels = true;
  }
  if (s.Checked("BlockNamesCheckBox"))
    SetGroupEditBits(w, efBlockNames, FirstItemSets(s, "BlockNamesComboBox"));
  if (s.Checked("BlockFontCheckBox")) {
    sub->BlockNameFont = s.BlockFont;
    sub->BlockNameColor = s.BlockFontColor;
    labels = true;
  }
  // After the font, so that the colour chosen on its own wins.
  if (s.Checked("BlockNamesColorCheckBox"))
    sub->BlockNameColor = static_cast<uint32_t>(s.Pos("BlockNamesColorBitBtn"));
  if (s.Checked("BlockGapCheckBox")) {
    sub->BlockNameSpacing = s.Pos("BlockGapUpDown");
    labels = true;
  }
  if (s.Checked("BackgroundColorCheckBox")) {
    SetGroupEditBits(w, efSystemFieldColor, FirstItemSets(s, "BackgroundColorComboBox"));
    // The colour is stored only when the list asks for an own colour. Switching to the system
    // colour leaves the stored one in place.
    if (s.Pos("BackgroundColorComboBox") == 1)
      sub->FieldColor = static_cast<uint32_t>(s.Pos("BackgroundColorBitBtn"));
  }
  if (s.Checked("WallPaperCheckBox")) {
    // The pool shares one image among the subsystems that show it.
    TBitmapPicture bitmap;
    sub->Wallpaper.SetBitmap(s.WallpaperBitmap(bitmap) ? &bitmap : nullptr);
    SetGroupEditBits(w, efWallpaperTile, s.Checked("TileCheckBox"));
  }
  if (s.Checked("MainPointsCheckBox")) sub->CrossColor = static_cast<uint32_t>(s.Pos("MainPointsBitBtn"));
  if (labels) sub->UpdateAutoLabels();
  if (sub->Window) UpdateUndoWindows(sub, true, false);
  if (s.Checked("DllWinMouseCheckBox")) {
    // Position 0 clears both bits, 1 sets only the mouse bit and 2 sets both.
    const int32_t pos = s.Pos("DllWinMouseComboBox");
    SetGroupEditBits(w, efModelMouse, pos >= 1);
    SetGroupEditBits(w, efModelMoves, pos == 2);
  }
  if (s.Checked("DllWinKbdCheckBox")) SetGroupEditBits(w, efModelKeys, s.Pos("DllWinKbdComboBox") == 1);
  if (s.Checked("AutoRefreshCheckBox")) sub->RefreshDelay = s.RefreshPeriodMs();
  if (s.Checked("RefreshModeCheckBox"))
    SetGroupEditBits(w, efDashboard, s.Checked("RefreshModeDashboardRB"));
  if (s.Checked("SyncConfigCheckBox"))
    SetGroupEditBits(w, efConfigFromParent, s.Checked("SyncConfRadioButton"));
}

// Position 1 adds the checked classes, 2 takes them away, and any other position replaces the
// whole list. For a block with classes 2 and 5 and checked classes 5 and 7, removing leaves 2,
// while replacing gives 5 and 7.
void TGroupEditor::ApplyClasses(TObjectClassList& list) const {
  switch (state_.Pos("ClassesSetCombo")) {
    case 1:
      for (int32_t i = 0; i < classes_.Count(); ++i) list.Add(classes_.At(i));
      break;
    case 2:
      for (int32_t i = 0; i < classes_.Count(); ++i) list.Remove(classes_.At(i));
      break;
    default:
      list.Assign(&classes_);
      break;
  }
}

// Changes the simple display, the picture, its bindings, angle and scale, in that order. Returns
// true when the appearance changed, which the caller uses to send a single resize notice.
bool TGroupEditor::ApplyLook(TBlock* b) {
  TGroupEditState& s = state_;
  const bool autoName = (b->Options & boNameAtOffset) == 0;
  bool look = false;
  std::string bindX, bindY, bindVisibility, bindScale, bindAngle;
  // The bindings, angle and scale are read before any picture is replaced, so they can be put back
  // on the new one. The argument order differs between the two calls: reading gives visibility,
  // scale, angle, but setting takes angle, scale, visibility. A block without a picture supplies
  // angle 0 and scale 1.
  b->GetPictureBindings(&bindX, &bindY, &bindVisibility, &bindScale, &bindAngle);
  const double oldAngle = b->Picture ? b->Picture->RotAngle : 0.0;
  const double oldScale = b->Picture ? b->Picture->ScaleFactor : 1.0;

  if (s.IsOn("SimpleDispCheckBox")) {
    TBlockSimpleDispParams* params =
        s.SimpleDisp ? s.SimpleDisp->Clone() : NewGroupEditTextRect();
    b->SetPicture(nullptr);
    // The comparison has to come before the new parameters are set, because afterwards the old
    // ones are no longer there to compare with.
    const bool differs = !params->SameAs(b->SimpleDisp);
    b->SetSimpleDispParams(params);
    if (differs) {
      look = true;
      b->PlaceNameLabel();
    }
  }
  if (s.Checked("PictureCheckBox")) {
    // Every block gets its own clone of the chosen picture. With no picture chosen the result is
    // null, and the block's picture is removed.
    TGraphContainer* picture =
        s.Picture ? static_cast<TGraphContainer*>(s.Picture->Clone(nullptr)) : nullptr;
    b->SetSimpleDispParams(nullptr);
    b->SetPicture(picture);
    if (picture) {
      // The block keeps where its picture was turned and how it was scaled.
      picture->RotAngle = oldAngle;
      picture->ScaleFactor = oldScale;
    }
    b->SetPictureBindings(bindX, bindY, bindAngle, bindScale, bindVisibility, true, true, true,
                          true, true);
    look = true;
    if (autoName) b->PlaceNameLabel();
  }
  // The five flags follow the order of the five texts, so each check box governs the binding in
  // the same place. This comes after the picture replacement, so newly entered bindings win over
  // the restored ones.
  b->SetPictureBindings(UStrToUtf8(s.Text("X_ComboBox")), UStrToUtf8(s.Text("Y_ComboBox")),
                        UStrToUtf8(s.Text("AngleVarComboBox")), UStrToUtf8(s.Text("ScaleVarComboBox")),
                        UStrToUtf8(s.Text("VisVarComboBox")), s.Checked("BlockXCheckBox"),
                        s.Checked("BlockYCheckBox"), s.Checked("BlockAngleCheckBox"),
                        s.Checked("BlockScaleCheckBox"), s.Checked("BlockVisCheckBox"));
  if (TGraphContainer* picture = b->Picture) {
    const double angleBefore = picture->RotAngle;
    const double scaleBefore = picture->ScaleFactor;
    if (s.Checked("BlockAngleValCheckBox"))
      picture->RotAngle = AngleFromEditText(s.Text("AngleEdit"), s.Pos("AngleUnitComboBox") == 1);
    if (s.Checked("BlockScaleValCheckBox")) {
      // A scale of 0 would shrink the picture to a point: the old one stays.
      const double scale = CTextToDouble(UStrToUtf8(s.Text("ScaleEdit")).c_str());
      if (scale != 0) picture->ScaleFactor = scale;
    }
    // Comparing with the earlier values means that entering the angle or scale the block already
    // has does not count as a change.
    if (picture->RotAngle != angleBefore || picture->ScaleFactor != scaleBefore) {
      look = true;
      if (autoName) b->PlaceNameLabel();
    }
  }
  b->BindPictureVariables();
  return look;
}

// Starts from the compilation module and model the block already uses and replaces only the parts
// chosen in the dialog, so one can be changed while the other is kept. On failure it adds one
// message and clears ok; it never sets ok to true, so an earlier failure is not lost.
void TGroupEditor::ApplyAutoComp(TBlock* b, const std::string& prefix, QStringList& errors, bool& ok) {
  TGroupEditState& s = state_;
  TDllFunction reference;
  std::string model;
  if (b->UsesAutoCompModel()) {
    reference = b->AutoCompModule.Get();
    if (TAutoCompHooks* hooks = AutoCompHooks(); hooks && b->AutoComp)
      model = hooks->ModelName(b->AutoComp->Model);
  }
  if (moduleChosen_) reference = module_;
  if (s.Checked("ACModelCheckBox")) model = UStrToUtf8(s.Text("ACModelEdit"));
  bool changed = false;
  std::vector<std::string> loadErrors;
  if (b->AttachAutoCompModel(false, reference, model, std::string(), changed, 5, &loadErrors)) return;
  AddGroupEditError(
      errors, "CantUseAutocompModule",
      u"%PREFIX: %BLOCKNAME: Невозможно использовать модуль компиляции %FUNC@%LIB или модель %MODEL",
      prefix, b, DualUtf8(reference.Pair32.Func), DualUtf8(reference.Pair32.File), model);
  ok = false;
}

// Runs the steps in a fixed order: variables, layer and look, flags, comment, model reference,
// size, and finally the variable check and the notices. The later steps rely on the earlier ones,
// for instance the resize on the model that has just been attached.
void TGroupEditor::ApplyToBlock(TBlock* b, const std::string& prefix, QStringList& errors, bool& ok) {
  TGroupEditState& s = state_;
  const int32_t kind = b->GetKind();
  bool varsChanged = false;
  const bool renaming = kind == bkModel && s.Checked("VarRenameCheckBox");
  if (kind == bkSubsystem) {
    ApplyToSubsystemWindow(static_cast<TMacroBlock*>(b));
  } else if ((kind == bkInput || kind == bkOutput) && portVar_) {
    // Each port needs its own copy, named after its block, because the shared variable is released
    // when Apply ends.
    TVar* var = portVar_->Clone();
    var->Name.SetUtf8(b->NameUtf8());
    if (kind == bkInput)
      static_cast<TInputBlock*>(b)->SetPortVar(var);
    else
      static_cast<TOutputBlock*>(b)->SetPortVar(var);
  } else if (kind == bkModel) {
    if (s.Checked("VarStructCheckBox") && s.NewStruct) {
      b->SetVarStruct(s.NewStruct->CloneStruct(), s.NewAutoConns ? s.NewAutoConns->Copy() : nullptr,
                      nullptr, false);
      varsChanged = true;
    }
    // RenameVars stands on the left so that it runs even when varsChanged is already true. It
    // follows the structure change and so acts on the new structure, and the assignments after it
    // must use the renamed paths.
    if (renaming) varsChanged = b->RenameVars(s.Renames) || varsChanged;
    if (s.Checked("VarSetCheckBox"))
      for (qsizetype i = 0; i < s.Assignments.KeyList.size(); ++i) {
        const std::string path = UStrToUtf8(s.Assignments.KeyList[i]);
        // A missing value reads as an empty string instead of going out of range.
        const std::string text = UStrToUtf8(s.Assignments.ValueList.value(i));
        TVarConnector connector;
        b->BindVarConnector(path, connector);
        b->SetVarValueText(connector, text);
        if (connector.Target) connector.Target->ParseDefaultText(text);
      }
    if (s.Checked("ModelStartCheckBox"))
      SetGroupEditBits(b->ModelFlags, bmCycle, s.Checked("EveryCycleRadioButton"));
  }
  if (s.Checked("LayerCheckBox") && layerId_ >= 0) b->LayerId = layerId_;
  if (classesOn_) ApplyClasses(b->Classes);
  bool look = ApplyLook(b);

  if (s.Checked("DrawTypeCheckBox")) {
    const bool byModel = s.Checked("DllRadioButton");
    SetGroupEditBits(b->ModelFlags, bmDraw, byModel);
    if (!s.Checked("SimpleDispRadioButton") && b->SimpleDisp) b->SetSimpleDispParams(nullptr);
  }
  // The list position that sets the bit varies: 1 hides the name or the block, but 0 shows the
  // centre cross or fixes the position. Check the polarity in each line before changing one of
  // these lists.
  if (s.Checked("NameCheckBox")) SetGroupEditBits(b->Options, boNameHidden, s.Pos("ShowBlockNameComboBox") == 1);
  if (s.Checked("PicPointCheckBox")) SetGroupEditBits(b->Options, boShowCross, s.Pos("PicPointComboBox") == 0);
  if (s.Checked("MoveCheckBox")) SetGroupEditBits(b->Options, boPositionFixed, s.Pos("MoveComboBox") == 0);
  if (s.Checked("HideOrShowCheckBox")) SetGroupEditBits(b->Options, boHidden, s.Pos("HideOrShowComboBox") == 1);
  if (s.Checked("ScaleCheckBox")) {
    const int32_t pos = s.Pos("ScaleComboBox");
    SetGroupEditBits(b->Options, boSizeable, pos >= 1);
    // Position 0 only makes the block not sizeable and keeps both locks. Position 1 clears both
    // locks, 2 locks the height and 3 locks the width.
    if (pos >= 1) {
      SetGroupEditBits(b->ModelFlags, bmLockW, pos == 3);
      SetGroupEditBits(b->ModelFlags, bmLockH, pos == 2);
    }
  }
  if (s.Checked("RemarkCheckBox") || s.Checked("AddRemarkCheckBox") || s.Checked("SearchRemarkCheckBox")) {
    const QString text = EditedComment(s, b->Remark.IsEmpty() ? QString() : b->Remark.Unicode());
    // An empty result releases the stored comment instead of keeping an empty one.
    if (text.isEmpty())
      b->Remark.Release();
    else
      b->Remark.SetUnicode(text);
  }
  if (s.Checked("ACOffCheckBox")) b->ReleaseAutoCompModule();

  // The check boxes, the text fields and the slots below are matched by index: file and function
  // for 32 bits, then the same for 64 bits. All three arrays must keep this order.
  const char* nameBoxes[4] = {"DllNameCheckBox32", "FuncNameCheckBox32", "DllNameCheckBox64",
                              "FuncNameCheckBox64"};
  const char* nameTexts[4] = {"DllNameComboBox32", "FuncNameComboBox32", "DllNameComboBox64",
                              "FuncNameComboBox64"};
  bool anyName = false;
  for (const char* box : nameBoxes) anyName = anyName || s.Checked(box);
  // Automatic compilation takes precedence: while it is on, library and function names entered by
  // hand are ignored.
  if (s.Checked("ACOnCheckBox")) {
    ApplyAutoComp(b, prefix, errors, ok);
  } else if (anyName) {
    // The edits go to a copy, so the block's own reference is still there for comparison. Names
    // whose boxes are off keep the block's present values.
    TDllFunction reference = b->Model;
    b->ReleaseAutoCompModule();
    TDualString* slots[4] = {&reference.Pair32.File, &reference.Pair32.Func, &reference.Pair64.File,
                             &reference.Pair64.Func};
    for (int i = 0; i < 4; ++i)
      if (s.Checked(nameBoxes[i])) slots[i]->SetUtf8(UStrToUtf8(s.Text(nameTexts[i]).trimmed()));
    DropIncompletePair(reference.Pair32);
    DropIncompletePair(reference.Pair64);
    // The slot this build calls decides whether the model is attached anew.
    const TDllFunctionPair& before = b->Model->CallSlot();
    const TDllFunctionPair& after = reference.CallSlot();
    const bool callChanged =
        DualUtf8(before.File) != DualUtf8(after.File) || DualUtf8(before.Func) != DualUtf8(after.Func);
    if (callChanged) {
      bool incompatible = false;
      QStringList loadErrors;
      b->AttachDLLFunc(reference, true, &loadErrors, &incompatible);
      // Attaching already reports incompatible variables, so the check near the end is switched
      // off and cannot add the same message twice.
      varsChanged = false;
      const TDllFunctionPair& used = reference.CallSlot();
      // A missing function is an error only if a name was given. Clearing the names is a valid way
      // to leave the block without a model.
      if (!b->ModelFunc && !used.Func.IsEmpty()) {
        AddGroupEditError(errors, "NoFunctionInLibrary",
                          u"%PREFIX: %BLOCKNAME: Нет функции \"%FUNC\" в %LIB", prefix, b,
                          DualUtf8(used.Func), DualUtf8(used.File));
        ok = false;
      } else if (incompatible) {
        AddGroupEditError(
            errors, "BadVarsForFunction1",
            u"%PREFIX: %BLOCKNAME: недопустимая для данной функции блока структура переменных",
            prefix, b);
        ok = false;
      }
    } else {
      // Only names outside the slot in use have changed, so the reference is stored and the
      // attached function stays as it is.
      b->Model = reference;
    }
  }
  if (s.Checked("DllMouseCheckBox")) {
    const int32_t pos = s.Pos("DllMouseComboBox");
    SetGroupEditBits(b->ModelFlags, bmMouse, pos >= 1);
    SetGroupEditBits(b->ModelFlags, bmPass, pos == 2);
  }
  if (s.Checked("DllSetupCheckBox")) SetGroupEditBits(b->ModelFlags, bmSetup, s.Pos("DllSetupComboBox") == 1);
  if (s.Checked("DllSetupNameCheckBox")) b->SetupText = UStrToUtf8(s.Text("DllSetupNameEdit").trimmed());
  if (s.Checked("DllHintCheckBox")) SetGroupEditBits(b->ModelFlags, bmHint, s.Pos("DllHintComboBox") == 1);
  if (s.Checked("DllKbdCheckBox")) SetGroupEditBits(b->ModelFlags, bmKey, s.Pos("DllKbdComboBox") == 1);
  // Reads the setup bit after the lines above may have changed it, so a setup switched on in this
  // same edit already counts.
  if (s.Checked("DoubleClickCheckBox") && (b->ModelFlags & bmSetup))
    SetGroupEditBits(b->ModelFlags, bmAuto, s.Checked("DllActionRadioButton"));

  // A dimension that was not given is filled from the block's present size. With width_ 120 and
  // height_ -1, a block of 80 by 40 is proposed as 120 by 40.
  if (width_ >= 1 || height_ >= 1) {
    // Kind 6 is the bottom-right grip: the position stays; a block without
    // a working model keeps its size.
    const TERect proposed(b->X, b->Y, width_ >= 1 ? width_ : b->BlockData.Width,
                          height_ >= 1 ? height_ : b->BlockData.Height);
    BlockCallResize(b, proposed, 6, false, false);
    look = true;
  }
  // The check needs an attached function. A model state of 1 afterwards is taken as the function
  // refusing the variables.
  if (varsChanged && b->ModelFunc) {
    QStringList loadErrors;
    b->CallVarCheck(true, &loadErrors);
    if (b->ModelState == 1) {
      AddGroupEditError(
          errors, "BadVarsForFunction1",
          u"%PREFIX: %BLOCKNAME: недопустимая для данной функции блока структура переменных",
          prefix, b);
      ok = false;
    }
  }
  if (look) BlockCallResized(b, true);
  // The block keeps its name, so its present name is passed on. The rename list goes along only
  // for a model block whose variables were renamed.
  if (b->Parent) b->Parent->NotifyChildRenamed(b->NameUtf8(), b, renaming ? &s.Renames : nullptr, nullptr);
  b->FillBlockData();
}

// Edits one connection. State, extra parameters and text are for connections other than buses;
// layer, classes, fixing and visibility apply to both. The style part needs a plain connection,
// which the cast decides by giving null for anything else.
void TGroupEditor::ApplyToConnection(TConnection* c) {
  TGroupEditState& s = state_;
  auto* plain = dynamic_cast<TPlainConnection*>(c);
  const bool bus = c->GetKind() == cnkBus;
  if (!bus) {
    if (s.Checked("ConnStateCheckBox")) SetGroupEditBits(c->Flags, cfOff, s.Pos("ConnStateComboBox") == 1);
    if (s.Checked("ConnExtParamsSetCheckBox") && plain && !s.ConnParams.Empty()) {
      // The container is created only when there is something to store. A parameter with the same
      // identifier is overwritten, and the others the connection already has remain.
      if (!plain->ExtParams) plain->ExtParams = std::make_unique<TConnectionExternalParams>();
      for (const TConnectionExternalParam& param : s.ConnParams.Items)
        plain->ExtParams->FindOrAdd(param.Id) = param;
    }
    if (s.Checked("ConnTextCheckBox") && plain) {
      // count, the lines, show flag, translate flag, alignment
      TConnUserTextFrameState text;
      std::string record;
      for (const QString& line : s.ConnTextRecord) record += UStrToUtf8(line) + "\r\n";
      text.LoadFromText(record);
      text.StoreToConnection(*plain);
    }
  }
  if (bus && s.Checked("RemoveEmptyChnCheckBox")) static_cast<TBus*>(c)->RemoveUnlinkedChannels();
  if (s.Checked("ConnFixCheckBox")) SetGroupEditBits(c->Flags, cfFixPos, s.Pos("ConnFixComboBox") == 0);
  if (s.Checked("ResetPointNamesCheckBox")) c->UpdateAutoLabels();
  if (s.Checked("LayerCheckBox") && layerId_ >= 0) c->LayerId = layerId_;
  if (classesOn_) ApplyClasses(c->Classes);
  if (plain) {
    bool looks = false;
    bool unlink = false;
    TConnectionStyle& style = plain->StoredStyle();
    // Copies the whole chosen style first, so the single fields further down can override parts of
    // it.
    if (styleIndex_ >= 0) {
      TLineStyleItem* item = SchemeLineStyles().Item(styleIndex_);
      style.Assign(item->Style);
      looks = true;
      if (s.IsOn("CB_LinkToStyle")) {
        // An identifier of 0 means the style has not been given one. The first linked connection
        // creates it, and the following ones find it set and share it.
        if (item->Id == 0) item->Id = SchemeLineStyles().NewId();
        c->Flags |= cfLinkStyle;
        plain->LinkStyleId = item->Id;
      } else {
        unlink = true;
      }
    }
    // Tells whether a field's box is checked and, as a side effect, marks the look as changed and
    // the style link for removal. Changing any single field therefore breaks the link, even one
    // made just above, because the connection no longer matches the named style.
    auto field = [&](const char* box) {
      if (!s.Checked(box)) return false;
      looks = unlink = true;
      return true;
    };
    if (field("ConnColorCheckBox")) style.Pen.Color = static_cast<uint32_t>(s.Pos("ConnColorBitBtn"));
    if (field("ConnTypeCheckBox"))
      style.Pen.Style = static_cast<uint8_t>(PenStyleOfTypeIndex(s.Pos("ConnTypeComboBox")));
    if (field("ConnWidthCheckBox")) style.Pen.Width = s.Pos("ConnWidthUpDown");
    if (field("ConnDotCheckBox")) style.SetDotSize(s.Pos("ConnDotUpDown"));
    // Arrow sizes are kept in one byte each.
    if (field("ConnALengthCheckBox"))
      style.ArrowLength = static_cast<uint8_t>(std::min(255, s.Pos("ConnALengthUpDown")));
    // The upper limit is applied before narrowing to a byte: 300 becomes 255, while a plain cast
    // would wrap it to 44.
    if (field("ConnAWidthCheckBox"))
      style.ArrowWidth = static_cast<uint8_t>(std::min(255, s.Pos("ConnAWidthUpDown")));
    if (unlink) {
      c->Flags &= ~cfLinkStyle;
      plain->LinkStyleId = 0;
    }
    if (s.Checked("HideOrShowCheckBox")) SetGroupEditBits(c->Flags, cfHidden, s.Pos("HideOrShowComboBox") == 1);
    if (looks) plain->ClearAltAppearance();
  } else if (s.Checked("HideOrShowCheckBox")) {
    SetGroupEditBits(c->Flags, cfHidden, s.Pos("HideOrShowComboBox") == 1);
  }
  c->FindSourceBlock();
}

// Runs Apply and, when recording is on, stores the objects' state before and after as one undo
// step. In list mode recording also needs RecordUndoInListMode. With recording off the edit runs
// just the same and the selection is left alone.
bool TGroupEditor::ApplyWithUndo(QStringList& errors) {
  TSysUndoHolder& store = SysUndoHolder();
  const bool recording = store.Enabled() && (!list_ || RecordUndoInListMode);
  // Raw pointers are enough here because the set owns the records. They are used only until the
  // set is handed to the store.
  std::vector<std::pair<TMacroBlock*, TUndoGroupEdit*>> records;
  std::unique_ptr<TUndoOperationSet> set;
  std::unique_ptr<TUndoGroupEdit> single;
  if (recording && list_) {
    // The listed objects become the selection of their subsystems, so that
    // each subsystem's record keeps exactly them.
    set = std::make_unique<TUndoOperationSet>(0, false);
    std::vector<TMacroBlock*> parents;
    auto note = [&parents](TMacroBlock* parent) {
      if (parent && std::find(parents.begin(), parents.end(), parent) == parents.end())
        parents.push_back(parent);
    };
    TMacroBlock* root = subsystem_;
    while (root && root->Parent) root = root->Parent;
    // The whole tree is deselected from its root first, so that no object outside the list stays
    // selected and gets into a record. The user's earlier selection is replaced by the listed
    // objects.
    if (root) root->DeselectAllTree();
    int32_t index = -1;
    for (TBlock* b = NextBlock(nullptr, index); b; b = NextBlock(b, index)) {
      b->SetSelected(1);
      note(b->Parent);
    }
    index = -1;
    for (TConnection* c = NextConnection(nullptr, index); c; c = NextConnection(c, index)) {
      c->SetSelected(1);
      note(c->Parent);
    }
    for (TMacroBlock* parent : parents) {
      auto record = std::make_unique<TUndoGroupEdit>(parent, false);
      // Must come after the selection above is complete and before Apply changes anything.
      record->SaveBefore(parent);
      records.emplace_back(parent, record.get());
      set->Add(std::move(record));
    }
  } else if (recording && subsystem_) {
    single = std::make_unique<TUndoGroupEdit>(subsystem_, false);
    single->SaveBefore(subsystem_);
  }
  const bool ok = Apply(std::string(), errors);
  if (single) {
    // The record is completed and stored even when Apply returned false, because other objects may
    // already have been changed and must remain undoable.
    single->SaveAfter(subsystem_);
    store.Add(std::move(single));
  } else if (set) {
    for (auto& [parent, record] : records) record->SaveAfter(parent);
    store.Add(std::move(set));
  }
  return ok;
}
