#include "remote/session_viewport.h"

#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "foundation/url_encoding.h"
#include "foundation/utf8_ini_file.h"

namespace {

std::string DecodeSessionPortText(const QString& value, bool convert) {
  std::string text = UrlDecodeText(value.toStdString());
  return convert ? CopyUtf8String(text) : text;
}

QString EncodeSessionPortText(const std::string& text, bool convert) {
  return QString::fromStdString(UrlEncodeText(convert ? CopyUtf8String(text) : text, false, false));
}

// A pair of keys of one value: the pixel key, then the key at 100 % zoom,
// which wins when both are there.
// A value in pixels under `key` or at zoom 100 under `at100`; the latter,
// read second, wins.
void ReadSessionPortPair(const TUTF8MemIniFile& ini, const QString& section, const QString& key,
                         const QString& at100, int32_t& kind, int32_t& value) {
  if (ini.ValueExists(section, key)) {
    kind = TSessionViewport::kPixels;
    value = ini.ReadInteger(section, key, 0);
  }
  if (ini.ValueExists(section, at100)) {
    kind = TSessionViewport::kAt100;
    value = ini.ReadInteger(section, at100, 0);
  }
}

double ReadSessionPortNumber(const TUTF8MemIniFile& ini, const QString& section,
                             const QString& key, const char* empty) {
  QString text = ini.ReadString(section, key, QString());
  if (text.trimmed().isEmpty()) text = QString::fromLatin1(empty);
  return TextToDouble(text.toStdString());
}

void WriteSessionPortInt(TUTF8MemIniFile& ini, const QString& section, const char* key,
                         int64_t value) {
  ini.WriteString(section, QString::fromLatin1(key), QString::number(value));
}

}  // namespace

void ReadSessionViewport(TSessionViewport& port, const TUTF8MemIniFile* ini, bool convert,
                         bool defaultMode, const QString& section) {
  port = TSessionViewport();
  if (!ini) return;
  const auto has = [&](const char* key) { return ini->ValueExists(section, QString::fromLatin1(key)); };
  const auto integer = [&](const char* key, int32_t def) {
    return ini->ReadInteger(section, QString::fromLatin1(key), def);
  };
  if (!defaultMode) {
    if (has("PortId")) {
      port.PortIdGiven = true;
      port.PortId = integer("PortId", 0);
    }
    if (has("SysName")) {
      port.SysKind = TSessionViewport::kSysByName;
      port.SysName = DecodeSessionPortText(ini->ReadString(section, QStringLiteral("SysName"), {}), convert);
    }
    if (has("SysId")) {
      port.SysKind = TSessionViewport::kSysById;
      port.SysId = integer("SysId", 0);
    }
  }
  port.Width = integer("Width", -1);
  port.Height = integer("Height", -1);
  if (has("Zoom")) {
    port.ZoomKind = TSessionViewport::kZoomPercent;
    port.Zoom = ReadSessionPortNumber(*ini, section, QStringLiteral("Zoom"), "100");
  }
  if (has("ZoomMul")) {
    port.ZoomKind = TSessionViewport::kZoomFactor;
    port.Zoom = ReadSessionPortNumber(*ini, section, QStringLiteral("ZoomMul"), "1.0");
  }
  if (has("Full")) port.Full = integer("Full", 0) != 0 ? TSessionViewport::kFullOn : TSessionViewport::kFullOff;
  if (port.Full == TSessionViewport::kFullOn) {
    port.ScrollXKind = port.ScrollYKind = TSessionViewport::kPixels;
    port.ScrollX = port.ScrollY = 0;
  } else {
    ReadSessionPortPair(*ini, section, QStringLiteral("ScrollX"), QStringLiteral("ScrollX100"),
                        port.ScrollXKind, port.ScrollX);
    ReadSessionPortPair(*ini, section, QStringLiteral("ScrollY"), QStringLiteral("ScrollY100"),
                        port.ScrollYKind, port.ScrollY);
  }
  const std::string file =
      DecodeSessionPortText(ini->ReadString(section, QStringLiteral("File"), {}), convert);
  if (!file.empty()) {
    port.FileGiven = true;
    port.File = QString::fromStdString(file);
  }
  port.Delayed = integer("Delayed", 0) != 0;
  if (port.Delayed) {
    ReadSessionPortPair(*ini, section, QStringLiteral("PriorityX"), QStringLiteral("PriorityX100"),
                        port.PriorityXKind, port.PriorityX);
    ReadSessionPortPair(*ini, section, QStringLiteral("PriorityY"), QStringLiteral("PriorityY100"),
                        port.PriorityYKind, port.PriorityY);
    ReadSessionPortPair(*ini, section, QStringLiteral("PriorityW"), QStringLiteral("PriorityW100"),
                        port.PriorityWKind, port.PriorityW);
    ReadSessionPortPair(*ini, section, QStringLiteral("PriorityH"), QStringLiteral("PriorityH100"),
                        port.PriorityHKind, port.PriorityH);
    port.NoReset = integer("NoReset", 0) != 0;
    ReadSessionPortPair(*ini, section, QStringLiteral("MaxW"), QStringLiteral("MaxW100"),
                        port.MaxWKind, port.MaxW);
    ReadSessionPortPair(*ini, section, QStringLiteral("MaxH"), QStringLiteral("MaxH100"),
                        port.MaxHKind, port.MaxH);
  }
}

