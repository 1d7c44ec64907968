// The block's variables: the structure and its value area, lookups by path,
// values through connectors, auto-connection descriptions and the
// displacement of the block's position.

#include <QStringList>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/block_alt_name.h"
#include "foundation/geometry_helpers.h"
#include "foundation/installed_slot.h"
#include "foundation/string_pairs.h"
#include "scheme/block.h"
#include "scheme/block_displacement.h"
#include "scheme/conn_change_ask.h"
#include "scheme/conn_watcher_state.h"
#include "scheme/chooser_lists.h"
#include "scheme/macro_block.h"
#include "scheme/notify_holder.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/scheme_object_listeners.h"
#include "variables/direction_letters.h"
#include "variables/plain_vars.h"
#include "variables/struct_var.h"
#include "variables/var_connector.h"

namespace {

TInstalledSlot<TPictureBindingHooks*> gPictureBindingHooks;

// The names of the two service signals, made once (on first use, so also
// during the start-up of the program): every block read from a file gets
// both.
const std::string& BlockStartSignalName() {
  static const std::string name("Start");
  return name;
}

const std::string& BlockReadySignalName() {
  static const std::string name("Ready");
  return name;
}

TVar* NewServiceSignal(const std::string& name, uint8_t dirLetter, uint8_t runMark) {
  auto* signal = new TSignalVar(name);
  signal->SetDirLetter(dirLetter);
  signal->RunMark = runMark;
  return signal;
}

// A null field is no match, so callers may pass the result of GetField without testing it.
bool IsSignalWithDirection(TVar* field, bool input) {
  if (!field || field->TypeLetter() != 'S') return false;
  return input ? field->IsInput() : field->IsOutput();
}

}  // namespace

TPictureBindingHooks::~TPictureBindingHooks() = default;
TPictureBindingHooks* InstallPictureBindingHooks(TPictureBindingHooks* hooks) {
  return gPictureBindingHooks.Install(hooks);
}
TPictureBindingHooks* PictureBindingHooks() { return gPictureBindingHooks; }

// Each pointer is cleared after its delete, so a second call, or a later replacement of one of the
// objects, does not delete it twice.
void TBlock::FreeVarExtras() {
  delete AutoConns;
  AutoConns = nullptr;
  delete Displacement;
  Displacement = nullptr;
  delete AltName;
  AltName = nullptr;
}

// Listeners are told first, while the structure and its values still exist. The values go before
// the structure because only the structure knows how to release them. With `release` false the
// value area stays allocated and the block merely forgets it, so the caller must have kept the
// pointer, as SetVarStruct does.
void TBlock::DeleteVarStruct(bool release) {
  if (!VarStruct) return;
  NotifyBlockVarLayoutChanging(this);
  if (release) VarStruct->ReleaseValue(&varValues_);
  varValues_ = nullptr;
  delete VarStruct;
  VarStruct = nullptr;
  BlockData.VarTreeData = nullptr;
}

// Drops the old variables with their values and starts again with the two service signals, Start
// at index 0 and Ready at index 1.
void TBlock::CreateDefaultVars() {
  DeleteVarStruct(true);
  VarStruct = new TStructVar();
  VarStruct->AppendField(NewServiceSignal("Start", 'I', 1));
  VarStruct->AppendField(NewServiceSignal("Ready", 'O', 2));
  VarStruct->InitValue(&varValues_);
  BlockData.VarTreeData = varValues_;
  VarsChanged(nullptr);
}

