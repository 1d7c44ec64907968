#include "tools/lexigrid/ui/form_fonts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolTip>

#include "tools/lexigrid/font_replacement_settings.h"

namespace lexigrid {

namespace {

template <typename F>
void Walk(QWidget* control, const F& apply) {
  if (!control) return;
  for (QObject* child : control->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) Walk(widget, apply);
  if (IsFontReplacedControl(control)) apply(control);
}

}  // namespace

bool IsFontReplacedControl(const QWidget* c) {
  return qobject_cast<const QLabel*>(c) || qobject_cast<const QLineEdit*>(c) ||
         qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c) ||
         qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QComboBox*>(c) ||
         qobject_cast<const QGroupBox*>(c) || qobject_cast<const QTabWidget*>(c) ||
         qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QStatusBar*>(c) ||
         qobject_cast<const QDialog*>(c) || qobject_cast<const QMainWindow*>(c) ||
         qstrcmp(c->metaObject()->className(), "QFrame") == 0 || c->property("lexigridFrame").toBool();
}

int FontQualityStrategy(int quality) {
  switch (quality) {
    case 3:
      return QFont::NoAntialias;
    case 4:
    case 5:
    case 6:
      return QFont::PreferAntialias;
    case 2:
      return QFont::PreferQuality;
    default:
      return QFont::PreferDefault;
  }
}

void ReplaceFaceNames(QWidget* control, const QString& name) {
  if (!control || name.isEmpty()) return;
  Walk(control, [&](QWidget* w) {
    QFont font = w->font();
    if (font.family().compare(name, Qt::CaseInsensitive) != 0) {
      font.setFamily(name);
      w->setFont(font);
    }
  });
}

void ReplaceFontQuality(QWidget* control) {
  if (!control || !FontReplacement.FontQualityEnabled) return;
  const auto strategy = static_cast<QFont::StyleStrategy>(FontQualityStrategy(FontReplacement.FontQuality));
  Walk(control, [&](QWidget* w) {
    QFont font = w->font();
    if (font.styleStrategy() != strategy) {
      font.setStyleStrategy(strategy);
      w->setFont(font);
    }
  });
}

void ApplyFontReplacement(QWidget* form) {
  if (FontReplacement.WindowFontAllowed && !FontReplacement.WindowFontName.isEmpty())
    ReplaceFaceNames(form, FontReplacement.WindowFontName);
  if (FontReplacement.FontQualityEnabled) ReplaceFontQuality(form);
}

void ApplyHintFontReplacement() {
  if (!FontReplacement.HintFontAllowed || FontReplacement.HintFontName.isEmpty()) return;
  QFont font = QToolTip::font();
  // Heights as the stored settings give them: negative values are pixels.
  const int h = font.pixelSize() > 0 ? -font.pixelSize() : -qRound(font.pointSizeF() * 96.0 / 72.0);
  const int newHeight = ScaledHintHeight(h, FontReplacement.HintFontSizePercent);
  if (font.family().compare(FontReplacement.HintFontName, Qt::CaseInsensitive) == 0 && newHeight == h) return;
  font.setFamily(FontReplacement.HintFontName);
  if (newHeight < 0)
    font.setPixelSize(-newHeight);
  else if (newHeight > 0)
    font.setPointSizeF(newHeight * 72.0 / 96.0);
  QToolTip::setFont(font);
}

}  // namespace lexigrid
