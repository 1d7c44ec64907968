/*
 * Carries file names between the system's bytes and QString so that names which are not valid
 * UTF-8 survive the round trip. FileNameFromNative keeps each byte outside a valid sequence as a
 * lone low surrogate, and NativeFileName turns it back into that byte. The functions that ask the
 * system about paths pass names out through the one and take them in through the other. QtFileName
 * and FileNameOfQtName translate to and from the names Qt decodes itself, where such bytes are
 * lost.
 */
#include "platform/native_file_names.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char16_t kKeptByteBase = 0xDC00;

// Bytes below 0x80 are valid UTF-8 by themselves, so only 0x80 to 0xFF are ever kept, as 0xDC80 to
// 0xDCFF.
bool IsKeptByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// Expects a code point that is no surrogate; NativeFileName sorts those out first. U+044F becomes
// 0xD1 0x8F.
void AppendUtf8(QByteArray& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The length of the valid UTF-8 sequence at p (of `left` bytes) and its
// code point; 0 when the bytes there are no valid sequence (overlong
// forms, surrogates and values past U+10FFFF included).
int ValidSequence(const unsigned char* p, qsizetype left, char32_t* c) {
  const unsigned char b = p[0];
  if (b < 0x80) {
    *c = b;
    return 1;
  }
  int length = 0;
  char32_t value = 0;
  char32_t least = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 only values past U+10FFFF,
  // so none of them starts a sequence.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    value = b & 0x1F;
    least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    value = b & 0x0F;
    least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    value = b & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  if (left < length) return 0;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (p[i] & 0x3F);
  }
  // The bytes E0 80 AF give 0x2F, below the least value of 0x800 for three bytes. Accepting such a
  // form would lose the original bytes, as encoding 0x2F again gives one byte.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *c = value;
  return length;
}

}  // namespace

QByteArray NativeFileName(const QString& name) {
  QByteArray out;
  out.reserve(name.size() * 3 / 2 + 1);
  const char16_t* p = reinterpret_cast<const char16_t*>(name.utf16());
  const char16_t* const end = p + name.size();
  while (p < end) {
    const char16_t unit = *p++;
    // Pairs are tested before kept bytes, because the low half of a real pair can lie in the same
    // range: U+1F480 is 0xD83D 0xDC80.
    if (unit >= 0xD800 && unit <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00));
    } else if (IsKeptByte(unit)) {
      out += char(unit - kKeptByteBase);
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);  // a lone surrogate no byte made
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

QString FileNameFromNative(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size;) {
    char32_t c = 0;
    const int length = ValidSequence(p + i, size - i, &c);
    if (length == 0) {
      // Only this one byte is kept and the next is judged afresh: 41 E9 42 becomes U+0041, U+DCE9,
      // U+0042.
      out += QChar(char16_t(kKeptByteBase + p[i]));
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      out += QChar(char16_t(0xD800 + ((c - 0x10000) >> 10)));
      out += QChar(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out += QChar(char16_t(c));
    }
    i += length;
  }
  return out;
}

QString FileNameFromNative(const char* bytes) {
  return bytes ? FileNameFromNative(QByteArray(bytes, qsizetype(std::strlen(bytes)))) : QString();
}

bool HoldsNonUtf8Bytes(const QString& name) {
  for (const QChar c : name)
    if (IsKeptByte(c.unicode())) return true;
  return false;
}

std::string ShownFileName(const QString& name) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  QString run;
  auto flush = [&] {
    if (run.isEmpty()) return;
    out += run.toUtf8().toStdString();
    run.clear();
  };
  for (const QChar c : name) {
    const char16_t unit = c.unicode();
    if (!IsKeptByte(unit)) {
      run += c;
      continue;
    }
    // The text gathered so far goes out before the escape, so the order is kept; U+DCE9 is then
    // shown as \xe9.
    flush();
    const unsigned byte = unsigned(unit - kKeptByteBase);
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  flush();
  return out;
}

namespace {

// The name with `convert` applied to the runs between its kept bytes.
template <typename TConvert>
QString ConvertAroundKeptBytes(const QString& name, TConvert convert) {
  if (!HoldsNonUtf8Bytes(name)) return convert(name);
  QString out;
  out.reserve(name.size());
  qsizetype start = 0;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    // The low half of a surrogate pair is no kept byte.
    if (!IsKeptByte(unit) || (i > 0 && name[i - 1].isHighSurrogate())) continue;
    // Appended piece by piece, since a conversion may change a run's length: the upper case of "ß"
    // is "SS".
    out += convert(name.mid(start, i - start));
    out += name[i];
    start = i + 1;
  }
  out += convert(name.mid(start));
  return out;
}

}  // namespace

QString FileNameInUpperCase(const QString& name) {
  return ConvertAroundKeptBytes(name, [](const QString& run) { return run.toUpper(); });
}

QString FileNameInLowerCase(const QString& name) {
  return ConvertAroundKeptBytes(name, [](const QString& run) { return run.toLower(); });
}

QString QtFileName(const QString& name) { return QFile::decodeName(NativeFileName(name)); }

