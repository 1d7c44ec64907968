#pragma once
// User functions: C bodies written by the user that compute a result
// variable of the block. A general function (also an inner function of a
// user function, called as "_f_" + its name) has parameters; a user
// function has inner functions, a connection variable and a number that
// references to it ("%" + number) keep across reordering.

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "userfuncs/inner_function_params.h"

namespace wv3 {

class TWv3UserVarList;

class TWv3GeneralUserFunction {
 public:
  TWv3GeneralUserFunction() = default;
  virtual ~TWv3GeneralUserFunction() = default;
  TWv3GeneralUserFunction(const TWv3GeneralUserFunction&) = delete;
  TWv3GeneralUserFunction& operator=(const TWv3GeneralUserFunction&) = delete;

  virtual bool UsesName(const std::string& name) const;
  virtual bool UsesVarName(const std::string& name) const;
  virtual bool RenameVar(const std::string& oldName, const std::string& newName);
  virtual bool RenameFunction(const std::string& oldName, const std::string& newName);
  // The function form (nothing when `lines` is null).
  virtual void WriteText(QStringList* lines) const;
  virtual bool ReadText(const QStringList& lines, int32_t& lineIndex);
  virtual bool HasNonDoubleParts() const;
  virtual bool CheckTypes(char kind, char type) const;

  std::string CallIdentifier() const { return "_f_" + Name; }
  std::string ReturnTypeName(const TCTypeNames& types) const;
  bool BodyUsesName(const std::string& name) const;
  // Body split at CR, LF and CR LF.
  void AppendBodyLines(QStringList& lines) const;

  std::string Title;
  std::string Body;
  char ReturnType = 'D';
  std::string ResultVar;
  std::string Name;
  TWv3InnerFunctionParamList Params;
};

// Same result, return type, parameters and non-empty body lines (each
// trimmed); title and name do not count.
bool InnerFunctionsEqual(const TWv3GeneralUserFunction& a, const TWv3GeneralUserFunction& b);

class TWv3UserFunction : public TWv3GeneralUserFunction {
 public:
  bool UsesName(const std::string& name) const override;
  bool UsesVarName(const std::string& name) const override;
  bool RenameVar(const std::string& oldName, const std::string& newName) override;
  bool RenameFunction(const std::string& oldName, const std::string& newName) override;
  void WriteText(QStringList* lines) const override;
  bool ReadText(const QStringList& lines, int32_t& lineIndex) override;
  bool HasNonDoubleParts() const override;
  bool CheckTypes(char kind, char type) const override;

  int32_t InnerCount() const { return static_cast<int32_t>(Inner.size()); }
  TWv3GeneralUserFunction* InnerAt(int32_t i) const { return Inner[static_cast<size_t>(i)].get(); }
  void ClearInner() { Inner.clear(); }
  TWv3GeneralUserFunction* AddInner(std::unique_ptr<TWv3GeneralUserFunction> function,
                                    int32_t* index = nullptr);
  TWv3GeneralUserFunction* AddNewInner(int32_t* index = nullptr);
  TWv3GeneralUserFunction* FindInnerByName(const std::string& name, int32_t* index = nullptr) const;
  TWv3GeneralUserFunction* FindEqualInner(const TWv3GeneralUserFunction& function,
                                          int32_t* index = nullptr) const;
  // A call name in use neither by an inner function nor in `furtherNames`.
  std::string UniqueInnerName(const std::string& name, const QStringList* furtherNames) const;
  void CopyInnerFrom(const TWv3UserFunction& other);
  bool DeleteInner(int32_t index);
  bool ExchangeInner(int32_t i, int32_t j);
  // Rewrites the calls of inner function `name` after its parameters were
  // edited: `rows` in their new order, each with its former position in
  // Order (-1 for a new parameter). True when a body changed.
  bool RemapInnerCalls(const std::string& name, const TWv3UserVarList* rows);
  std::string RefText() const { return "%" + std::to_string(Number); }
  QString ListCaption(int32_t index) const;

  std::vector<std::unique_ptr<TWv3GeneralUserFunction>> Inner;
  std::string ConnVar;
  int32_t Number = -1;
  bool Fixed = false;
  bool UseAltConnVar = false;
  std::string AltConnVar;
  bool FirstLineTitle = false;
};

}  // namespace wv3
