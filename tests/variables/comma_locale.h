#pragma once
// Switches the program's locale to one whose decimal separator is ',' for
// the life of the object, and back afterwards: the application's default
// QLocale (what typed numbers are read with) and, where the system can
// provide one, the C library's numeric locale (which nothing of the program
// may depend on). When the system has no such C locale installed, one is
// compiled with localedef into a cache folder under the temporary folder
// (this needs the system's locale sources; without them only the QLocale
// switches).

#include <QLocale>

#include <string>

class TScopedCommaLocale {
 public:
  TScopedCommaLocale();
  ~TScopedCommaLocale();
  TScopedCommaLocale(const TScopedCommaLocale&) = delete;
  TScopedCommaLocale& operator=(const TScopedCommaLocale&) = delete;

  // True when the C library's numeric locale has ',' as well.
  bool CLocaleSwitched() const { return cSwitched_; }
  const std::string& Why() const { return why_; }

 private:
  QLocale oldDefault_;
  bool cSwitched_ = false;
  std::string why_;
  std::string oldNumeric_;
  bool hadLocPath_ = false;
  std::string oldLocPath_;
};
