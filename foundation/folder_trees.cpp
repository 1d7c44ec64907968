/*
 * Walks folder trees by listing one folder at a time and recursing into its real sub-folders, and
 * writes whole files through TFileReplacement. Folder copies and moves first ask
 * TargetInsideSource and then hand over to recursive helpers, which do not repeat that test.
 * Deletion works on open folder handles, copying and moving on joined paths. The text writers
 * differ in the body that fills the file and in whether a failed start is tried again.
 */
#include "foundation/folder_trees.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "platform/file_time.h"
#include "platform/native_file_names.h"

namespace {

bool IsHiddenEntry(const QString& name) { return name.startsWith(u'.'); }

QString Join(const QString& folder, const QString& name) { return folder + u'/' + name; }

// The non-hidden entries of a folder, split into real folders and the rest
// (files and links of every kind).
void ListTree(const QString& folder, QStringList* files, QStringList* folders) {
  ForEachDirEntry(folder, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    if (IsHiddenEntry(name)) return;
    if (kind == TDirEntryKind::Folder) {
      // A null list drops its kind; CopyFolderFiles passes one to get the folders alone.
      if (folders) folders->append(name);
    } else if (files) {
      files->append(name);
    }
  });
}

// True when `target` is `source` or lies inside it (links resolved).
bool TargetInsideSource(const QString& source, const QString& target) {
  const QString s = QFileInfo(source).canonicalFilePath();
  if (s.isEmpty()) return false;
  // The target may not exist yet: resolve its nearest existing ancestor.
  QString t = QFileInfo(target).absoluteFilePath();
  QString rest;
  // Missing components move from t to rest until something exists. With only /a present, /a/x/y
  // ends as t = /a and rest = /x/y, and the two are joined again once the links in t are resolved.
  while (!t.isEmpty() && !PathLeadsToEntry(t)) {
    const qsizetype slash = t.lastIndexOf(u'/');
    if (slash <= 0) break;
    rest = t.mid(slash) + rest;
    t = t.left(slash);
  }
  const QString canonical = QFileInfo(t).canonicalFilePath();
  if (canonical.isEmpty()) return false;
  const QString full = QDir::cleanPath(canonical + rest);
  // The added slash makes the match end at a whole component, so /ab does not count as inside /a.
  // A source of "/" already ends in one.
  return full == s || full.startsWith(s.endsWith(u'/') ? s : s + u'/');
}

bool DeleteTreeIn(TFolderHandle& dir) {
  QStringList files, folders;
  // Names are collected first, so that nothing is removed while the listing is still running.
  if (!dir.List([&](const QString& name, TDirEntryKind kind) {
        if (IsHiddenEntry(name)) return;
        (kind == TDirEntryKind::Folder ? folders : files).append(name);
      }))
    return false;
  bool ok = true;
  for (const QString& name : files)
    if (!dir.RemoveFile(name)) ok = false;
  for (const QString& name : folders) {
    TFolderHandle child;
    if (!child.OpenChild(dir, name)) {
      ok = false;
      continue;
    }
    // The child is emptied and its handle closed before it is removed. Hidden entries do not make
    // this call fail, but they keep the child from being empty, and the removal then reports it.
    if (!DeleteTreeIn(child)) ok = false;
    child.Close();
    if (!dir.RemoveFolder(name)) ok = false;
  }
  return ok;
}

bool CopyTree(const QString& source, const QString& target, bool overwrite) {
  // Made before the entries are looked at, so an empty source folder gets its counterpart too.
  if (!MakeFolderPath(target)) return false;
  QStringList files, folders;
  ListTree(source, &files, &folders);
  for (const QString& name : files) {
    const QString to = Join(target, name);
    if (!overwrite && EntryExists(to)) continue;
    if (!CopyFileEntry(Join(source, name), to, true)) return false;
  }
  for (const QString& name : folders)
    if (!CopyTree(Join(source, name), Join(target, name), overwrite)) return false;
  return true;
}

bool MoveTree(const QString& source, const QString& target) {
  if (!MakeFolderPath(target)) return false;
  QStringList files, folders;
  ListTree(source, &files, &folders);
  // Files moved before a failure stay in the target; nothing is moved back.
  for (const QString& name : files)
    if (!MoveFileReplacing(Join(source, name), Join(target, name))) return false;
  bool ok = true;
  for (const QString& name : folders) {
    if (!MoveTree(Join(source, name), Join(target, name))) {
      ok = false;
      break;
    }
  }
  // Also runs after a failed sub-folder, and its result is dropped, because hidden entries may
  // keep the source in place. Each sub-folder has tried to remove itself by now, which is what
  // lets a parent become empty.
  RemoveEmptyFolder(source);
  return ok;
}

// One attempt at replacing the file; `created` tells whether the
// replacement could be started (the part that is retried).
template <typename WriteBody>
bool WriteOnceReplacing(const QString& path, bool* created, WriteBody body) {
  TFileReplacement file;
  *created = file.Begin(path);
  if (!*created) return false;
  // The body runs only after Begin succeeded, and a false from it skips Commit, so the old file
  // stays.
  if (!body(file)) return false;
  return file.Commit();
}