// Makes sure the list opens with an input signal and an output signal, judging by type and
// direction, not by name. A list {a, b} of plain numbers becomes {Start, Ready, a, b}; a list
// {input signal, a} only gets Ready at index 1. No value area is made here and VarsChanged is not
// run, unlike in CreateDefaultVars.
void TBlock::BuildDefaultVars() {
  if (!VarStruct) VarStruct = new TStructVar();
  if (!IsSignalWithDirection(VarStruct->GetField(0), true)) {
    // The usual case, a list read from a file: both go in front at once and
    // the list's layout is shifted, not made again.
    VarStruct->InsertTwoFieldsInFront(NewServiceSignal(BlockStartSignalName(), 'I', 1),
                                      NewServiceSignal(BlockReadySignalName(), 'O', 2));
  } else if (!IsSignalWithDirection(VarStruct->GetField(1), false)) {
    VarStruct->InsertField(1, NewServiceSignal(BlockReadySignalName(), 'O', 2));
  }
}

void TBlock::DeleteVar(const std::string& name) {
  if (!VarStruct) return;
  NotifyBlockVarLayoutChanging(this);
  // The value area must be released while the structure still describes its layout. It is then
  // made anew, so the remaining variables also start from their initial values.
  VarStruct->ReleaseValue(&varValues_);
  varValues_ = nullptr;
  VarStruct->DeleteFieldByName(name);
  VarStruct->InitValue(&varValues_);
  BlockData.VarTreeData = varValues_;
  VarsChanged(nullptr);
}

// Appends at the end, so the indexes of the existing variables stay valid, but their values are
// initialised again along with the new one. The pointer goes into the structure, and the caller
// must not delete it afterwards.
void TBlock::AddVar(TVar* variable) {
  NotifyBlockVarLayoutChanging(this);
  if (VarStruct) VarStruct->ReleaseValue(&varValues_);
  varValues_ = nullptr;
  if (!VarStruct) VarStruct = new TStructVar();
  VarStruct->AppendField(variable);
  VarStruct->InitValue(&varValues_);
  BlockData.VarTreeData = varValues_;
  VarsChanged(nullptr);
}

// Returns the index at which the variable now stands. It is appended if no field has the looked-up
// name; otherwise it takes the place of that field, which keeps the order of the list.
int32_t TBlock::AddOrReplaceVar(const std::string& name, TVar* variable, bool keepCase,
                                bool keepMulti) {
  if (!VarStruct) {
    AddVar(variable);
    return 0;
  }
  // A given name may differ from the variable's own, which makes the replacement a rename as well.
  const std::string lookup = name.empty() ? variable->NameUtf8() : name;
  const int32_t index = VarStruct->IndexOfField(lookup);
  if (index < 0) {
    AddVar(variable);
    return VarStruct->FieldCount() - 1;
  }
  NotifyBlockVarLayoutChanging(this);
  TVar* old = VarStruct->GetField(index);
  // Equal type texts mean that the value area keeps its layout and can survive the exchange.
  // Otherwise it is released now, while the old field is still in the structure.
  const bool typeChanged = old->TypeText() != variable->TypeText();
  if (typeChanged) {
    VarStruct->ReleaseValue(&varValues_);
    varValues_ = nullptr;
  }
  // Carries over only the case of the letter, not the direction: an old 'i' and a new 'O' give
  // 'o'. A direction letter of 0 is left alone.
  if (keepCase && variable->DirLetter != 0) {
    variable->DirLetter = IsUpperDirLetter(old->DirLetter) ? ToUpperLetter(variable->DirLetter)
                                                           : ToLowerLetter(variable->DirLetter);
  }
  if (keepMulti) variable->MultiMark = old->MultiMark;
  TStringPairs renames;
  // The old name has to be read before ReplaceField takes the old variable out. VarsChanged passes
  // the pair on so that connections can follow the new name.
  renames.AddRename(old->NameUtf8(), variable->NameUtf8());
  if (typeChanged) {
    VarStruct->ReplaceField(index, variable);
    VarStruct->InitValue(&varValues_);
  } else {
    // The layout is unchanged: the surviving values are re-bound to the new
    // structure so nothing the cells own is lost.
    VarStruct->ReplaceField(index, variable);
    if (varValues_) VarStruct->RebindValue(&varValues_);
  }
  BlockData.VarTreeData = varValues_;
  VarsChanged(&renames);
  return index;
}

