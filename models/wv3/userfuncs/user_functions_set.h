#pragma once
// The user functions of one block, with the references ("%" + number) and
// display names by which lists name them, and their set form (the text kept
// in the hidden part of templates and model texts).

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "userfuncs/user_function.h"

namespace wv3 {

// The most user functions a set text may number: a larger index is refused
// instead of creating every function below it.
constexpr int32_t kMaxUserFunctionIndex = 1023;

class TWv3UserFunctionsSet {
 public:
  TWv3UserFunctionsSet() = default;
  TWv3UserFunctionsSet(const TWv3UserFunctionsSet&) = delete;
  TWv3UserFunctionsSet& operator=(const TWv3UserFunctionsSet&) = delete;

  int32_t Count() const { return static_cast<int32_t>(Functions.size()); }
  TWv3UserFunction* At(int32_t i) const { return Functions[static_cast<size_t>(i)].get(); }

  void Clear() { Functions.clear(); }
  int32_t NextFreeNumber() const;
  TWv3UserFunction* Add(std::unique_ptr<TWv3UserFunction> function);
  TWv3UserFunction* AddNew();
  TWv3UserFunction* GetOrCreate(int32_t index);
  bool Delete(int32_t index);
  bool Exchange(int32_t i, int32_t j);
  bool AnyUsesName(const std::string& name) const;
  bool AnyUsesVarName(const std::string& name) const;
  bool ConnVarInUse(const std::string& name) const;
  bool AnyHasInner() const;
  bool AnyHasNonDoubleParts() const;
  bool AnyUsesType(char kind, char type) const;
  QString DisplayName(int32_t index) const;
  std::string RefTextAt(int32_t index) const { return At(index)->RefText(); }
  int32_t FindByRef(const std::string& text) const;
  QString DisplayNameOfRef(const std::string& text) const;
  std::string RefOfDisplayName(const QString& text) const;

  // The set form: reads up to and including the closing "}" (the set is
  // emptied first); without `create` the records are consumed unstored.
  bool ReadFromText(const QStringList& lines, int32_t& lineIndex, bool create);
  void WriteText(QStringList& lines) const;
  // One function (or inner function) of the set form; null reads and drops.
  bool ReadFunction(TWv3UserFunction* function, const QStringList& lines, int32_t& lineIndex) const;
  static bool ReadInnerFunction(TWv3GeneralUserFunction* function, const QStringList& lines,
                                int32_t& lineIndex);

  std::vector<std::unique_ptr<TWv3UserFunction>> Functions;
  bool Multiple = false;
  bool ConnVarFromList = false;
  bool ResultVarOptional = false;
  bool ShowInnerFunctions = false;
};

// The word that names a function without a result variable.
const QString& DefaultFunctionWord();

}  // namespace wv3
