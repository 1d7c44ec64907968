/*
 * Opens documents, help topics and folders for the user. OpenHelpTopicIn looks a topic up in an
 * ini file and passes the document it finds to OpenDocument, which starts a scheme file in a copy
 * of the program and anything else through the viewer found for it. Whatever touches the desktop
 * goes through the current TDocumentOpener, so an installed one can replace the default. Failures
 * come back as result codes; message texts are built only when the caller wants them.
 */
#include "foundation/document_opening.h"
#include "foundation/installed_slot.h"
#include "foundation/own_copy_arguments.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include "foundation/file_name_case.h"
#include "foundation/message_services.h"
#include "foundation/path_macros.h"
#include "foundation/placeholders.h"
#include "foundation/program_start.h"
#include "foundation/shell_services.h"
#include "foundation/text_split.h"
#include "foundation/utf8_ini_file.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

// Entries must be lower case and begin with ':', because the lookup puts a colon before the
// lower-cased extension. OpenDocument deals with ".zpx" before it looks for a viewer, so that
// entry matters only to direct calls of FindDocumentViewer.
const char kDocumentExtensions[] = ":.htm:.html:.pdf:.txt:.odt:.chm:.hlp:.png:.bmp:.zpx";

namespace {

constexpr int32_t kMessageKind = 2;

// The translated message `key` with its placeholders filled.
template <class... TPairs>
std::string MessageText(const char* key, const char16_t* defaultText, TPairs... pairs) {
  const std::string text = MessageServices()->Text("Messages", key, kMessageKind, defaultText);
  return ReplacePlaceholdersUtf8(text.c_str(), pairs...);
}

TDocumentOpener gDefaultOpener;
TInstalledSlot<TDocumentOpener*> gOpener;

QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  // The slash is kept so that a file name can be appended directly: "/a/b.txt" gives "/a/".
  return slash < 0 ? QString() : path.left(slash + 1);
}

// The extension with its dot, from the last '.' of the file name; empty
// when the name has none.
QString ExtensionOf(const QString& path) {
  const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
  const qsizetype dot = path.lastIndexOf(u'.');
  // The dot must lie in the file name itself: "/a.b/file" has no extension, while "/a/.txt" is all
  // extension.
  return dot >= nameStart ? path.mid(dot) : QString();
}

// ":" and the extension anywhere in the list: a start of an entry such as
// ".h" or ".ht" qualifies, and so does a name without extension (":" alone).
bool IsDocumentExtension(const QString& lowerExtension) {
  return QString::fromLatin1(kDocumentExtensions).contains(u':' + lowerExtension);
}

void SetError(std::string* errorText, const std::string& text) {
  if (errorText) *errorText = text;
}

QString Unquoted(const QString& text) {
  // The length test keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) return text.mid(1, text.size() - 2);
  return text;
}

}  // namespace

TDocumentOpener::~TDocumentOpener() = default;