// Pairs are applied in order, each looked up among the names the earlier ones left. Unknown names
// are skipped, and true means that at least one was found. Only the names change; telling the
// parent and the listeners is left to the caller.
bool TBlock::RenameVars(const TStringPairs& pairs) {
  if (!VarStruct) return false;
  bool renamed = false;
  for (int32_t i = 0; i < pairs.Count(); ++i) {
    TVar* field = VarStruct->FindFieldByChars(pairs.KeyList.at(i).toUtf8().constData());
    if (!field) continue;
    field->Name.SetUnicode(pairs.ValueList.at(i));
    renamed = true;
  }
  return renamed;
}

// Takes over both `structure` and `holder`. The values survive only when `reset` is false and the
// old and new type texts are equal; in the other cases they are initialised anew. A null structure
// leaves the block without variables.
void TBlock::SetVarStruct(TStructVar* structure, TNotifyHolder* holder,
                          const TStringPairs* renames, bool reset) {
  bool release = true;
  if (!reset && VarStruct)
    release = !structure || VarStruct->TypeText() != structure->TypeText();
  // Must be saved here, because DeleteVarStruct clears varValues_ even when it does not release
  // the area.
  uint8_t* surviving = release ? nullptr : varValues_;
  // With a structure the deletion below tells the keeper of stored states.
  if (!VarStruct) NotifyBlockVarLayoutChanging(this);
  DeleteVarStruct(release);
  VarStruct = structure;
  if (VarStruct) {
    if (release) {
      VarStruct->InitValue(&varValues_);
    } else {
      varValues_ = surviving;
      // The kept values still belong to the old structure's fields, so they are bound to the new
      // one before use.
      VarStruct->RebindValue(&varValues_);
    }
  }
  BlockData.VarTreeData = varValues_;
  // Passing the block's present holder keeps it, while passing null deletes it and leaves none.
  if (holder != AutoConns) {
    delete AutoConns;
    AutoConns = holder;
  }
  VarsChanged(renames);
}

TStructVar* TBlock::CloneVarStruct() { return VarStruct ? VarStruct->CloneStruct() : nullptr; }

void TBlock::ListVariables(QStringList& strings, const std::string& wantedType,
                           const std::string& wantedStruct, int32_t bits, int32_t depth) {
  if (!VarStruct) return;
  TVarChooserList list;
  for (int32_t i = 0; i < VarStruct->FieldCount(); ++i)
    ListToStrings(VarStruct->GetField(i), list, "", "", wantedType, wantedStruct, bits, depth, "");
  for (const std::string& item : list.Items) strings.append(QString::fromStdString(item));
}

// ------------------------------------------------------------ by path

void TBlock::BindVarConnector(const std::string& path, TVarConnector& connector) {
  // The connector is emptied before anything else, so a path that is empty or cannot be resolved
  // leaves it unbound instead of pointing at its former variable.
  if (connector.Path())
    connector.FreePath();
  else
    connector.PathLength = 0;
  connector.Target = nullptr;
  if (path.empty()) return;
  if (!VarStruct) return;
  VarStruct->ResolvePath(path, connector);
  // A failed search may have stored part of the path, which is freed so that an unbound connector
  // holds none.
  if (!connector.Target) connector.FreePath();
}

void TBlock::BindVarConnector(const char* path, TVarConnector& connector) {
  BindVarConnector(path ? std::string(path) : std::string(), connector);
}

std::string TBlock::ConnectorRemarkText(TVarConnector& connector) {
  if (!VarStruct || !connector.Target) return std::string();
  TVar* top = VarStruct->FieldByConnector(connector);
  // The flag first: the remark's copy is made only where it may be shown.
  if (!top || top->ShowRemMark != 1 || top->GetRem().empty()) return std::string();
  return VarConnectorText(VarStruct, &connector, false);
}

