/*
 * Runs g++ over a model file in syntax-only mode and turns the outcome into a result flag and, on
 * failure, a message box. CppCompileTool passes the record of an extended call to CheckRecord,
 * which gathers its texts and the include folder into a TCompileCheck. RunCompileCheck then finds
 * the compiler, starts it with the list from CompileCheckArguments and words the failure. Pointers
 * in Svc are tested before use, and a null one skips its step.
 */
#include "cpp_compile_tool.h"

#include <cstddef>
#include <vector>

#include "common_services.h"
#include "program_run.h"

namespace zpxcommon {

namespace {

constexpr char kCompiler[] = "g++";
// A syntax check of one generated model takes seconds; a compiler that
// hangs must not hold the program for ever.
constexpr int kCompileTimeoutSeconds = 300;
constexpr size_t kOutputLimit = 256 * 1024;
// What a message box can usefully show of the compiler's messages.
constexpr size_t kShownLines = 40;
constexpr size_t kShownBytes = 6000;
// `IntValue` of a caller that reports a failure its own way.
constexpr int32_t kQuietCheck = 2;

std::string Utf8FromUtf16(const ZPX_WCHAR* text) {
  std::string out;
  if (!text) return out;
  for (size_t i = 0; text[i]; ++i) {
    uint32_t c = text[i];
    // Looking at text[i + 1] stays inside the string, since it is at worst the closing zero. A
    // pair such as D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; a surrogate without its
    // partner becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Input text i of the record in UTF-8 (the program hands both encodings;
// a direct caller may give one).
std::string InputText(const ZPX_TOOLEXTCALLDATA& record, int32_t i) {
  // An index past NInStrings reads as an empty text, so a caller may leave out trailing inputs
  // such as the block name at 3.
  if (i < 0 || i >= record.NInStrings) return {};
  if (record.InStringsA && record.InStringsA[i]) return record.InStringsA[i];
  if (record.InStringsW) return Utf8FromUtf16(record.InStringsW[i]);
  return {};
}

std::string ProgramIncludeFolder() {
  if (!Svc.GetFullFilePathA) return {};
  char* folder = Svc.GetFullFilePathA("$ZPXINCLUDE$\\", nullptr, nullptr);
  std::string text = folder ? folder : "";
  // The text is copied before the buffer is released. A null result leaves it empty, and the
  // compiler then gets no -I option.
  if (folder && Svc.Free) Svc.Free(folder);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The first lines of the compiler's messages.
std::string ShownOutput(const std::string& output) {
  std::string shown;
  size_t lines = 0;
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    // Lines are kept whole: of 41 short lines, 40 are shown and then "..."; a line that would pass
    // the byte limit is dropped entirely.
    if (lines == kShownLines || shown.size() + (end - at) > kShownBytes) {
      shown += "...\n";
      break;
    }
    shown.append(output, at, end - at);
    shown += '\n';
    ++lines;
    at = end + 1;
  }
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  return shown;
}

// Returns 1 on every path; the outcome travels in Result. The size test needs 80 + 4 = 84 bytes,
// enough to hold Result but not Block, which is not used here.
int32_t CheckRecord(ZPX_TOOLEXTCALLDATA* record) {
  if (!record ||
      record->servSize < static_cast<int32_t>(offsetof(ZPX_TOOLEXTCALLDATA, Result) + 4))
    return 1;
  // Cleared before any work, so an unknown command or an exception caught in CppCompileTool leaves
  // the source reported as not compiled.
  record->Result = 0;
  if (record->Command != 0) return 1;
  TCompileCheck check;
  check.ModelFile = InputText(*record, 0);
  check.Caption = InputText(*record, 1);
  check.BlockName = InputText(*record, 3);
  check.IncludeFolder = ProgramIncludeFolder();
  std::string message;
  if (RunCompileCheck(check, message)) {
    record->Result = 1;
    return 1;
  }
  if (record->IntValue == kQuietCheck) return 1;
  if (!check.BlockName.empty()) message = "Блок: " + check.BlockName + "\n\n" + message;
  if (Svc.MessageBoxA)
    Svc.MessageBoxA(message.c_str(), check.Caption.empty() ? "CppCompileTool" : check.Caption.c_str(),
                    MB_ICONERROR);
  return 1;
}

}  // namespace

std::vector<std::string> CompileCheckArguments(const TCompileCheck& check) {
  // "-x c++" makes the file C++ whatever its extension, and "-fsyntax-only" writes no object file.
  // "-w" drops warnings, which would use up the few lines shown.
  std::vector<std::string> arguments = {kCompiler, "-x", "c++", "-std=c++17", "-fsyntax-only",
                                        "-w", "-fno-diagnostics-color"};
  if (!check.IncludeFolder.empty()) {
    arguments.push_back("-I");
    arguments.push_back(check.IncludeFolder);
  }
  // A relative name that begins with "-" would read as an option.
  arguments.push_back(!check.ModelFile.empty() && check.ModelFile[0] == '-' ? "./" + check.ModelFile
                                                                            : check.ModelFile);
  return arguments;
}

// The message stays empty on success, and each failure sets its own text.
bool RunCompileCheck(const TCompileCheck& check, std::string& message) {
  message.clear();
  if (check.ModelFile.empty()) {
    message = "Не задан файл модели для компиляции.";
    return false;
  }
  const std::string compiler = FindOnPath(kCompiler);
  if (compiler.empty()) {
    message = std::string("Компилятор C++ \"") + kCompiler +
              "\" не найден: проверка текста модели невозможна.";
    return false;
  }
  const TProgramRun run =
      RunProgram(compiler, CompileCheckArguments(check), kCompileTimeoutSeconds, kOutputLimit);
  if (!run.Started) {
    message = "Не удалось запустить компилятор C++ \"" + compiler + "\".";
    return false;
  }
  // Covers the timeout as well as a compiler ended by a signal; the output read so far is still
  // shown.
  if (!run.Finished) {
    message = "Компилятор C++ не завершил работу.\n" + ShownOutput(run.Output);
    return false;
  }
  if (run.ExitCode == 0) return true;
  message = "Ошибки компиляции:\n" + ShownOutput(run.Output);
  return false;
}

}  // namespace zpxcommon

extern "C" int32_t ZPX_CALL CppCompileTool(int32_t mode, ZPX_TOOLMODULEDATA*, void* param) {
  // An exception, for instance from a failed allocation, must not cross the C interface into the
  // program.
  try {
    if (mode == kToolModeExtCall) return zpxcommon::CheckRecord(static_cast<ZPX_TOOLEXTCALLDATA*>(param));
  } catch (...) {
  }
  // The module stays loaded for the next check.
  return 1;
}
