// Requests and results of the standard dialogs for models, computed apart
// from the widgets.

#include "service_api/std_dialog_requests.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cstring>

#include "foundation/color_refs.h"
#include "foundation/font_heights.h"
#include "foundation/installed_slot.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "service_api/zpx_model_api.h"

TStdDialogHooks::~TStdDialogHooks() = default;

namespace {

TStdDialogHooks gDefaultStdDialogHooks;
TInstalledSlot<TStdDialogHooks*> gStdDialogHooks;

// The length test protects the root: "/" stays "/", while "/a//" becomes "/a".
QString DialogWithoutDelimiter(QString folder) {
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

bool DialogEndsWithDelimiter(const QString& path) {
  return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
}

// The palette role of a classic system colour index.
QPalette::ColorRole SystemColorRole(uint32_t index) {
  // Qt has fewer roles than there are system indices, so several share one: 2, 13, 27 and 29 all
  // give Highlight.
  switch (index) {
    case 1: return QPalette::Dark;              // desktop
    case 2: return QPalette::Highlight;         // active caption
    case 3: return QPalette::Mid;               // inactive caption
    case 4: return QPalette::Window;            // menu
    case 5: return QPalette::Base;              // window
    case 6: return QPalette::Shadow;            // window frame
    case 7: return QPalette::WindowText;        // menu text
    case 8: return QPalette::Text;              // window text
    case 9: return QPalette::HighlightedText;   // caption text
    case 12: return QPalette::Mid;              // application workspace
    case 13: return QPalette::Highlight;        // highlight
    case 14: return QPalette::HighlightedText;  // highlighted text
    case 16: return QPalette::Dark;             // button shadow
    case 17: return QPalette::PlaceholderText;  // grey text
    case 18: return QPalette::ButtonText;       // button text
    case 19: return QPalette::WindowText;       // inactive caption text
    case 20: return QPalette::Light;            // button highlight
    case 21: return QPalette::Shadow;           // dark shadow
    case 22: return QPalette::Midlight;         // light
    case 23: return QPalette::ToolTipText;      // info text
    case 24: return QPalette::ToolTipBase;      // info background
    case 26: return QPalette::Link;             // hot light
    case 27: return QPalette::Highlight;        // gradient active caption
    case 28: return QPalette::Mid;              // gradient inactive caption
    case 29: return QPalette::Highlight;        // menu highlight
    case 30: return QPalette::Window;           // menu bar
    // ButtonFaceColor depends on this default, since its index 15 has no case of its own. Unknown
    // indices end here too.
    default: return QPalette::Button;           // scroll bar, borders, button face
  }
}

// `out` must hold 256 bytes: up to 255 of UTF-8 and the terminator. Limiting the face to 255
// UTF-16 units is not enough, because one unit can take up to three bytes.
void CopyFaceA(const QString& face, char* out) {
  const QByteArray bytes = face.left(255).toUtf8();
  // Never cut inside a character: drop continuation bytes at the cut.
  qsizetype n = std::min<qsizetype>(bytes.size(), 255);
  // The byte at `n` is the first one dropped; if it continues a character, the cut moves back to
  // that character's lead byte. With 200 two-byte letters there are 400 bytes, byte 255 is a
  // continuation, and `n` becomes 254, which is 127 whole letters.
  if (n < bytes.size())
    while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, bytes.constData(), static_cast<size_t>(n));
  out[n] = 0;
}

void CopyFaceW(const QString& face, ZPX_WCHAR* out) {
  qsizetype n = std::min<qsizetype>(face.size(), 255);
  // A low surrogate as the first dropped unit means its high half would be the last one kept, so
  // the cut moves back by one: a pair at positions 254 and 255 is left out whole.
  if (n < face.size() && face.at(n).isLowSurrogate()) --n;
  // This copies raw UTF-16 units, so ZPX_WCHAR has to be 16 bits wide.
  std::memcpy(out, face.utf16(), static_cast<size_t>(n) * sizeof(ZPX_WCHAR));
  out[n] = 0;
}

}  // namespace

