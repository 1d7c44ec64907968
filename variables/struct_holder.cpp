/*
 * Keeps an owned, ordered list of structure types and carries a changed definition into the types
 * that nest it. Lookups go through IndexOfType, whose -1 TypeAt turns into null. Replacing a type
 * first measures the whole result and only then changes entries, so a refusal leaves the list as
 * it was. Blocks and buses are reached only through the installed users object; without one, the
 * usage queries answer no and propagation does nothing. Pointers handed out by lookups die when
 * their entry is replaced, deleted or cleared.
 */
#include "variables/struct_holder.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_names.h"
#include "foundation/file_io.h"
#include "foundation/installed_slot.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "variables/struct_type_users.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"
#include "variables/value_limits.h"
#include "variables/var_forms.h"

TStructHolder SchemeStructTypes;

namespace {

// With 0 the children stand at 1; a negative indent, which means no blanks, stays as it is at
// every depth.
int32_t ChildIndent(int32_t indent) { return indent < 0 ? indent : indent + 1; }

TInstalledSlot<TStructTypeUsers*> installedUsers;

}  // namespace

TStructTypesUndo::~TStructTypesUndo() = default;
TStructTypeUsers::~TStructTypeUsers() = default;

TStructTypeUsers* StructTypeUsers() { return installedUsers; }
TStructTypeUsers* InstallStructTypeUsers(TStructTypeUsers* users) {
  return installedUsers.Install(users);
}

int32_t BlocksUsingStructType(const std::string& name) {
  return installedUsers ? installedUsers->BlocksUsingStructType(name) : 0;
}

bool BusesUseStructType(const std::string& name) {
  return installedUsers && installedUsers->BusesUseStructType(name);
}

bool SchemeUsesStructType(const std::string& name) {
  return BlocksUsingStructType(name) > 0 || BusesUseStructType(name);
}

// `usedName` is what the users still hold, while `newName` must already be in SchemeStructTypes;
// when it is not, nobody is told.
void PropagateStructTypeChange(const std::string& usedName, const std::string& newName,
                               TTextFileStack* reader, TSomeBlockDataList* blockData) {
  TStructVar* type = SchemeStructTypes.FindByName(newName);
  if (type && installedUsers) installedUsers->StructTypeChanged(usedName, type, reader, blockData);
}

// ------------------------------------------------------------ the holder

TStructHolder::~TStructHolder() { Clear(); }

TStructVar* TStructHolder::TypeAt(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return types_[static_cast<size_t>(index)];
}

void TStructHolder::Clear() {
  for (TStructVar* t : types_) delete t;
  types_.clear();
}

void TStructHolder::AddCopy(TStructVar* structure) {
  if (!structure) return;
  TStructVar* copy = structure->CloneStruct();
  if (!copy) return;
  // A type is a template: the variable it was taken from names nothing here.
  copy->Name.SetUtf8(std::string());
  copy->SetDirLetter(0);
  copy->SetFlagByte(2);
  types_.push_back(copy);
}

// A free name comes back unchanged. With "Pt2" and "Pt7" present, a wanted "Pt2" has base "Pt" and
// highest number 7, which gives "Pt8". The 64-bit maximum keeps the + 1 from overflowing after the
// largest int32 number.
std::string TStructHolder::UniqueTypeName(const std::string& wanted) const {
  if (IndexOfType(wanted) < 0) return wanted;
  std::string base;
  SplitTrailingNumber(wanted, base);
  int64_t highest = 0;
  for (TStructVar* t : types_) {
    if (!t) continue;
    std::string typeBase;
    const int32_t number = SplitTrailingNumber(t->StructTypeName(), typeBase);
    if (typeBase == base) highest = std::max<int64_t>(highest, number);
  }
  return base + std::to_string(highest + 1);
}

namespace {

// The variables `var` would hold once every structure of type `name` in it
// took `replacement` variables (what ReplaceStructType does); `uses` is
// raised when there is such a structure.
int64_t ExpandedCountAfterReplacing(TVar* var, const std::string& name, int64_t replacement,
                                    bool& uses) {
  if (!var) return 0;
  if (var->TypeLetter() == 'M') {
    TVar* element = static_cast<TArrayVar*>(var)->Element;
    return SaturatingAdd(1, ExpandedCountAfterReplacing(element, name, replacement, uses));
  }
  if (var->TypeLetter() != '{') return 1;
  auto* s = static_cast<TStructVar*>(var);
  if (s->StructTypeName() == name) {
    uses = true;
    // Fields of the old definition are not visited, because the replacement takes their place.
    return replacement;
  }
  int64_t count = 1;
  // Stops once the limit is passed: the caller refuses any larger count alike, so the exact number
  // no longer matters.
  for (int32_t i = 0; i < s->FieldCount() && count <= MaxExpandedStructVars; ++i)
    count = SaturatingAdd(count,
                          ExpandedCountAfterReplacing(s->GetField(i), name, replacement, uses));
  return count;
}

}  // namespace

