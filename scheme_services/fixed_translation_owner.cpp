/*
 * Spells each byte of the name as two uppercase hex digits and reads them as the id: "Cl" becomes
 * "436C".
 */
#include "scheme_services/fixed_translation_owner.h"

#include <string>

void SetFixedTranslationOwner(TLongUID& uid, const char* name) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char* p = name; *p; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  LongUidFromHex(uid, hex);
}
