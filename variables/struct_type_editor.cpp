/*
 * Judges a typed structure type name and carries a confirmed edit either into the caller's pointer
 * or into SchemeStructTypes. CheckNameOnExit gives its verdict when the name edit is left; Confirm
 * tests again for a clash or a blank, asks the caller's builder for the structure and, in scheme
 * mode, hands it to ApplyToScheme. There the order matters: the undo object is called before the
 * types change and again after the users were told. Without installed services there is no undo
 * step and nobody is notified.
 */
#include "variables/struct_type_editor.h"

#include <QString>

#include <utility>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "foundation/some_block_data_list.h"
#include "foundation/text_file_stack.h"
#include "variables/struct_edit_services.h"
#include "variables/struct_edit_undo.h"
#include "variables/struct_holder.h"
#include "variables/struct_type_users.h"
#include "variables/struct_var.h"

namespace {

constexpr int kStructEditWarning = 48;  // exclamation icon, OK button

int StructEditMessage(const char16_t* caption, const char* key, const char16_t* text,
                      const std::string& name) {
  // Pairs of placeholder and replacement, closed by a null. Only the pointer of `name` goes in, so
  // the text must live until the box returns.
  const char* placeholders[] = {"%NAME", name.c_str(), nullptr};
  return MessageServices()->MessageBox(nullptr, key, text, caption, kStructEditWarning,
                                       placeholders);
}

bool StructTypeNameByRule(const std::string& name) {
  // The test works on bytes, so a letter outside ASCII fails at its first UTF-8 byte. "Type_1"
  // passes; "1Type" and an empty name do not.
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

TStructEditServices::~TStructEditServices() = default;

namespace {
TInstalledSlot<TStructEditServices*> installedStructEditServices;
}

TStructEditServices* StructEditServices() { return installedStructEditServices; }
TStructEditServices* InstallStructEditServices(TStructEditServices* services) {
  return installedStructEditServices.Install(services);
}

TStructTypeEditor::TStructTypeEditor(std::string originalName, bool usedInBlocks,
                                     bool usedByBuses, TStructVar** target)
    : OriginalName(std::move(originalName)),
      UsedInBlocks(usedInBlocks),
      UsedByBuses(usedByBuses),
      VariableSetMode(target != nullptr),
      Target(target) {}

TStructVar* TStructTypeEditor::ShownStructure() const {
  if (VariableSetMode) return *Target;
  return OriginalName.empty() ? nullptr : SchemeStructTypes.FindByName(OriginalName);
}

bool TStructTypeEditor::IsValidTypeName(const std::string& name) const {
  // As the field list's editor asks: the UTF-8 check when both are given.
  if (TypeNameCheck8) return TypeNameCheck8(name.c_str()) != 0;
  if (TypeNameCheck16) {
    const std::u16string wide = QString::fromStdString(name).toStdU16String();
    return TypeNameCheck16(wide.c_str()) != 0;
  }
  return StructTypeNameByRule(name);
}

TStructTypeEditor::TNameVerdict TStructTypeEditor::CheckNameOnExit(const std::string& typed) {
  // An unchanged name passes before any check, so a type whose name the check would refuse can
  // still be edited. For a new type this also lets a still empty edit be left; Confirm then
  // refuses it.
  if (typed == OriginalName) return TNameVerdict::Accepted;
  const char16_t* caption = Caption.c_str();
  if (typed.empty()) {
    StructEditMessage(caption, "StructNameCantBeBlank", u"Необходимо ввести имя типа структуры",
                      typed);
    return TNameVerdict::Blank;
  }
  // In variable-set mode the result does not enter the scheme's types, so a name already taken
  // there is no clash.
  if (VariableSetMode || SchemeStructTypes.CanUseTypeName(OriginalName, typed)) {
    if (IsValidTypeName(typed)) return TNameVerdict::Accepted;
    if (TypeNameCheck16 || TypeNameCheck8) return TNameVerdict::RefusedByCheck;
    StructEditMessage(nullptr, "BadStructTypeName", u"Имя типа \"%NAME\" недопустимо", typed);
    return TNameVerdict::BadName;
  }
  StructEditMessage(nullptr, "StructAlreadyExists", u"Структура \"%NAME\" уже существует", typed);
  return TNameVerdict::AlreadyExists;
}

bool TStructTypeEditor::Confirm(const std::string& typed, bool nameVisible,
                                const std::function<std::unique_ptr<TStructVar>()>& build) {
  if (!VariableSetMode && nameVisible && !SchemeStructTypes.CanUseTypeName(OriginalName, typed)) {
    if (!typed.empty())
      StructEditMessage(nullptr, "StructAlreadyExists", u"Структура \"%NAME\" уже существует",
                        typed);
    return false;
  }
  // A blank name keeps the dialog open without a message. When the name edit is hidden the typed
  // text is ignored, and the type is applied under OriginalName.
  if (nameVisible && typed.empty()) return false;
  std::unique_ptr<TStructVar> structure = build ? build() : nullptr;
  if (!structure) return false;
  if (nameVisible) structure->TypeName.SetUtf8(typed);
  structure->Name.SetUtf8(std::string());
  // Ownership passes to the caller through *Target. The pointer held there before is overwritten,
  // not deleted.
  if (VariableSetMode) {
    *Target = structure.release();
    return true;
  }
  return ApplyToScheme(std::move(structure), nameVisible ? typed : OriginalName);
}

bool TStructTypeEditor::ApplyToScheme(std::unique_ptr<TStructVar> structure,
                                      const std::string& newName) {
  TStructEditServices* services = StructEditServices();
  TSomeBlockDataList blockData;
  std::unique_ptr<TUndoStructEdit> undo;
  if (services && services->UndoEnabled() && services->SchemeOpen()) {
    undo = std::make_unique<TUndoStructEdit>(OriginalName, newName, UsedInBlocks, UsedByBuses);
    // Has to run before SchemeStructTypes is touched. If ReplaceType refuses below, the undo
    // object is simply dropped and no step appears.
    undo->TakeBefore();
  }
  if (OriginalName.empty()) {
    SchemeStructTypes.AddCopy(structure.get());
  } else if (!SchemeStructTypes.ReplaceType(OriginalName, structure.get())) {
    // The new definition would make some type too large: nothing changed.
    return false;
  }
  // The edited structure is gone from here on; the users receive the definition that is looked up
  // by name in SchemeStructTypes.
  structure.reset();
  if (UsedInBlocks || UsedByBuses) {
    TTextFileStack errors;
    // Users still know the type by its old name: renaming A to B passes A as the used name and B
    // as the type to find.
    PropagateStructTypeChange(OriginalName.empty() ? newName : OriginalName, newName, &errors,
                              &blockData);
    errors.ShowErrors();
    if (services) services->SetModified();
  }
  if (!OriginalName.empty() && services) {
    services->NotifyHelperObjectsStructRenamed(OriginalName, newName);
    services->NotifyCompilerModulesStructChange(OriginalName, newName);
    services->CompileModelsIfNeeded();
    services->ApplyBlockDataChanges(blockData);
  }
  // `undo` exists only when the services do, so they need no second test here.
  if (undo) {
    undo->TakeAfter();
    services->AddUndo(std::move(undo));
  }
  blockData.Clear();
  return true;
}
