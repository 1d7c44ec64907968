#pragma once
// Model sources and templates as the library keeps them: UTF-8 lines ended
// by CR LF, read back without a byte-order mark.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace wv3test {

inline void WriteCrLfLines(const QString& path, const QStringList& lines) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  for (const QString& l : lines) f.write(l.toUtf8() + "\r\n");
}

// Empty when the file cannot be read.
inline QStringList ReadCrLfLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(f.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines = text.split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace wv3test