QString TDocumentOpener::AssociatedProgram(const QString&) {
  return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

void TDocumentOpener::ShellOpen(const QString&, const QString& quotedTarget, const QString&) {
  const QString target = Unquoted(quotedTarget);
  // HTML documents arrive as encoded "file:" URLs, perhaps with "#anchor", and must be parsed as
  // such. Other targets are plain paths, in which '#' and '%' are ordinary characters.
  const QUrl url = target.startsWith(QStringLiteral("file:")) ? QUrl(target, QUrl::TolerantMode)
                                                              : QUrl::fromLocalFile(target);
  QDesktopServices::openUrl(url);
}

bool TDocumentOpener::StartProgram(const QString& program, const QString& parameters,
                                   int32_t showCommand) {
  // The leading "::" reaches the free function, which the member of the same name would otherwise
  // hide. The handle is closed at once because only the fact of the start is reported; nobody
  // waits for the program.
  TProcessHandle* process = ::StartProgram(program, parameters, true, nullptr, showCommand);
  if (!process) return false;
  CloseProcessHandle(process);
  return true;
}

void TDocumentOpener::ExploreFolder(const QString& folder) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

TDocumentOpener* InstallDocumentOpener(TDocumentOpener* opener) { return gOpener.Install(opener); }

// The slot is asked on every call, so a newly installed opener serves from the next call on.
TDocumentOpener* DocumentOpener() { return gOpener ? gOpener.Current() : &gDefaultOpener; }

QString FindDocumentViewer(const QString& file) {
  if (file.isEmpty()) return {};
  if (!IsDocumentExtension(ExtensionOf(file).toLower())) return {};
  const QString program = DocumentOpener()->AssociatedProgram(file);
  if (program.isEmpty() || !IsFilePath(program)) return {};
  // A file that is its own handler is turned down, so that it is not started as a viewer of
  // itself. The names are compared in upper case, so a difference in case alone does not hide the
  // match.
  if (FileNameInUpperCase(program) == FileNameInUpperCase(file)) return {};
  return program;
}

int32_t OpenDocument(const QString& file, const std::string& anchor, std::string* errorText,
                     int32_t flags) {
  // A test runs the same checks but starts nothing. For a scheme file it confirms only that the
  // file exists; for other files it also needs a viewer and a valid HelpExecMethod.
  const bool testOnly = (flags & kOpenDocTestOnly) != 0;
  const std::string fileUtf8 = UStrToUtf8(file);
  if (file.isEmpty() || !IsFilePath(file)) {
    if (errorText)
      SetError(errorText,
               MessageText("FileNotFound", u"Файл \"%s\" не существует", "%s", fileUtf8.c_str()));
    return kOpenDocFileMissing;
  }
  const QString folder = FolderOf(file);
  const QString ext = ExtensionOf(file).toLower();

  if (ext == u".zpx") {
    if (testOnly) return kOpenDocOk;
    // This text and self serve only the error message; what is started is commandLine.
    const QString parameters = QStringLiteral("/noreuse \"") + file + QStringLiteral("\" ") + Utf8ToUStr(anchor);
    const QString self = QCoreApplication::applicationFilePath();
    QString commandLine = OpenInOwnCopyCommandLine(file) + u' ' + Utf8ToUStr(anchor);
    // The blank in front separates the switch from the anchor, which may have been appended just
    // before.
    if (flags & kOpenDocRunScheme) commandLine += QStringLiteral(" /run ");
    // The program name stays empty, as everything is passed in commandLine.
    if (!DocumentOpener()->StartProgram(QString(), commandLine, SW_SHOWNORMAL)) {
      if (errorText) {
        const std::string exe = UStrToUtf8(self), uri = UStrToUtf8(parameters);
        SetError(errorText,
                 MessageText("AppStartError", u"Ошибка запуска программы:\n\"%EXE\" %URI", "%EXE",
                             exe.c_str(), "%URI", uri.c_str()));
      }
      return kOpenDocStartFailed;
    }
    return kOpenDocOk;
  }

  const QString viewer = FindDocumentViewer(file);
  // A viewer is required even with HelpExecMethod 0, although the default ShellOpen does not use
  // the one it is given.
  if (viewer.isEmpty()) {
    if (errorText)
      SetError(errorText,
               MessageText("ApplicationForFileNotFound", u"Не найден обработчик файла:\n%NAME",
                           "%NAME", fileUtf8.c_str()));
    return kOpenDocNoViewer;
  }
  QString target = file;
  if (ext == u".htm" || ext == u".html") {
    // The conversion yields nothing for a relative path, so a relative HTML name fails here even
    // when the file exists.
    target = FileUrlFromPath(file);
    if (target.isEmpty()) {
      if (errorText)
        SetError(errorText, MessageText("InvalidHTMLFile", u"Недопустимый HTML-файл:\n%NAME",
                                        "%NAME", fileUtf8.c_str()));
      return kOpenDocStartFailed;
    }
    if (!anchor.empty()) target += u'#' + Utf8ToUStr(anchor);
  }
  const QString quoted = u'"' + target + u'"';

  // Method 0 leaves the opening to ShellOpen, which returns nothing, so success is reported
  // whatever happens next. Method 1 starts the viewer itself and can report a failed start. Other
  // values are an error, also in a test.
  switch (HelpExecMethod) {
    case 0:
      if (!testOnly) DocumentOpener()->ShellOpen(viewer, quoted, folder);
      return kOpenDocOk;
    case 1:
      if (!testOnly && !DocumentOpener()->StartProgram(viewer, quoted, SW_SHOWMAXIMIZED)) {
        if (errorText) {
          const std::string exe = UStrToUtf8(viewer), uri = UStrToUtf8(quoted);
          SetError(errorText,
                   MessageText("AppStartError", u"Ошибка запуска программы:\n\"%EXE\" %URI", "%EXE",
                               exe.c_str(), "%URI", uri.c_str()));
        }
        return kOpenDocStartFailed;
      }
      return kOpenDocOk;
    default:
      if (errorText)
        SetError(errorText,
                 MessageText("HelpCallModeNotSpecified", u"Не задан способ вызова справки"));
      return kOpenDocStartFailed;
  }
}

// The topic file has a [Main] section with Anchors and File, and a [Topics] section that maps each
// topic to its document. The result is a kHelpTopic code when the lookup fails, otherwise the code
// of OpenDocument unchanged.
int32_t OpenHelpTopicIn(const QString& topicFile, const std::string& topic,
                        const QString& baseFolder, int32_t flags) {
  const bool show = (flags & kOpenDocShowMessages) != 0;
  const QString path = ExpandPathMacros(topicFile, baseFolder, true, nullptr, nullptr, true);
  const std::string pathUtf8 = UStrToUtf8(path);
  if (path.isEmpty() || !IsFilePath(path)) {
    if (show) {
      const char* list[] = {"%s", pathUtf8.c_str(), nullptr};
      MessageByKey(16, "FileNotFound", u"Файл \"%s\" не существует", list);
    }
    return kHelpTopicFileMissing;
  }
  TUTF8MemIniFile ini;
  if (!ini.LoadFromFile(path)) {
    if (show) {
      const char* list[] = {"%s", pathUtf8.c_str(), nullptr};
      MessageByKey(48, "FileReadErrorMsg", u"Ошибка чтения файла:\n%s", list);
    }
    return kHelpTopicFileUnreadable;
  }
  const bool anchors = ini.ReadBool(QStringLiteral("Main"), QStringLiteral("Anchors"), false);
  const QString folder = FolderOf(path);
  // Placeholder and value alternate up to the closing null. The list borrows the characters of
  // topic and pathUtf8, so both must stay unchanged while it is in use.
  const char* topicList[] = {"%s", topic.c_str(), "%NAME", pathUtf8.c_str(), nullptr};

  std::string document, anchor;
  if (!topic.empty()) {
    const QString key = Utf8ToUStr(topic);
    const std::string value = UStrToUtf8(ini.ReadString(QStringLiteral("Topics"), key, QString()));
    if (value.empty()) {
      if (show)
        MessageByKey(48, "HelpTopicNotFound", u"Тема \"%s\" не найдена в файле:\n%NAME", topicList);
      return kHelpTopicNotFound;
    }
    // With Anchors on, "a.htm|intro" stands for document "a.htm" and anchor "intro"; with it off,
    // the whole value is the document name.
    if (anchors) SplitKeyValue(value, document, anchor, "|");
    else document = value;
    // A missing "<topic>.Run" counts as true, so a topic opts out of running by setting it to
    // false. OpenDocument looks at the resulting flag only for scheme files.
    if ((flags & kOpenDocHonourRun) &&
        ini.ReadBool(QStringLiteral("Topics"), key + QStringLiteral(".Run"), true))
      flags |= kOpenDocRunScheme;
  } else {
    // An empty topic asks for the file's main document, which gets no anchor.
    document = UStrToUtf8(ini.ReadString(QStringLiteral("Main"), QStringLiteral("File"), QString()));
  }
  document = SlashesToBackslashes(document);
  if (document.empty()) {
    if (show)
      MessageByKey(48, "HelpTopicNotFound", u"Тема \"%s\" не найдена в файле:\n%NAME", topicList);
    return kHelpTopicNoDocument;
  }
  const QString stored = Utf8ToUStr(document);
  // A name beginning with '$' is expanded with baseFolder; any other is taken relative to the
  // topic file's own folder.
  const QString documentPath = stored.startsWith(u'$')
                                   ? ExpandPathMacros(stored, baseFolder, true, nullptr, nullptr, true)
                                   : MatchFileNameCase(folder + ToNativeSeparators(stored));
  std::string errorText;
  const int32_t result = OpenDocument(documentPath, anchor, &errorText, flags);
  // OpenDocument only returns its error text, so the message is shown here, and only if the caller
  // asked for messages.
  if (result != kOpenDocOk && show) MessageServices()->ShowText(Utf8ToUStr(errorText), nullptr, 16);
  return result;
}

QString FileUrlFromPath(const QString& path) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return {};
  return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded(QUrl::FullyEncoded));
}

void ExploreFolder(const QString& folder) {
  // The shortened copy serves only the test: "" and "/" do nothing, while "/home/" is passed on
  // with its slash.
  QString trimmed = folder;
  if (trimmed.endsWith(u'/')) trimmed.chop(1);
  if (trimmed.isEmpty()) return;
  DocumentOpener()->ExploreFolder(folder);
}

std::string SlashesToBackslashes(const std::string& text) {
  std::string out = text;
  // Going byte by byte is fine for UTF-8, where '/' never occurs inside a multi-byte character.
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}
