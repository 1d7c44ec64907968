/*
 * Changes the face and smoothing of a window's controls according to the global FontReplacement
 * settings. ApplyFontReplacement first fixes the menu bars' fonts and then starts up to two walks,
 * both of which use IsFontReplacedControl to choose controls. The hint font belongs to no window
 * and has its own entry point.
 */
#include "tools/lexigrid/ui/form_fonts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>

#include "tools/common/ui/form_font_walks.h"
#include "tools/lexigrid/font_replacement_settings.h"

namespace lexigrid {

// The class name is compared exactly because a cast to QFrame would also accept every class
// derived from it. Other frames get in through the lexigridFrame property. The control must not be
// null.
bool IsFontReplacedControl(const QWidget* c) {
  return qobject_cast<const QLabel*>(c) || qobject_cast<const QLineEdit*>(c) ||
         qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c) ||
         qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QComboBox*>(c) ||
         qobject_cast<const QGroupBox*>(c) || qobject_cast<const QTabWidget*>(c) ||
         qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QStatusBar*>(c) ||
         qobject_cast<const QDialog*>(c) || qobject_cast<const QMainWindow*>(c) ||
         qstrcmp(c->metaObject()->className(), "QFrame") == 0 || c->property("lexigridFrame").toBool();
}

// The int is a QFont::StyleStrategy, which ReplaceFontQuality casts back. Values 4, 5 and 6 share
// one strategy, and unlisted values leave the choice to Qt.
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
  ReplaceFaceNameIn(control, name, &IsFontReplacedControl);
}

void ReplaceFontQuality(QWidget* control) {
  if (!control || !FontReplacement.FontQualityEnabled) return;
  const auto strategy = static_cast<QFont::StyleStrategy>(FontQualityStrategy(FontReplacement.FontQuality));
  ReplaceStyleStrategyIn(control, strategy, &IsFontReplacedControl);
}

void ApplyFontReplacement(QWidget* form) {
  if (!form) return;
  // A menu bar is no control and keeps its font; Qt would otherwise hand it
  // the face and quality the window takes.
  for (QMenuBar* bar : form->findChildren<QMenuBar*>()) {
    QFont kept = bar->font();
    // Marks every property as set explicitly, so nothing is inherited from the window's font; this
    // has to happen before the walks change that font.
    kept.setResolveMask(QFont::AllPropertiesResolved);
    bar->setFont(kept);
  }
  if (FontReplacement.WindowFontAllowed && !FontReplacement.WindowFontName.isEmpty())
    ReplaceFaceNames(form, FontReplacement.WindowFontName);
  if (FontReplacement.FontQualityEnabled) ReplaceFontQuality(form);
}

void ApplyHintFontReplacement() {
  if (!FontReplacement.HintFontAllowed || FontReplacement.HintFontName.isEmpty()) return;
  // Lexigrid's own scaling: integer arithmetic.
  ReplaceHintFont(FontReplacement.HintFontName, FontReplacement.HintFontSizePercent, &ScaledHintHeight);
}

}  // namespace lexigrid
