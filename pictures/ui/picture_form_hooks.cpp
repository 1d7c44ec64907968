/*
 * Keeps one process-wide set of callbacks for the picture dialogs and supplies plain Qt versions
 * of them. The set starts out holding the defaults, and installing another fills its null members
 * first, so callers can call through PictureFormHooks() without a null check.
 * ExecuteFontDialogOnFont and AlignButtonIcon sit on top of the installed set and convert between
 * its types and Qt's.
 */
#include "pictures/ui/picture_form_hooks.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QFontDialog>
#include <QPainter>

#include "foundation/font_params.h"
#include "foundation/installed_slot.h"
#include "platform/ui/column_menu.h"
#include "scheme/ui/block_prop_form_hooks.h"

namespace {

TInstalledSlot<TPictureFormHooks>& InstalledPictureFormHooks() {
  static TInstalledSlot<TPictureFormHooks> hooks(TPictureFormHooks{
      DefaultPictureFontDialog, DefaultPictureAlignMenu, DefaultPictureAlignImage,
      DefaultPictureStdCursorsOnly});
  return hooks;
}

}  // namespace

TPictureFormHooks InstallPictureFormHooks(const TPictureFormHooks& hooks) {
  TPictureFormHooks installed;
  installed.ExecuteFontDialog =
      hooks.ExecuteFontDialog ? hooks.ExecuteFontDialog : DefaultPictureFontDialog;
  installed.PopupAlignMenu = hooks.PopupAlignMenu ? hooks.PopupAlignMenu : DefaultPictureAlignMenu;
  installed.AlignImage = hooks.AlignImage ? hooks.AlignImage : DefaultPictureAlignImage;
  installed.StdCursorsOnly =
      hooks.StdCursorsOnly ? hooks.StdCursorsOnly : DefaultPictureStdCursorsOnly;
  // The block dialogs edit their name fonts with the same dialog.
  InstallBlockFontDialogRunner(ExecuteFontDialogOnFont);
  return InstalledPictureFormHooks().Install(installed);
}

const TPictureFormHooks& PictureFormHooks() { return InstalledPictureFormHooks().Current(); }

// The hook is looked up at each call, so a set installed later also serves the block dialogs. On
// cancel it returns before anything is written, leaving `font` and `color` as they were.
bool ExecuteFontDialogOnFont(QWidget* owner, QFont& font, uint32_t* color) {
  TFontParams params;
  GetFontParams(font, QColor(Qt::black), &params, false);
  if (color) params.Color = *color;
  if (!PictureFormHooks().ExecuteFontDialog(owner, params)) return false;
  ApplyFontParams(&font, params, false);
  if (color) *color = params.Color;
  return true;
}

QIcon AlignButtonIcon(int32_t code, const QColor& background) {
  const QImage image = PictureFormHooks().AlignImage(code);
  // Painting over a filled opaque image lets the button's colour show through wherever the
  // installed image is transparent.
  QImage glyph(image.size(), QImage::Format_RGB32);
  glyph.fill(background);
  QPainter painter(&glyph);
  painter.drawImage(0, 0, image);
  painter.end();
  return QIcon(QPixmap::fromImage(glyph));
}

bool DefaultPictureFontDialog(QWidget* owner, TFontParams& font) {
  QFont qfont;
  QColor color;
  ApplyFontParams(&qfont, font, false, &color);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, qfont, owner);
  if (!ok) return false;
  // QFontDialog offers neither colour nor character set: the colour passes through `color`, and
  // the character set is put back once GetFontParams has filled `font`.
  const uint8_t charset = font.Charset;
  GetFontParams(chosen, color, &font, false);
  font.Charset = charset;
  return true;
}

int32_t DefaultPictureAlignMenu(QWidget* owner, QPoint screenPoint) {
  // Indexed by 3·h + v: code 5 is h = 1, v = 2, centre bottom.
  static const char* const kAlignMenuTexts[9] = {
      "Слева сверху",    "Слева в центре", "Слева снизу",    "В центре сверху", "В центре",
      "В центре снизу", "Справа сверху",  "Справа в центре", "Справа снизу"};
  // A column each for left, centre and right.
  TColumnMenu menu(owner);
  for (int32_t code = 0; code < 9; ++code) {
    // Codes 3 and 6 are the first of the centre and right groups, so each starts a new column.
    QAction* action = menu.AddEntry(QIcon(QPixmap::fromImage(DefaultPictureAlignImage(code))),
                                    QString::fromUtf8(kAlignMenuTexts[code]), code == 3 || code == 6);
    action->setData(code);
  }
  QAction* chosen = menu.ExecAt(screenPoint);
  return chosen ? chosen->data().toInt() : -1;
}

QImage DefaultPictureAlignImage(int32_t code) {
  // Three text lines in a frame, pushed to the side and edge of the code.
  QImage image(QSize(16, 16), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::gray);
  painter.drawRect(0, 0, 15, 15);
  const int32_t h = code / 3;
  const int32_t v = code % 3;
  // The lines lie 2 pixels apart from `top` (2, 6 or 10). Code 8 gives h = 2, v = 2: lines at 10,
  // 12 and 14, the long ones from 5 to 13, the short one from 8 to 13.
  const int32_t top = 2 + v * 4;
  painter.setPen(Qt::black);
  for (int32_t line = 0; line < 3; ++line) {
    const int32_t width = line == 1 ? 6 : 9;
    const int32_t left = h == 0 ? 2 : h == 1 ? (16 - width) / 2 : 14 - width;
    painter.drawLine(left, top + line * 2, left + width - 1, top + line * 2);
  }
  return image;
}

bool DefaultPictureStdCursorsOnly() { return false; }
