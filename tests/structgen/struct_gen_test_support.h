#pragma once
// What the generator tests share: message boxes recorded instead of shown,
// and files in a temporary folder with chosen modification times.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "interface_texts/message_boxes.h"

struct TRecordedBox {
  std::string Text;
  std::u16string Caption;
  int Flags = 0;
};

// Records every box while it lives.
class TBoxRecorder {
 public:
  TBoxRecorder() : before_(GetMessageBoxPresenter()) {
    Boxes().clear();
    SetMessageBoxPresenter(&Record);
  }
  ~TBoxRecorder() { SetMessageBoxPresenter(before_); }
  static std::vector<TRecordedBox>& Boxes() {
    static std::vector<TRecordedBox> boxes;
    return boxes;
  }

 private:
  static int Record(const QString& text, const QString& caption, int flags) {
    Boxes().push_back({text.toStdString(), caption.toStdU16String(), flags});
    return 1;
  }
  TMessageBoxPresenter before_;
};

class TGenFolder {
 public:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Folder() const { return dir_.path() + QLatin1Char('/'); }
  // Writes the bytes and gives the file the time `minute` minutes after a
  // fixed moment.
  void Write(const QString& name, const QByteArray& bytes, int minute) const {
    QFile file(Path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(bytes);
    file.close();
    Touch(name, minute);
  }
  void Touch(const QString& name, int minute) const {
    QFile file(Path(name));
    if (!file.open(QIODevice::ReadWrite)) return;
    file.setFileTime(Base().addSecs(60 * minute), QFileDevice::FileModificationTime);
  }
  // The file's time an hour from now: later than anything written so far.
  void TouchLater(const QString& name) const {
    QFile file(Path(name));
    if (!file.open(QIODevice::ReadWrite)) return;
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(3600), QFileDevice::FileModificationTime);
  }
  QByteArray Read(const QString& name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool Exists(const QString& name) const { return QFile::exists(Path(name)); }

 private:
  static QDateTime Base() { return QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC); }
  QTemporaryDir dir_;
};
