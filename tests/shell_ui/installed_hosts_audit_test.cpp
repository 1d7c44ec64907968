// Every host interface the main window installs, every virtual call of
// each: the call is answered by the program's own host, or it is listed
// with its reason in the one table of calls left on the interface's body.
// Runs on the hosts as the program installs them (the main window built).

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <cstring>
#include <set>
#include <string>

#include "installed_host_calls.h"
#include "shell/default_host_calls.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"

namespace {

using installed_host_calls::AuditedInterfaces;
using installed_host_calls::TAuditedInterface;

QString SourceText(const QString& relative) {
  QFile file(QStringLiteral(ZPX_SOURCE_DIR "/") + relative);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// The virtual calls the interface's class declares in its header now
// (destructors aside), counted the way the table's writer counted them.
int VirtualCallsInHeader(const TAuditedInterface& audited) {
  const QString text = SourceText(QString::fromLatin1(audited.Header));
  const QRegularExpression head(QStringLiteral("^(class|struct) %1\\b[^;{]*\\{")
                                    .arg(QString::fromLatin1(audited.Name)),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch found = head.match(text);
  if (!found.hasMatch()) return -1;
  qsizetype end = found.capturedEnd();
  for (int depth = 1; depth > 0 && end < text.size(); ++end) {
    if (text[end] == u'{') ++depth;
    if (text[end] == u'}') --depth;
  }
  QString body = text.mid(found.capturedEnd(), end - found.capturedEnd());
  body.remove(QRegularExpression(QStringLiteral("//[^\\n]*")));
  int calls = 0;
  QRegularExpressionMatchIterator it =
      QRegularExpression(QStringLiteral("\\bvirtual\\s+(~?)")).globalMatch(body);
  while (it.hasNext())
    if (it.next().captured(1).isEmpty()) ++calls;
  return calls;
}

std::string CallName(const TAuditedInterface& audited, const char* call) {
  return std::string(audited.Name) + "::" + call;
}

TEST(InstalledHostsAuditTest, EveryCallOfEveryInstalledHostIsAnsweredOrListedWithItsReason) {
  // As the program starts: the program-wide services, then the main window.
  InstallProgramHosts();
  TMainForm form;
  std::set<std::string> leftOnDefault;
  std::set<std::string> pureCalls;
  for (const TAuditedInterface& audited : AuditedInterfaces()) {
    SCOPED_TRACE(audited.Name);
    EXPECT_EQ(VirtualCallsInHeader(audited), audited.HeaderCalls)
        << audited.Header << " changed: run scripts/gen_installed_host_calls.py";
    const void* installed = audited.Installed();
    ASSERT_NE(installed, nullptr);
    const void* const* table = installed_host_calls::VtableOf(installed);
    const void* const* own = audited.DefaultTable();
    ASSERT_NE(table, own) << "the interface's own object is installed";
    for (const auto& call : audited.Calls) {
      ASSERT_GE(call.Slot, 0) << call.Name;
      if (call.Pure) {
        pureCalls.insert(CallName(audited, call.Name));
        continue;
      }
      const bool answered = table[call.Slot] != own[call.Slot];
      const TDefaultHostCall* listed = FindDefaultHostCall(audited.Name, call.Name);
      if (!answered) leftOnDefault.insert(CallName(audited, call.Name));
      if (!answered && !listed)
        ADD_FAILURE() << CallName(audited, call.Name)
                      << " is left on the interface's body and not listed with a reason";
      if (answered && listed)
        ADD_FAILURE() << CallName(audited, call.Name)
                      << " is answered by the program now: drop its entry from the list";
    }
  }
  // Every entry names a call that is still left on its interface's body,
  // or a call the interface leaves to its hosts whose answer here can only
  // say that it has nothing to do (the reason says why).
  for (const TDefaultHostCall& entry : DefaultHostCalls()) {
    const std::string name = std::string(entry.Interface) + "::" + entry.Call;
    const bool pure = pureCalls.count(name) > 0;
    EXPECT_TRUE(leftOnDefault.count(name) || pure)
        << name << " is listed but is no call left on its interface's body";
    EXPECT_TRUE(!pure || entry.Kind == TDefaultCallKind::NotPossibleHere ||
                entry.Kind == TDefaultCallKind::AwaitsFeature)
        << name;
    EXPECT_GT(std::strlen(entry.Reason), 20u) << name;
  }
}

TEST(InstalledHostsAuditTest, ThePlatformDocumentNamesEveryCallThatCannotWorkOrAwaitsItsFeature) {
  const QString document = SourceText(QStringLiteral("docs/platform_differences.md"));
  ASSERT_FALSE(document.isEmpty());
  for (const TDefaultHostCall& entry : DefaultHostCalls()) {
    if (entry.Kind != TDefaultCallKind::NotPossibleHere &&
        entry.Kind != TDefaultCallKind::AwaitsFeature)
      continue;
    const QString name =
        QString::fromLatin1(entry.Interface) + QStringLiteral("::") + QString::fromLatin1(entry.Call);
    EXPECT_TRUE(document.contains(u'`' + name + u'`')) << name.toStdString();
  }
}

}  // namespace
