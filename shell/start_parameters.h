#pragma once
// The program's command line: the record the parser fills for the main
// window, the post-start actions and the models, and the values it sets
// elsewhere in the program.
//
// Switches compare without regard to case and match only as the whole
// argument; each is accepted as "/name" and as "--name". A switch's own
// arguments are the next arguments as they stand (a missing one reads as
// empty). The first argument that is no switch is the scheme file; later
// ones, and every argument after "/end", are extra arguments for the models.
// "/help" and "/?" ask for the usage text.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>

class TStartParameters {
 public:
  std::unique_ptr<QStringList> PendingArguments;  // collected while parsing
  bool TaskPending = false;       // the command line gives a task for after start
  QString SchemeFile;             // the first plain argument
  std::unique_ptr<QStringList> SelectList;  // "/select" arguments in order
  char RunAction = ' ';           // ' ' nothing, 'R' start, 'C' calculation mode
  bool ShowMainWindow = true;     // false keeps the main window hidden with a task
  bool NoSplash = false;
  bool ReuseRunningCopy = true;
  bool ServerMode = false;
  int32_t ServerPort = 0;         // -1: the default port
  bool ReportAndQuit = false;
  std::string ReportInput;
  std::string ReportOutput;
  // "/batch options folder": the batch options run over the folder's
  // schemes, without windows.
  QString BatchOptionsFile;
  QString BatchFolder;
  bool SavePanel = false;
  bool SavePanelAsk = false;
  // Extra arguments: count, unchanged and upper-cased. Either the count is
  // the length of both lists or all three are empty.
  int32_t ArgumentCount = 0;
  QStringList Arguments;
  QStringList ArgumentsUpper;
  // The program's own record also hands its extra arguments to the models'
  // list whenever they change.
  bool PublishToModels = false;

  void AddArgument(const QString& text);
  // Moves the collected arguments into the extra arguments (or clears them).
  void CommitArguments();
  void SetArguments(const QStringList& lines);
  // Lines of a UTF-8 text (a scheme's parameter text); null clears.
  void SetArgumentsText(const char* text);
  void ClearArguments();
  // The end of the program: the arguments cleared, the lists freed.
  void Release();

 private:
  void Publish();
};

// What the parser sets outside the record.
struct TCommandLineEffects {
  QString ControllerMapName;     // "/remotecontrolmap"
  std::string SessionName;       // "/session": the file name's own bytes
  bool LibPasteMode = false;     // "/libpaste a b c"
  std::string LibPasteArguments[3];
  bool SilentMode = false;       // set by "/libpaste"
  bool NoRun = false;            // "/norun": option EnableStart off before the settings
  QString IniFolder;             // "/ini"
  bool IniFolderGiven = false;
  QString LogFile;               // "/logfile"
  bool LogLevelGiven = false;    // "/log n"
  int32_t LogLevel = 0;
  bool ClearLog = false;         // "/clearlog"
  bool GuideWindowGiven = false; // "/guidewin hex"
  uint32_t GuideWindow = 0;      // lowest byte from the first pair of digits
};

// Switches that do their work instead of starting the program.
enum class TStartEnd { Continue, GetVersion, ChangeLog, Usage };

struct TCommandLineResult {
  TStartEnd End = TStartEnd::Continue;
  QString VersionFile;        // "/getversion file"
  QString ChangeLogArgs[4];   // language ("Default" becomes empty), templates, changes, output
  // Plain arguments written as a switch ("/" or "--" and letters only)
  // that name none: a mistyped switch, unless a file has that name. What
  // "/skip" and "/end" pass on is not among them.
  QStringList SwitchLikeArguments;
  bool SelectWithoutName = false;  // a "/select" with an empty name
};

// Parses the arguments (without the program's own name) into `params` and
// `effects`. "/getversion" and "/changelog" stop the walk at once.
TCommandLineResult ParseCommandLine(const QStringList& arguments, TStartParameters& params,
                                    TCommandLineEffects& effects);

// What is wrong with a parsed command line, told to the user before the
// program starts: an argument written as a switch that names neither a
// switch nor an existing file, or "/select" without a name. Empty: nothing.
QString CommandLineProblem(const TCommandLineResult& parsed);
// The usage text ("/help", "/?", and after a wrong command line).
QString CommandLineUsage();

// The program's arguments without its own name, each decoded from UTF-8 (a
// leading U+FEFF is a character like any other); a byte that is not UTF-8
// is kept, so that an argument naming a file names it by its own bytes
// (platform/native_file_names.h).
QStringList ProgramArguments(int argc, const char* const* argv);

// The program-wide record and effects.
extern TStartParameters StartParameters;
extern TCommandLineEffects CommandLineEffects;
