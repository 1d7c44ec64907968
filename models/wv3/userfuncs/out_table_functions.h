#pragma once
// Output table functions: outputs of a block that tabulate values of the
// block's model over one or two arguments ("<name>_func" matrix outputs),
// the kinds of table a block's definition offers, and the text form of
// both (the body of a "{T" section).

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "int_array.h"

namespace wv3 {

class TWv3UserVarList;
class TWv3UserFunctionsSet;
class TWv3OutTableFunctionsList;

// What resolves result names and indices: the block's N and I variables
// and its user functions (any may be null).
struct TOutTableOwner {
  const TWv3UserVarList* NVars = nullptr;
  const TWv3UserVarList* IVars = nullptr;
  const TWv3UserFunctionsSet* Functions = nullptr;
};

struct TWv3OutTableFunction {
  std::string Name;
  std::string TypeName;
  bool TwoArgs = false;
  std::string Arg1, Arg2;
  QStringList Results;  // variable names or "%" + a user function's number
  std::string Value;    // the tabulated value of two arguments
  // Filled before generation, never stored.
  int32_t Arg1Index = -1, Arg2Index = -1;
  TIntArray ResultIndices;
  int32_t SetIndex = -1;

  // The grid cell of a column letter (N, T, A, R) and its alignment.
  QString ColumnText(char letter, int32_t* alignment, const TWv3UserFunctionsSet* functions,
                     bool showIndices, const TWv3OutTableFunctionsList& list) const;
  QString NameColumnText() const;
  QString TypeColumnText(const TWv3OutTableFunctionsList& list) const;
  QString ArgumentsColumnText(bool showIndices, const TWv3OutTableFunctionsList& list) const;
  QString ResultsColumnText(bool showIndices, const TWv3UserFunctionsSet* functions) const;
  std::string ResultIndexText(int32_t i) const;
  // Whether the function uses `name`, and whether removing it removes the
  // whole function.
  bool UsesName(const std::string& name, bool* removesAll = nullptr) const;
  bool RenameVar(const std::string& oldName, const std::string& newName);
  // Every result equal to `name` replaced by the first other result (one
  // argument only).
  void ReplaceResult(const std::string& name);
};

struct TWv3OutTableFuncType {
  std::string Name;
  std::string Title;
  bool OneArgAllowed = true, TwoArgsAllowed = true;
  bool VarArgs = true, VarValues = true, FuncValues = true;
  QStringList ArgNames;
};

class TWv3OutTableFunctionsList {
 public:
  TWv3OutTableFunctionsList() = default;
  TWv3OutTableFunctionsList(const TWv3OutTableFunctionsList&) = delete;
  TWv3OutTableFunctionsList& operator=(const TWv3OutTableFunctionsList&) = delete;

  int32_t Count() const { return static_cast<int32_t>(Functions.size()); }
  TWv3OutTableFunction* At(int32_t i) const { return Functions[static_cast<size_t>(i)].get(); }

  void Clear(bool clearDefinition, bool clearFunctions);
  void ClearTypes() { Types.clear(); }
  TWv3OutTableFuncType* AddNewType();
  TWv3OutTableFuncType* FindType(const std::string& name, int32_t* index = nullptr) const;
  void GetTypeTitles(QStringList& strings) const;
  QString ArgumentDisplayName(const std::string& name) const;
  TWv3OutTableFunction* Add(std::unique_ptr<TWv3OutTableFunction> function);
  TWv3OutTableFunction* AddNew();
  std::unique_ptr<TWv3OutTableFunction> Extract(int32_t index);
  bool Exchange(int32_t i, int32_t j);
  bool Delete(int32_t index);
  bool RemoveName(const std::string& name);
  // Fills the argument and result indices of a function: positions among
  // the N variables, then after them the definition's argument names (for
  // arguments) or the user functions (for results).
  void ResolveIndices(TWv3OutTableFunction& function, const TOutTableOwner& owner) const;

  // The body of a "{T" section from the line after its opening line; true
  // when its closing line was reached.
  bool ReadText(const QStringList& lines, int32_t& lineIndex, const TOutTableOwner* owner,
                bool contentMode, bool definitionMode);
  void WriteText(QStringList& lines) const;

  std::vector<std::unique_ptr<TWv3OutTableFunction>> Functions;
  std::vector<std::unique_ptr<TWv3OutTableFuncType>> Types;
  int32_t ColumnCount = 0;
  QStringList ColumnTitles;
  std::string ColumnLetters;
  bool ShowAddButton = true, ShowUpButton = true, ShowDownButton = true, ShowDeleteButton = true,
       ShowParamsButton = true;
  QStringList ArgNames, ArgDisplayNames;
  TIntArray ColumnWidths;
  bool ShowIndices = true;
};

// Results that are neither N nor I variables of the owner, replaced by the
// reference of the (last) user function whose result variable they name.
void ResolveResultNames(TWv3OutTableFunction& function, const TOutTableOwner* owner);

}  // namespace wv3
