/*
 * Runs the bytes through iconv into UTF-16 units, stepping over what it cannot convert, and builds
 * the string from the units written.
 */
#include "platform/legacy_codepage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

std::string CodePageName(int codePage) {
  if (codePage == 65001) return "UTF-8";
  if (codePage == 20866) return "KOI8-R";
  if (codePage == 28591) return "ISO-8859-1";
  return "CP" + std::to_string(codePage);
}

}  // namespace

QString DecodeLegacyText(const char* data, size_t size, int codePage) {
  if (!data || size == 0) return {};
  iconv_t cd = iconv_open("UTF-16LE", CodePageName(codePage).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(data, static_cast<qsizetype>(size));
  // Two units for each byte and a few spare; iconv counts the room in bytes, not units.
  std::vector<char16_t> out(size * 2 + 4);
  char* in = const_cast<char*>(data);
  size_t inLeft = size;
  char* outp = reinterpret_cast<char*>(out.data());
  size_t outLeft = out.size() * sizeof(char16_t);
  while (inLeft > 0) {
    // On failure iconv leaves the input pointer at the offending byte and keeps the output made so
    // far, so the loop can resume from there.
    if (iconv(cd, &in, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == EILSEQ || errno == EINVAL) {
      // An unmapped byte: write "_" and go on after it.
      if (outLeft < 2) break;
      *reinterpret_cast<char16_t*>(outp) = u'_';
      outp += 2;
      outLeft -= 2;
      ++in;
      --inLeft;
      continue;
    }
    break;
  }
  iconv_close(cd);
  // Three bytes give room for 10 units or 20 bytes; with 14 bytes left over, 3 units were written.
  const size_t units = (out.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t);
  // Copied unit for unit: a decoded U+FEFF is text here, not a byte-order mark.
  return QString(reinterpret_cast<const QChar*>(out.data()), static_cast<qsizetype>(units));
}
