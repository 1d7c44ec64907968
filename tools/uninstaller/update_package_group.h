#pragma once
// The package groups that installed package records carry: a group of the
// same name that comes again takes the values of the record with the later
// group time.
//
// Group record: version 0 (plain value), name (string, not empty), a value
// (plain), title (multi-language text), a flag, icon number (plain),
// picture (bitmap), group time (two plain values, low word first).

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/file_time.h"
#include "tools/uninstaller/multi_lang_string.h"

namespace uninstaller {

class TGeneralRead;

// The value packages and groups hold until their record is read.
inline constexpr int32_t kUnreadPackageValue = 2147483646;

class TUpdatePackageGroup {
 public:
  bool Read(TGeneralRead& reader);
  // Null changes nothing.
  void Assign(const TUpdatePackageGroup* other);

  QString Name;
  int32_t Value = kUnreadPackageValue;
  TMultiLangString Title;
  bool Flag = false;
  int32_t IconNumber = -1;
  std::unique_ptr<QImage> Picture;
  FILETIME Time;
};

class TUpdatePackageGroupList {
 public:
  // Reads a record; a group of the same name takes its values when
  // `replace` is set or the record is newer. The group, or null when the
  // record is damaged or nameless.
  TUpdatePackageGroup* ReadGroup(TGeneralRead& reader, bool replace);
  TUpdatePackageGroup* Find(const QString& name) const;
  void Clear() { groups_.clear(); }
  int32_t Count() const { return static_cast<int32_t>(groups_.size()); }

 private:
  std::vector<std::unique_ptr<TUpdatePackageGroup>> groups_;
};

// Negative when `a` is earlier than `b`, 0 when equal, positive when later.
int32_t CompareFileTime(const FILETIME& a, const FILETIME& b);

}  // namespace uninstaller
