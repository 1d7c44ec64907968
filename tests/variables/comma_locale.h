#pragma once
// Switches the process's numeric locale to one whose decimal separator is ','
// for the life of the object, and back afterwards. When the system has no
// such locale installed, one is compiled with localedef into a cache folder
// under the temporary folder (this needs the system's locale sources).

#include <string>

class TScopedCommaLocale {
 public:
  TScopedCommaLocale();
  ~TScopedCommaLocale();
  TScopedCommaLocale(const TScopedCommaLocale&) = delete;
  TScopedCommaLocale& operator=(const TScopedCommaLocale&) = delete;

  // False when no ',' locale could be set; the locale is then unchanged.
  bool Active() const { return active_; }
  const std::string& Why() const { return why_; }

 private:
  bool active_ = false;
  std::string why_;
  std::string oldNumeric_;
  bool hadLocPath_ = false;
  std::string oldLocPath_;
};