// Walks the path part by part and, for a part that lost bytes, looks for the folder entry which Qt
// would decode to the same text.
QString FileNameOfQtName(const QString& qtName) {
  // A name without U+FFFD has lost nothing, and one that leads to an entry as it stands really
  // holds that character.
  if (!qtName.contains(QChar(QChar::ReplacementCharacter)) || PathLeadsToEntry(qtName)) return qtName;
  const QStringList parts = qtName.split(u'/');
  QString path;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    // Taken before the slash is added. For the first part of an absolute path it is therefore
    // empty, and "/" is listed instead; for a relative path, empty stands for the working folder.
    const QString folder = path;
    if (i > 0) path += u'/';
    if (!part.contains(QChar(QChar::ReplacementCharacter)) || PathLeadsToEntry(path + part)) {
      path += part;
      continue;
    }
    QByteArray best;
    for (const QString& entry : FolderEntryNames(folder.isEmpty() && i > 0 ? QStringLiteral("/") : folder,
                                                 TListedEntries::All)) {
      const QByteArray bytes = NativeFileName(entry);
      // Several entries may decode to the same text; the one with the smallest bytes wins, so the
      // answer does not depend on the listing order.
      if (QFile::decodeName(bytes) == part && (best.isEmpty() || bytes < best)) best = bytes;
    }
    path += best.isEmpty() ? part : FileNameFromNative(best);
  }
  return path;
}

QString ShownFileNameText(const QString& name) {
  return HoldsNonUtf8Bytes(name) ? QString::fromUtf8(ShownFileName(name)) : name;
}

bool IsRegularFilePath(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && ::stat(NativeFileName(path).constData(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

bool PathLeadsToEntry(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && ::stat(NativeFileName(path).constData(), &st) == 0;
}

QString CanonicalPath(const QString& path) {
  if (path.isEmpty()) return {};
  // With a null buffer realpath allocates the result, which must be freed here. It fails for a
  // path that does not exist, and the answer is then empty.
  char* resolved = ::realpath(NativeFileName(path).constData(), nullptr);
  if (!resolved) return {};
  const QString name = FileNameFromNative(resolved);
  std::free(resolved);
  return name;
}

QString WorkingFolderName() {
  char* folder = ::getcwd(nullptr, 0);
  if (!folder) return {};
  const QString name = FileNameFromNative(folder);
  std::free(folder);
  return name;
}

QString SystemTempFolderName() {
  const char* folder = std::getenv("TMPDIR");
  // An unset or empty TMPDIR means /tmp; the result is empty if the chosen folder does not exist.
  return CanonicalPath(folder && *folder ? FileNameFromNative(folder) : QStringLiteral("/tmp"));
}

QString ExecutableFileName() { return CanonicalPath(QStringLiteral("/proc/self/exe")); }

QString AbsolutePathOf(const QString& path) {
  // cleanPath works on the text alone: ".." removes the part before it without looking at links.
  // CanonicalPath is the one that resolves them.
  if (path.isEmpty() || path.startsWith(u'/')) return QDir::cleanPath(path);
  const QString base = WorkingFolderName();
  return base.isEmpty() ? QDir::cleanPath(path) : QDir::cleanPath(base + u'/' + path);
}

QStringList FolderEntryNames(const QString& folder, TListedEntries which) {
  QStringList names;
  DIR* dir = ::opendir(NativeFileName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
  if (!dir) return names;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    bool taken = which == TListedEntries::All;
    if (!taken) {
      struct stat st {};
      // An entry that vanished since readdir returned it is passed over. As links are not followed
      // here, a link to a folder is not listed among the folders.
      if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (which == TListedEntries::Folders) {
        taken = S_ISDIR(st.st_mode);
      } else {
        // A link counts by what it leads to.
        if (S_ISLNK(st.st_mode) && ::fstatat(dirFd, name, &st, 0) != 0) continue;
        taken = S_ISREG(st.st_mode);
      }
    }
    if (taken) names << FileNameFromNative(name);
  }
  ::closedir(dir);
  return names;
}

TNativeFileInfo::TNativeFileInfo(const QString& path) {
  if (path.isEmpty()) return;
  const QByteArray native = NativeFileName(path);
  struct stat st {};
  // For a link that leads nowhere only link_ is set; otherwise the type and size describe what the
  // link leads to.
  if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    link_ = true;
    if (::stat(native.constData(), &st) != 0) return;
  } else if (::stat(native.constData(), &st) != 0) {
    return;
  }
  exists_ = true;
  regular_ = S_ISREG(st.st_mode);
  folder_ = S_ISDIR(st.st_mode);
  size_ = qint64(st.st_size);
}

QString AbsoluteFolderOf(const QString& path) {
  if (path.isEmpty()) return {};
  const QString absolute = AbsolutePathOf(path);
  const qsizetype slash = absolute.lastIndexOf(u'/');
  // "/a/b" gives "/a"; for "/a" the slash is at 0, and cutting there would leave an empty name
  // instead of the root.
  return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}
