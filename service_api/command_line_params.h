#pragma once
// The program's command-line parameters as models read them: in the order
// given, each kept unchanged and in upper case, in UTF-8 and in UTF-16 so
// that a borrowed text stays valid until the parameters are set again.

#include <QString>
#include <QStringList>

#include <cstdint>

#include "foundation/dual_string.h"

class TCommandLineParams {
 public:
  // The shell sets them once at start-up (the program name not included).
  void Set(const QStringList& params);
  int32_t Count() const { return plain_.Count(); }
  // Null outside 0 .. Count() - 1.
  const char* Utf8(int32_t index, bool upper) const;
  const char16_t* Utf16(int32_t index, bool upper) const;
  // The first parameter equal to `text` (exact), or whose upper case equals
  // the text's upper case; -1 when none is.
  int32_t Find(const QString& text, bool exact) const;

 private:
  // Both forms of every entry are made when they are set, so that readers
  // on any thread only read.
  TDualStringList plain_;
  TDualStringList upper_;
};

TCommandLineParams& CommandLineParams();
