#pragma once
// The parameters of an inner function: a kind letter (the kind letters of
// user variables) and, for kind V, a value-type letter.

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace wv3 {

class TWv3UserVarList;

struct TWv3InnerFunctionParam {
  std::string Name;
  char Kind = 0;
  char Type = 'D';
};

// The C type names that generated code uses for the kinds and value types.
struct TCTypeNames {
  std::string Number, Matrix, TriState, Logical, Fxy, Fx, Array;
};

class TWv3InnerFunctionParamList {
 public:
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  TWv3InnerFunctionParam* At(int32_t i) const { return Items[static_cast<size_t>(i)].get(); }

  void Clear() { Items.clear(); }
  TWv3InnerFunctionParam* AddNew();
  TWv3InnerFunctionParam* Add(std::unique_ptr<TWv3InnerFunctionParam> param);
  void CopyFrom(const TWv3InnerFunctionParamList& other);
  void CopyFromVarList(const TWv3UserVarList* vars);
  void CopyToVarList(TWv3UserVarList* vars) const;
  // One parameter record: the kind word (V, 1, 2, A, M or P; for V an
  // optional value type 3, B or D) and the name; false when it does not parse.
  bool ParseRecord(const std::string& text);
  // The record text written after "P " (kind, value type, blank, name;
  // a name with blanks or a leading quote in double quotes).
  std::string RecordText(const TWv3InnerFunctionParam& param) const;
  // The C parameter list ("void" without parameters).
  std::string DeclarationText(const TCTypeNames& types) const;
  // The lines of the structure of pointers to the parameters, each behind
  // `indent` blanks; false (nothing written) without parameters.
  bool OrigParStructText(const std::string& structName, QStringList* lines,
                         const TCTypeNames& types, int32_t indent) const;
  bool operator==(const TWv3InnerFunctionParamList& other) const;

  std::vector<std::unique_ptr<TWv3InnerFunctionParam>> Items;
};

}  // namespace wv3
