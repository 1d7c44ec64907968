// The scheme global parameters read: the "schemeglobal" section of scheme
// texts and their binary record.

#include "scheme_files/scheme_globals_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/hex_data.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "scheme/global_scheme_params.h"
#include "scheme/registered_name_tables.h"

namespace {

// The smallest binary record of a parameter: empty name, kind, flags and
// an integer value.
constexpr int64_t kSgpSmallestBinRecord = 16;

// A number with '.' as its decimal point from the start of the text (white
// space and a '+' skipped); what cannot continue the number ends it, no
// number gives 0.
double SgpNumberOfText(const std::string& text) {
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  // std::from_chars accepts neither leading blanks nor a '+', so both are stepped over by hand; it
  // also ignores the locale, which keeps '.' as the decimal point.
  if (p < end && *p == '+') ++p;
  double value = 0;
  const auto result = std::from_chars(p, end, value, std::chars_format::general);
  // " +2.5abc" gives 2.5 and "abc" gives 0. A number too large for a double, such as "1e999", is
  // an error too and gives 0.
  return result.ec == std::errc() ? value : 0.0;
}

// Truncated toward zero and held inside 32 bits (NaN gives 0).
int32_t SgpIntOfNumber(double value) {
  // The limits are tested before the cast because converting an out-of-range double to an integer
  // is undefined. 3e9 gives INT32_MAX and -3.9 gives -3.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// The block that "blob" continuation lines fill: bytes are kept as the
// text delivers them (a declared count reserves nothing).
struct TSgpBlobTarget {
  // Not owned; null while no blob is open.
  TGlobalSchemeParam* Param = nullptr;
  // Declared bytes that have not arrived yet.
  int32_t Remaining = 0;
  std::string Bytes;

  // Stores what was collected, even if it is less than declared; without an open blob it changes
  // no parameter.
  void Commit() {
    if (Param) Param->SetBytes(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    Param = nullptr;
    Remaining = 0;
    Bytes.clear();
  }
  // Forgets the collected bytes without storing them, for a blob replaced by a later value.
  void Drop() {
    Param = nullptr;
    Remaining = 0;
    Bytes.clear();
  }
};

bool SgpReadBinParam(TBaseIO* stream, TGlobalSchemeParamsHolder& into) {
  std::string name;
  int32_t type = 0;
  uint32_t flags = 0;
  if (!IOReadUtf8(stream, name) || !IOReadInt(stream, type) || !IOReadDWord(stream, flags))
    return false;
  const int32_t id = SchemeGlobalParamRegTable().RegisterName(name.c_str());
  bool created = false;
  // The parameter is added before its value is read, so a failure leaves it incomplete in `into`.
  // The caller therefore passes a temporary holder.
  TGlobalSchemeParam* param = into.GetOrAdd(id, name.c_str(), &created);
  param->Name.SetUtf8(name);
  switch (type) {
    case 'A': {
      std::string text;
      if (!IOReadUtf8(stream, text)) return false;
      param->SetString(text.c_str());
      break;
    }
    case 'D': {
      double value = 0;
      if (!IOReadDouble(stream, value)) return false;
      param->SetDouble(value);
      break;
    }
    case 'V': {
      int32_t count = 0;
      std::string bytes;
      // A negative count is refused before it can reach the read.
      if (!IOReadInt(stream, count) || count < 0 || !IOReadBytes(stream, count, bytes))
        return false;
      param->SetBytes(bytes.data(), count);
      break;
    }
    case 'I': {
      int32_t value = 0;
      if (!IOReadInt(stream, value)) return false;
      param->SetInt(value);
      break;
    }
    default:
      // The size of an unknown kind's value is not known, so the next record could not be found.
      return false;
  }
  param->Flags = flags;
  return true;
}

}  // namespace

bool ReadSchemeGlobalsText(TGlobalSchemeParamsHolder& params, TTextFileStack& reader, bool skip) {
  // The old parameters go at once: if the text ends early, they are gone and those read so far
  // remain. The binary reader replaces them only on success.
  if (!skip) params.Clear();
  TSgpBlobTarget blob;
  std::string value;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadWordView(cursor));
    if (word == "end") {
      // An open blob is stored only here, at the next "name" or at the end of the text.
      blob.Commit();
      return true;
    }
    // Placed after the "end" test, so a skipped section still stops at its own end.
    if (skip) continue;
    if (word == "name") {
      blob.Commit();
      const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
      const int32_t id = SchemeGlobalParamRegTable().RegisterName(name.c_str());
      TGlobalSchemeParam* param = params.GetOrAdd(id, name.c_str());
      param->Name.SetUtf8(name);
      // One line can hold several keys; when it gives more than one value, the last one stands.
      while (cursor != nullptr && *cursor != '\0') {
        const std::string key = AsciiLower(reader.ReadWordView(cursor));
        if (key.empty()) break;
        if (key == "translate") {
          param->Flags |= 1;
          continue;
        }
        if (key != "double" && key != "string" && key != "int" && key != "blob") continue;
        reader.ReadValue(cursor, value);
        // A value following "blob" on the same line cancels that blob, whose bytes would otherwise
        // overwrite it at the next Commit.
        blob.Drop();
        if (key == "double") {
          param->SetDouble(SgpNumberOfText(UnescapeTextValue(value)));
        } else if (key == "string") {
          param->SetString(UnescapeTextValue(value).c_str());
        } else if (key == "int") {
          param->SetInt(SgpIntOfNumber(SgpNumberOfText(UnescapeTextValue(value))));
        } else {
          const int32_t count = LeadingIntOfText(value.c_str());
          // The value starts out as empty bytes, so a count of 0 is complete without continuation
          // lines.
          param->AllocBytes(0);
          if (count > 0) {
            blob.Param = param;
            blob.Remaining = count;
          }
        }
      }
    } else if (word == "blob") {
      if (blob.Param == nullptr || blob.Remaining <= 0) continue;
      const std::string hex = reader.ReadValue(cursor);
      // Two hex digits make a byte and surplus digits are ignored: with 3 bytes remaining,
      // "0A0B0C0D" offers 4 and 3 are taken.
      const int32_t room = std::min<int32_t>(blob.Remaining, static_cast<int32_t>(hex.size() / 2));
      if (room <= 0) continue;
      const size_t at = blob.Bytes.size();
      blob.Bytes.resize(at + static_cast<size_t>(room));
      const int32_t got = HexTextToBytes(hex.c_str(), blob.Bytes.data() + at, room);
      // Cut back to the bytes really decoded, so digits that fail to decode leave no zero padding.
      blob.Bytes.resize(at + static_cast<size_t>(got));
      blob.Remaining -= got;
    }
    // "begin", "schemeglobal" and any other word: go on.
  }
  blob.Commit();
  return false;
}

bool ReadSchemeGlobalsBin(TGlobalSchemeParamsHolder& params, TBaseIO* stream) {
  char mark[4] = {};
  int32_t count = 0;
  if (!stream->Read(mark, 4) || std::memcmp(mark, kSchemeGlobalsBinMark, 4) != 0 ||
      !IOReadInt(stream, count) || count < 0)
    return false;
  const int64_t left = IOBytesLeft(stream);
  // Refuses an impossible count before the loop: 160 bytes left allow at most 10 records of 16
  // bytes. A negative `left` skips the test.
  if (left >= 0 && count > left / kSgpSmallestBinRecord) return false;
  TGlobalSchemeParamsHolder read;
  for (int32_t i = 0; i < count; ++i)
    if (!SgpReadBinParam(stream, read)) return false;
  // Swapped in only after every record was read, so a failure leaves `params` as it was.
  params.Swap(read);
  return true;
}
