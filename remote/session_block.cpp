/*
 * Turns the block fields of an ini section into a lookup key and resolves that key under a
 * scheme's root; Read must run before Find, which returns null while no kind is set.
 */
#include "remote/session_block.h"

#include "foundation/url_encoding.h"
#include "foundation/utf8_ini_file.h"
#include "remote/remote_block_names.h"
#include "scheme/macro_block.h"

void TSessionBlock::Read(const TUTF8MemIniFile& ini, const QString& section, bool convert) {
  // Reset first, so a reused object whose section has neither key finds nothing.
  Kind = kNone;
  QString value;
  if (ini.ReadValue(section, QStringLiteral("BlockName"), value)) {
    Kind = kByName;
    FullName = UrlDecodeText(value.toStdString());
    if (convert) FullName = CopyUtf8String(FullName);
  }
  if (ini.ValueExists(section, QStringLiteral("BlockId"))) {
    Kind = kById;
    Id = ini.ReadInteger(section, QStringLiteral("BlockId"), 0);
  }
}

TBlock* TSessionBlock::Find(TMacroBlock* root) const {
  if (!root) return nullptr;
  switch (Kind) {
    case kByName: return RemoteBlockByFullName(root, FullName);
    case kById: return root->FindBlockById(static_cast<uint32_t>(Id), true);
    default: return nullptr;
  }
}
