#include "tools/copier/shell_link.h"

#include <QFileInfo>

#include <cerrno>

#include "platform/file_system.h"
#include "tools/common/tool_files.h"
#include "tools/copier/walked_folder.h"

namespace copier {

namespace {

// A value of a desktop entry: line ends and backslashes escaped.
QString DesktopEntryValue(const QString& text) {
  QString v;
  for (QChar c : text) {
    if (c == u'\\')
      v += QStringLiteral("\\\\");
    else if (c == u'\n')
      v += QStringLiteral("\\n");
    else if (c == u'\r')
      v += QStringLiteral("\\r");
    else
      v += c;
  }
  return v;
}

// The program of an Exec key, quoted when it needs it.
QString ExecArgument(const QString& text) {
  bool plain = !text.isEmpty();
  for (QChar c : text)
    if (c.isSpace() || QStringLiteral("\"'\\><~|&;$*?#()`%").contains(c)) plain = false;
  if (plain) return text;
  QString q = QStringLiteral("\"");
  for (QChar c : text) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') q += u'\\';
    if (c == u'%') q += u'%';
    q += c;
  }
  return q + u'"';
}

}  // namespace

QByteArray ShellLinkText(const QString& target, const QString& arguments, const QString& description) {
  QString exec = ExecArgument(target);
  if (!arguments.isEmpty()) {
    QString args = arguments;
    args.replace(u'%', QStringLiteral("%%"));
    exec += u' ' + args;
  }
  QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                 DesktopEntryValue(QFileInfo(target).completeBaseName()) + QStringLiteral("\nExec=") +
                 DesktopEntryValue(exec) + u'\n';
  if (!description.isEmpty()) text += QStringLiteral("Comment=") + DesktopEntryValue(description) + u'\n';
  return text.toUtf8();
}

bool CreateShellLink(const QString& linkFile, const QString& target, const QString& arguments,
                     const QString& description) {
  // Written in the link file's folder, walked once and held, and never over
  // a link in its place (that would write where the link leads).
  TWalkedFolder folder;
  return folder.Open(linkFile) &&
         ReplaceRegularFileAt(folder.Fd(), folder.Name(), ShellLinkText(target, arguments, description));
}

}  // namespace copier
