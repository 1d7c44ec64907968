/*
 * Creates uniquely named temporary files and tracks them in a linked list, each entry tagged with
 * a set number, so that they can be deleted by path, by set or all together. An entry answers for
 * its file while Path is not empty: destroying the entry tries to delete the file, and emptying
 * Path first keeps it. Lookups compare Key, the expanded path, which does not change when Path is
 * emptied. New entries go to the front, so searches meet the latest one first.
 */
#include "foundation/temp_file_names.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "platform/native_file_names.h"

// Its destructor runs at normal program exit and tries to delete the files still tracked.
TTempFileNameSet TempFileNames;

namespace {

constexpr int32_t kManyAttempts = 1000000;
constexpr qint64 kGiveUpMs = 5000;

bool LstatEntry(const QByteArray& name, struct stat* st) {
  // lstat looks at a symbolic link itself, so a link whose target is gone still counts as an
  // entry.
  return ::lstat(name.constData(), st) == 0;
}

// Deletes a file (or a symbolic link itself), clearing the owner's read-only
// state first. True when nothing is left at the path.
bool DeleteTempFile(const QString& path) {
  const QByteArray name = NativeFileName(path);
  struct stat st;
  if (!LstatEntry(name, &st)) return true;
  // chmod follows symbolic links and would change the target's mode, so links are left out.
  if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) {
    ::chmod(name.constData(), (st.st_mode & 07777) | S_IWUSR);
  }
  // ENOENT means that something else removed the file after the check above, which is the result
  // wanted.
  return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

// Whether an entry of `folder` is named `base` with any extension (or none).
bool AnyExtensionExists(const QString& folder, const QString& base) {
  // The dot keeps longer names apart: base "ab" matches "ab" and "ab.txt" but not "abc.txt".
  const QString prefix = base + u'.';
  const QStringList names =
      FolderEntryNames(folder.isEmpty() ? QStringLiteral(".") : folder, TListedEntries::All);
  for (const QString& name : names) {
    if (name == base || name.startsWith(prefix)) return true;
  }
  return false;
}

// The base name decorated with the local date and time and the attempt
// number.
QString DecoratedBase(const QString& base, int32_t attempt) {
  // The clock is read once, so that the date and time parts belong to the same moment.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  QString out = base;
  // The numbers are not padded: month 1, day 12 and month 11, day 2 both add "112". Uniqueness
  // therefore comes from the caller's existence check and exclusive open, not from this name.
  for (int v : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()}) {
    out += QString::number(v);  // plain decimal digits, no locale involved
  }
  out += QString::number(attempt);
  return out;
}

bool IsProgramTempFolder(const QString& folder) {
  QString temp = ProgramFolders.Temp.GetUnicode();
  if (temp.isEmpty() || folder.isEmpty()) return false;
  // The caller's folder part ends with a slash, so the setting gets one too before the exact
  // comparison. A subfolder of the temporary folder does not match.
  if (!temp.endsWith(u'/')) temp += u'/';
  return folder == temp;
}

// Anything at the folder's name, a symbolic link included.
bool ProgramTempFolderPresent(const QString& folder) {
  // A trailing slash would make lstat follow a link to its target, so slashes are cut off first; a
  // lone "/" stays.
  QString path = folder;
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  struct stat st;
  return LstatEntry(NativeFileName(path), &st);
}

}  // namespace

TTempFileName::TTempFileName(const QString& path, int32_t setNumber)
    : Key(path), SetNumber(setNumber) {
  Path.SetUnicode(path);
}

TTempFileName::~TTempFileName() {
  if (!Path.IsEmpty()) EraseFile();
}

// True means that no file is left to delete, including when it was already missing. After a failed
// deletion Path stays set, so the call can be repeated.
bool TTempFileName::EraseFile() {
  if (Path.IsEmpty()) return true;
  const QString path = Path.GetUnicode();
  struct stat st;
  if (!LstatEntry(NativeFileName(path), &st)) return true;  // the path stays
  if (!DeleteTempFile(path)) return false;
  // An empty Path tells the destructor that nothing remains to be deleted.
  Path.SetUnicode(QString());
  return true;
}