// The common gate of the value methods below. Null means no variables, an unbound connector or no
// value area; readers then give 0, false or an empty text, and writers do nothing. A connector
// bound before the structure was exchanged must be bound again first, since its Target belongs to
// the old one.
void* TBlock::ConnectorValueAddress(TVarConnector& connector, bool forWrite) {
  if (!VarStruct || !connector.Target || !varValues_) return nullptr;
  return VarStruct->ValuePtrByConnector(connector, &varValues_, forWrite);
}

TVar* TBlock::FindVarByName(const std::string& path) {
  if (!VarStruct || path.empty()) return nullptr;
  TVarConnector connector;
  VarStruct->ResolvePath(path, connector);
  return connector.Target;
}

// Gives the index in the block's own list. For a path into a structure this is the outermost
// variable's index, because only the first step of the path is returned.
int32_t TBlock::VarIndexByPath(const std::string& path) {
  if (!VarStruct || path.empty()) return -1;
  TVarConnector connector;
  VarStruct->ResolvePath(path, connector);
  if (!connector.Target || connector.PathLength < 1 || !connector.Path()) return -1;
  return connector.Path()[0];
}

TVar* TBlock::VarByIndex(int32_t index) { return VarStruct ? VarStruct->GetField(index) : nullptr; }

double TBlock::ConnectorValueAsDouble(TVarConnector& connector) {
  void* cell = ConnectorValueAddress(connector, false);
  return cell ? connector.Target->ValueAsDouble(cell) : 0.0;
}

int32_t TBlock::ConnectorValueAsInt(TVarConnector& connector) {
  void* cell = ConnectorValueAddress(connector, false);
  return cell ? connector.Target->ValueAsInt(cell) : 0;
}

bool TBlock::ConnectorValueIsTrue(TVarConnector& connector) {
  void* cell = ConnectorValueAddress(connector, false);
  return cell ? connector.Target->ValueIsTrue(cell) : false;
}

std::string TBlock::GetVarValueText(TVarConnector& connector, int32_t precision) {
  void* cell = ConnectorValueAddress(connector, false);
  return cell ? connector.Target->FormatValuePrec(cell, precision) : std::string();
}

void TBlock::SetVarValueText(TVarConnector& connector, const std::string& text) {
  void* cell = ConnectorValueAddress(connector, true);
  if (cell) connector.Target->ParseValue(cell, text);
}

std::string TBlock::GetVarValueTextByPath(const std::string& path) {
  TVarConnector connector;
  BindVarConnector(path, connector);
  void* cell = ConnectorValueAddress(connector, false);
  return cell ? connector.Target->FormatValue(cell, false) : std::string();
}

void TBlock::SetVarValueTextByPath(const std::string& path, const std::string& text) {
  TVarConnector connector;
  BindVarConnector(path, connector);
  void* cell = ConnectorValueAddress(connector, true);
  if (cell) connector.Target->ParseValueFull(cell, text, false);
}

// Has to run last, once the structure and varValues_ are both in place. The block's own bindings
// are renewed first, then the parent learns of the renames, and the listeners are told when the
// block's data is filled again.
void TBlock::VarsChanged(const TStringPairs* renames) {
  BindPictureVariables();
  // Connections and other blocks bind again to the (renamed) variables.
  if (Parent) Parent->NotifyChildRenamed(NameUtf8(), this, renames, nullptr);
  FillBlockData();
  NotifyBlockVarsChanged(this);
}

// ------------------------------------------------------ picture bindings

void TBlock::BindPictureVariables() {
  if (Picture)
    if (TPictureBindingHooks* hooks = PictureBindingHooks()) hooks->BindAll(Picture, this);
  // The names are what is kept; the connectors are found anew from them after each change, as
  // their targets may have been deleted with the old structure.
  if (Displacement) {
    BindVarConnector(Displacement->XName, Displacement->X);
    BindVarConnector(Displacement->YName, Displacement->Y);
  }
}

