#pragma once
// Builds interface translation files for the tests: groups of objects with
// texts ('S') or integers ('I') of given kinds, version 0 or 1.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace translation_test {

struct TTestParam {
  int32_t Kind;
  char Type;
  std::string Text;
  int32_t Value = 0;
};
struct TTestObject {
  std::string Name;
  std::vector<TTestParam> Params;
};
struct TTestGroup {
  std::string Name;
  std::vector<TTestObject> Objects;
  std::string StoredName = {};  // the name at the group's offset; empty: Name
};

inline void PutInt(QByteArray& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}
inline void PutString(QByteArray& b, const std::string& s) {
  PutInt(b, static_cast<int32_t>(s.size()));
  b.append(s.data(), static_cast<qsizetype>(s.size()));
}
inline void SetInt(QByteArray& b, qsizetype at, int32_t v) {
  QByteArray four;
  PutInt(four, v);
  b.replace(at, 4, four);
}

inline QByteArray TranslationFileBytes(const std::vector<TTestGroup>& groups, int32_t version = 1) {
  QByteArray b("ZPXINTERFACEBINARY");
  PutInt(b, version);
  PutInt(b, static_cast<int32_t>(groups.size()));
  const qsizetype directoryEnd = b.size();
  PutInt(b, 0);
  std::vector<qsizetype> offsets;
  for (const TTestGroup& g : groups) {
    PutString(b, g.Name);
    offsets.push_back(b.size());
    PutInt(b, 0);
  }
  SetInt(b, directoryEnd, static_cast<int32_t>(b.size()));
  for (size_t i = 0; i < groups.size(); ++i) {
    const TTestGroup& g = groups[i];
    SetInt(b, offsets[i], static_cast<int32_t>(b.size()));
    PutString(b, g.StoredName.empty() ? g.Name : g.StoredName);
    PutInt(b, static_cast<int32_t>(g.Objects.size()));
    if (version == 1 && !g.Objects.empty()) {
      const qsizetype end = b.size();
      PutInt(b, 0);
      // An object directory the reader skips.
      PutInt(b, 12345);
      SetInt(b, end, static_cast<int32_t>(b.size()));
    }
    for (const TTestObject& o : g.Objects) {
      PutString(b, o.Name);
      PutInt(b, static_cast<int32_t>(o.Params.size()));
      for (const TTestParam& p : o.Params) {
        PutInt(b, p.Kind);
        b.append(p.Type);
        if (p.Type == 'I') PutInt(b, p.Value);
        if (p.Type == 'S') PutString(b, p.Text);
      }
    }
  }
  return b;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace translation_test
