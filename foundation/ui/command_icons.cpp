/*
 * Turns a command's object name into a picture, either painted here or taken from an icon theme.
 * CommandIcon asks the painted table first and only then the theme table, setting up the theme
 * search before its first theme lookup. ApplyCommandIcons walks a window's actions and buttons and
 * fills in the pictures that are absent, leaving existing ones alone. Names are compared exactly,
 * so renaming an action or button without its table row costs it its picture.
 */
#include "foundation/ui/command_icons.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

struct TCommandIconRow {
  const char* Command;  // object name of the action or button
  const char* Icon;     // freedesktop icon name
};

// One row per command. Windows that offer the same command give its action
// or button the same object name, and so the same picture.
constexpr TCommandIconRow kCommandIconRows[] = {
    // Scheme files and editing.
    {"B_New", "document-new"},
    {"B_Load", "document-open"},
    {"B_Save", "document-save"},
    {"B_Undo", "edit-undo"},
    {"B_Redo", "edit-redo"},
    {"B_LayerEditor", "preferences-desktop-wallpaper"},
    {"TB_LayerEditor", "preferences-desktop-wallpaper"},
    // Run control: the main window's, the run bar's and the scheme window's.
    {"RunButton", "media-playback-start"},
    {"TB_StartStop", "media-playback-start"},
    {"StepButton", "media-skip-forward"},
    {"StopButton", "media-playback-stop"},
    {"ResetButton", "media-skip-backward"},
    {"TB_Reset", "media-skip-backward"},
    {"EditModeButton", "accessories-text-editor"},
    {"TB_Edit", "accessories-text-editor"},
    {"CalcModeButton", "accessories-calculator"},
    {"TB_Calc", "accessories-calculator"},
    // The scheme window's bars.
    {"TB_MainWindow", "go-home"},
    {"PrintToolButton", "document-print"},
    {"ZoneToolButton", "zoom-fit-best"},
    {"TB_Zoom", "zoom-in"},
    {"ScrollToolButton", "input-touchpad"},
    {"TB_BlockNames", "insert-text"},
    {"TB_VarNames", "format-text-italic"},
    {"TB_ShowGrid", "format-justify-fill"},
    {"TB_SnapToGrid", "go-jump"},
    // The print preview.
    {"TB_Print", "document-print"},
    {"TB_PrintSettings", "document-page-setup"},
    {"TB_PrintSize", "zoom-original"},
    {"TB_Pages", "view-restore"},
    {"TB_UsePrintZone", "zoom-fit-best"},
    {"TB_Portrait", "object-rotate-left"},
    {"TB_Landscape", "object-rotate-right"},
    // Lists of entries: the structures dialog and its like.
    {"B_Up", "go-up"},
    {"B_Down", "go-down"},
    {"B_Edit", "document-properties"},
    {"B_Add", "list-add"},
    {"B_Del", "list-remove"},
    // The picture editor's bars.
    {"B_GoParent", "go-up"},
    {"B_Cut", "edit-cut"},
    {"B_Copy", "edit-copy"},
    {"B_Paste", "edit-paste"},
    {"B_Delete", "edit-delete"},
    {"B_ToFront", "go-top"},
    {"B_ToBack", "go-bottom"},
    {"B_ShowGrid", "format-justify-fill"},
    {"B_SnapToGrid", "go-jump"},
    {"B_Zoom", "zoom-in"},
    {"B_TextLine", "insert-text"},
    {"B_Bitmap", "insert-image"},
    {"B_DefaultParams", "document-properties"},
    // The library window.
    {"TB_NewWin", "window-new"},
    {"TB_Tree", "system-file-manager"},
    {"TB_ReadOnly", "changes-prevent"},
    {"TB_Up", "go-up"},
    {"TB_Cut", "edit-cut"},
    {"TB_Copy", "edit-copy"},
    {"TB_Paste", "edit-paste"},
    {"TB_Delete", "edit-delete"},
    {"TB_Prop", "document-properties"},
    {"TB_LargeIcons", "zoom-in"},
    {"TB_SmallIcons", "zoom-out"},
    {"TB_List", "format-justify-left"},
    {"TB_MoveUp", "go-previous"},
    {"TB_MoveDown", "go-next"},
    {"TB_Configs", "preferences-other"},
};