TTempFileNameSet::~TTempFileNameSet() { Clear(); }

TTempFileName* TTempFileNameSet::AddEntry(const QString& expandedPath, int32_t setNumber) {
  auto* entry = new TTempFileName(expandedPath, setNumber);
  entry->Next = first_;
  first_ = entry;
  return entry;
}

// Takes the entry out of the chain without deleting it; a null predecessor means that it is the
// first. The returned successor lets a loop go on after the entry is gone.
TTempFileName* TTempFileNameSet::Unlink(TTempFileName* predecessor, TTempFileName* entry) {
  TTempFileName* next = entry->Next;
  if (predecessor) {
    predecessor->Next = next;
  } else {
    first_ = next;
  }
  entry->Next = nullptr;
  return next;
}

int32_t TTempFileNameSet::CreateSet() {
  int32_t largest = -1;
  for (TTempFileName* e = first_; e; e = e->Next) {
    if (e->SetNumber > largest) largest = e->SetNumber;
  }
  const int32_t number = largest + 1;
  // The entry without a path reserves the number; otherwise two calls in a row would return the
  // same one. With sets 0 and 2 in the list the new number is 3, and with an empty list it is 0.
  AddEntry(QString(), number);
  return number;
}

void TTempFileNameSet::DeleteSet(int32_t setNumber) {
  // Entries filed under -1 belong to no set that can be deleted as a whole; Purge, Clear or their
  // path reaches them.
  if (setNumber == -1) return;
  TTempFileName* prev = nullptr;
  TTempFileName* e = first_;
  while (e) {
    // An entry whose file cannot be deleted stays in the list, so a later call can try again.
    if (e->SetNumber == setNumber && e->EraseFile()) {
      TTempFileName* next = Unlink(prev, e);
      delete e;
      e = next;
    } else {
      prev = e;
      e = e->Next;
    }
  }
}

TTempFileName* TTempFileNameSet::RememberFileName(const QString& path, int32_t setNumber) {
  // No file is created, but the entry takes charge of one at that path: unless forgotten first, it
  // is deleted with the entry.
  return AddEntry(ExpandPathAsSpelled(path), setNumber);
}

TTempFileName* TTempFileNameSet::CreateEmptyFile(const QString& path, int32_t setNumber) {
  return CreateFile(path, setNumber, false);
}

TTempFileName* TTempFileNameSet::CreateEmptyFileAnyExt(const QString& path, int32_t setNumber) {
  return CreateFile(path, setNumber, true);
}

TTempFileName* TTempFileNameSet::CreateFile(const QString& path, int32_t setNumber,
                                            bool anyExtension) {
  QElapsedTimer clock;
  clock.start();
  const QString expanded = ExpandPathAsSpelled(path);
  if (expanded.isEmpty()) return nullptr;
  // "/tmp/a.b.txt" splits into "/tmp/", "a.b" and ".txt". Without a slash lastIndexOf gives -1, so
  // the folder is empty and the whole text is the file name.
  const qsizetype slash = expanded.lastIndexOf(u'/');
  const QString folder = expanded.left(slash + 1);
  const QString fileName = expanded.mid(slash + 1);
  const qsizetype dot = fileName.lastIndexOf(u'.');
  const QString base = dot < 0 ? fileName : fileName.left(dot);
  const QString extension = dot < 0 ? QString() : fileName.mid(dot);
  if (fileName.isEmpty()) return nullptr;
  // The program's own temporary folder must be this user's and is kept
  // closed to other users (a missing one stays missing: the callers fall
  // back on their own); folders a model names are taken as they are.
  if (IsProgramTempFolder(folder) && ProgramTempFolderPresent(folder) &&
      !EnsurePrivateFolder(folder))
    return nullptr;

  int32_t attempt = 0;
  for (;;) {
    QString candidateBase = base;
    if (attempt > 0) {
      // Both limits must be passed before giving up: neither the number of attempts nor the
      // elapsed time ends the search alone.
      if (attempt > kManyAttempts && clock.elapsed() > kGiveUpMs) return nullptr;
      candidateBase = DecoratedBase(base, attempt);
    }
    const QString candidate = folder + candidateBase + extension;
    const QByteArray name = NativeFileName(candidate);
    struct stat st;
    const bool taken =
        LstatEntry(name, &st) || (anyExtension && AnyExtensionExists(folder, candidateBase));
    if (!taken) {
      // O_EXCL: the name is ours only when this call made the file (it
      // also refuses a symbolic link in its place), so two programs never
      // get the same file.
      const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0) {
        ::close(fd);
        return AddEntry(candidate, setNumber);
      }
      // EEXIST means that the name was taken between the check and the open, so the next name is
      // tried. Other errors end the search.
      if (errno != EEXIST) return nullptr;
    }
    // Stops before the increment could overflow.
    if (attempt == INT32_MAX) return nullptr;
    ++attempt;
  }
}

