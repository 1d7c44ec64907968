#pragma once
// Fakes for the structure type editor and types window tests: the scheme's
// users of types, the program's services (helper objects, compiler modules,
// undo history) and message boxes with scripted answers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "tests/variables/fake_struct_users.h"
#include "variables/struct_edit_services.h"
#include "variables/struct_edit_undo.h"
#include "variables/struct_type_users.h"
#include "variables/struct_var.h"

class TFakeStructEditServices : public TStructEditServices {
 public:
  TInstallScope<TStructEditServices*> installed_{InstallStructEditServices, this};
  bool SchemeOpen() override { return Open; }
  bool UndoEnabled() override { return Undo; }
  void AddUndo(std::unique_ptr<TUndoStructEdit> operation) override {
    Undos.push_back(std::move(operation));
  }
  void NotifyHelperObjectsStructRenamed(const std::string& o, const std::string& n) override {
    Calls.push_back("helpers " + o + "->" + n);
  }
  void NotifyCompilerModulesStructChange(const std::string& o, const std::string& n) override {
    Calls.push_back("modules " + o + "->" + n);
  }
  void CompileModelsIfNeeded() override { Calls.push_back("compile"); }
  void ApplyBlockDataChanges(TSomeBlockDataList&) override { Calls.push_back("apply"); }
  void SetModified() override { Calls.push_back("modified"); }
  bool Open = true;
  bool Undo = true;
  std::vector<std::unique_ptr<TUndoStructEdit>> Undos;
  std::vector<std::string> Calls;
};

// Records the key and text of every box; answers from `Answers` by key
// (1 otherwise).
class TScriptedBoxes : public TMessageServices {
 public:
  TScriptedBoxes() {}
  int MessageBox(const char*, const char* key, const char16_t* defaultText, const char16_t*,
                 int flags, const char* const* placeholders) override {
    Keys.push_back(key);
    Texts.push_back(ReplacePlaceholdersV(defaultText, placeholders));
    Flags.push_back(flags);
    auto it = Answers.find(key);
    return it == Answers.end() ? 1 : it->second;
  }
  std::map<std::string, int> Answers;
  std::vector<std::string> Keys;
  std::vector<std::string> Texts;
  std::vector<int> Flags;

 private:
  const TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
};
