#pragma once
// What the picture dialogs and frames take from the main window: its
// extended font dialog and its text alignment menu with the images of the
// nine alignments. The shell installs its own; without them a plain Qt
// font dialog and a plain menu serve (tests install fakes). Main thread.

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>

class QColor;
class QFont;
class QWidget;
class TFontParams;

struct TPictureFormHooks {
  // Edits the font (face, height in pixels, colour, style, character set);
  // true when confirmed.
  bool (*ExecuteFontDialog)(QWidget* owner, TFontParams& font) = nullptr;
  // Shows the alignment menu at the screen point; the chosen code
  // 3·h + v (0..8), or −1 when nothing was chosen.
  int32_t (*PopupAlignMenu)(QWidget* owner, QPoint screenPoint) = nullptr;
  // The image of an alignment code, as the menu shows it.
  QImage (*AlignImage)(int32_t code) = nullptr;
  // The program option "StdCursorsOnly": the standard arrow instead of the
  // program's own cursors.
  bool (*StdCursorsOnly)() = nullptr;
};

// Null members take the defaults.
TPictureFormHooks InstallPictureFormHooks(const TPictureFormHooks& hooks);
const TPictureFormHooks& PictureFormHooks();

// The installed font dialog on a Qt font; `color` (COLORREF, may be null
// for fonts without an editable colour, which are offered black) takes the
// chosen colour. True when confirmed.
bool ExecuteFontDialogOnFont(QWidget* owner, QFont& font, uint32_t* color);

// The glyph of an alignment button: the installed image of the code on the
// button's colour.
QIcon AlignButtonIcon(int32_t code, const QColor& background);

// The defaults (also for a shell that keeps some of them).
bool DefaultPictureFontDialog(QWidget* owner, TFontParams& font);
int32_t DefaultPictureAlignMenu(QWidget* owner, QPoint screenPoint);
QImage DefaultPictureAlignImage(int32_t code);
bool DefaultPictureStdCursorsOnly();
