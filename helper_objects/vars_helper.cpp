/*
 * Builds a set of variables for a model and puts it to use. The set is filled from single
 * declarations, description texts, a connection or copies of existing objects; InstallStruct then
 * registers it as a structure type of the scheme, or ApplyToBlock gives it to a block. Structure
 * and AutoConns may be null, so the code that adds to them goes through EnsureStructure and
 * EnsureAutoConns, while readers test for null. The type renames are passed along when variables
 * are added or read.
 */
#include "helper_objects/vars_helper.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "connections/plain_connection.h"
#include "execution/engine_host.h"
#include "foundation/c_identifiers.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/notify_holder.h"
#include "scheme/output_block.h"
#include "scheme/var_types_compatible.h"
#include "scheme_files/auto_connections_form.h"
#include "scheme_files/var_text_reader.h"
#include "variables/array_var.h"
#include "variables/direction_letters.h"
#include "variables/name_and_remark.h"
#include "variables/struct_holder.h"
#include "variables/struct_rename_questions.h"
#include "variables/struct_renames.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"
#include "variables/var_service_view.h"

namespace {

// The variable flags a set applies when adding: direction and its case,
// the three options, the outermost matrix's option.
constexpr uint8_t kVarSetAddMask = VarFlagInput | VarFlagOutput | VarFlagMenu | VarFlagRun |
                                   VarFlagShown | VarFlagShowRem | VarFlagOneIndex;

// A text read line by line by the scheme's text reader (it reads a buffer
// of its own in place).
class TVarSetTextReader {
 public:
  explicit TVarSetTextReader(const std::string& text) : text_(text) { Reopen(); }
  // The reader is given a pointer into buffer_, which must not change while it reads. Reopen
  // refills it from text_, so the text can be read again from its first line.
  void Reopen() {
    buffer_ = text_;
    reader.OpenBuffer(buffer_.data(), static_cast<int32_t>(buffer_.size()), QStringLiteral("vs"),
                      false);
  }
  // The first word of the first line, lower case; the cursor stays behind it.
  std::string FirstWordLower(const char*& cursor) {
    // When there is no line, `cursor` stays as the caller set it; CreateByDescr relies on this by
    // starting with null.
    if (!reader.NextLine(true)) return std::string();
    cursor = reader.LineChars();
    return QString::fromStdString(reader.ReadWord(cursor)).toLower().toStdString();
  }
  TTextFileStack reader;

 private:
  std::string text_;
  std::string buffer_;
};

// The structure type a '{' variable takes, seen through the renames.
TVar* NewVarSetStructField(const std::string& structName, const TStringPairs* renames) {
  if (structName.empty()) return nullptr;
  if (renames) {
    // The renamed type is tried first; if no variable can be made of it, the name as given is
    // tried below.
    std::string mapped = structName;
    renames->ValueOfKey(mapped);
    if (TVar* var = NewVarOfType('{', mapped, nullptr, false)) return var;
  }
  return NewVarOfType('{', structName, nullptr, false);
}

// The error icon of a message box.
constexpr int kVarSetErrorIcon = 16;

}  // namespace

TVarsHelper::TVarsHelper() : AutoConns(std::make_unique<TNotifyHolder>()) {}

TVarsHelper::~TVarsHelper() = default;

TStructVar& TVarsHelper::EnsureStructure() {
  if (!Structure) Structure = std::make_unique<TStructVar>();
  return *Structure;
}

TNotifyHolder& TVarsHelper::EnsureAutoConns() {
  if (!AutoConns) AutoConns = std::make_unique<TNotifyHolder>();
  return *AutoConns;
}

// Null stands for no renames, which lets NewVarSetStructField skip the lookup.
const TStringPairs* TVarsHelper::ActiveTypeRenames() const {
  return TypeRenames.Count() > 0 ? &TypeRenames : nullptr;
}

// Index -1 means the structure itself; any other index outside 0 to FieldCount() - 1 gives null.
// The variable still belongs to the set.
TVar* TVarsHelper::VarAt(int32_t index) const {
  if (!Structure) return nullptr;
  if (index == -1) return Structure.get();
  if (index < 0 || index >= Structure->FieldCount()) return nullptr;
  return Structure->GetField(index);
}