// Serves both as Qt's fallback theme and, where no real theme is set, as the current one.
constexpr const char* kShippedIconTheme = "Adwaita";

// Commands drawn here rather than taken from the theme: the theme's start and
// stop pictures are pale outlines that read as disabled next to the other
// buttons, and the theme has no pictures of the drawing tools' shapes.
// Their disabled look is the icon's own greyed one.
enum TPaintedIcon {
  piNone, piStart, piStop,
  // The picture editor's drawing tools and view switches.
  piSelect, piLine, piRect, piRoundRect, piEllipse, piPolygon, piCoordSystem, piBevel,
  piTextBlock, piMouseZone, piAxes, piCenters,
  // The mark before the selection's position in the editor's status bar.
  piPosition,
};

// A row here wins over a row for the same command in the theme table, as with RunButton,
// TB_StartStop and StopButton, which stand in both.
struct TPaintedIconRow {
  const char* Command;
  TPaintedIcon Kind;
};

constexpr TPaintedIconRow kPaintedIconRows[] = {
    {"RunButton", piStart},         {"TB_StartStop", piStart},   {"StopButton", piStop},
    {"B_Select", piSelect},         {"B_Line", piLine},          {"B_Rect", piRect},
    {"B_RoundRect", piRoundRect},   {"B_Ellipse", piEllipse},    {"B_Poly", piPolygon},
    {"B_CoordSystem", piCoordSystem}, {"B_Bevel", piBevel},      {"B_TextBlock", piTextBlock},
    {"B_MouseZone", piMouseZone},   {"B_ZeroLines", piAxes},     {"B_Centers", piCenters},
    {"StatusPanel1", piPosition},
};

TPaintedIcon PaintedIconOf(const QString& command) {
  // The byte array needs a name of its own, because constData points into it throughout the loop.
  // Characters outside Latin-1 are replaced in the conversion, so such a name matches no row.
  const QByteArray name = command.toLatin1();
  for (const TPaintedIconRow& row : kPaintedIconRows)
    if (std::strcmp(row.Command, name.constData()) == 0) return row.Kind;
  return piNone;
}

