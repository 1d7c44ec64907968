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
  std::string Name;  // UTF-8, the registered name of Id
  int32_t Id = -1;   // id of the name in the connection parameter names
  char Type = 'I';   // 'I', 'D' or 'A'
  uint32_t Flags = 0;
  int32_t IntValue = 0;
  double DoubleValue = 0.0;
  std::string Text;  // UTF-8, type 'A'
  // The UTF-16 form of Text last handed to a model; made again at every
  // such read, so it stays valid until the parameter is read or changed.
  std::u16string TextUtf16;

  // 'A' the text, 'D' the short double text, 'I' the decimal integer.
  std::string ValueText() const;
  // The value text alone, or name " = " value.
  std::string HintText(bool valueOnly) const;

  // Each setter changes the type; the text is emptied, the other number
  // field stays as it was.
  void SetInt(int32_t value);
  void SetDouble(double value);
  void SetString(const std::string& value);
  // 'A' the text, 'D' its double ("?" the huge double), 'I' its leading
  // decimal integer (C atol rules), any other letter the integer 0; then
  // the flags are added.
  void SetFromText(char type, const std::string& value, uint32_t flags);
  // The parameter as models see it; every output optional. The integer of
  // a text is its leading decimal integer, of a double the value truncated
  // toward zero (saturated, NaN 0); the double of a text is its number;
  // `text` is the text for 'A', empty otherwise. The result is the type.
  char GetForService(std::string* name, int32_t* id, uint32_t* flags, int32_t* intValue,
                     double* doubleValue, std::string* text) const;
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
  // The first parameter with the id; null (index -1) when there is none.
  TConnectionExternalParam* FindById(int32_t id, int32_t* index = nullptr);
  // The parameter with the id, or a new integer 0 with that id appended.
  TConnectionExternalParam& FindOrAdd(int32_t id);
  // Registers the name; with `reuse` takes the parameter of that id when
  // there is one, else appends a new one; then SetFromText. The index.
  int32_t AddFromText(const std::string& name, char type, TConnectionExternalParam** param,
                      bool reuse, uint32_t flags, const std::string& value);
  // Nothing for an index outside the set.
  void DeleteAt(int32_t index);
  // A text parameter that is neither untranslated nor temporary.
  bool HasTranslatableText() const;
  // Count, then per parameter: type letter (int32), name, flags, value
  // (scheme_files/connection_params_form.h reads both forms).
  bool SaveBin(TBaseIO* io) const;
  // "begin", one "name" line per parameter that is not temporary, "end".
  // A parameter that cannot be written is reported against `ownerId` (the
  // connection's id), marked in the text and ends the list; "end" follows
  // all the same.
  bool SaveText(TBaseIO* io, int32_t indentation, int32_t ownerId = 0) const;
};
