#pragma once
// The program's start and end routines around the application's run.
//
// BeginProgram runs before the application object exists: the floating-
// point unit's default state, the command line, the extra arguments for the
// models, the link to a controlling program or session, the clipboard
// formats and the debug log, the start line and the guide program's start
// notice. EndProgram runs once after the run on every path that reached the
// application: the controller released, the end line and the end notice.

#include <QString>
#include <QStringList>

#include <cstdint>

// Outside programs that the start and the end tell something. The transport
// belongs to the inter-process layer; until it is installed nothing is sent.
using TGuideNotifier = void (*)(uint32_t guideWindow, int32_t code);
using TControllerNoticePoster = void (*)(uint32_t controllerWindow, uint32_t message,
                                         uint64_t wParam, int64_t lParam);
// Builds the change log for "/changelog" (language, templates, changes,
// output); false when it could not.
using TChangeLogBuilder = bool (*)(const QString (&arguments)[4]);
void SetGuideNotifier(TGuideNotifier notifier);
void SetControllerNoticePoster(TControllerNoticePoster poster);
void SetChangeLogBuilder(TChangeLogBuilder builder);

// The notice that the main program has gone (WM_USER + 2).
inline constexpr uint32_t kMainProgramGoneNotice = 1024 + 2;

// The private clipboard formats (MIME types; the scheme's two are named
// with its clipboard data).
inline constexpr char kPictureClipboardMime[] = "application/x-zpx.EXPPICBN2";
extern QString PictureClipboardFormat;
extern QString ItemsClipboardFormat;
extern QString LibBlocksClipboardFormat;

// True: the process ends now ("/getversion", "/changelog", no clipboard
// formats, or a refused controller block; ProgramExitCode then tells
// which). `programFolder` is the executable's folder.
bool BeginProgram(const QStringList& arguments, const QString& programFolder);
void EndProgram();

// Registers the three formats, then sets up the debug log ("/logfile",
// "/clearlog"). False when a format has no name.
bool RegisterClipboardFormats();
// Opens the controlling program's block by name; the program stays
// uncontrolled, without a message, when no such block exists. A block of
// another user, or one the group or others may open, is refused: the
// reason goes to standard error, the exit code becomes that of a failed
// link, and false says the start ends.
bool AttachController(const QString& mapName);
// Detaches from the controlling program: the main window's slot cleared,
// then the controlling program told that the main program has gone.
void ReleaseController();

// The version file of "/getversion": a name without a folder lies in the
// program folder; the file is replaced as a whole and holds one UTF-8
// byte-order mark and "2.0.20". False when it could not be written.
bool WriteVersionFile(const QString& name, const QString& programFolder);
// "major.minor.build" of the program.
QString ProgramVersionText();
// The same version as a number (major << 24 | minor << 16 | build), as
// the revision lines of saved files carry it.
uint32_t ProgramVersionNumber();
