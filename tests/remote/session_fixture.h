#pragma once
// A session in a temporary folder against a fake main window: a small
// scheme whose picture every port can draw, the view ports of the test,
// and helpers that drop command files and read result files.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QDeadlineTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "execution/engine_host.h"
#include "foundation/installed_slot.h"
#include "remote/program_viewport_set.h"
#include "remote/session.h"
#include "remote/session_host.h"
#include "scheme/macro_block.h"
#include "scheme/viewport_set.h"
#include "service_api/system_bitmap_tiles.h"
#include "tests/common/fake_engine_host.h"
#include "tests/remote/fake_session_host.h"

inline bool PaintSessionPicture(TMacroBlock*, double, const QRect&, QImage& image) {
  image.fill(qRgb(10, 20, 30));
  return true;
}

// Runs the main thread's events until `done` holds; false after 60 s.
inline bool RunEventsUntil(const std::function<bool()>& done) {
  QTimer tick;
  tick.start(10);
  QEventLoop loop;
  QDeadlineTimer deadline(60000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  }
  return true;
}

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    rendererInstalled_.emplace(InstallSubsystemPictureRenderer, &PaintSessionPicture);
    root_ = std::make_unique<TMacroBlock>(nullptr, "Root", false);
    root_->FieldWidth = 250;
    root_->FieldHeight = 130;
    root_->RefreshDelay = 0;
    host_.RootBlock = root_.get();
    engine_.InCalcMode = true;
    engineInstalled_.emplace(InstallEngineHost, &engine_);
    viewportSetInstalled_.emplace(InstallViewportSet, &ports_);
    session_ = std::make_unique<TSession>(host_, &context_, &ports_);
    uint32_t* ticks = &ticks_;
    session_->Ticks = [ticks] { return *ticks += 5; };
  }
  void TearDown() override {
    session_.reset();
    ports_.DeleteAll();
    viewportSetInstalled_.reset();
    engineInstalled_.reset();
    rendererInstalled_.reset();
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  static void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Lines of a result file without its byte-order mark.
  static QStringList ResultLines(const QString& path) {
    QByteArray bytes = Read(path);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
  }
  // Starts a session from `sessionText` in file `name`.
  void Begin(const QByteArray& sessionText, const QString& name = QStringLiteral("Job_a.ini")) {
    Write(Path(name), sessionText);
    session_->SessionFile = Path(name);
    ASSERT_TRUE(session_->ReadSessionFile());
    session_->ResultFiles.Reset(session_->MaxResults);
  }
  void Command(const QString& name, const QByteArray& text) {
    Write(session_->Folders.Inbox + u'/' + name, text);
  }
  void Process(const QStringList& names) { session_->ProcessInbox(names); }

  QTemporaryDir dir_;
  QObject context_;
  TFakeSessionHost host_;
  TFakeEngineHost engine_{TFakeEngineHost::kNotInstalled};
  std::optional<TInstallScope<TEngineHost*>> engineInstalled_;
  std::optional<TInstallScope<TSubsystemPictureRenderer>> rendererInstalled_;
  TProgramViewportSet ports_;
  std::unique_ptr<TMacroBlock> root_;
  std::unique_ptr<TSession> session_;
  uint32_t ticks_ = 1000;
  std::optional<TInstallScope<TViewportSet*>> viewportSetInstalled_;
};