bool TStructHolder::ReplaceType(const std::string& name, TStructVar* structure) {
  return ReplaceTypeImpl(name, structure, false);
}

// Works in two passes: the first counts and may refuse, the second changes. False also comes back
// for a null structure, and then tooLargeType_ is not set; it has meaning only after a refusal for
// size.
bool TStructHolder::ReplaceTypeImpl(const std::string& name, TStructVar* structure, bool adopt) {
  if (!structure) return false;
  // An adopted structure is deleted unless a type of that name takes it.
  std::unique_ptr<TStructVar> adopted(adopt ? structure : nullptr);
  // Types defined after the types that use them would otherwise let every
  // new definition multiply the earlier ones: a type that would hold too
  // many variables refuses the change, and nothing is changed.
  // The limit holds for the types together (one file's types), not for
  // each alone: a chain of types each just below it would still multiply.
  const int64_t replacement = structure->ExpandedVarCount();
  // Remembers which entries hold the name, so that the second pass touches no others.
  std::vector<uint8_t> uses(types_.size(), 0);
  int64_t total = 0;
  for (size_t i = 0; i < types_.size(); ++i) {
    TStructVar* t = types_[i];
    if (!t) continue;
    // An entry of that name becomes the replacement whole, so its old fields are not counted.
    bool used = t->StructTypeName() == name;
    const int64_t after = used ? replacement : ExpandedCountAfterReplacing(t, name, replacement, used);
    total = SaturatingAdd(total, after);
    if (after > MaxExpandedStructVars || total > MaxExpandedStructVars) {
      tooLargeType_ = t->StructTypeName();
      return false;
    }
    uses[i] = used;
  }
  for (size_t i = 0; i < types_.size(); ++i) {
    TStructVar*& t = types_[i];
    if (!t || !uses[i]) continue;  // a type without that name inside stays as it is
    if (t->StructTypeName() == name) {
      if (adopted) {
        delete t;
        // `structure` still points to the object, now owned by the list, so later entries can go
        // on taking their definition from it. A second entry of the same name would get a copy.
        t = adopted.release();
        continue;
      }
      TStructVar* copy = structure->CloneStruct();
      if (copy) copy->Name.SetUtf8(std::string());
      // The caller may pass the very entry being replaced. The copy is made before the delete, and
      // `structure` moves on to it, since later entries would otherwise read freed memory.
      if (t == structure) {
        t = copy;
        delete structure;
        structure = copy;
      } else {
        delete t;
        t = copy;
      }
    } else {
      t->ReplaceStructType(name, structure);
    }
  }
  return true;
}

int32_t TStructHolder::IndexOfType(const std::string& name) const {
  for (size_t i = 0; i < types_.size(); ++i)
    if (types_[i] && types_[i]->StructTypeName() == name) return static_cast<int32_t>(i);
  return -1;
}

TStructVar* TStructHolder::FindByName(const std::string& name) const {
  return TypeAt(IndexOfType(name));
}

// The copy belongs to the caller.
TStructVar* TStructHolder::CloneOfType(const std::string& name) const {
  if (types_.empty() || name.empty()) return nullptr;
  TStructVar* type = FindByName(name);
  return type ? type->CloneStruct() : nullptr;
}

std::string TStructHolder::TypeNameAt(int32_t index) const {
  TStructVar* t = TypeAt(index);
  return t ? t->StructTypeName() : std::string();
}

// Types that hold fields of this type keep their definition of it; ForgetType empties those too.
void TStructHolder::DeleteType(const std::string& name) {
  const int32_t index = IndexOfType(name);
  if (index < 0) return;
  delete types_[static_cast<size_t>(index)];
  types_.erase(types_.begin() + index);
}

void TStructHolder::ForgetType(const std::string& name) {
  const int32_t index = IndexOfType(name);
  if (index < 0) return;
  delete types_[static_cast<size_t>(index)];
  types_.erase(types_.begin() + index);
  // A definition with the name but no fields, handed to each remaining type in place of the
  // forgotten one.
  TStructVar empty(std::string(), name, 0);
  for (TStructVar* t : types_)
    if (t) t->ReplaceStructType(name, &empty);
}

bool TStructHolder::AdoptType(const std::string& name, TStructVar* structure) {
  return ReplaceTypeImpl(name, structure, true);
}

// `type` must not be null. Unlike AdoptType, this leaves the other types' nested definitions alone
// and checks no size.
void TStructHolder::TakeStoredType(std::unique_ptr<TStructVar> type) {
  const int32_t existing = IndexOfType(type->StructTypeName());
  if (existing >= 0) {
    delete types_[static_cast<size_t>(existing)];
    types_[static_cast<size_t>(existing)] = type.release();
  } else {
    types_.push_back(type.release());
  }
}