TStdDialogHooks* StdDialogHooks() {
  TStdDialogHooks* hooks = gStdDialogHooks.Current();
  return hooks ? hooks : &gDefaultStdDialogHooks;
}

TStdDialogHooks* InstallStdDialogHooks(TStdDialogHooks* hooks) {
  return gStdDialogHooks.Install(hooks);
}

TFontDialogRequest FontRequestOfRecord(const ZPX_SERVFONTPARAMS& record, int32_t options,
                                       uint32_t background) {
  TFontDialogRequest request;
  // The bounded length keeps the read within 256 bytes even when the name has no terminator. NameW
  // is not consulted.
  request.Face = QString::fromUtf8(record.NameA, static_cast<qsizetype>(strnlen(record.NameA, 256)));
  // SizePriority picks the field that counts; the other measure is computed from it, so the
  // request carries a matching Size and Height.
  request.SizeInPoints = record.SizePriority != 0;
  if (request.SizeInPoints) {
    request.Size = record.Size;
    request.Height = FontHeightFromPoints(record.Size);
  } else {
    // The record stores the opposite sign: a record height of 16 becomes -16, a character height
    // in the classic convention.
    request.Height = -record.Height;
    request.Size = FontPointsFromHeight(request.Height);
  }
  request.Color = record.Color;
  request.Bold = record.Bold != 0;
  request.Italic = record.Italic != 0;
  request.Underline = record.Underline != 0;
  request.StrikeOut = record.StrikeOut != 0;
  request.Charset = record.CharSet;
  request.ShowColor = (options & fdoHideColor) == 0;
  request.HasSampleBackground = true;
  // Without the option the `background` argument is ignored, so a caller may pass 0 for it.
  request.SampleBackground = (options & fdoSampleBackground) ? background : ButtonFaceColor();
  return request;
}

// Both Height and Size are written because SizePriority is left alone, and the next
// FontRequestOfRecord reads whichever of the two it selects.
void WriteFontChoice(const TFontDialogRequest& chosen, ZPX_SERVFONTPARAMS* record) {
  CopyFaceA(chosen.Face, record->NameA);
  CopyFaceW(chosen.Face, record->NameW);
  record->CharSet = chosen.Charset;
  // Undoes the negation made in FontRequestOfRecord, so -16 goes back as 16 and a round trip keeps
  // the height.
  record->Height = -chosen.Height;
  record->Size = chosen.Size;
  record->Color = chosen.Color;
  record->Bold = chosen.Bold ? 1 : 0;
  record->Italic = chosen.Italic ? 1 : 0;
  record->Underline = chosen.Underline ? 1 : 0;
  record->StrikeOut = chosen.StrikeOut ? 1 : 0;
}

uint32_t ResolveSystemColor(uint32_t color) {
  // The whole high byte must equal 0x80. 0x80000005 is looked up as index 5, while 0x01123456
  // simply becomes 0x123456.
  if ((color & 0xFF000000u) != 0x80000000u) return color & 0x00FFFFFFu;
  // The palette is read on each call, so a changed application palette shows in the next result.
  const QPalette palette = QGuiApplication::palette();
  return QColorToColorRef(palette.color(QPalette::Active, SystemColorRole(color & 0xFFu)));
}

uint32_t ButtonFaceColor() { return ResolveSystemColor(0x8000000Fu); }

QString DialogDefaultFolder() {
  if (!SchemeFilePath.NoFile && !SchemeFilePath.FileName.IsEmpty())
    return DialogWithoutDelimiter(QFileInfo(SchemeFilePath.FileName.GetUnicode()).path());
  return DialogWithoutDelimiter(ProgramFolderPath.GetUnicode());
}