// Makes a variable that belongs to no structure yet; the caller owns it. A bad name, letter or
// depth, or a type that cannot be made, gives null.
TVar* NewVarSetVariable(const char* nameText, char typeLetter, const std::string& structName,
                        int32_t flags, int32_t arrayDepth, const char* defaultText,
                        const TStringPairs* typeRenames) {
  // Deeper matrices than any reader takes back are refused.
  if (!nameText || typeLetter == 'M' || arrayDepth < 0 || arrayDepth >= MaxVarNesting)
    return nullptr;
  std::string name;
  std::string remark;
  // nameText may carry a remark along with the name, so it is split first and only the name has to
  // be a C identifier.
  const bool quotedRemark = SplitNameAndRem(nameText, name, remark);
  if (!IsCIdentifier(name.c_str())) return nullptr;
  TVar* var = typeLetter == '{' ? NewVarSetStructField(structName, typeRenames)
                                : NewVarOfType(typeLetter, std::string(), nullptr, false);
  if (!var) return nullptr;
  // Every turn wraps what exists so far: depth 2 gives an array of arrays with the typed variable
  // innermost. Flags, name, remark and default then go to the outermost one.
  for (int32_t i = 0; i < arrayDepth; ++i) var = new TArrayVar(var);
  std::unique_ptr<TVar> owned(var);
  // Only the low byte of `flags` is used, and of it only the bits in kVarSetAddMask take effect. A
  // quoted remark switches VarFlagShowRem on even if the caller did not.
  const uint8_t varFlags =
      static_cast<uint8_t>((flags & 0xFF) | (quotedRemark ? VarFlagShowRem : 0));
  owned->SetFlagsByMask(varFlags, kVarSetAddMask);
  owned->Name.SetUtf8(name);
  if (!remark.empty()) owned->SetRem(remark);
  if (defaultText) owned->ParseDefaultText(defaultText);
  return owned.release();
}

int32_t TVarsHelper::AddVar(int32_t index, const char* nameText, char typeLetter,
                            const std::string& structName, int32_t flags, int32_t arrayDepth,
                            const char* defaultText) {
  std::unique_ptr<TVar> var(NewVarSetVariable(nameText, typeLetter, structName, flags, arrayDepth,
                                              defaultText, ActiveTypeRenames()));
  if (!var) return -1;
  TStructVar& structure = EnsureStructure();
  const std::string name = var->NameUtf8();
  if (structure.IndexOfField(name) >= 0) {
    // A name already present is refused unless the caller asked for a unique one. The new variable
    // is then renamed; the existing field keeps its name.
    if (!(flags & kVarSetUniqueName)) return -1;
    var->Name.SetUtf8(structure.UniqueFieldName(name));
  }
  const int32_t count = structure.FieldCount();
  // An index outside the fields appends: with 3 fields, -1 and 7 both become 3.
  const int32_t at = index < 0 || index > count ? count : index;
  // From here on the structure owns the variable; on the earlier returns `var` deletes it.
  structure.InsertField(at, var.release());
  return at;
}

int32_t TVarsHelper::AddVarByTypeText(int32_t index, const char* nameText,
                                      const std::string& typeText, int32_t flags,
                                      const char* defaultText) {
  const QString& matrixWord = DisplayNameTable(VtnMatrix);
  const QString& oneIndexWord = DisplayNameTable(VtnArray);
  char letter = 0;
  std::string structName;
  int32_t depth = 0;
  // The type text has one word a line, in any order. The matrix word followed by a type name gives
  // depth 1 and that type's letter; a matrix and an array line together give depth 2 and set
  // VarFlagOneIndex. Every other line counts as a type name, and the last one decides the letter.
  for (const QString& raw : QString::fromStdString(typeText).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.compare(matrixWord, Qt::CaseInsensitive) == 0) {
      ++depth;
    } else if (line.compare(oneIndexWord, Qt::CaseInsensitive) == 0) {
      ++depth;
      flags |= VarFlagOneIndex;
    } else {
      letter = TypeLetterFromDisplayName(line);
      if (letter == '{') structName = line.toStdString();
    }
  }
  // Matrix and array words alone name no element type, so nothing is added.
  if (!letter) return -1;
  return AddVar(index, nameText, letter, structName, flags, depth, defaultText);
}

