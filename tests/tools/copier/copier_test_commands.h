#pragma once
// Command records of the copier tests.

#include <QString>

#include <initializer_list>

#include "tools/common/copier_command.h"

// A record of `code` with its strings numbered from 0.
inline TSharedMemCommand Command(uint32_t code, std::initializer_list<QString> strings = {}) {
  TSharedMemCommand c;
  c.Code = code;
  size_t i = 0;
  for (const QString& s : strings)
    c.SetString(i++, std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())));
  return c;
}