// A block with a picture keeps its bindings in the picture, one without in Displacement, which
// knows only x and y. So without a picture the angle, scale and visibility have no effect. A
// parameter is applied only if its flag is set.
void TBlock::SetPictureBindings(const std::string& x, const std::string& y, const std::string& angle,
                                const std::string& scale, const std::string& visibility,
                                bool setX, bool setY, bool setAngle, bool setScale,
                                bool setVisibility) {
  if (Picture) {
    if (TPictureBindingHooks* hooks = PictureBindingHooks()) {
      if (setX) hooks->SetBinding(Picture, pbX, x);
      if (setY) hooks->SetBinding(Picture, pbY, y);
      if (setAngle) hooks->SetBinding(Picture, pbAngle, angle);
      if (setScale) hooks->SetBinding(Picture, pbScale, scale);
      if (setVisibility) hooks->SetBinding(Picture, pbVisibility, visibility);
    }
    // The picture now carries the shift; a Displacement left beside it would be added a second
    // time in GetDisplacedPos.
    delete Displacement;
    Displacement = nullptr;
    return;
  }
  // Only clearing both axes together removes the object. Setting x alone to an empty text keeps
  // it, with the name of y unchanged.
  if (setX && setY && x.empty() && y.empty()) {
    delete Displacement;
    Displacement = nullptr;
    return;
  }
  if (!setX && !setY) return;
  if (!Displacement) Displacement = new TBlockDisplacement;
  // Only names are stored here; the connectors X and Y follow when BindPictureVariables runs.
  if (setX) Displacement->XName = x;
  if (setY) Displacement->YName = y;
}

// The last three pointers come in the reverse order of SetPictureBindings. Null pointers are
// skipped, and a binding that does not exist gives an empty text.
void TBlock::GetPictureBindings(std::string* x, std::string* y, std::string* visibility,
                                std::string* scale, std::string* angle) {
  TPictureBindingHooks* hooks = Picture ? PictureBindingHooks() : nullptr;
  auto picked = [&](TPictureBinding which) {
    return hooks ? hooks->GetBinding(Picture, which) : std::string();
  };
  if (Picture) {
    if (x) *x = picked(pbX);
    if (y) *y = picked(pbY);
  } else {
    if (x) *x = Displacement ? Displacement->XName : std::string();
    if (y) *y = Displacement ? Displacement->YName : std::string();
  }
  if (visibility) *visibility = picked(pbVisibility);
  if (scale) *scale = picked(pbScale);
  if (angle) *angle = picked(pbAngle);
}

// Without a Displacement both results are 0, but with one an unbound axis leaves its argument
// untouched, so the caller has to set a start value. The values read are also remembered in LastX
// and LastY.
void TBlock::CalcBlockPointCoords(int32_t& x, int32_t& y) {
  if (!Displacement) {
    x = 0;
    y = 0;
    return;
  }
  if (Displacement->X.Target) x = Displacement->LastX = ConnectorValueAsInt(Displacement->X);
  if (Displacement->Y.Target) y = Displacement->LastY = ConnectorValueAsInt(Displacement->Y);
}

void TBlock::DisplacementShift(bool calcMode, int32_t& dx, int32_t& dy) {
  // Both start at 0: an axis without a bound variable does not move.
  dx = 0;
  dy = 0;
  if (calcMode) CalcBlockPointCoords(dx, dy);
}

// ------------------------------------------------------ auto-connections

const char* TBlock::ControlVarFor(const std::string& path, TVar** controlVariable) {
  // Cleared first, so that each early return leaves a defined result. It can also stay null beside
  // a returned name, when the block has no variable of that name.
  if (controlVariable) *controlVariable = nullptr;
  if (!AutoConns) return nullptr;
  const char* control = AutoConns->FindControlChars(path);
  if (control && controlVariable && VarStruct) *controlVariable = VarStruct->FindFieldByChars(control);
  return control;
}

void TBlock::SetAutoConnections(TNotifyHolder* holder) {
  // Without this test, handing back the present holder would delete the very object that is then
  // stored.
  if (holder == AutoConns) return;
  delete AutoConns;
  AutoConns = holder;
}

