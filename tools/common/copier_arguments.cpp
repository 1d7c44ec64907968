#include "tools/common/copier_arguments.h"

QStringList CopierArguments(const TCopierStartOptions& options) {
  QStringList arguments{QStringLiteral("mem"), options.MappingName, QStringLiteral("size"),
                        QString::number(options.BlockSize), QStringLiteral("processid"),
                        QString::number(options.WriterPid)};
  if (options.ShowWindow) arguments << QStringLiteral("show");
  if (options.SelfDelete) arguments << QStringLiteral("selfdel");
  return arguments;
}

QString CopierCommandLineText(const TCopierStartOptions& options) {
  QString text = QStringLiteral("mem \"") + options.MappingName + QStringLiteral("\" size ") +
                 QString::number(options.BlockSize) + QStringLiteral(" processid ") +
                 QString::number(options.WriterPid) + u' ';
  if (options.ShowWindow) text += QStringLiteral("show ");
  if (options.SelfDelete) text += QStringLiteral("selfdel ");
  return text;
}
