/*
 * Reads nine bytes, and asks for three more only when they begin with a byte-order mark, which
 * pushes the signature's end back by three.
 */
#include "scheme/file_signature.h"

#include <algorithm>
#include <cstring>

#include "foundation/base_io.h"

bool ReadFileSignature(TBaseIO* stream, std::string& signature, bool& bom, std::string* read) {
  static const unsigned char kSignatureByteOrderMark[3] = {0xEF, 0xBB, 0xBF};
  char head[kFileSignatureLength + 3] = {};
  bom = false;
  int32_t got = stream->ReadPartial(head, kFileSignatureLength);
  if (got == kFileSignatureLength && std::memcmp(head, kSignatureByteOrderMark, 3) == 0) {
    bom = true;
    got += std::max(0, stream->ReadPartial(head + kFileSignatureLength, 3));
  }
  if (read) read->assign(head, size_t(std::max(0, got)));
  // Needs 9 bytes, or 12 with a mark; on failure signature keeps its old value.
  if (got != kFileSignatureLength + (bom ? 3 : 0)) return false;
  signature.assign(head + (bom ? 3 : 0), kFileSignatureLength);
  return true;
}