void FileDialogStart(const QString& initialPath, QString* folder, QString* fileName) {
  // Both results are cleared first, so a start without a name cannot keep an old one. Neither
  // pointer may be null.
  folder->clear();
  fileName->clear();
  if (initialPath.isEmpty()) {
    *folder = DialogDefaultFolder();
    return;
  }
  const QString expanded = ExpandPath(initialPath);
  // Both forms are tested, so a trailing delimiter marks a folder whether it was given or came out
  // of the expansion. Otherwise the name keeps its whole path: "/work/a.txt", if expansion leaves
  // it unchanged, gives that name and the folder "/work".
  if (DialogEndsWithDelimiter(initialPath) || DialogEndsWithDelimiter(expanded)) {
    *folder = DialogWithoutDelimiter(expanded);
    return;
  }
  *fileName = expanded;
  *folder = DialogWithoutDelimiter(QFileInfo(expanded).path());
}

QString FileDialogFilter(const QString& filter) {
  if (filter.isEmpty()) return GeneralWord(gwAllFiles) + QStringLiteral("|*.*");
  QString lines = filter;
  // CR LF is reduced to LF before splitting; otherwise each part would keep a stray CR.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Empty lines at the end are dropped so that no "|" trails: "Text", "*.txt" and a final line
  // break give "Text|*.txt". A filter of line breaks alone gives an empty string.
  QStringList parts = lines.split(QLatin1Char('\n'));
  while (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
  return parts.join(QLatin1Char('|'));
}

QString FileDialogDefaultExt(const QString& given, const QString& joinedFilter) {
  if (!given.isEmpty()) return given;
  // The first entry: its name and its mask.
  const QStringList entries = joinedFilter.split(QLatin1Char('|'));
  // Later entries are cut off so that their masks cannot supply the extension. Text without a bar
  // is taken whole.
  const QString first = entries.size() >= 2 ? entries[0] + QLatin1Char('|') + entries[1]
                                            : joinedFilter;
  // The last dot decides: "Text|*.txt" gives "txt", "Images|*.png;*.jpg" gives "jpg", and
  // "All|*.*" leaves "*", which is turned into no extension.
  const qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return QString();
  const QString rest = first.mid(dot + 1);
  return rest.contains(QLatin1Char('*')) ? QString() : rest;
}

TFileDialogRequest FileDialogRequest(const QString& initialPath, int32_t options,
                                     const QString& filter, const QString& defaultExt,
                                     const QString& title) {
  TFileDialogRequest request;
  request.Save = (options & fdSave) != 0;
  // The two prompts apply only to saving and the must-exist check only to opening. Options 0xD
  // (save, overwrite prompt, must exist) therefore set Save and OverwritePrompt but not
  // FileMustExist.
  request.CreatePrompt = request.Save && (options & fdCreatePrompt);
  request.OverwritePrompt = request.Save && (options & fdOverwritePrompt);
  request.FileMustExist = !request.Save && (options & fdFileMustExist);
  FileDialogStart(initialPath, &request.Folder, &request.FileName);
  request.Filter = FileDialogFilter(filter);
  // Needs request.Filter already joined, because the extension may be taken from its first entry.
  request.DefaultExt = FileDialogDefaultExt(defaultExt, request.Filter);
  request.Title = title;
  return request;
}

QString ChosenPathResult(const QString& chosen, bool fullPath) {
  // An empty path means a cancelled dialog and is returned untouched, so it stays recognisable as
  // such.
  if (chosen.isEmpty() || fullPath) return chosen;
  return CollapsePathMacros(chosen, false, QString(), false);
}

QString DirDialogStart(const QString& initialFolder) {
  // A macro counts only with its backslash: expanded first, then the
  // delimiter goes.
  const QString folder =
      initialFolder.isEmpty() ? QString() : DialogWithoutDelimiter(ExpandPath(initialFolder));
  // This also catches a given folder that expands to nothing. The root does not fall in here, as
  // its single "/" is kept.
  return folder.isEmpty() ? DialogDefaultFolder() : folder;
}

QString QtFilterOfBarFilter(const QString& barFilter) {
  const QStringList parts = barFilter.split(QLatin1Char('|'));
  QStringList out;
  // Walks name and mask in pairs; the bound skips a last name that has no mask.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString masks = parts[i + 1];
    // Qt separates masks with spaces, so "Text|*.txt;*.log|All|*.*" ends up as "Text (*.txt
    // *.log);;All (*.*)".
    masks.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << parts[i] + QStringLiteral(" (") + masks + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}