TNotifyHolder& TBlock::MakeAutoConns() {
  if (!AutoConns) AutoConns = new TNotifyHolder;
  return *AutoConns;
}

// Creates the object on first demand. The reference is good only until Displacement is deleted,
// which SetPictureBindings may also do.
TBlockDisplacement& TBlock::MakeDisplacement() {
  if (!Displacement) Displacement = new TBlockDisplacement;
  return *Displacement;
}

void TBlock::DeleteDisplacement() {
  delete Displacement;
  Displacement = nullptr;
}

TNotifyHolder* TBlock::CopyAutoConnections() { return AutoConns ? AutoConns->Copy() : nullptr; }

// ------------------------------------------------------------- position

TPoint TBlock::GetDisplacedPos(TPoint offset, bool applyVars, bool applyAngle, double zoom) {
  int32_t dx = 0;
  int32_t dy = 0;
  double angle = 0.0;
  double scale = 1.0;
  // Reads the variables directly and leaves LastX and LastY alone, so asking for a position does
  // not alter the remembered shift.
  if (applyVars && Displacement) {
    if (Displacement->X.Target) dx = ConnectorValueAsInt(Displacement->X);
    if (Displacement->Y.Target) dy = ConnectorValueAsInt(Displacement->Y);
  }
  // A null `hooks` covers three cases at once: variables not wanted, no picture and no hooks
  // installed. Angle 0 and scale 1 then stay in force.
  TPictureBindingHooks* hooks = applyVars && Picture ? PictureBindingHooks() : nullptr;
  if (hooks) {
    if (applyAngle && hooks->IsBound(Picture, pbAngle)) angle = hooks->BoundValue(Picture, pbAngle);
    if (hooks->IsBound(Picture, pbScale)) scale = hooks->BoundValue(Picture, pbScale);
    if (hooks->IsBound(Picture, pbX)) dx += static_cast<int32_t>(hooks->BoundValue(Picture, pbX));
    if (hooks->IsBound(Picture, pbY)) dy += static_cast<int32_t>(hooks->BoundValue(Picture, pbY));
  }
  // The shift is in the units of X and Y, so it is added before zooming. X 10 with dx 5 at zoom
  // 1.5 gives 22.5, cut to 22; cutting goes toward zero, so -22.5 gives -22.
  const double px = (static_cast<double>(X) + dx) * zoom;
  const double py = (static_cast<double>(Y) + dy) * zoom;
  const TPoint p{static_cast<int32_t>(std::trunc(px)), static_cast<int32_t>(std::trunc(py))};
  // The picture's own scale enters only here, with the zoom; it does not move the point computed
  // above.
  return TransformPoint(p, offset, angle, zoom * scale);
}

// ------------------------------------------------- connection-change asks

TConnChangeAsk* TBlock::FindConnChangeAsk(int32_t key, const std::string& variable) {
  // Both the key and the name must match. New entries go to the front, so of two equal ones the
  // later is found.
  for (TConnChangeAsk* ask = ConnChangeAsks; ask; ask = ask->Next)
    if (ask->Key == key && ask->VarName == variable) return ask;
  return nullptr;
}

TConnChangeAsk* TBlock::AddConnChangeAsk() {
  auto* ask = new TConnChangeAsk;
  // The entry is linked in before its key and variable name are filled in, which is left to the
  // caller. The list owns it until ClearConnChangeAsks.
  ask->Next = ConnChangeAsks;
  ConnChangeAsks = ask;
  ConnWatcherState().ListChanged = true;
  return ask;
}

void TBlock::ClearConnChangeAsks() {
  while (TConnChangeAsk* ask = ConnChangeAsks) {
    // The head moves on before the delete, so the list never points at a destroyed entry and is
    // empty at the end.
    ConnChangeAsks = ask->Next;
    delete ask;
  }
}
