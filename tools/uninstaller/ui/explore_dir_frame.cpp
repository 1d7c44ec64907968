/*
 * Shows a folder path with a button that opens it. Edit1 is the only place the path is kept:
 * FolderPath reads it anew for both the button's state and the click, so the owner has to call
 * UpdateExploreButton after changing the text. The translated hint sits in static members shared
 * by all frames.
 */
#include "tools/uninstaller/ui/explore_dir_frame.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "platform/ui/form_conventions.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/shell_folders.h"
#include "tools/uninstaller/translation_groups.h"
#include "tools/uninstaller/ui/form_translation.h"

namespace uninstaller {

QString TExploreDirFrame::ExploreHintCache;
bool TExploreDirFrame::ExploreHintCached = false;

namespace {

// A yellow folder with a magnifying glass, 16 x 16.
QIcon ExploreGlyph() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(150, 110, 0));
  p.setBrush(QColor(250, 210, 60));
  p.drawRect(QRectF(0.5, 4.5, 11, 8));
  p.drawRect(QRectF(0.5, 2.5, 5, 2));
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(QRectF(7.5, 6.5, 5.5, 5.5));
  p.drawLine(QPointF(12.2, 11.2), QPointF(15, 14));
  p.end();
  return QIcon(pixmap);
}

}  // namespace

TExploreDirFrame::TExploreDirFrame(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("ExploreDirFrame"));
  // IsFontReplacedControl looks for this property; without it a plain QWidget subclass that is no
  // window would be passed over by the font replacement.
  setProperty("uninstallerFrame", true);
  resize(320, 26);
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPixelSize(13);
  setFont(tahoma);
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->setGeometry(0, 0, 121, 24);
  Edit1->setReadOnly(true);
  QPalette face = Edit1->palette();
  // The box takes the button colour as its background to show that it cannot be edited.
  face.setColor(QPalette::Base, face.color(QPalette::Button));
  Edit1->setPalette(face);
  SB_Explore = Named(new QToolButton(this), "SB_Explore");
  SB_Explore->setGeometry(127, 0, 24, 24);
  SB_Explore->setToolTip(QStringLiteral("Открыть в \"Проводнике\""));
  SB_Explore->setIcon(ExploreGlyph());
  SB_Explore->setAutoRaise(false);
  connect(SB_Explore, &QToolButton::clicked, this, [this] { SB_ExploreClick(); });
  TranslateExploreHint();
  // Places the children without waiting for a resize event, which Qt holds back until the widget
  // is shown. At a width of 320 the button goes to 296 and the box becomes 295 wide.
  FrameResize();
}

void TExploreDirFrame::TranslateExploreHint() {
  // Returns without filling the cache, so a frame made after the parameters are loaded can still
  // fetch the translation.
  if (!GlobalSettings.GlobalParamsLoaded) return;
  if (ExploreHintCached) {
    SB_Explore->setToolTip(ExploreHintCache);
    return;
  }
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this);
  // Whatever the tool tip now says is cached, including the built-in text when no translation was
  // found, so the file is not read again for later frames.
  ExploreHintCache = SB_Explore->toolTip();
  ExploreHintCached = true;
}

QString TExploreDirFrame::FolderPath() const {
  QString path = Edit1->text();
  qsizetype start = 0;
  qsizetype end = path.size();
  while (start < end && path[start] == u' ') ++start;
  while (end > start && path[end - 1] == u' ') --end;
  path = path.mid(start, end - start);
  // Runs after the blanks are cut: " /opt/app/ " becomes "/opt/app/" and then "/opt/app". Blanks
  // inside the path stay.
  if (path.endsWith(u'/')) path.chop(1);
  return path;
}

// Uses isHidden() rather than isVisible(), so a frame in a window not yet on the screen can
// already have its button enabled.
void TExploreDirFrame::UpdateExploreButton() { SB_Explore->setEnabled(!isHidden() && !FolderPath().isEmpty()); }

void TExploreDirFrame::SB_ExploreClick() {
  const QString path = FolderPath();
  if (!path.isEmpty()) ExploreFolder(path);
}

void TExploreDirFrame::FrameResize() {
  SB_Explore->move(width() - SB_Explore->width(), SB_Explore->y());
  Edit1->resize(SB_Explore->x() - 1, Edit1->height());
}

void TExploreDirFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FrameResize();
}

}  // namespace uninstaller