// A drawing tool's shape: dark outlines on a transparent ground.
void PaintToolShape(QPainter& painter, TPaintedIcon kind, int size) {
  // All shapes scale from these three values. At size 16, m is 2, f is 14 and mid is 8.
  const double m = size / 8.0;
  const double f = size - m;
  const double mid = size / 2.0;
  const QColor ink(0x30, 0x30, 0x30);
  // The pen is 1 wide at size 16 and 3 at size 48; the lower bound keeps smaller sizes from
  // getting a thinner line.
  painter.setPen(QPen(ink, std::max(1.0, size / 16.0)));
  painter.setBrush(Qt::NoBrush);
  // The box is flatter than the square around it: at size 16 it starts at (2, 4) and measures 12 x
  // 8.
  const QRectF box(m, m + size / 8.0, f - m, f - m - size / 4.0);
  switch (kind) {
    case piSelect:
      // A filled pointer arrow. At size 16 its corners are (4, 2), (12, 10), (8, 10) and (4, 14).
      painter.setBrush(ink);
      painter.drawPolygon(QPolygonF({QPointF(m + size / 8.0, m), QPointF(f - size / 8.0, mid + size / 8.0),
                                     QPointF(mid, mid + size / 8.0), QPointF(m + size / 8.0, f)}));
      break;
    case piLine: painter.drawLine(QPointF(m, f), QPointF(f, m)); break;
    case piRect: painter.drawRect(box); break;
    case piRoundRect: painter.drawRoundedRect(box, size / 5.0, size / 5.0); break;
    case piEllipse: painter.drawEllipse(box); break;
    case piPolygon:
      painter.drawPolygon(QPolygonF({QPointF(m, f), QPointF(m + size / 6.0, m), QPointF(f, mid),
                                     QPointF(mid, f)}));
      break;
    // Both kinds share the cross through the middle; only piCoordSystem adds a single barb at the
    // right end and at the top end.
    case piCoordSystem:
    case piAxes:
      painter.drawLine(QPointF(m, mid), QPointF(f, mid));
      painter.drawLine(QPointF(mid, m), QPointF(mid, f));
      if (kind == piCoordSystem) {
        painter.drawLine(QPointF(f, mid), QPointF(f - size / 6.0, mid - size / 8.0));
        painter.drawLine(QPointF(mid, m), QPointF(mid + size / 8.0, m + size / 6.0));
      }
      break;
    case piBevel:
      // Pale left and top edges with dark right and bottom ones make the box look raised. Each pen
      // serves the two lines after it, so the order of the calls matters.
      painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), std::max(1.0, size / 12.0)));
      painter.drawLine(box.bottomLeft(), box.topLeft());
      painter.drawLine(box.topLeft(), box.topRight());
      painter.setPen(QPen(ink, std::max(1.0, size / 12.0)));
      painter.drawLine(box.topRight(), box.bottomRight());
      painter.drawLine(box.bottomRight(), box.bottomLeft());
      break;
    case piTextBlock:
      painter.drawRect(box);
      for (int i = 1; i <= 3; ++i) {
        // The lines stand at the quarters of the box height: with top 4 and height 8 they fall at
        // 6, 8 and 10.
        const double y = box.top() + box.height() * i / 4.0;
        painter.drawLine(QPointF(box.left() + size / 8.0, y), QPointF(box.right() - size / 8.0, y));
      }
      break;
    case piMouseZone: {
      QPen dashed(ink, std::max(1.0, size / 16.0), Qt::DashLine);
      painter.setPen(dashed);
      painter.drawRect(box);
      break;
    }
    case piPosition:
      // A corner of a selection with its left-top point marked.
      painter.setPen(QPen(ink, std::max(1.0, size / 16.0), Qt::DotLine));
      // At size 16 the dotted square runs from 7 to 13 both ways, and the two solid lines below
      // cross at its corner (7, 7), each reaching from 2 to 10.
      painter.drawRect(QRectF(mid - size / 16.0, mid - size / 16.0, f - mid, f - mid));
      painter.setPen(QPen(ink, std::max(1.0, size / 16.0)));
      painter.drawLine(QPointF(m, mid - size / 16.0), QPointF(mid + size / 8.0, mid - size / 16.0));
      painter.drawLine(QPointF(mid - size / 16.0, m), QPointF(mid - size / 16.0, mid + size / 8.0));
      break;
    case piCenters:
      painter.setBrush(ink);
      painter.drawEllipse(QPointF(mid, mid), size / 8.0, size / 8.0);
      // Without this reset the larger circle would be filled too and would cover the dot.
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(QPointF(mid, mid), size / 3.0, size / 3.0);
      break;
    default: break;
  }
}

// The pixmap starts transparent, so only the shape itself covers the button. Start and stop are
// filled here with their own colours; the other kinds go to PaintToolShape, where a kind without a
// case leaves the pixmap empty.
QPixmap PaintedIconPixmap(TPaintedIcon kind, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (kind != piStart && kind != piStop) {
    PaintToolShape(painter, kind, size);
    return pixmap;
  }
  const double margin = size / 8.0;
  const double far = size - margin;
  QPainterPath shape;
  if (kind == piStart) {
    // The triangle's left edge is set in by a further sixteenth: at size 16 its corners are (3,
    // 2), (14, 8) and (3, 14).
    shape.addPolygon(QPolygonF({QPointF(margin + size / 16.0, margin),
                                QPointF(far, size / 2.0),
                                QPointF(margin + size / 16.0, far)}));
    shape.closeSubpath();
    painter.setPen(QPen(QColor(0x1b, 0x5e, 0x20), std::max(1.0, size / 16.0)));
    painter.setBrush(QColor(0x2e, 0xa0, 0x43));
  } else {
    // At size 16 this is a 12 x 12 square from (2, 2), its corners rounded by 1.6.
    shape.addRoundedRect(QRectF(margin, margin, far - margin, far - margin), size / 10.0,
                         size / 10.0);
    painter.setPen(QPen(QColor(0x8e, 0x1b, 0x1b), std::max(1.0, size / 16.0)));
    painter.setBrush(QColor(0xd3, 0x2f, 0x2f));
  }
  painter.drawPath(shape);
  return pixmap;
}

