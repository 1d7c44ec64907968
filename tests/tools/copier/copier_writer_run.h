#pragma once
// A run of the test writer program (writer/copier_test_writer.cpp), which
// starts a real copier and sends it a script of commands, and the helpers
// the tests that use it share.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <sched.h>

#include "copier_test_files.h"
#include "tools/common/tool_processes.h"

// Every file under the folder, relative, with its contents.
inline QStringList TreeOf(const QString& root) {
  QStringList entries;
  QDir dir(root);
  const QFileInfoList list =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
  for (const QFileInfo& info : list) {
    if (info.isDir()) {
      entries << info.fileName() + u'/';
      for (const QString& inner : TreeOf(info.filePath())) entries << info.fileName() + u'/' + inner;
    } else {
      entries << info.fileName() + u'=' + QString::fromUtf8(ReadTestFile(info.filePath()));
    }
  }
  return entries;
}

inline QByteArray Pattern(int size, char seed) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 23);
  return bytes;
}

// Runs the writer with a script; gives its output lines up to "done" (or
// its end). The copier it started is watched from then on; the writer ends
// when its input is closed, and the copier after it.
class TWriterRun {
 public:
  QStringList Run(const QString& copier, uint32_t blockSize, const QString& scriptPath, const QString& script) {
    WriteTestFile(scriptPath, script.toUtf8());
    process_.setProgram(QStringLiteral(ZPX_TEST_COPIER_WRITER));
    process_.setArguments(QStringList{copier, QString::number(blockSize), scriptPath} + ExtraArguments);
    process_.setProcessChannelMode(ErrorFile.isEmpty() ? QProcess::ForwardedErrorChannel
                                                       : QProcess::SeparateChannels);
    if (!ErrorFile.isEmpty()) process_.setStandardErrorFile(ErrorFile);
    if (!Environment.isEmpty()) process_.setProcessEnvironment(Environment);
    process_.start();
    EXPECT_TRUE(process_.waitForStarted(60000));
    QStringList lines;
    QByteArray pending;
    while (true) {
      if (!process_.canReadLine() && !process_.waitForReadyRead(120000)) break;
      while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("copier "))) copierWatch_.Watch(line.mid(7).toLongLong());
        lines << line;
        if (line == QStringLiteral("done")) return lines;
      }
      if (process_.state() == QProcess::NotRunning) break;
    }
    return lines;
  }
  void EndWriter() {
    process_.closeWriteChannel();
    EXPECT_TRUE(process_.waitForFinished(120000));
  }
  // Ends the writer and waits for the copier to end after it.
  void Finish() {
    if (process_.state() != QProcess::NotRunning) EndWriter();
    while (!copierWatch_.Ended()) sched_yield();
  }
  bool CopierEnded() const { return copierWatch_.Ended(); }

  // "show" asks the writer to start the copier with its window.
  QStringList ExtraArguments;
  // Standard error of the writer and the copier it starts, when set.
  QString ErrorFile;
  QProcessEnvironment Environment;

 private:
  QProcess process_;
  TProcessEndWatch copierWatch_;
};