int32_t TVarsHelper::AddVarByDescr(int32_t index, const std::string& text) {
  TStructVar& structure = EnsureStructure();
  const int32_t before = structure.FieldCount();
  TVarSetTextReader source(text);
  bool ok = true;
  TVarTextReader(source.reader)
      .ReadDescription(structure, "", false, ActiveTypeRenames(), ok, index, nullptr);
  if (!ok || structure.FieldCount() == before) return -1;
  // The place of the new variable: with 3 fields before and one added, index -1 or 5 gives 3,
  // index 1 gives 1.
  return index < 0 || index > before ? structure.FieldCount() - 1 : index;
}

bool TVarsHelper::CreateByDescr(const std::string& text) {
  // The old structure is gone even if the text cannot be read; auto-connections and renames are
  // not touched.
  Structure = std::make_unique<TStructVar>();
  TVarSetTextReader source(text);
  const char* cursor = nullptr;
  // A text that opens with "struct" is a structure with its heading. Any
  // other opening word followed by a "type" value is passed over, the value
  // names the structure and its variables follow as a bare list. A text
  // without either is a bare list from its first line: the declarations
  // models pass, one a line, keep their first variable.
  const bool heading = source.FirstWordLower(cursor) == "struct";
  // `cursor` is still null when the text had no line, and the test on `at` keeps ReadWord away
  // from it.
  const char* at = cursor;
  const bool named =
      at && QString::fromStdString(source.reader.ReadWord(at)).toLower() == QLatin1String("type");
  if (named) Structure->TypeName.SetUtf8(UnescapeTextValue(source.reader.ReadValue(at)));
  // FirstWordLower has already taken the first line, which in a bare list is a declaration, so
  // reading starts over.
  if (!heading && !named) source.Reopen();
  const bool ok = TVarTextReader(source.reader)
                      .ReadList(*Structure, "", nullptr, ActiveTypeRenames(), heading);
  return ok && !source.reader.HasErrors();
}

bool TVarsHelper::CreateAutoConnsByDescr(const std::string& text) {
  TNotifyHolder& holder = EnsureAutoConns();
  // The text replaces the connections instead of adding to them.
  holder.Clear();
  TVarSetTextReader source(text);
  const char* cursor = nullptr;
  // The opening word "auto" is optional; without it the first line is already a connection and has
  // to be read again.
  if (source.FirstWordLower(cursor) != "auto") source.Reopen();
  ReadAutoConnectionsText(holder, source.reader, std::string(), nullptr);
  // A text without connections leaves AutoConns null; EnsureAutoConns makes a new holder when one
  // is next needed.
  if (holder.Count() == 0) AutoConns.reset();
  return !source.reader.HasErrors();
}

// Works on copies, so the caller keeps its objects. A null structure leaves the set without one,
// and null connections leave an empty holder. The renames referred to the former contents and are
// cleared.
void TVarsHelper::SetStructAndNotify(TStructVar* structure, const TNotifyHolder* autoConns) {
  Structure.reset(structure ? structure->CloneStruct() : nullptr);
  if (autoConns)
    AutoConns.reset(autoConns->Copy());
  else
    EnsureAutoConns().Clear();
  TypeRenames.Clear();
  VarRenames.Clear();
}

void TVarsHelper::SetFromConn(TConnection* connection, const char* nameText) {
  auto* net = dynamic_cast<TPlainConnection*>(connection);
  // Anything but a plain connection leaves the set as it was. Past this point the former contents
  // go, even if the connection then yields no source variable.
  if (!net || net->GetKind() != cnkPlain) return;
  TStructVar& structure = EnsureStructure();
  structure.SetFieldCount(0);
  structure.Relayout();
  if (AutoConns) AutoConns->Clear();
  TypeRenames.Clear();
  VarRenames.Clear();
  std::unique_ptr<TVar> var(net->CloneSourceVar());
  if (!var) return;
  if (nameText) var->Name.SetUtf8(MakeCIdentifier(nameText));
  structure.AppendField(var.release());
}

