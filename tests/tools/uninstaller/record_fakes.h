/*
 * Stands in for the copier and the log so that tests can compare what was asked of them.
 * TRecordingCopier notes requests as text in the order of the calls, carries out immediate ones on
 * disk and only notes deferred ones. Its writer holds a reference to it and adds a request when
 * closed, so the copier has to outlive its writers. TRecordingLog gathers lines and the last step
 * position. The inline functions build little-endian record bytes and move bytes to and from disk.
 */
#pragma once
// Test stand-ins for the copier interface and the operation log that the
// installation's records report to, and small byte builders.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/common/checksums.h"
#include "tools/common/tool_files.h"
#include "tools/uninstaller/folder_helpers.h"
#include "tools/uninstaller/operation_copier.h"
#include "tools/uninstaller/general_write.h"
#include "tools/uninstaller/logger.h"

namespace uninstaller {

// Records every request ("DEL <path>", "DEFER <path>", "MD <path>",
// "OPEN <path> <size>", "CLOSE <path>", "WANT <elevated> <temp copy>
// <reason>", "RDET <folder>", "DEFER-RDET <folder>") and carries out the
// immediate ones on disk. Paths in `failDeletes` fail.
class TRecordingCopier : public TOperationCopier {
 public:
  class TWriter : public TCopierFileWriter {
   public:
    TWriter(TRecordingCopier& owner, QString path) : owner_(owner), path_(std::move(path)) {}
    // Bytes gather in memory; nothing reaches the disk before Close.
    bool Write(const void* data, uint32_t count) override {
      bytes_.append(static_cast<const char*>(data), count);
      return true;
    }
    // The request is noted before the file is opened, so a failed close appears in Requests too.
    // An old file at the path is truncated, and a short write returns false.
    bool Close() override {
      owner_.Requests.append(QStringLiteral("CLOSE ") + path_);
      QFile file(path_);
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
      return file.write(bytes_.data(), static_cast<qint64>(bytes_.size())) ==
             static_cast<qint64>(bytes_.size());
    }

   private:
    TRecordingCopier& owner_;
    QString path_;
    std::string bytes_;
  };

  bool DeleteFile(const QString& path, bool deferred, bool) override {
    if (deferred) {
      Requests.append(QStringLiteral("DEFER ") + path);
      // Paths are stored once and in upper case, so a/B and A/b give one entry and tests have to
      // compare against the upper-case form.
      if (!Deferred.contains(path, Qt::CaseInsensitive)) Deferred.append(path.toUpper());
      return true;
    }
    Requests.append(QStringLiteral("DEL ") + path);
    // The request is already noted at this point. The match here depends on letter case, unlike
    // the one for Deferred.
    if (FailDeletes.contains(path)) return false;
    return DeleteFileOnly(path);
  }
  bool EnsureFolderOf(const QString& path, bool) override {
    const QString folder = path.left(path.lastIndexOf(u'/'));
    Requests.append(QStringLiteral("MD ") + folder);
    return QDir().mkpath(folder);
  }
  // The announced size is only noted; the writer accepts more or fewer bytes.
  std::unique_ptr<TCopierFileWriter> OpenFileWriter(const QString& path, uint64_t size,
                                                    bool) override {
    Requests.append(QStringLiteral("OPEN %1 %2").arg(path).arg(size));
    return std::make_unique<TWriter>(*this, path);
  }

  void SetWanted(bool elevated, bool tempCopy, int32_t reason) override {
    Requests.append(QStringLiteral("WANT %1 %2 %3").arg(int(elevated)).arg(int(tempCopy)).arg(reason));
  }
  bool RemoveEmptyTree(const QString& folder, bool deferred, bool) override {
    Requests.append((deferred ? QStringLiteral("DEFER-RDET ") : QStringLiteral("RDET ")) + folder);
    // A deferred folder removal appears in Requests only, not in DeferredDeletes.
    if (deferred) return true;
    bool hasFiles = false;
    return RemoveEmptyFolders(folder, &hasFiles, true);
  }
  QStringList DeferredDeletes() const override { return Deferred; }

  QStringList Requests;
  QStringList FailDeletes;
  QStringList Deferred;
};

class TRecordingLog : public TLogger {
 public:
  // The line is kept even when Cancelled is set; the false result is how the caller learns of it.
  bool AddLine(char16_t kind, const QString& text, int32_t) override {
    Lines.append(QChar(kind) + text);
    return !Cancelled;
  }
  bool AddText(const QString& text, int32_t indent) override {
    Lines.append(u'.' + QString(indent, u' ') + text);
    return !Cancelled;
  }
  void SetStepPosition(double position, double) override { Step = position; }

  QStringList Lines;
  double Step = -1;
};

inline std::string LeWord(uint32_t v) {
  std::string s(4, '\0');
  // The shift binds tighter than the mask, so byte i holds the bits from 8 * i up: 0x01020304
  // gives 04 03 02 01.
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i) & 0xFF);
  return s;
}
inline std::string LeChecked(uint32_t v) { return LeWord(v) + LeWord(v); }
inline std::string LeString(const std::string& utf8) {
  return LeChecked(static_cast<uint32_t>(utf8.size())) + utf8;
}

// The installer's record of created folders: the signature, the key, the
// text scrambled with the key, and the check of the plain text.
inline std::string InstallCreationRecord(const std::string& signature, const std::string& key,
                                         const std::string& text) {
  const std::string plain = LeString(text);
  std::string scrambled = plain;
  // The key repeats over the count and the text alike: with a 3-byte key, byte 4 uses key byte 1.
  // An empty key leaves the bytes plain, and testing for it in the loop condition also avoids a
  // division by zero.
  for (size_t i = 0; i < scrambled.size() && !key.empty(); ++i) scrambled[i] ^= key[i % key.size()];
  // The checksums cover the unscrambled bytes, so a reader has to undo the key before it compares
  // them.
  const auto sums = ChecksumPair::Of(plain.data(), plain.size()).Bytes();
  return signature + LeString(key) + scrambled + std::string(sums.begin(), sums.end());
}

inline bool WriteFileBytes(const QString& path, const std::string& bytes) {
  QDir().mkpath(path.left(path.lastIndexOf(u'/')));
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

inline std::string ReadFileBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened and an empty one both give an empty string.
  if (!file.open(QIODevice::ReadOnly)) return std::string();
  return file.readAll().toStdString();
}

}  // namespace uninstaller
