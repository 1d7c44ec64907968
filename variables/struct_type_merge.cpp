/*
 * Copies the types a block uses into a holder, and merges a loaded fragment's types into
 * SchemeStructTypes. Each incoming type is tried against the outcomes in turn: add, leave, repeat
 * an earlier decision, replace, and last rename. A rename is written into the fragment's own type
 * object before the block is told, because the block is handed that object as its new definition.
 * Decisions reach the next fragment through SchemeStructRenames, which keeps them only while it is
 * active.
 */
#include "variables/struct_type_merge.h"

#include <QStringList>

#include <memory>

#include "foundation/installed_slot.h"
#include "foundation/text_file_stack.h"
#include "foundation/utf_codec.h"
#include "variables/struct_holder.h"
#include "variables/struct_rename_questions.h"
#include "variables/struct_renames.h"
#include "variables/struct_type_users.h"
#include "variables/struct_var.h"

namespace {

TInstalledSlot<TStructRenameQuestions*> installedRenameQuestions;

}  // namespace

TStructRenameQuestions::~TStructRenameQuestions() = default;
TStructRenameQuestions* StructRenameQuestions() { return installedRenameQuestions; }
TStructRenameQuestions* InstallStructRenameQuestions(TStructRenameQuestions* questions) {
  return installedRenameQuestions.Install(questions);
}

TStructTypeBlock::~TStructTypeBlock() = default;

void CopyUsedStructTypes(TStructHolder& target, TStructTypeBlock* block,
                         const TStructHolder& source, bool deep) {
  // Clearing comes before the tests below, so a null block or an empty source leaves an empty
  // target and not the earlier content.
  if (!target.IsEmpty()) target.Clear();
  if (source.IsEmpty() || block == nullptr) return;
  for (int32_t i = 0; i < source.Count(); ++i) {
    TStructVar* type = source.TypeAt(i);
    if (type && block->UsesStructType(type->StructTypeName(), deep) > 0) target.AddCopy(type);
  }
}

void MergeStructTypes(TStructHolder& fragment, TStructTypeBlock* block, bool report) {
  TTextFileStack scratchErrors;  // what blocks report while adapting; never shown
  QStringList oldNames, newNames;
  auto renamed = [&](const std::string& oldName, const std::string& newName) {
    if (!report) return;
    oldNames.append(Utf8ToUStr(oldName));
    newNames.append(Utf8ToUStr(newName));
  };
  for (int32_t i = 0; i < fragment.Count(); ++i) {
    TStructVar* type = fragment.TypeAt(i);
    if (type == nullptr) continue;
    const std::string name = type->StructTypeName();
    TStructVar* existing = SchemeStructTypes.FindByName(name);
    if (existing == nullptr) {
      SchemeStructTypes.AddCopy(type);
      continue;
    }
    if (existing->TypeText() == type->TypeText()) continue;
    // The table is empty outside an operation, so there each clash is decided afresh.
    const int32_t decided = SchemeStructRenames.Pairs.IndexOfKey(name);
    if (decided >= 0) {
      // Later fragments of the same operation (the second block of a
      // paste) follow the decision too, or they would keep the clashing
      // layout under the scheme's name.
      const std::string newName = UStrToUtf8(SchemeStructRenames.Pairs.ValueList[decided]);
      type->TypeName.SetUtf8(newName);
      if (block) block->StructTypeChanged(name, type, &scratchErrors);
      renamed(name, newName);
      continue;
    }
    // With no user in the scheme, the incoming definition can take over the name, and the block
    // needs no notice.
    if (!SchemeUsesStructType(name)) {
      SchemeStructTypes.ReplaceType(name, type);
      continue;
    }
    // The scheme's blocks use the type under this name: the incoming type
    // must not change them, so it goes under another name.
    std::string newName;
    if (std::unique_ptr<QStringList> same = SchemeStructTypes.SameLayoutTypes(type)) {
      if (TStructRenameQuestions* questions = StructRenameQuestions())
        newName = questions->AskStructRename(name, *same);
      // Only one of the candidates offered is taken.
      if (!newName.empty() && !same->contains(Utf8ToUStr(newName))) newName.clear();
    }
    // For an incoming A with the candidates B and C, the answer C makes the block use the scheme's
    // C and nothing is added. An empty answer, one outside the list or no installed questions
    // leads to a fresh name and a new type.
    const bool useExisting = !newName.empty();
    if (!useExisting) newName = SchemeStructTypes.UniqueTypeName(name);
    type->TypeName.SetUtf8(newName);
    SchemeStructRenames.Record(name, newName);
    if (!useExisting) SchemeStructTypes.AddCopy(type);
    if (block) block->StructTypeChanged(name, type, &scratchErrors);
    renamed(name, newName);
  }
  // Shown once after the loop, so the user gets one list for the fragment; without renames there
  // is no message.
  if (report && !oldNames.isEmpty())
    if (TStructRenameQuestions* questions = StructRenameQuestions())
      questions->ShowStructRenames(oldNames, newNames);
}