int32_t TVarsHelper::AddAutoConn(const std::string& var, const std::string& target) {
  TNotifyHolder& holder = EnsureAutoConns();
  // Only the same pair of variable and target is refused, so one variable may have several
  // targets. The answer is the index of the new pair, at the end of the list.
  if (holder.Contains(var, target)) return -1;
  holder.Add(var, target);
  return holder.Count() - 1;
}

// Gives the first match only. The text belongs to the holder and is good only until the
// connections change.
const char* TVarsHelper::FindAutoConn(const std::string& var) const {
  if (!AutoConns) return nullptr;
  for (int32_t i = 0; i < AutoConns->Count(); ++i)
    if (AutoConns->At(i).Var == var) return AutoConns->At(i).Ctrl.c_str();
  return nullptr;
}

// Registers the structure under its type name. A free name gets a copy of it, and the same type
// already there needs nothing. A different type under that name makes the set take another name;
// this still returns true, with `code` at vsrRenamed.
bool TVarsHelper::InstallStruct(int32_t& code) {
  if (!Structure || Structure->FieldCount() == 0) {
    code = vsrNoStructure;
    return false;
  }
  const std::string name = Structure->TypeName.GetUtf8();
  if (name.empty()) {
    code = vsrNoTypeName;
    return false;
  }
  // A type carries no direction and no option.
  Structure->SetFlagByte(2);
  Structure->SetDirLetter(0);
  TStructVar* existing = SchemeStructTypes.FindByName(name);
  if (!existing) {
    SchemeStructTypes.AddCopy(Structure.get());
    code = vsrDone;
    return true;
  }
  if (existing->SameTypeAs(Structure.get())) {
    code = vsrDone;
    return true;
  }
  code = vsrRenamed;
  if (SchemeStructRenames.IsActive()) {
    // A decision recorded earlier for this name is reused, so the user is not asked again and no
    // further type is added.
    const int32_t decided = SchemeStructRenames.Pairs.IndexOfKey(name);
    if (decided >= 0) {
      Structure->TypeName.SetUtf8(SchemeStructRenames.Pairs.ValueList[decided].toStdString());
      return true;
    }
  }
  std::string chosen;
  // Types of the same layout under other names could serve instead. The user is asked only if
  // there are any and the questions are installed; an empty answer leads to a new type below.
  if (std::unique_ptr<QStringList> same = SchemeStructTypes.SameLayoutTypes(Structure.get());
      same && !same->isEmpty()) {
    if (TStructRenameQuestions* questions = StructRenameQuestions())
      chosen = questions->AskStructRename(name, *same);
  }
  if (chosen.empty()) {
    chosen = SchemeStructTypes.UniqueTypeName(name);
    // The name has to change before AddCopy, or the copy would carry the name that is already
    // taken.
    Structure->TypeName.SetUtf8(chosen);
    SchemeStructTypes.AddCopy(Structure.get());
  } else {
    Structure->TypeName.SetUtf8(chosen);
  }
  // Recorded for a picked type and a new one alike, so that a later call with this name finds the
  // decision above while the renames are active.
  SchemeStructRenames.Record(name, chosen);
  return true;
}

