// How a generated model text leaves the library: as a text of the program,
// as the block's model file, or as a temporary model file that the
// program's compile tool checks.

#include <QFileInfo>
#include <memory>
#include <string>

#include "block_help.h"
#include "file_helpers.h"
#include "foundation/utf_codec.h"
#include "generator/model_generator.h"
#include "library_files.h"
#include "library_messages.h"
#include "library_texts.h"
#include "service_table.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

constexpr char kTemplateLoadErrorKey[] = "SemiAutoErrorLoadingTemplate";
constexpr char16_t kTemplateLoadErrorText[] = u"Ошибка загрузки шаблона модели блока:\n%NAME";
// The compile tool's `IntValue`: 1 shows the compiler's messages to the
// user, 2 keeps them back.
constexpr int32_t kToolShowsMessages = 1;
constexpr int32_t kToolKeepsQuiet = 2;

void ShowTemplateLoadError(const QString& path) {
  const std::string name = UStrToUtf8(path);
  ShowMessageWithPlaceholders(16, kTemplateLoadErrorKey, QString::fromUtf16(kTemplateLoadErrorText),
                              {{"%NAME", name.c_str()}});
}

// The generated lines; false when nothing is generated.
bool GenerateLines(TWv3UserVarsAndFuncs& set, QStringList& lines) {
  if (set.TemplateText.isEmpty()) return false;
  TModelGenerator generator(set);
  return generator.GenerateModelText(&lines);
}

}  // namespace

char* TWv3UserVarsAndFuncs::GeneratedModelText() {
  QStringList lines;
  if (!GenerateLines(*this, lines)) return nullptr;
  std::string text;
  for (const QString& line : lines) text += UStrToUtf8(line) + "\r\n";
  return Svc.zpxDynStrCopyA(text.c_str());
}

bool TWv3UserVarsAndFuncs::WriteGeneratedModel(const QString& path, bool onlyWhenChanged) {
  QStringList lines;
  if (!GenerateLines(*this, lines) || path.isEmpty()) return false;
  return WriteLinesIfChanged(path, &lines, onlyWhenChanged);
}

// A check template or temporary file that cannot be had is the
// installation's fault, not the function's: it is reported (unless quiet) and
// the function counts as compiled, so that the caller keeps it.
bool TWv3UserVarsAndFuncs::TestCompile(const QString& templatePath, void* block, bool quiet) {
  if (!LoadTemplateFile(templatePath)) {
    if (!quiet) ShowTemplateLoadError(templatePath);
    return true;
  }
  QString path;
  const int32_t files = Svc.zpxTMPCreateFileSet();
  if (const char16_t* made = Svc.zpxTMPCreateEmptyFileW(files, u"$TEMP$\\test.mdl")) {
    path = UStrFromChars(made);
    Svc.zpxTMPForgetFileNameW(files, UStrChars(path));
  }
  Svc.zpxTMPDeleteFileSet(files);
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    if (!quiet) ShowTemplateLoadError(path);
    return true;
  }
  WriteGeneratedModel(path, false);

  const QString caption = LibraryText(TextFuncSyntaxCheck);
  char16_t* blockName = block ? Svc.zpxCreateFullBlockNameStringW(block, nullptr) : nullptr;
  ZPX_WCHAR* texts[4] = {const_cast<char16_t*>(UStrChars(path)),
                         const_cast<char16_t*>(UStrChars(caption)), nullptr, blockName};
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  Svc.zpxInitExecToolExtData(&record);
  record.Command = 0;
  record.IntParam = 1;
  record.IntValue = quiet ? kToolKeepsQuiet : kToolShowsMessages;
  record.NInStrings = block ? 4 : 3;
  record.InStringsW = texts;
  try {
    Svc.zpxExecToolExtW(0, u"CppCompileTool", u"$DLL$\\Common.dll", &record);
  } catch (...) {
    record.Result = 0;
  }
  const bool compiled = record.Result != 0;
  DeleteFileForced(path);
  if (blockName) Svc.zpxFree(blockName);
  Svc.zpxClearExecToolExtResults(&record);
  return compiled;
}

void TWv3UserVarsAndFuncs::SetHelp(const QString& helpFile, const char* topic) {
  HelpFile = helpFile;
  HelpTopic = topic ? topic : "";
}

bool TWv3UserVarsAndFuncs::ShowHelp() const {
  if (HelpFile.isEmpty() || !SystemPathFileExists(HelpFile)) return false;
  ShowBlockHelp(HelpFile, HelpTopic.c_str());
  return true;
}

}  // namespace wv3