TTempFileName* TTempFileNameSet::FindFile(const QString& path, TTempFileName** predecessor,
                                          QString* key) {
  // The outputs are set before the early return, so a caller can read them after a miss. A null
  // predecessor beside a found entry means that it is the first.
  if (predecessor) *predecessor = nullptr;
  const QString wanted = path.isEmpty() ? QString() : ExpandPathAsSpelled(path);
  if (key) *key = wanted;
  if (wanted.isEmpty()) return nullptr;
  TTempFileName* prev = nullptr;
  for (TTempFileName* e = first_; e; prev = e, e = e->Next) {
    if (e->Key == wanted) {
      if (predecessor) *predecessor = prev;
      return e;
    }
  }
  return nullptr;
}

TTempFileName* TTempFileNameSet::FindFileInSet(const QString& path, int32_t setNumber,
                                               TTempFileName** predecessor, QString* key) {
  if (predecessor) *predecessor = nullptr;
  const QString wanted = path.isEmpty() ? QString() : ExpandPathAsSpelled(path);
  if (key) *key = wanted;
  if (wanted.isEmpty()) return nullptr;
  TTempFileName* prev = nullptr;
  for (TTempFileName* e = first_; e; prev = e, e = e->Next) {
    if (e->SetNumber == setNumber && e->Key == wanted) {
      if (predecessor) *predecessor = prev;
      return e;
    }
  }
  return nullptr;
}

bool TTempFileNameSet::ForgetFileName(const QString& path, int32_t setNumber) {
  bool found = false;
  TTempFileName* prev = nullptr;
  // One path may be remembered several times in a set, so the search repeats until none is left;
  // each round also yields a fresh predecessor for Unlink.
  while (TTempFileName* e = FindFileInSet(path, setNumber, &prev)) {
    Unlink(prev, e);
    e->Path.SetUnicode(QString());  // keeps the file
    delete e;
    found = true;
  }
  return found;
}

// Works across all sets. Unlike DeleteSet and Purge, it drops the entry even when the file cannot
// be deleted.
void TTempFileNameSet::EraseFile(const QString& path) {
  const QString wanted = path.isEmpty() ? QString() : ExpandPathAsSpelled(path);
  if (wanted.isEmpty()) return;
  TTempFileName* prev = nullptr;
  TTempFileName* e = first_;
  while (e) {
    if (e->Key == wanted) {
      TTempFileName* next = Unlink(prev, e);
      delete e;  // deletes the file
      e = next;
    } else {
      prev = e;
      e = e->Next;
    }
  }
}

void TTempFileNameSet::Purge() {
  TTempFileName* prev = nullptr;
  TTempFileName* e = first_;
  while (e) {
    // Entries without a path count as erased, so the placeholders of CreateSet go as well. A set
    // number left without entries may then be given out again.
    if (e->EraseFile()) {
      TTempFileName* next = Unlink(prev, e);
      delete e;
      e = next;
    } else {
      prev = e;
      e = e->Next;
    }
  }
}

void TTempFileNameSet::Clear() {
  while (first_) {
    TTempFileName* e = first_;
    // The head moves on before the delete, so the list does not point at a freed entry.
    first_ = e->Next;
    delete e;
  }
}