// A model block takes the whole structure, an input or output block exactly one variable. The
// block receives clones and the set keeps its structure, but the type name and signal directions
// are changed in the set itself.
bool TVarsHelper::ApplyToBlock(TBlock* block, int32_t& code) {
  const int32_t kind = block ? block->GetKind() : 0;
  if (kind != bkModel && kind != bkInput && kind != bkOutput) {
    code = vsrNoBlock;
    return false;
  }
  if (!Structure) {
    code = vsrNoStructure;
    return false;
  }
  if (kind == bkModel) {
    // The calculation arrays point into the block's values.
    EngineHost()->MarkCalcArraysForRebuild();
    // The first two fields must be signals; the lines below use fields 0 and 1 without testing
    // them for null.
    if (!Structure->StartsWithTwoSignals()) {
      code = vsrNoSignals;
      return false;
    }
    Structure->TypeName.SetUtf8(std::string());
    TVar* start = Structure->GetField(0);
    TVar* ready = Structure->GetField(1);
    // Forces the first signal to be an input and the second an output while keeping the case of
    // their letters: an upper-case letter becomes 'I' or 'O', any other 'i' or 'o'.
    start->DirLetter = IsUpperDirLetter(start->DirLetter) ? 'I' : 'i';
    ready->DirLetter = IsUpperDirLetter(ready->DirLetter) ? 'O' : 'o';
    start->SetFlagByte(1);
    // Must run before the connections are copied for the block, so that it gets only those that
    // fit.
    DropUnfitAutoConns();
    block->SetVarStruct(Structure->CloneStruct(), AutoConns ? AutoConns->Copy() : nullptr,
                        &VarRenames, false);
    block->CallVarCheck(true, nullptr);
    // The block already has its new variables when the check runs; a refusal is only reported
    // here.
    if (block->ModelState == 1) {
      code = vsrModelRefused;
      return false;
    }
    code = vsrDone;
    return true;
  }
  if (Structure->FieldCount() != 1) {
    code = vsrPortNeedsOne;
    return false;
  }
  Structure->TypeName.SetUtf8(std::string());
  try {
    SetPortVariable(block, Structure->GetField(0) ? Structure->GetField(0)->Clone() : nullptr);
  } catch (...) {
    // Shown to the user, and reported to the model as the failure it is.
    ShowMessageBoxUtf8Str(block->GetFullName() + "\nEX: Setting block variables", nullptr,
                          kVarSetErrorIcon);
    code = vsrPortFailed;
    return false;
  }
  code = vsrDone;
  return true;
}

// Every kind but bkInput is taken as an output block and the casts test nothing, so the caller
// must have checked the kind, as ApplyToBlock does.
void TVarsHelper::SetPortVariable(TBlock* port, TVar* variable) {
  if (port->GetKind() == bkInput)
    static_cast<TInputBlock*>(port)->SetPortVar(variable);
  else
    static_cast<TOutputBlock*>(port)->SetPortVar(variable);
}

// A missing structure counts as equal to one without fields.
bool TVarsHelper::Compare(TVarsHelper& other, int32_t flags) {
  if (Structure) {
    if (!other.Structure) {
      if (Structure->FieldCount() != 0) return false;
    } else if (!Structure->SameAs(other.Structure.get(), static_cast<uint32_t>(flags))) {
      return false;
    }
  } else if (other.Structure && other.Structure->FieldCount() != 0) {
    return false;
  }
  // Auto-connections count only for flags 0 or with the bit 0x80: flags 1 ends here, 0x81 goes on
  // to compare them.
  if (flags != 0 && !(flags & 0x80)) return true;
  // Asked in both directions, so that the answer does not depend on which set the call is made on.
  return SameAutoConnections(AutoConns.get(), other.AutoConns.get()) &&
         SameAutoConnections(other.AutoConns.get(), AutoConns.get());
}

void TVarsHelper::DropUnfitAutoConns() {
  if (!AutoConns || !Structure) return;
  // Runs backwards because a deletion moves the later elements down; the indexes still to be
  // visited stay right.
  for (int32_t i = AutoConns->Count() - 1; i >= 0; --i) {
    const TNotifyElement& e = AutoConns->At(i);
    TVar* var = Structure->FindFieldByChars(e.Var.c_str());
    TVar* target = Structure->FindFieldByChars(e.Ctrl.c_str());
    // A connection stays only if both names are fields of the structure, its variable is an input
    // or output, and the two types are compatible.
    const bool fits = var && target && (var->IsInput() || var->IsOutput()) &&
                      VarTypesCompatible(var, target, nullptr);
    if (!fits) AutoConns->Delete(i);
  }
}

void TVarsHelper::StructRenamed(const std::string& oldName, TStructVar* newType) {
  if (!Structure) return;
  // A null newType stands for a type that no longer exists, so its uses are removed instead of
  // replaced.
  if (newType)
    Structure->ReplaceStructType(oldName, newType);
  else
    Structure->RemoveStructType(oldName);
}
