#pragma once
// The whole user-defined content of one block: three lists of user
// variables (N, I and S), the user functions, the output table functions,
// the settings of the block's setup window and the working lists of the
// model generator. Its description text keeps one user function with the
// variables it needs; blocks store it with their state and pass it on.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

#include "userfuncs/out_table_func_sets.h"
#include "userfuncs/out_table_functions.h"
#include "userfuncs/user_functions_set.h"
#include "userfuncs/user_var_list.h"

namespace wv3 {

class TWv3UserVarsAndFuncs {
 public:
  TWv3UserVarsAndFuncs() = default;
  TWv3UserVarsAndFuncs(const TWv3UserVarsAndFuncs&) = delete;
  TWv3UserVarsAndFuncs& operator=(const TWv3UserVarsAndFuncs&) = delete;

  // Empties the content; the window size, the help reference, the
  // logical-values flag, the generator's working lists and the function
  // set's flags stay.
  void Clear();
  void MarkAllUsed();
  void ClearUsedMarks();
  bool HasNonDoubleParts() const;
  bool UsesType(char type, char valueKind) const;
  // Every program variable of list I moved, in order, to the end of list N.
  void MoveParamsToNumVars();

  // The description text of function `index`: the sorted variable lines,
  // the function form and, unless `withoutOrder`, "#ORDER#" with the
  // declaration order. Nothing for an index out of range or no lines.
  void SaveFunctionToText(int32_t index, QStringList* lines, bool withoutOrder) const;
  // Reads a description text into a cleared set; false (the set cleared)
  // on a line it cannot read.
  bool LoadFromText(const QStringList* lines, bool ignoreOrder);
  bool SameFunctionText(int32_t index, const TWv3UserVarsAndFuncs& other) const;
  // Every marker replaced by the replacement at its position, in order.
  // With `maxLength`, replacing stops once the text grows past it and
  // `overflow` is set.
  std::string ApplyMarkerReplacements(const std::string& text,
                                      size_t maxLength = std::string::npos,
                                      bool* overflow = nullptr) const;

  void ListValueChoices(const TWv3OutTableFuncType* type, QStringList* list) const;
  void ListValueRefs(const TWv3OutTableFuncType* type, QStringList* list) const;
  // In the value and result index space: an N variable's name or a
  // function's result variable; empty outside both.
  std::string ArgumentName(int32_t index) const;
  // Resolves the argument and result indices of a table function and puts
  // it into OutTableFuncSets.
  void ResolveOutTableIndexes(TWv3OutTableFunction* function, int32_t listIndex);

  std::string FunctionTitle(int32_t index) const;
  std::string FunctionBody(int32_t index) const;
  std::string FunctionTitlesText() const;
  std::string FunctionBodiesText() const;
  std::string FunctionConnVarName(int32_t index) const;
  // 0: the names of list I, 1: of list N, joined by ", ".
  std::string VarNamesText(int32_t which) const;
  // The names of the input variables (list I) and of the output variables
  // (list N), one a line, as a block's text rectangle shows them.
  std::string InputVarsText() const;
  std::string OutputVarsText() const;

  // Name checks (user_name_rules.cpp).
  bool CheckUserNameUnique(bool forVariables, const QString& name, const TWv3UserVar* exceptVar,
                           int32_t exceptFunction, const TWv3OutTableFunction* exceptTable,
                           const QString& caption, bool showMessage, int kind, bool strict) const;
  bool CheckConnVarName(const QString& name, const QString& caption, bool showMessage,
                        int kind) const;
  bool IsNameFreeOfOutTables(const std::string& name) const;
  bool AnyFunctionUsesName(const std::string& name) const;
  bool RenameVarEverywhere(const std::string& oldName, const std::string& newName,
                           bool alsoFunctions);

  // Taking received functions in (function_merge.cpp).
  bool MergeReceivedFunction(int32_t index, TWv3UserVarsAndFuncs& received);
  int32_t ComposeFunction(TWv3UserVarsAndFuncs& received, const std::string& name,
                          TWv3GeneralUserFunction** inner);
  void MarkUsedVars(bool clearFirst);
  void DropUnusedVars();

  // Model descriptions (model_description.cpp). `model` and `templ` are
  // file paths with `fromFiles`, else the texts themselves.
  bool LoadFromFiles(bool fromFiles, const QString& model, const QString& templ,
                     const char* options);
  bool LoadTemplateFile(const QString& path);
  void TranslateFunctionTitles(void* block, int32_t textRectMode, std::string* text,
                               bool* anyChanged, bool* textChanged, int32_t* changedCount);
  // Reads the hidden part that follows line `hiddenLine` in one pass.
  void ReadHiddenPart(const QStringList& lines, int32_t hiddenLine, bool layoutPass);
  // Applies "name=value" option lines.
  void ApplyOptionLines(const QStringList& lines);

  // Model text output (generator/model_text_output.cpp). The generated
  // model text as one text of the program (each line ended by CR LF; the
  // caller frees it with zpxFree); null when nothing is generated.
  char* GeneratedModelText();
  // The generated model text written to `path` (unless `onlyWhenChanged`
  // and the file holds the same lines); false when nothing is generated or
  // the write fails.
  bool WriteGeneratedModel(const QString& path, bool onlyWhenChanged);
  // The model of the check template at `templatePath` with this content
  // compiled by the program's compile tool; true when it compiled. A
  // template or temporary file that cannot be had is reported to the user
  // and counts as compiled (the function is not to blame; the compile tool
  // is not called). A `quiet` check shows nothing: neither
  // those reports nor the compiler's messages (for a caller that marks the
  // failure its own way, as a block composing during a transfer does).
  bool TestCompile(const QString& templatePath, void* block, bool quiet = false);
  void SetHelp(const QString& helpFile, const char* topic);
  // Opens the help topic when the help file exists.
  bool ShowHelp() const;

  QStringList Markers;
  QStringList Replacements;
  std::array<QStringList, 4> GeneratorLists;
  TWv3OutTableFuncSets OutTableFuncSets;
  TWv3UserVarList InAndServVars;
  TWv3UserVarList NumVars;     // list N
  TWv3UserVarList SimpleVars;  // list I
  TWv3UserVarList ServVars;    // list S
  TWv3UserFunctionsSet UserFunctions;
  TWv3OutTableFunctionsList OutTables;
  QString Caption;
  bool UseNumVars = false;
  bool UseOutTables = false;
  int32_t WindowWidth = 640;
  int32_t WindowHeight = 540;
  QStringList TemplateText;
  QString HelpFile;
  std::string HelpTopic;
  bool LogicalValues = false;

 private:
  TOutTableOwner Owner() const { return {&NumVars, &SimpleVars, &UserFunctions}; }
  bool ReadWindowSection(const QStringList& lines, int32_t& index, bool layoutPass);
  bool ReadOptionsSection(const QStringList& lines, int32_t& index);
  void TranslateLayoutTexts();
};

}  // namespace wv3
