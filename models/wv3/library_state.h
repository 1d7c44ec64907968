#pragma once
// The library-wide state that the load-time entry sets up once, and the
// entry's steps themselves (driven by the tests with a fake program).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <limits>
#include <string>

#include "service_table.h"

namespace wv3 {

// What the library reports: version 2.0.2 of 23.12.2024 00:00:00.
constexpr int32_t kLibraryVersion = 0x02000002;
constexpr int32_t kLibraryVersionDate = 0x0632E000;
// The oldest service version the library works with.
constexpr int kNeededMajor = 2, kNeededMinor = 0, kNeededBuild = 7;

// The load failure texts: no service functions at all, and an older
// program (both triples filled with the needed version).
extern const char kNoServiceAccessText[];
std::string IncompatibleProgramText();

// Interface-font quality for the library's windows, from the program's code.
enum class TFontQuality { Default, NonAntialiased, Antialiased, ClearType, ClearTypeNatural,
                          Draft, Proof };
struct TFontReplacement {
  QString Name;          // empty: keep the windows' own font names
  bool ApplyQuality = false;
  TFontQuality Quality = TFontQuality::Default;
};
// Code 0: quality left alone; 1 to 7 as named; any other code: default.
void FontQualityFromHost(int32_t code, bool* apply, TFontQuality* quality);

struct TLibraryState {
  QString LibraryFilePath;
  // Positive infinity until the program's constant is fetched.
  double HugeDouble = std::numeric_limits<double>::infinity();
  bool HasBlockHelp = false;
  bool HasExamples = false;
  QByteArray CurrentLanguage;  // UTF-8; empty: no translation
  bool TextRectEnabled = true;
  TFontReplacement Font;
  // Every bound name was found: the program may call the models.
  bool Bound = false;
  // The program's application window the library's windows belong to.
  void* AppWindow = nullptr;
};

// Set up before any code of the library runs (no dynamic initialisation):
// the library's load-time entry fills it in while the loader may not yet
// have run the initialisers of other units.
extern constinit TLibraryState Library;

// The start-up on load, in order: bind; on failure the message (through
// the program's box when it has one, else through `ownBox` when given, and
// to `diagnostics`, standard error when null) and nothing else; otherwise
// the huge value, the version report, the help and example flags, the
// language, the font replacement and the option file beside the library.
// The load itself never fails.
void LibraryProcessAttach(TServiceResolver resolve, void* context, const QString& libraryPath,
                          void (*diagnostics)(const char*),
                          void (*ownBox)(const QString& text, const QString& caption) = nullptr);
// The unload: the library's windows no longer belong to the program's.
void LibraryProcessDetach();

// The text-rectangle option of the library file in the program's model
// folder, asked through that library's own export; false when unbound.
bool QueryTextRectOption();

// The option file of a library file: its extension replaced by ".ini".
QString OptionFileOf(const QString& libraryPath);
// The "TextRect" option of "Main" in an option file: on unless the file
// holds a zero there.
bool ReadTextRectOption(const QString& optionFile);

// Back to the state before any load (tests).
void ResetLibraryState();

}  // namespace wv3
