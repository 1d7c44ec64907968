#pragma once
// One global parameter of the scheme: a named value of one of four kinds
// (32-bit integer 'I', double 'D', text 'A', block of bytes 'V') that
// belongs to the scheme as a whole. Only the value of the current kind is
// meaningful; every setter first drops a byte block, so ByteCount and Bytes
// are 0/null unless the kind is 'V'.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/dual_string.h"

struct ZPX_SGPDATA;

class TGlobalSchemeParam {
 public:
  TGlobalSchemeParam() = default;
  TGlobalSchemeParam(const TGlobalSchemeParam&) = delete;
  TGlobalSchemeParam& operator=(const TGlobalSchemeParam&) = delete;

  // The parameter name registry's name for Id, or an empty text.
  std::string RegisteredName() const;

  // True when the kind is that of the call and the value equal. An empty or
  // null text never counts as equal (storing it is always a change); a null
  // block equals only an empty one.
  bool IsInt(int32_t value) const;
  bool IsDouble(double value) const;
  bool IsString(const char* text) const;
  bool IsBytes(const void* bytes, int32_t count) const;

  // Each sets the kind of the call. A null text is empty; a null block or a
  // count below 1 gives an empty block.
  void SetInt(int32_t value);
  void SetDouble(double value);
  void SetString(const char* text);
  void SetBytes(const void* bytes, int32_t count);
  // Pairs of hexadecimal digits (either case) until the end, a character
  // that is not a digit or a lone last digit.
  void SetBytesFromHex(const char* text);
  // A new block of `count` bytes (zeroed) for the caller to fill.
  uint8_t* AllocBytes(int32_t count);
  void ReleaseBytes();

  // Id, Flags, Name and the value of the source's kind (any other kind
  // letter gives integer 0).
  void CopyFrom(const TGlobalSchemeParam& source);
  bool SameAs(const TGlobalSchemeParam& other) const;

  // 'A' the text, 'D' the short double text, 'I' decimal, 'V' upper-case
  // hexadecimal; any other kind empty.
  std::string ValueText() const;
  // The value as the edit dialog gives it: 'A' text, 'D' a number text,
  // 'I' its leading decimal integer, 'V' hexadecimal digits, another kind
  // integer 0; then Flags = flags.
  void SetFromText(int32_t type, const std::string& text, uint32_t flags);
  bool DiffersFromText(int32_t type, const std::string& text, uint32_t flags) const;

  // Fills the record's value fields (not Id or Exists) with pointers into
  // this parameter; nothing for a record too short to hold Exists.
  void FillRecord(ZPX_SGPDATA* record);
  // Tells every block of the open scheme (call mode 39).
  void NotifyChange(bool deleted);

  TDualString Name;
  int32_t Id = -1;
  int32_t Type = 'I';
  uint32_t Flags = 0;  // bit 0: the text needs translation
  int32_t ByteCount = 0;
  TDualString StrValue;
  int32_t IntValue = 0;
  double DoubleValue = 0;
  std::unique_ptr<uint8_t[]> Bytes;
};

// The leading decimal integer of a text: white space skipped, an optional
// sign, digits up to the first other character (none: 0); saturates at 32
// bits.
int32_t LeadingIntOfText(const char* text);
