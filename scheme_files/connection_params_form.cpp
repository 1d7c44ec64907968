// The external parameters of a connection read: the "param" section of
// its text and its binary record.

#include "scheme_files/connection_params_form.h"

#include <cstdint>
#include <string>

#include "connections/conn_external_params.h"
#include "connections/conn_param_names.h"
#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"

bool ReadConnectionParamsBin(TConnectionExternalParams& params, TBaseIO* io) {
  params.Clear();
  int32_t count = 0;
  if (!IOReadInt(io, count) || count < 0) return false;
  // Every parameter takes at least 16 bytes.
  const int64_t left = IOBytesLeft(io);
  // A count of 100 needs at least 1600 bytes left. A negative remainder means the length is
  // unknown and skips the test.
  if (left >= 0 && static_cast<int64_t>(count) * 16 > left) return false;
  for (int32_t i = 0; i < count; ++i) {
    // The item is added before its fields are read, so a failure inside it leaves a partly filled
    // last item in the set.
    params.Items.emplace_back();
    TConnectionExternalParam& p = params.Items.back();
    int32_t type = 0;
    if (!IOReadInt(io, type) || !IOReadUtf8(io, p.Name) || !IOReadDWord(io, p.Flags)) return false;
    p.Id = RegisterConnParamName(p.Name);
    // The whole int32 is compared, not its low byte: 65 is 'A', but 321 is refused.
    if (type == 'A') {
      p.Type = 'A';
      if (!IOReadUtf8(io, p.Text)) return false;
    } else if (type == 'D') {
      p.Type = 'D';
      if (!IOReadDouble(io, p.DoubleValue)) return false;
    } else if (type == 'I') {
      p.Type = 'I';
      if (!IOReadInt(io, p.IntValue)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Works line by line until "end". A line starting with another word is reported and skipped, so a
// bad line does not end the section.
bool ReadConnectionParamsText(TConnectionExternalParams& params, TTextFileStack& reader,
                              const std::string& prefix) {
  params.Clear();
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadWord(cursor));
    if (word == "begin") continue;
    if (word == "end") return true;
    if (word != "name") {
      reader.SyntaxError(prefix.c_str());
      continue;
    }
    const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
    const std::string type = reader.ReadWord(cursor);
    const std::string value = UnescapeTextValue(reader.ReadValue(cursor));
    // Type keywords are exact: "INT" is no type and drops the line.
    const char letter = type == "int" ? 'I' : type == "string" ? 'A' : type == "double" ? 'D' : 0;
    if (letter == 0) continue;
    TConnectionExternalParam* p = nullptr;
    // Adding comes before the flag loop, which sets its bits on the parameter returned through
    // `p`.
    params.AddFromText(name, letter, &p, false, 0, value);
    for (;;) {
      const std::string flag = AsciiLower(reader.ReadWord(cursor));
      if (flag.empty()) break;
      if (flag == "hint") p->Flags |= cepHint;
      // The flag counts only for string parameters; on other types, like an unknown flag word, it
      // is passed over.
      if (flag == "notranslate" && p->Type == 'A') p->Flags |= cepNoTranslate;
    }
  }
  return false;
}
