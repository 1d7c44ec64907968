// The program's command line and the extra arguments the models read: any
// bytes as arguments (after "/end" also ones that look like switches), and
// a scheme's parameter text. Every argument must reach the scheme file name
// and the models' list as the program's own UTF-8 codec decodes it (a
// leading U+FEFF included), unchanged in UTF-8 where it was valid UTF-8.
//
// Input: a mode byte (bit 0: "/end" before the arguments), then the
// arguments, each ended by a 0 byte.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "foundation/utf_codec.h"
#include "fuzz_support.h"
#include "platform/native_file_names.h"
#include "service_api/command_line_params.h"
#include "shell/start_parameters.h"

namespace {

bool ValidUtf8(const std::string& bytes) {
  return UnicodeStrToUtf8(Utf8StrToUnicode(bytes)) == bytes;
}

// The argument as the models see it, unchanged and in upper case: what its
// UTF-8 form decodes to (a text the codec could not carry became "_").
void CheckModelsArgument(int32_t index, const std::string& bytes) {
  const QString decoded = Utf8StrToUnicode(UnicodeStrToUtf8(Utf8StrToUnicode(bytes)));
  const char* plain = CommandLineParams().Utf8(index, false);
  FUZZ_CHECK(plain != nullptr);
  FUZZ_CHECK(plain == UnicodeStrToUtf8(decoded));
  if (ValidUtf8(bytes)) FUZZ_CHECK(plain == bytes);
  FUZZ_CHECK(UStrFromChars(CommandLineParams().Utf16(index, false)) == decoded);
  FUZZ_CHECK(UStrFromChars(CommandLineParams().Utf16(index, true)) == decoded.toUpper());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const bool end = in.Flag();
  std::vector<std::string> given;
  while (in.Left() > 0 && given.size() < 16) {
    std::string argument = in.Text();
    // Without "/end" a switch would take its own arguments: these stay plain.
    if (!end && !argument.empty() && (argument[0] == '/' || argument[0] == '-'))
      argument.insert(0, "x");
    given.push_back(argument);
  }
  std::vector<std::string> argvTexts{"zpx"};
  if (end) argvTexts.push_back("/end");
  argvTexts.insert(argvTexts.end(), given.begin(), given.end());
  std::vector<const char*> argv;
  for (const std::string& text : argvTexts) argv.push_back(text.c_str());

  const QStringList arguments = ProgramArguments(static_cast<int>(argv.size()), argv.data());
  FUZZ_CHECK(arguments.size() == static_cast<qsizetype>(argvTexts.size()) - 1);
  for (qsizetype i = 0; i < arguments.size(); ++i)
    FUZZ_CHECK(arguments[i] == FileNameFromNative(argvTexts[size_t(i) + 1].c_str()));

  TStartParameters params;
  params.PublishToModels = true;
  TCommandLineEffects effects;
  ParseCommandLine(arguments, params, effects);
  params.CommitArguments();
  std::vector<std::string> extras = given;
  if (!end && !given.empty()) {
    FUZZ_CHECK(NativeFileName(params.SchemeFile) == QByteArray(given[0].c_str()));
    if (ValidUtf8(given[0])) FUZZ_CHECK(UnicodeStrToUtf8(params.SchemeFile) == given[0]);
    extras.erase(extras.begin());
  }
  FUZZ_CHECK(params.ArgumentCount == static_cast<int32_t>(extras.size()));
  FUZZ_CHECK(CommandLineParams().Count() == params.ArgumentCount);
  for (size_t i = 0; i < extras.size(); ++i) CheckModelsArgument(static_cast<int32_t>(i), extras[i]);

  // A scheme's parameter text: one argument a line.
  std::string text;
  std::vector<std::string> lines;
  for (std::string line : extras) {
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    text += line + "\n";
    lines.push_back(line);
  }
  params.SetArgumentsText(text.c_str());
  FUZZ_CHECK(params.ArgumentCount == static_cast<int32_t>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) CheckModelsArgument(static_cast<int32_t>(i), lines[i]);
  params.Release();
  return 0;
}
