#pragma once
// The program's command-line parameters as models read them: in the order
// given, each kept unchanged and in upper case, in UTF-8 and in UTF-16 so
// that a borrowed text stays valid until the parameters are set again.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class TCommandLineParams {
 public:
  // The shell sets them once at start-up (the program name not included).
  void Set(const QStringList& params);
  int32_t Count() const { return static_cast<int32_t>(plain_.size()); }
  // Null outside 0 .. Count() - 1.
  const char* Utf8(int32_t index, bool upper) const;
  const char16_t* Utf16(int32_t index, bool upper) const;
  // The first parameter equal to `text` (exact), or whose upper case equals
  // the text's upper case; -1 when none is.
  int32_t Find(const QString& text, bool exact) const;

 private:
  std::vector<QString> plain_;
  std::vector<QString> upper_;
  std::vector<std::string> plainUtf8_;
  std::vector<std::string> upperUtf8_;
};

TCommandLineParams& CommandLineParams();