QIcon PaintedIcon(TPaintedIcon kind) {
  QIcon icon;
  // Painting each size on its own, rather than scaling one picture, keeps the outline in
  // proportion and sharp at the usual icon sizes.
  for (int size : {16, 22, 24, 32, 48}) icon.addPixmap(PaintedIconPixmap(kind, size));
  return icon;
}

// Does its work once per process and must run before a QIcon::fromTheme lookup that relies on the
// fallback theme or the added folders. The flag is a plain static without a lock, so two threads
// must not make the first call together.
void UseShippedIconTheme() {
  static bool done = false;
  if (done) return;
  done = true;
  // A desktop's own theme goes first; the shipped one fills its gaps, and
  // stands in where the platform names no theme (or only the bare base).
  QIcon::setFallbackThemeName(QString::fromLatin1(kShippedIconTheme));
  // Platforms without a desktop theme (offscreen, minimal) search no
  // system folder: the data folders' "icons" join the search paths.
  QStringList paths = QIcon::themeSearchPaths();
  const QStringList shared = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                       QStringLiteral("icons"),
                                                       QStandardPaths::LocateDirectory);
  bool added = false;
  for (const QString& folder : shared)
    if (!paths.contains(folder)) {
      // Appending leaves Qt's own search folders ahead of the shared ones. A folder already listed
      // is skipped, and the paths are set again only if something was added.
      paths.append(folder);
      added = true;
    }
  if (added) QIcon::setThemeSearchPaths(paths);
  const QString current = QIcon::themeName();
  if (current.isEmpty() || current == QLatin1String("hicolor"))
    QIcon::setThemeName(QString::fromLatin1(kShippedIconTheme));
}

void GiveCommandIcon(QAction* action) {
  // An action that already has a picture keeps it, which also makes a second visit to the same
  // action harmless.
  if (!action || !action->icon().isNull()) return;
  const QIcon icon = CommandIcon(action->objectName());
  if (!icon.isNull()) action->setIcon(icon);
}

}  // namespace

// Answers from the theme table alone: B_Line, which is only painted, gives an empty text, while
// RunButton gives media-playback-start although CommandIcon paints it.
QString CommandIconName(const QString& command) {
  if (command.isEmpty()) return QString();
  const QByteArray name = command.toLatin1();
  for (const TCommandIconRow& row : kCommandIconRows)
    if (std::strcmp(row.Command, name.constData()) == 0) return QString::fromLatin1(row.Icon);
  return QString();
}

QIcon CommandIcon(const QString& command) {
  // Painted commands return before the theme setup, so they need no installed theme.
  if (const TPaintedIcon painted = PaintedIconOf(command); painted != piNone)
    return PaintedIcon(painted);
  const QString name = CommandIconName(command);
  if (name.isEmpty()) return QIcon();
  UseShippedIconTheme();
  return QIcon::fromTheme(name);
}

void LookUpCommandIcons() {
  UseShippedIconTheme();
  for (const TCommandIconRow& row : kCommandIconRows)
    if (PaintedIconOf(QString::fromLatin1(row.Command)) == piNone)
      QIcon::fromTheme(QString::fromLatin1(row.Icon));
}

void ApplyCommandIcons(QWidget* root) {
  if (!root) return;
  for (QAction* action : root->findChildren<QAction*>()) GiveCommandIcon(action);
  // The search above finds actions that are descendants of the root. This one adds those merely
  // attached to it and owned elsewhere; an action found by both gets its picture once.
  for (QAction* action : root->actions()) GiveCommandIcon(action);
  QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
  // findChildren does not return the object it is called on, so a root that is itself a button is
  // added by hand.
  if (auto* self = qobject_cast<QAbstractButton*>(root)) buttons.append(self);
  for (QAbstractButton* button : buttons) {
    // Actions were served first, so a tool button whose default action has just received a picture
    // already shows it and is skipped here.
    if (!button->icon().isNull()) continue;
    const QIcon icon = CommandIcon(button->objectName());
    if (!icon.isNull()) button->setIcon(icon);
  }
}
