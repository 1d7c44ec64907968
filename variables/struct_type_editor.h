#pragma once
// The logic of the structure type editor dialog: which structure it shows,
// the checks of the typed type name and what OK does. In scheme mode a
// confirmed type goes into the scheme's structure types and from there into
// every block and bus that uses it; helper objects and compiler modules are
// told, and the whole change is one undo step. In variable-set mode only the
// caller's structure pointer changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TStructVar;

// Model callbacks judging a type name: non-zero accepts it.
using TStructTypeNameCheck16 = int32_t (*)(const char16_t* name);
using TStructTypeNameCheck8 = int32_t (*)(const char* name);

class TStructTypeEditor {
 public:
  // `target` null: scheme mode, editing the scheme type `originalName`
  // (empty: a new type). Otherwise variable-set mode on *target.
  TStructTypeEditor(std::string originalName, bool usedInBlocks, bool usedByBuses,
                    TStructVar** target);

  enum class TNameVerdict { Accepted, Blank, BadName, RefusedByCheck, AlreadyExists };

  // The structure to show (not owned): *target, or the scheme type of the
  // original name; null for a new type.
  TStructVar* ShownStructure() const;
  // The model's check when one was given, else: not empty, no leading
  // digit, only ASCII letters, digits and '_'.
  bool IsValidTypeName(const std::string& name) const;
  // Leaving the name edit: the verdict, with its message shown (none for
  // the original name or a refusal by the model's check). The caller puts
  // the original name back after any refusal.
  TNameVerdict CheckNameOnExit(const std::string& typed);
  // OK. `build` gives the edited structure (null: it cannot be built).
  // True when the dialog closes with result 1; false keeps it open.
  bool Confirm(const std::string& typed, bool nameVisible,
               const std::function<std::unique_ptr<TStructVar>()>& build);

  std::string OriginalName;
  bool UsedInBlocks;
  bool UsedByBuses;
  bool VariableSetMode;
  TStructVar** Target;
  TStructTypeNameCheck16 TypeNameCheck16 = nullptr;
  TStructTypeNameCheck8 TypeNameCheck8 = nullptr;
  std::u16string Caption;  // the dialog's caption, the title of its messages

 private:
  bool ApplyToScheme(std::unique_ptr<TStructVar> structure, const std::string& newName);
};
