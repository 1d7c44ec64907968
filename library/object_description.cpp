// Object descriptions, help and examples.

#include "library/object_description.h"

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "interface_texts/message_boxes.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "foundation/library_links.h"

namespace {

// Null directives give an empty link. The search stops at the first line with the prefix even if
// nothing follows it, so a later line cannot fill in for it.
TObjectLink ObjectLinkWithPrefix(const QStringList* directives, const QString& prefix) {
  TObjectLink link;
  if (!directives) return link;
  for (const QString& line : *directives) {
    if (!line.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString rest = line.mid(prefix.size());
    const qsizetype bar = rest.indexOf(u'|');
    link.File = (bar < 0 ? rest : rest.left(bar)).trimmed();
    // Just the first bar splits: "$HELP= a.pdf | p|1" gives the file "a.pdf" and the topic "p|1".
    // Without a bar the topic stays empty.
    if (bar >= 0) link.Topic = rest.mid(bar + 1).trimmed().toUtf8().toStdString();
    break;
  }
  return link;
}

bool IsTopicFileName(const QString& file) {
  return file.endsWith(QStringLiteral(".ui"), Qt::CaseInsensitive);
}

// A document named by a description: a leading macro expanded, a relative
// name taken in `folder`.
QString DescriptionDocumentPath(const QString& file, const QString& folder) {
  bool found = false;
  return ExpandPathMacros(file, folder, true, nullptr, &found, true);
}

// Picks the opener by the file name: a ".ui" name goes to the help topic functions, any other is
// opened as a document. A link with a topic but no file fails at once. The test flag is handed to
// the opener, so a test takes the same route as a real opening.
bool OpenObjectLink(const TObjectLink& link, bool example, bool testOnly) {
  if (link.File.isEmpty()) return false;
  const int32_t flags = testOnly ? kOpenDocTestOnly : 0;
  if (IsTopicFileName(link.File)) {
    const int32_t result = example ? OpenExampleHelpTopic(link.File, link.Topic, flags)
                                   : OpenHelpTopic(link.File, link.Topic, flags);
    return result == kOpenDocOk;
  }
  // Relative document names are resolved against the samples folder for an example and the
  // documentation folder for help.
  const QString folder = example ? ProgramFolders.SamplesLanguage.GetUnicode()
                                 : ProgramFolders.DocLanguage.GetUnicode();
  return OpenDocument(DescriptionDocumentPath(link.File, folder), link.Topic, nullptr, flags) ==
         kOpenDocOk;
}

}  // namespace

TObjectDescription ParseObjectDescription(const QStringList& lines) {
  TObjectDescription result;
  QString text;
  for (const QString& line : lines) {
    // This test must come before the one for a single "$", or escaped text lines would land among
    // the directives. One "$" is dropped: "$$5" becomes the text "$5".
    if (line.startsWith(QStringLiteral("$$"))) {
      text += line.mid(1) + u'\n';
    } else if (line.startsWith(u'$')) {
      result.Directives.append(line);
    } else {
      text += line + u'\n';
    }
  }
  // Cuts the newline added after the last line along with trailing blank lines; leading blanks
  // stay. A text of nothing but blanks becomes empty, which ShowObjectHelp treats as no
  // description.
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  text.truncate(end);
  result.Text = text.toUtf8().toStdString();
  return result;
}

std::string ReadObjectDescription(const QString& mainPath, const QString& linkTarget,
                                  QStringList* rawLines, QStringList* directives) {
  // Cleared before any return, so a caller reusing its lists gets no entries of an earlier object
  // when no file is found.
  if (directives) directives->clear();
  if (rawLines) rawLines->clear();
  const QString own = ObjectSideFileName(mainPath, false, QString::fromUtf16(kSideDescription));
  QString file = ExistingLibraryPath(own);
  // The link target is consulted just when the object has no file of its own; an own file that
  // exists but is empty still hides the target's.
  if (file.isEmpty() && !linkTarget.isEmpty())
    file = ExistingLibraryPath(ReplaceLibraryExtension(linkTarget, QString::fromUtf16(kSideDescription)));
  if (file.isEmpty()) return std::string();
  const QStringList lines = ReadLibraryLines(file);
  if (rawLines) *rawLines = lines;
  TObjectDescription description = ParseObjectDescription(lines);
  if (directives) *directives = description.Directives;
  return description.Text;
}

TObjectLink GetHelpLink(const QStringList* directives) {
  return ObjectLinkWithPrefix(directives, QStringLiteral("$HELP="));
}

TObjectLink GetExampleLink(const QStringList* directives) {
  return ObjectLinkWithPrefix(directives, QStringLiteral("$EXAMPLE="));
}

// Tries the help link first, then the description text in a message box, and last asks the user a
// question.
bool ShowObjectHelp(const QString& mainPath, bool testOnly) {
  QStringList directives;
  const QString target = ResolveLibraryLink(mainPath);
  const std::string description = ReadObjectDescription(mainPath, target, nullptr, &directives);
  const bool shown = OpenObjectLink(GetHelpLink(&directives), false, testOnly);
  // A test ends here, so an object that has a description but no help that opens is reported as
  // false.
  if (shown || testOnly) return shown;
  if (!description.empty()) {
    ShowMessageBoxUtf8Str(description, nullptr, 64);
    return true;
  }
  const int answer = MessageBoxByKey(
      "NoHelpForBlock",
      u"Не найдена справка для выбранного блока. Показать общую справку ZPX?", nullptr, 4 | 48);
  // No help is opened on this path; answer 6 gives false and any other answer true.
  return answer != 6;
}

bool ShowObjectExample(const QString& mainPath, bool testOnly) {
  QStringList directives;
  const QString target = ResolveLibraryLink(mainPath);
  // The returned text is dropped, as the call is made for the directives; unlike help, a missing
  // example does not fall back to the description.
  ReadObjectDescription(mainPath, target, nullptr, &directives);
  const bool opened = OpenObjectLink(GetExampleLink(&directives), true, testOnly);
  if (!opened && !testOnly)
    MessageBoxByKey("NoExampleForBlock", u"Не найден пример для выбранного блока", nullptr, 48);
  return opened;
}

// Splits like the directive reader but expects no prefix: "demo.pdf|3" gives the file "demo.pdf"
// and the topic "3". Empty text gives an empty file name and so false.
bool OpenObjectLinkText(const std::string& link, bool example) {
  const QString text = QString::fromUtf8(link);
  const qsizetype bar = text.indexOf(u'|');
  TObjectLink parsed;
  parsed.File = (bar < 0 ? text : text.left(bar)).trimmed();
  if (bar >= 0) parsed.Topic = text.mid(bar + 1).trimmed().toUtf8().toStdString();
  return OpenObjectLink(parsed, example, false);
}
