// The command line as models read it.

#include "service_api/command_line_params.h"

void TCommandLineParams::Set(const QStringList& params) {
  plain_.assign(params.begin(), params.end());
  upper_.clear();
  plainUtf8_.clear();
  upperUtf8_.clear();
  for (const QString& param : plain_) {
    upper_.push_back(param.toUpper());
    plainUtf8_.push_back(param.toStdString());
    upperUtf8_.push_back(upper_.back().toStdString());
  }
}

const char* TCommandLineParams::Utf8(int32_t index, bool upper) const {
  if (index < 0 || index >= Count()) return nullptr;
  return (upper ? upperUtf8_ : plainUtf8_)[static_cast<size_t>(index)].c_str();
}

const char16_t* TCommandLineParams::Utf16(int32_t index, bool upper) const {
  if (index < 0 || index >= Count()) return nullptr;
  return reinterpret_cast<const char16_t*>((upper ? upper_ : plain_)[static_cast<size_t>(index)].utf16());
}

int32_t TCommandLineParams::Find(const QString& text, bool exact) const {
  const QString wanted = exact ? text : text.toUpper();
  const std::vector<QString>& list = exact ? plain_ : upper_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == wanted) return static_cast<int32_t>(i);
  return -1;
}

TCommandLineParams& CommandLineParams() {
  static TCommandLineParams params;
  return params;
}