// `to` is the index after the move: in A B C D, moving 0 to 2 gives B C A D. A target past the end
// means the last place.
void TStructHolder::MoveType(int32_t from, int32_t to) {
  if (from < 0 || from >= Count() || to < 0) return;
  if (to >= Count()) to = Count() - 1;
  if (from == to) return;
  TStructVar* moved = types_[static_cast<size_t>(from)];
  types_.erase(types_.begin() + from);
  types_.insert(types_.begin() + to, moved);
}

void TStructHolder::CopyFrom(const TStructHolder* other) {
  // Copying from itself must stop here, as Clear would delete the source.
  if (other == this) return;
  Clear();
  if (!other) return;
  try {
    types_.reserve(other->types_.size());
    for (TStructVar* t : other->types_)
      if (t) types_.push_back(t->CloneStruct());
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
  }
}

std::unique_ptr<QStringList> TStructHolder::SameLayoutTypes(TStructVar* structure) const {
  if (!structure) return nullptr;
  QStringList names;
  for (TStructVar* t : types_)
    if (t && t->SameShape(structure)) names.append(t->TypeDisplayText());
  if (names.isEmpty()) return nullptr;
  names.sort();
  names.removeDuplicates();
  return std::make_unique<QStringList>(std::move(names));
}

void TStructHolder::ListTypesNotUsing(QStringList& names, const std::string& typeName) const {
  for (TStructVar* t : types_) {
    if (!t) continue;
    if (typeName.empty() || !t->UsesStructType(typeName)) names.append(t->TypeDisplayText());
  }
}

// The type's own entry is left out by name, because UsesStructType counts a type as using itself.
bool TStructHolder::UsedByOtherType(const std::string& name) const {
  for (TStructVar* t : types_)
    if (t && t->StructTypeName() != name && t->UsesStructType(name)) return true;
  return false;
}

// Keeping the current name is allowed although the holder already has it; any other name must be
// free.
bool TStructHolder::CanUseTypeName(const std::string& currentName,
                                   const std::string& wantedName) const {
  return !wantedName.empty() && (wantedName == currentName || IndexOfType(wantedName) < 0);
}

std::string TStructHolder::DefaultTextOfType(const std::string& name) const {
  TStructVar* t = FindByName(name);
  return t ? t->DefaultText() : std::string();
}

bool TStructHolder::Translate(TVarTranslation& translation, TStructTypesUndo* undo,
                              bool* changed) {
  // Taken before the loop because Translate may change the types in place. Afterwards the record
  // is either added or dropped.
  if (undo) undo->TakeStateBefore(*this);
  bool any = false;
  // Visits every type even after one has changed, so all texts are collected or translated.
  for (TStructVar* t : types_)
    if (t && t->Translate(translation, t->StructTypeName())) any = true;
  if (undo) {
    if (any)
      undo->TakeStateAfterAndAdd(*this);
    else
      undo->Drop();
  }
  // The flag is only raised, so one flag can gather the results of several calls.
  if (any && changed) *changed = true;
  return any;
}

// ----------------------------------------------------------------- forms

bool TStructHolder::SaveText(TBaseIO* stream, int32_t indent) {
  const int32_t inner = ChildIndent(indent);
  if (!IOWriteIndentedLine(stream, Kw_types, indent) ||
      !IOWriteIndentedLine(stream, Kw_begin, inner))
    return false;
  for (TStructVar* t : types_) {
    if (!t) return false;
    try {
      if (!t->SaveText(stream, ChildIndent(inner), 1)) return false;
    } catch (...) {
      BlockSaveExceptionMsg(std::nullopt, -2);
      IOWriteErrorMark(stream);
      // Later types are skipped, but the "end" line is still written and its result returned.
      break;
    }
  }
  return IOWriteIndentedLine(stream, Kw_end, inner);
}

bool TStructHolder::SaveBin(TBaseIO* stream) {
  if (!IOWriteInt(stream, Count())) return false;
  // The count is already written, so an empty entry has to fail the whole form: a reader would
  // expect one more record.
  for (TStructVar* t : types_)
    if (!t || !t->SaveBin(stream)) return false;
  return true;
}

// ------------------------------------------------------- default type set

bool SaveStructTypesFile(TStructHolder& holder, const QString& fileName) {
  // An empty name fails without a message; every later failure, exceptions included, shows one.
  if (fileName.isEmpty()) return false;
  bool ok = false;
  try {
    TFileIO file;
    if (file.Open(fileName, TFileIO::ModeCreate)) {
      static const unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
      // The chain stops at the first failure, so Commit is reached only after the mark and the
      // whole section were written.
      ok = file.Write(kBom, 3) && holder.SaveText(&file, 0) && file.Commit();
      file.Close();  // after a failure: drops the new file, the old one stays
    }
  } catch (...) {
    ok = false;
  }
  if (!ok) FileWriteErrorMsg(fileName);
  return ok;
}

