#pragma once
// The external parameters of a connection as far as its stored forms carry
// them: named values (integer, double or text) with their flags, kept in
// set order. Names are kept as they were read; the program-wide name
// registry maps them to ids where models ask by id.

#include <cstdint>
#include <string>
#include <vector>

class TBaseIO;
class TTextFileStack;

// Bits of a parameter's flags.
enum : uint32_t { cepHint = 0x1, cepNoTranslate = 0x2, cepTemporary = 0x4 };

struct TConnectionExternalParam {
  std::string Name;  // UTF-8
  char Type = 'I';   // 'I', 'D' or 'A'
  uint32_t Flags = 0;
  int32_t IntValue = 0;
  double DoubleValue = 0.0;
  std::string Text;  // UTF-8, type 'A'

  // 'A' the text, 'D' the short double text, 'I' the decimal integer.
  std::string ValueText() const;
  // The value text alone, or name " = " value.
  std::string HintText(bool valueOnly) const;
};

class TConnectionExternalParams {
 public:
  std::vector<TConnectionExternalParam> Items;

  bool Empty() const { return Items.empty(); }
  // The parameters marked as hint, and their non-empty hint texts joined
  // by line feeds.
  int32_t CountHints() const;
  std::string HintLines(bool valueOnly) const;
  void Clear() { Items.clear(); }
  // Count, then per parameter: type letter (int32), name, flags, value.
  bool SaveBin(TBaseIO* io) const;
  // Fails on a negative count, a count the stream cannot hold or a type
  // other than 'A', 'D', 'I'; the parameters read so far stay.
  bool LoadBin(TBaseIO* io);
  // "begin", one "name" line per parameter that is not temporary, "end".
  bool SaveText(TBaseIO* io, int32_t indentation) const;
  // The reader stands after the "param" line; false at the end of the text
  // before "end".
  bool LoadText(TTextFileStack& reader, const std::string& prefix);
};
