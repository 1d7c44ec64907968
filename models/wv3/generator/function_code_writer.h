#pragma once
// The template commands that write C++ code and C string literals for a
// block's user functions: the calculation class of one function
// (FUNCCLASS), the includes of the logical value classes
// (INCLUDEFUNCCLASSES), a function's body (FUNCTEXT), its description text
// (FUNCEXPORT) and the titles or bodies of every function (ALLFUNCTITLES,
// ALLFUNCBODIES) as literals.

#include <QStringList>
#include <string>

#include "userfuncs/inner_function_params.h"

namespace wv3 {

class TModelGenerator;
class TWv3UserVarsAndFuncs;

// The C type names of generated model code.
const TCTypeNames& GeneratedCodeTypeNames();

class TFunctionCodeWriter {
 public:
  explicit TFunctionCodeWriter(TModelGenerator& generator);

  void WriteFunctionClass(const std::string& arguments, QStringList& out);
  void WriteLogicClassIncludes(QStringList& out);
  void WriteFunctionText(const std::string& arguments, QStringList& out);
  void WriteFunctionExport(const std::string& arguments, QStringList& out);
  void WriteAllFunctionTitles(const std::string& arguments, QStringList& out);
  void WriteAllFunctionBodies(const std::string& arguments, QStringList& out);

 private:
  void WriteLiteralList(bool titles, const std::string& arguments, QStringList& out);
  void Line(QStringList& out, const std::string& line);

  TModelGenerator& Generator;
  TWv3UserVarsAndFuncs& Set;
};

}  // namespace wv3
