#include "tools/uninstaller/ui/form_fonts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolTip>

#include "tools/uninstaller/font_replacement.h"

namespace uninstaller {

namespace {

template <typename F>
void Walk(QWidget* control, const F& apply) {
  if (!control) return;
  for (QObject* child : control->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) Walk(widget, apply);
  if (IsFontReplacedControl(control)) apply(control);
}

QFont::StyleStrategy StrategyOf(TFontQuality quality) {
  switch (quality) {
    case TFontQuality::fqNonAntialiased:
      return QFont::NoAntialias;
    case TFontQuality::fqAntialiased:
    case TFontQuality::fqClearType:
    case TFontQuality::fqClearTypeNatural:
      return QFont::PreferAntialias;
    case TFontQuality::fqProof:
      return QFont::PreferQuality;
    case TFontQuality::fqDraft:
    case TFontQuality::fqDefault:
      break;
  }
  return QFont::PreferDefault;
}

}  // namespace

bool IsFontReplacedControl(const QWidget* c) {
  return qobject_cast<const QLabel*>(c) || qobject_cast<const QLineEdit*>(c) ||
         qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QAbstractButton*>(c) ||
         qobject_cast<const QComboBox*>(c) || qobject_cast<const QGroupBox*>(c) ||
         qobject_cast<const QTabWidget*>(c) || qobject_cast<const QStackedWidget*>(c) ||
         qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QAbstractScrollArea*>(c) ||
         qobject_cast<const QDialog*>(c) || qobject_cast<const QMainWindow*>(c) || c->isWindow() ||
         qstrcmp(c->metaObject()->className(), "QFrame") == 0 || c->property("uninstallerFrame").toBool();
}

void ApplyFontName(QWidget* control, const QString& name) {
  if (!control || name.isEmpty()) return;
  Walk(control, [&](QWidget* w) {
    if (w->font().family().compare(name, Qt::CaseInsensitive) == 0) return;
    QFont font = w->font();
    font.setFamily(name);
    w->setFont(font);
  });
}

void ApplyFontQuality(QWidget* control) {
  if (!control || !FontReplacement.QualitySet) return;
  const QFont::StyleStrategy strategy = StrategyOf(FontReplacement.Quality);
  Walk(control, [&](QWidget* w) {
    if (w->font().styleStrategy() == strategy) return;
    QFont font = w->font();
    font.setStyleStrategy(strategy);
    w->setFont(font);
  });
}

void ApplyFontReplacement(QWidget* form) {
  if (FontReplacement.WindowFontAllowed && !FontReplacement.WindowFontName.isEmpty())
    ApplyFontName(form, FontReplacement.WindowFontName);
  if (FontReplacement.QualitySet) ApplyFontQuality(form);
}

void ApplyHintFontReplacement() {
  if (!FontReplacement.HintFontAllowed || FontReplacement.HintFontName.isEmpty()) return;
  QFont font = QToolTip::font();
  // Heights as the settings give them: negative values are pixels.
  const int height = font.pixelSize() > 0 ? -font.pixelSize() : -qRound(font.pointSizeF() * 96.0 / 72.0);
  const int newHeight = ScaledHintFontHeight(height, FontReplacement.HintFontSizePercent);
  if (font.family().compare(FontReplacement.HintFontName, Qt::CaseInsensitive) == 0 && newHeight == height) return;
  font.setFamily(FontReplacement.HintFontName);
  if (newHeight < 0) font.setPixelSize(-newHeight);
  else if (newHeight > 0) font.setPointSizeF(newHeight * 72.0 / 96.0);
  QToolTip::setFont(font);
}

void InstallHintFontApplier() { HintFontApplier = &ApplyHintFontReplacement; }

}  // namespace uninstaller
