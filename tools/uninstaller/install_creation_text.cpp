#include "tools/uninstaller/install_creation_text.h"

#include <cstring>
#include <vector>

#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/read_calc_checksum.h"
#include "tools/uninstaller/xor_buffer_read.h"

namespace uninstaller {

bool ReadInstallCreationText(TGeneralRead& reader, QStringList* lines, const char* signature) {
  if (lines) lines->clear();
  if (signature) {
    const size_t size = std::strlen(signature);
    std::vector<char> read(size);
    if (size > 0 && !reader.ReadAll(read.data(), static_cast<uint32_t>(size))) return false;
    if (std::memcmp(read.data(), signature, size) != 0) return false;
  }
  TXORBuffer key;
  if (!reader.ReadByteBuffer(key)) return false;

  // The checksum reader must go before the unscrambling reader, which goes
  // before the source: each unlinks from its neighbours when destroyed.
  TXORBufferRead unscramble;
  TReadCalcChecksum summer;
  unscramble.Key = &key;
  unscramble.Position = 0;
  unscramble.SetSource(&reader);
  summer.SetSource(&unscramble);
  summer.Reset();
  QString text;
  if (!summer.ReadString(text)) return false;
  if (lines) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (normal.endsWith(u'\n')) normal.chop(1);
    if (!normal.isEmpty()) *lines = normal.split(u'\n');
  }
  unscramble.DetachConsumer();
  reader.DetachConsumer();
  return ReadAndCompareChecksum(reader, summer.Sums());
}

}  // namespace uninstaller