void MergeSessionViewport(TSessionViewport& port, const TSessionViewport& other) {
  if (!port.PortIdGiven && other.PortIdGiven) {
    port.PortIdGiven = true;
    port.PortId = other.PortId;
  }
  if (port.SysKind == TSessionViewport::kSysNone && other.SysKind != TSessionViewport::kSysNone) {
    port.SysKind = other.SysKind;
    port.SysName = other.SysName;
    port.SysId = other.SysId;
  }
  if (port.Width <= 0 && other.Width > 0) port.Width = other.Width;
  if (port.Height <= 0 && other.Height > 0) port.Height = other.Height;
  if (port.ZoomKind == TSessionViewport::kZoomNone && other.ZoomKind != TSessionViewport::kZoomNone) {
    port.ZoomKind = other.ZoomKind;
    port.Zoom = other.Zoom;
  }
  if (port.Full == TSessionViewport::kFullNotGiven) port.Full = other.Full;
  if (port.Full == TSessionViewport::kFullOn) {
    port.ScrollXKind = port.ScrollYKind = TSessionViewport::kPixels;
    port.ScrollX = port.ScrollY = 0;
  } else {
    if (port.ScrollXKind == TSessionViewport::kNone && other.ScrollXKind != TSessionViewport::kNone) {
      port.ScrollXKind = other.ScrollXKind;
      port.ScrollX = other.ScrollX;
    }
    if (port.ScrollYKind == TSessionViewport::kNone && other.ScrollYKind != TSessionViewport::kNone) {
      port.ScrollYKind = other.ScrollYKind;
      port.ScrollY = other.ScrollY;
    }
  }
  if (!port.FileGiven && other.FileGiven) {
    port.FileGiven = true;
    port.File = other.File;
  }
}

void WriteSessionViewport(TSessionViewport& port, TUTF8MemIniFile& ini, bool convert,
                          const QString& section) {
  if (port.PortIdGiven) WriteSessionPortInt(ini, section, "PortId", port.PortId);
  if (port.SysKind == TSessionViewport::kSysByName)
    ini.WriteString(section, QStringLiteral("SysName"), EncodeSessionPortText(port.SysName, convert));
  else if (port.SysKind == TSessionViewport::kSysById)
    WriteSessionPortInt(ini, section, "SysId", port.SysId);
  if (port.Width > 0) WriteSessionPortInt(ini, section, "Width", port.Width);
  if (port.Height > 0) WriteSessionPortInt(ini, section, "Height", port.Height);
  const auto text = [](double value) { return QString::fromStdString(DoubleToShortText(value)); };
  if (port.ZoomKind == TSessionViewport::kZoomFactor) {
    ini.WriteString(section, QStringLiteral("ZoomMul"), text(port.Zoom));
    ini.WriteString(section, QStringLiteral("Zoom"), text(port.Zoom * 100));
  } else if (port.ZoomKind == TSessionViewport::kZoomPercent) {
    ini.WriteString(section, QStringLiteral("Zoom"), text(port.Zoom));
    ini.WriteString(section, QStringLiteral("ZoomMul"), text(port.Zoom * 0.01));
  }
  if (port.Full == TSessionViewport::kFullOn) WriteSessionPortInt(ini, section, "Full", 1);
  else if (port.Full == TSessionViewport::kFullOff) WriteSessionPortInt(ini, section, "Full", 0);
  if (port.ScrollXKind == TSessionViewport::kAt100) WriteSessionPortInt(ini, section, "ScrollX100", port.ScrollX);
  else if (port.ScrollXKind == TSessionViewport::kPixels) WriteSessionPortInt(ini, section, "ScrollX", port.ScrollX);
  if (port.ScrollYKind == TSessionViewport::kAt100) WriteSessionPortInt(ini, section, "ScrollY100", port.ScrollY);
  else if (port.ScrollYKind == TSessionViewport::kPixels) WriteSessionPortInt(ini, section, "ScrollY", port.ScrollY);
  if (port.FileGiven)
    ini.WriteString(section, QStringLiteral("File"), EncodeSessionPortText(port.File.toStdString(), convert));
  if (port.WritePosition) {
    port.WritePosition = false;
    WriteSessionPortInt(ini, section, "IsRoot", port.IsRoot ? 1 : 0);
    WriteSessionPortInt(ini, section, "ParentId", port.ParentId);
  }
}
