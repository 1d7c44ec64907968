// How a generated model text leaves the library: as a text of the program,
// as the block's model file, or as a temporary model file that the
// program's compile tool checks.

#include <QFileInfo>
#include <memory>
#include <string>

#include "block_help.h"
#include "file_helpers.h"
#include "foundation/utf_codec.h"
#include "generator/generated_code_names.h"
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

constexpr char kNameRefusedKey[] = "_BadForC";
constexpr char16_t kNameRefusedText[] = u"$OBJ: введенное имя не является допустимым в языке C";
constexpr char kTooLargeKey[] = "SemiAutoModelTooLarge";
constexpr char16_t kTooLargeText[] =
    u"Текст модели, созданный по шаблону, превысил допустимый размер";

// The generated lines; false when nothing is generated, with the name that
// stopped the generation in `refused` (an empty name: the text grew beyond
// its bounds).
bool GenerateLines(TWv3UserVarsAndFuncs& set, QStringList& lines, TRefusedName* refused = nullptr) {
  if (set.TemplateText.isEmpty()) return false;
  TModelGenerator generator(set);
  const bool generated = generator.GenerateModelText(&lines);
  if (refused) *refused = generator.RefusedName();
  return generated;
}

// Why a check could not even be compiled, in the box of a failed syntax
// check: the name that cannot stand in compiled code, quoted as it is.
void ShowGenerationFailure(void* block, const TRefusedName& refused) {
  const QString caption = LibraryText(TextFuncSyntaxCheck);
  QString text;
  const char* key = kTooLargeKey;
  if (refused.Name.empty()) {
    text = LibraryText("Messages", kTooLargeKey, 2, QString::fromUtf16(kTooLargeText));
  } else {
    key = kNameRefusedKey;
    text = FormatObjMessage(QString::fromUtf16(kNameRefusedText), refused.Kind, kNameRefusedKey) +
           QStringLiteral(": \"") + Utf8ToUStr(refused.Name) + u'"';
  }
  if (block)
    ShowBlockLibraryMessage(block, key, text, caption, 16);
  else
    ShowLibraryMessage(key, text, caption, 16);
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
// the function counts as compiled, so that the caller keeps it. A function
// whose check cannot be generated does not compile, and is told why: an
// empty or partial file would compile and pass it.
bool TWv3UserVarsAndFuncs::TestCompile(const QString& templatePath, void* block, bool quiet) {
  if (!LoadTemplateFile(templatePath) || TemplateText.isEmpty()) {
    if (!quiet) ShowTemplateLoadError(templatePath);
    return true;
  }
  QStringList lines;
  TRefusedName refused;
  if (!GenerateLines(*this, lines, &refused)) {
    if (!quiet) ShowGenerationFailure(block, refused);
    return false;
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
  if (!WriteLinesIfChanged(path, &lines, false)) {
    DeleteFileForced(path);
    if (!quiet) ShowTemplateLoadError(path);
    return true;
  }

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
