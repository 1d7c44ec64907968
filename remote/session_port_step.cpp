// The view port a command describes: made or updated before the command's
// result is written, remembered in the session file, and drawn after the
// command with its results appended.

#include <QDir>
#include <QFileInfo>

#include "foundation/url_encoding.h"
#include "foundation/utf8_ini_file.h"
#include "remote/program_viewport_set.h"
#include "remote/session.h"
#include "remote/session_host.h"
#include "remote/view_port.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "platform/file_system.h"

namespace {

QString EncodedSessionText(const std::string& text, bool convert) {
  return QString::fromStdString(UrlEncodeText(convert ? CopyUtf8String(text) : text, false, false));
}

}  // namespace

TViewPort* TSession::PortStep(const TUTF8MemIniFile& ini, bool convert, bool& modified,
                              bool& portChanged, bool& pendingDraw, int32_t& pendingPort,
                              bool& picFiles, bool& blockRects) {
  const QString section = QStringLiteral("Port");
  TSessionViewport d;
  ReadSessionViewport(d, &ini, convert, false, section);
  picFiles = ini.ReadInteger(section, QStringLiteral("PicFiles"), 0) != 0;
  blockRects = ini.ReadInteger(section, QStringLiteral("BlockRects"), 0) != 0;
  if (!d.PortIdGiven) return nullptr;
  const QString kept = QStringLiteral("Port%1").arg(d.PortId);
  if (pendingDraw && pendingPort == d.PortId) pendingDraw = false;
  TViewPort* port = Ports().FindById(d.PortId);
  if (!port) {
    if (SessionIni && SessionIni->FindSection(kept)) {
      TSessionViewport seen;
      ReadSessionViewport(seen, SessionIni.get(), false, false, kept);
      MergeSessionViewport(d, seen);
    }
    MergeSessionViewport(d, DefaultPort);
    port = Ports().AddPort(-1);
    if (!port) return nullptr;
    port->Id = d.PortId;
  }
  port->NoteExtension = ResultExtension;
  if (d.FileGiven) {
    const QString file = ExpandSessionFolderMacros(d.File, Folders.Images, false, Folders);
    // Image files go into the session's folders only: a port deletes the
    // files it wrote, so a name elsewhere could cost a file of the user's.
    QString inside;
    for (const QString& folder : {Folders.Images, Folders.Results, Folders.Schemes, Folders.Inbox})
      if (inside.isEmpty()) inside = SessionPathInside(file, Folders.Images, folder);
    d.FileGiven = !inside.isEmpty();
    d.File = inside;
    // The images go where the session said, made when missing.
    if (d.FileGiven) MakeFolderPath(QFileInfo(inside).absolutePath());
  }
  if (port->ApplyDescription(d, host_.Root())) {
    if (SessionIni) {
      if (TMacroBlock* subsystem = port->Subsystem()) {
        subsystem->EnsureId();
        if (subsystem->Parent) subsystem->Parent->EnsureId();
        d.WritePosition = true;
        d.IsRoot = subsystem->Parent == nullptr;
        d.ParentId = subsystem->Parent ? int32_t(subsystem->Parent->Id) : 0;
        if (d.SysKind == TSessionViewport::kSysByName) {
          d.SysKind = TSessionViewport::kSysById;
          d.SysId = int32_t(subsystem->Id);
        }
      }
      WriteSessionViewport(d, *SessionIni, false, kept);
    }
    modified = true;
    portChanged = true;
  }
  return port;
}

void TSession::DrawPort(TViewPort& port, QStringList& lines, bool convert, bool picFiles,
                        bool blockRects, bool& pendingDraw, int32_t& pendingPort) {
  const uint32_t t1 = Now();
  const int32_t error = port.Render();
  if (port.Delayed) {
    pendingDraw = true;
    pendingPort = port.Id;
  }
  const uint32_t t2 = Now();
  if (PostProcessing && PostProcess) PostProcess(port);
  const uint32_t t3 = PostProcessing && PostProcess ? Now() : t2;
  // A port outside full mode is one image of its area.
  const bool single = !port.Full;
  const int32_t tileWidth = single ? (port.Tiles.empty() ? 0 : port.Tiles[0].Rect.width()) : port.TileWidth;
  const int32_t tileHeight = single ? (port.Tiles.empty() ? 0 : port.Tiles[0].Rect.height()) : port.TileHeight;
  lines << QStringLiteral("[Port]") << QStringLiteral("Ok=%1").arg(error == 0 ? 1 : 0)
        << QStringLiteral("ErrCode=%1").arg(error)
        << QStringLiteral("File=") +
               EncodedSessionText(QFileInfo(port.FileName).fileName().toStdString(), convert)
        << QStringLiteral("Width=%1").arg(tileWidth) << QStringLiteral("Height=%1").arg(tileHeight)
        << QStringLiteral("RightWidth=%1").arg(single ? tileWidth : port.LastTileWidth)
        << QStringLiteral("BottomHeight=%1").arg(single ? tileHeight : port.LastTileHeight)
        << QStringLiteral("NX=%1").arg(port.NX) << QStringLiteral("NY=%1").arg(port.NY)
        << QStringLiteral("Rects=%1").arg(port.BlockRectCount())
        << QStringLiteral("DrawTime=%1").arg(uint32_t(t2 - t1))
        << QStringLiteral("ConvTime=%1").arg(uint32_t(t3 - t2));
  if (TMacroBlock* subsystem = port.Subsystem()) {
    subsystem->EnsureId();
    lines << QStringLiteral("SysName=") + EncodedSessionText(subsystem->GetFullName(), convert)
          << QStringLiteral("SysId=%1").arg(subsystem->Id)
          << QStringLiteral("Root=%1").arg(subsystem->Parent ? 0 : 1);
    if (subsystem->Parent) {
      subsystem->Parent->EnsureId();
      lines << QStringLiteral("ParentId=%1").arg(subsystem->Parent->Id);
    } else {
      lines << QStringLiteral("ParentId=");
    }
    lines << QStringLiteral("Mouse=%1").arg(subsystem->SysMouseInterest());
  }
  if (picFiles) {
    lines << QStringLiteral("[PicFiles]");
    port.WritePicFiles(lines);
  }
  if (blockRects) {
    lines << QStringLiteral("[BlockRects]");
    // Image pixels: outside full mode the image starts at the scroll.
    const int32_t dx = single ? port.ScrollX : 0;
    const int32_t dy = single ? port.ScrollY : 0;
    const std::string prefix = port.Subsystem() ? port.Subsystem()->GetFullName() : std::string();
    int32_t k = 0;
    for (auto it = port.BlockRects.rbegin(); it != port.BlockRects.rend(); ++it) {
      TBlock* block = it->Block;
      if (!block) continue;
      block->EnsureId();
      const std::string fullName = prefix + ":" + block->NameUtf8();
      lines << QStringLiteral("Z%1=%2,%3,%4,%5,%6,%7,%8,%9")
                   .arg(k++)
                   .arg(block->Id)
                   .arg(block->GetKind())
                   .arg(it->Rect.left() - dx)
                   .arg(it->Rect.top() - dy)
                   .arg(it->Rect.width())
                   .arg(it->Rect.height())
                   .arg(block->MouseMode())
                   .arg(EncodedSessionText(fullName, convert));
    }
  }
}
