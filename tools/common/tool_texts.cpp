#include "tools/common/tool_texts.h"

#include <QStringDecoder>

#include "platform/legacy_codepage.h"

QString DecodeToolText(const char* bytes, size_t size, int codePage) {
  if (size >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
    return QString::fromUtf8(bytes + 3, static_cast<qsizetype>(size - 3));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes, static_cast<qsizetype>(size)));
  if (!utf8.hasError()) return text;
  return DecodeLegacyText(bytes, size, codePage);
}
