/*
 * Brings the library up when it is loaded and holds the state its other units read.
 * LibraryProcessAttach binds the service table first and stops there on failure; otherwise it
 * fills `Library` step by step through the bound functions, from the window handle to the option
 * file. The language has to be stored before the texts are translated. ResetLibraryState undoes
 * all of this, including the state kept in other units.
 */
#include "library_state.h"

#include <QFileInfo>
#include <cstdio>
#include <limits>

#include "block_help.h"
#include "foundation/utf_codec.h"
#include "library_files.h"
#include "library_texts.h"
#include "userfuncs/transfer_functions.h"
#include "utf8_mem_ini_file.h"

namespace wv3 {

constinit TLibraryState Library;

const char kNoServiceAccessText[] =
    "Невозможно получить доступ к сервисным функциям ZPX\nUnable to access ZPX service functions";

std::string IncompatibleProgramText() {
  // snprintf cuts the text at the buffer's end and still terminates it, so longer wording needs a
  // larger buffer.
  char text[256];
  std::snprintf(text, sizeof text,
                "Эта библиотека может использоваться только с версией ZPX не ниже %d.%d.%d\n"
                "This library needs ZPX %d.%d.%d",
                kNeededMajor, kNeededMinor, kNeededBuild, kNeededMajor, kNeededMinor,
                kNeededBuild);
  return text;
}

// `quality` is written for code 0 as well, as Default, but `apply` is then false. Code 5 has no
// case of its own: it gives Default with `apply` true.
void FontQualityFromHost(int32_t code, bool* apply, TFontQuality* quality) {
  *apply = code != 0;
  switch (code) {
    case 1: *quality = TFontQuality::NonAntialiased; break;
    case 2: *quality = TFontQuality::Antialiased; break;
    case 3: *quality = TFontQuality::ClearType; break;
    case 4: *quality = TFontQuality::ClearTypeNatural; break;
    case 6: *quality = TFontQuality::Draft; break;
    case 7: *quality = TFontQuality::Proof; break;
    default: *quality = TFontQuality::Default; break;
  }
}

// completeBaseName drops just the last extension: "/opt/Wv3.x.dll" gives "/opt/Wv3.x.ini". For a
// bare "Wv3.dll" QFileInfo reports the folder as ".", which is left out, giving "Wv3.ini".
QString OptionFileOf(const QString& libraryPath) {
  const QFileInfo info(libraryPath);
  const QString dir = info.path();
  const QString base = info.completeBaseName();
  return (dir.isEmpty() || dir == u'.' ? QString() : dir + u'/') + base + QStringLiteral(".ini");
}

bool ReadTextRectOption(const QString& optionFile) {
  // Without an option file the option is on, the same default that ReadBool gets below for a
  // missing key.
  if (!QFileInfo(optionFile).isFile()) return true;
  TUTF8MemIniFile ini;
  ini.LoadFromFile(optionFile);
  return ini.ReadBool(QStringLiteral("Main"), QStringLiteral("TextRect"), true);
}

namespace {
void WriteWv3DiagnosticToStderr(const char* text) { std::fprintf(stderr, "%s\n", text); }

// The diagnostics line is written in any case; the program's box is preferred to `ownBox`, and
// with neither of them the diagnostics are the sole report.
void ShowWv3LoadFailure(const std::string& text, const QString& libraryPath,
                        void (*diagnostics)(const char*),
                        void (*ownBox)(const QString&, const QString&) = nullptr) {
  (diagnostics ? diagnostics : WriteWv3DiagnosticToStderr)(text.c_str());
  const QString caption = QFileInfo(libraryPath).fileName();
  const QString body = QString::fromUtf8(text.c_str());
  if (Svc.zpxMessageBoxW)
    Svc.zpxMessageBoxW(UStrChars(body), UStrChars(caption), 16);
  else if (ownBox)
    ownBox(body, caption);
}

void LoadFontReplacement() {
  Library.Font = TFontReplacement();
  // The font name is asked for only when setting 18 is nonzero; otherwise the name stays empty.
  // The quality is read independently of it.
  if (Svc.zpxGetSystemInt(18) != 0) {
    const ZPX_WCHAR* name = Svc.zpxGetSystemPathW(19);
    Library.Font.Name = name ? UStrFromChars(name) : QString();
  }
  FontQualityFromHost(Svc.zpxGetSystemInt(25), &Library.Font.ApplyQuality,
                      &Library.Font.Quality);
}
}  // namespace

void LibraryProcessAttach(TServiceResolver resolve, void* context, const QString& libraryPath,
                          void (*diagnostics)(const char*),
                          void (*ownBox)(const QString& text, const QString& caption)) {
  Library.LibraryFilePath = libraryPath;
  // Binding goes through all names even after a miss, so the failure branch below can still test
  // and use the single pointers that were found.
  Library.Bound = BindServiceFunctions(resolve, context);
  if (!Library.Bound) {
    if (!Svc.zpxServiceVersion) {
      // A program without service functions: nothing of it is called, and
      // the library shows the box itself.
      Svc.zpxMessageBoxW = nullptr;
      ShowWv3LoadFailure(kNoServiceAccessText, libraryPath, diagnostics, ownBox);
      return;
    }
    if (Svc.zpxIncompatibleDll) Svc.zpxIncompatibleDll();
    // No own box is passed here: when zpxMessageBoxW is among the missing names, the text goes to
    // the diagnostics alone.
    ShowWv3LoadFailure(IncompatibleProgramText(), libraryPath, diagnostics);
    return;
  }
  // From here on all bound pointers are set, which is why the calls below need no null checks. A
  // new step that uses `Svc` belongs after this point.
  Library.AppWindow = Svc.zpxGetAppWindowHandle();
  Svc.zpxGetHugeDouble(&Library.HugeDouble);
  Svc.zpxReportVersion(kLibraryVersion, kLibraryVersionDate);
  Library.HasBlockHelp = SystemPathFileExists(QString::fromUtf8(kBlockHelpIndex));
  Library.HasExamples = SystemPathFileExists(QString::fromUtf8(kBlockExamplesIndex));
  const char* language = Svc.zpxGetUICurrentModA("Language", nullptr);
  // A null answer becomes an empty language, which the message functions take as translation being
  // off.
  Library.CurrentLanguage = language ? language : "";
  LoadFontReplacement();
  TranslateLibraryTexts();
  Library.TextRectEnabled = ReadTextRectOption(OptionFileOf(libraryPath));
}

// The other fields keep their values; ResetLibraryState is what clears them.
void LibraryProcessDetach() { Library.AppWindow = nullptr; }

bool QueryTextRectOption() {
  if (!Library.Bound) return false;
  // The record starts zeroed, so a call that leaves Result alone reads as false.
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  Svc.zpxInitExecToolExtData(&record);
  record.Command = 10;
  Svc.zpxExecToolExtA(0, "ProcessVarAndFunc", "$DLL$\\Wv3.dll", &record);
  // The answer is copied out before the record's results are cleared.
  const bool enabled = record.Result != 0;
  Svc.zpxClearExecToolExtResults(&record);
  return enabled;
}

void ResetLibraryState() {
  Library = TLibraryState();
  ResetLibraryTexts();
  ResetServiceTable();
  ResetTransferFunctions();
}

}  // namespace wv3
