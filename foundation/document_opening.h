#pragma once
// Opening documentation, examples and scheme files: a help file, an HTML
// page at an anchor, a PDF, a picture, or a scheme file (opened in a new copy
// of the program), and help topics looked up by name in a help-topic file
// (a UTF-8 ini file beside the documents).
//
// Help-topic file: [Main] "Anchors" (bool, default false: topic values may
// then carry an anchor after "|"), [Main] "File" (the document opened when
// no topic is asked for); [Topics] topic = document[|anchor], and
// topic + ".Run" (bool, default true: a scheme document starts with its
// calculation running; read only with kOpenDocHonourRun). Documents are
// relative to the topic file's folder ("/" or "\" separate) or begin with a
// path macro.
//
// What the desktop does (finding the program for a file, opening a URL or a
// folder, starting a program) goes through the installed TDocumentOpener;
// tests install a fake so that nothing is opened.

#include <QString>

#include <cstdint>
#include <string>

// Flags of OpenDocument and OpenHelpTopicIn.
constexpr int32_t kOpenDocTestOnly = 1;      // check everything, start nothing
constexpr int32_t kOpenDocShowMessages = 2;  // OpenHelpTopicIn only
constexpr int32_t kOpenDocHonourRun = 4;     // OpenHelpTopicIn only: the topic's ".Run" key
constexpr int32_t kOpenDocRunScheme = 8;     // a scheme's new copy gets " /run "

// Results of OpenDocument.
constexpr int32_t kOpenDocOk = 0;
constexpr int32_t kOpenDocFileMissing = 4;
constexpr int32_t kOpenDocNoViewer = 5;
constexpr int32_t kOpenDocStartFailed = 6;
// Further results of OpenHelpTopicIn.
constexpr int32_t kHelpTopicFileMissing = 1;
constexpr int32_t kHelpTopicFileUnreadable = 2;
constexpr int32_t kHelpTopicNotFound = 3;
constexpr int32_t kHelpTopicNoDocument = 4;

// The documents a viewer may open, as ":"-separated extensions.
extern const char kDocumentExtensions[];

class TDocumentOpener {
 public:
  virtual ~TDocumentOpener();
  // The program the desktop opens the file with, or empty. By default the
  // desktop's opener ("xdg-open" found in PATH), which picks the program by
  // the file's type.
  virtual QString AssociatedProgram(const QString& file);
  // Help call mode 0: the desktop opens the quoted target (a file URL or a
  // path) for `viewer`, in `folder`, maximised. By default
  // QDesktopServices::openUrl of the target.
  virtual void ShellOpen(const QString& viewer, const QString& quotedTarget, const QString& folder);
  // Starts a program as StartProgram does (errors shown), closing the handle
  // at once; true when it started.
  virtual bool StartProgram(const QString& program, const QString& parameters,
                            int32_t showCommand);
  // Shows a folder in the desktop's file manager.
  virtual void ExploreFolder(const QString& folder);
};

// Installs `opener` (not owned); null restores the default.
TDocumentOpener* InstallDocumentOpener(TDocumentOpener* opener);
TDocumentOpener* DocumentOpener();

// The viewer program for a file whose extension (lower-cased) is one of the
// document extensions, or empty: no such extension, no program, a program
// file that does not exist, or the file itself.
QString FindDocumentViewer(const QString& file);

// Opens a document by the help call mode (HelpExecMethod: 0 through the
// desktop, 1 by starting the viewer). `anchor` is the HTML anchor, or for a
// scheme file further command-line text. Gives a result code and, when
// `errorText` is given, the translated reason of a failure; shows nothing.
int32_t OpenDocument(const QString& file, const std::string& anchor, std::string* errorText,
                     int32_t flags);

// Opens `topic` (empty: the file's main document) of a help-topic file whose
// name may begin with a path macro expanded against `baseFolder`.
int32_t OpenHelpTopicIn(const QString& topicFile, const std::string& topic,
                        const QString& baseFolder, int32_t flags);

// The file URL of an absolute path, or empty.
QString FileUrlFromPath(const QString& path);

// Shows the folder unless it is empty (one trailing '/' aside).
void ExploreFolder(const QString& folder);

// Every "/" replaced by "\".
std::string SlashesToBackslashes(const std::string& text);
