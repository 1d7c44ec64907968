#pragma once
// The filter of a template item loop: while active, only the listed names
// pass.

#include <QStringList>
#include <string>

#include "foundation/utf_codec.h"

namespace wv3 {

struct TLoopCheck {
  bool Active = false;
  QStringList Names;

  bool Accepts(const std::string& name) const {
    if (!Active) return true;
    for (const QString& entry : Names)
      if (UStrToUtf8(entry) == name) return true;
    return false;
  }
};

}  // namespace wv3