template <typename WriteBody>
bool WriteWithRetry(const QString& path, uint32_t timeoutMs, WriteBody body) {
  const uint32_t start = TickCount32();
  for (;;) {
    bool created = false;
    const bool ok = WriteOnceReplacing(path, &created, body);
    // Once the replacement has started the outcome is final, even if the body or Commit failed, so
    // the body runs at most once.
    if (created) return ok;
    // Unsigned subtraction stays right when the counter wraps: start 0xFFFFFFF0 and now 0x10 give
    // 32 ms. The test follows an attempt, so a timeout of 0 still makes one.
    if (TickCount32() - start > timeoutMs) return false;
    // Give up the time slice; a short sleep keeps a long wait from spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

constexpr char kBom[] = "\xEF\xBB\xBF";

auto TextBody(const std::string& text, bool byteOrderMark) {
  // The text is captured by reference, so the body must be used while the caller's string lives;
  // both users finish with it before they return.
  return [&text, byteOrderMark](TFileReplacement& file) {
    if (text.empty()) return true;
    if (byteOrderMark && !file.Write(kBom, 3)) return false;
    return file.Write(text.data(), text.size());
  };
}

}  // namespace

bool CanCreateFile(const QString& path) {
  if (path.isEmpty() || EntryExists(path)) return false;
  return ProbeCreateNewFile(path);
}

bool DeleteFolderTree(const QString& folder, bool removeItself) {
  if (folder.isEmpty()) return false;
  TFolderHandle dir;
  if (!dir.Open(folder)) return false;
  bool ok = DeleteTreeIn(dir);
  dir.Close();
  if (removeItself && !RemoveEmptyFolder(folder)) ok = false;
  return ok;
}

bool CopyFolderTree(const QString& source, const QString& target, bool overwrite) {
  if (source.isEmpty() || target.isEmpty() || TargetInsideSource(source, target)) return false;
  return CopyTree(source, target, overwrite);
}

bool CopyFolderFiles(const QString& source, const QString& target, const QString& filePattern,
                     bool overwrite) {
  if (source.isEmpty() || target.isEmpty() || TargetInsideSource(source, target)) return false;
  QStringList files;
  ForEachDirEntry(source, filePattern, [&](const QString& name, TDirEntryKind kind) {
    if (!IsHiddenEntry(name) && kind != TDirEntryKind::Folder) files.append(name);
  });
  bool targetMade = false;
  for (const QString& name : files) {
    const QString to = Join(target, name);
    if (!overwrite && EntryExists(to)) continue;
    // Files that are kept do not get this far, so they alone never cause the target folder to be
    // made.
    if (!targetMade) {
      if (!MakeFolderPath(target)) return false;
      targetMade = true;
    }
    if (!CopyFileEntry(Join(source, name), to, true)) return false;
  }
  QStringList folders;
  // The pattern applies to the top folder only; CopyTree takes every non-hidden entry below it.
  ListTree(source, nullptr, &folders);
  for (const QString& name : folders)
    if (!CopyTree(Join(source, name), Join(target, name), overwrite)) return false;
  return true;
}

bool MoveFileReplacing(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty() || !EntryExists(source)) return false;
  return MoveFileEntry(source, target);
}

bool MoveFolderTree(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty() || TargetInsideSource(source, target)) return false;
  return MoveTree(source, target);
}

QString WindowsTempFolder() {
  const QString temp = SystemTempFolderName();
  if (temp.isEmpty()) return {};
  return temp.endsWith(u'/') ? temp : temp + u'/';
}

bool WriteTextFile(const QString& path, const std::string& text, bool byteOrderMark) {
  bool created = false;
  return WriteOnceReplacing(path, &created, TextBody(text, byteOrderMark));
}

bool WriteTextFileRetry(const QString& path, const std::string& text, uint32_t timeoutMs,
                        bool byteOrderMark) {
  return WriteWithRetry(path, timeoutMs, TextBody(text, byteOrderMark));
}

bool WriteLinesFileRetry(const QString& path, const QStringList* lines, uint32_t timeoutMs,
                         bool byteOrderMark) {
  return WriteWithRetry(path, timeoutMs, [lines, byteOrderMark](TFileReplacement& file) {
    // Nothing is written, but the body counts as successful, so Commit still puts an empty file in
    // place.
    if (!lines) return true;
    bool anyText = false;
    // Two empty lines give four bytes, CR LF twice, and no byte order mark.
    for (const QString& line : *lines) anyText = anyText || !line.isEmpty();
    if (byteOrderMark && anyText && !file.Write(kBom, 3)) return false;
    for (const QString& line : *lines) {
      const std::string bytes = UStrToUtf8(line) + "\r\n";
      if (!file.Write(bytes.data(), bytes.size())) return false;
    }
    return true;
  });
}
