#include "foundation/exclusive_files.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/path_macros.h"
#include "platform/native_file_names.h"

TExclusiveFiles ExclusiveFiles;

namespace {

// Registered names are kept as given (expanded, not looked up by case): they
// name the files the models themselves create.
QString ExpandedKey(const QString& path) {
  return path.isEmpty() ? QString() : ExpandPathAsSpelled(path);
}

void DeleteExclusiveFile(const QString& path) {
  const QByteArray name = NativeFileName(path);
  struct stat st;
  if (::lstat(name.constData(), &st) != 0) return;
  if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) {
    ::chmod(name.constData(), (st.st_mode & 07777) | S_IWUSR);
  }
  ::unlink(name.constData());  // a failure leaves the file in place
}

}  // namespace

TExclusiveFiles::~TExclusiveFiles() { Clear(); }

TExclusiveFileName* TExclusiveFiles::Find(const QString& key,
                                          TExclusiveFileName** predecessor) const {
  if (predecessor) *predecessor = nullptr;
  if (key.isEmpty()) return nullptr;
  TExclusiveFileName* prev = nullptr;
  for (TExclusiveFileName* e = first_; e; prev = e, e = e->Next) {
    if (e->Key == key) {
      if (predecessor) *predecessor = prev;
      return e;
    }
  }
  return nullptr;
}

TExclusiveFileName* TExclusiveFiles::Add(const QString& path) {
  const QString key = ExpandedKey(path);
  if (TExclusiveFileName* e = Find(key)) return e;
  auto* e = new TExclusiveFileName;
  e->Path = key;
  e->Key = key;
  e->Next = first_;
  first_ = e;
  return e;
}

void TExclusiveFiles::Mark(const QString& path) { Add(path)->Marked = true; }

void TExclusiveFiles::Unmark(const QString& path) { Add(path)->Marked = false; }

void TExclusiveFiles::Remove(const QString& path) {
  TExclusiveFileName* prev = nullptr;
  TExclusiveFileName* e = Find(ExpandedKey(path), &prev);
  if (!e) return;
  (prev ? prev->Next : first_) = e->Next;
  delete e;
}

void TExclusiveFiles::TakeSavedMarks() {
  for (TExclusiveFileName* e = first_; e; e = e->Next) e->SavedMark = e->Marked;
}

void TExclusiveFiles::MoveTo(TExclusiveFiles* other) {
  if (!other || other == this) return;
  other->Clear();
  other->first_ = first_;
  first_ = nullptr;
}

void TExclusiveFiles::DeleteUnsaved(const TExclusiveFiles* keep) {
  for (TExclusiveFileName* e = first_; e; e = e->Next) {
    if (e->SavedMark || e->Path.isEmpty() || e->Key.isEmpty()) continue;
    if (keep && keep->Find(e->Key)) continue;  // registered again: it belongs to the scheme
    DeleteExclusiveFile(e->Path);
  }
  Clear();
}

void TExclusiveFiles::Clear() {
  while (first_) {
    TExclusiveFileName* e = first_;
    first_ = e->Next;
    delete e;
  }
}

void TExclusiveFiles::ApplyOperation(const QString& path, int operation) {
  switch (operation) {
    case 1: Mark(path); break;
    case 2: Unmark(path); break;
    case 3: Remove(path); break;
    default: break;
  }
}

TExclusiveFilesSave::TExclusiveFilesSave(TExclusiveFiles& files, bool newName) : files_(files) {
  if (newName) files_.MoveTo(&aside_);
}

TExclusiveFilesSave::~TExclusiveFilesSave() {
  if (!done_) Abandon();
}

void TExclusiveFilesSave::Finish() {
  if (done_) return;
  done_ = true;
  files_.TakeSavedMarks();
  aside_.DeleteUnsaved(&files_);
}

void TExclusiveFilesSave::Abandon() {
  if (done_) return;
  done_ = true;
  // Whatever was registered meanwhile stays; the set-aside entries go back
  // behind it in their order, except files registered again.
  TExclusiveFileName** tail = &files_.first_;
  while (*tail) tail = &(*tail)->Next;
  while (TExclusiveFileName* e = aside_.first_) {
    aside_.first_ = e->Next;
    e->Next = nullptr;
    if (!e->Key.isEmpty() && files_.Find(e->Key)) {
      delete e;
    } else {
      *tail = e;
      tail = &e->Next;
    }
  }
}
