#pragma once
// The commands of model templates: lines "//@" + a command name, block
// commands running to their end line "//@" + end name + block number.

#include <QStringList>
#include <cstdint>
#include <string>

namespace wv3 {

// In the order the names are compared: the first name the text after
// "//@" begins with wins.
enum class TTemplateCommand : int32_t {
  ForEach = 1, ForOne, Count, Calc, If, Define, Set, CheckType, Clear, FuncText, Rem, FuncClass,
  FuncExport, AllFuncTitles, AllFuncBodies, IncludeFuncClasses
};

enum class TCommandOutput { None, Direct, Block };

struct TTemplateCommandInfo {
  TTemplateCommand Command;
  const char* Name;
  const char* EndName;  // null: a single-line command
  TCommandOutput Output;
  bool ReplaceMarkersInArguments;
};

// The command whose name begins `text`, or null.
const TTemplateCommandInfo* FindTemplateCommand(const std::string& text);

// One command as its handler sees it: the block number (block commands),
// the argument text and the block's body lines.
struct TTemplateCommandCall {
  TTemplateCommand Command;
  long Number = 0;
  std::string Arguments;
  QStringList Body;
};

}  // namespace wv3
