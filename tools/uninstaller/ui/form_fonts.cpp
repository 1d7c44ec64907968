/*
 * Applies the settings in FontReplacement to a window's controls and to the tool-tip font. The
 * name and quality passes both hand IsFontReplacedControl to a shared helper as the test for which
 * controls to change. The settings are read at each call, so they have to be loaded first, and a
 * window made earlier needs another call to follow a change.
 */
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

#include "tools/common/ui/form_font_walks.h"
#include "tools/uninstaller/font_replacement.h"

namespace uninstaller {

namespace {

// Qt has no separate strategy for the ClearType qualities, so they share one with plain
// antialiasing. A value outside the enum ends as PreferDefault.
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

// The control must not be null: the casts accept null, but the later tests call members on it.
// "QFrame" is compared by exact class name, so a class derived from QFrame needs another of these
// tests to match.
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
  ReplaceFaceNameIn(control, name, &IsFontReplacedControl);
}

void ApplyFontQuality(QWidget* control) {
  // Checked here as well as in ApplyFontReplacement because this function can be called directly.
  if (!control || !FontReplacement.QualitySet) return;
  ReplaceStyleStrategyIn(control, StrategyOf(FontReplacement.Quality), &IsFontReplacedControl);
}

void ApplyFontReplacement(QWidget* form) {
  if (FontReplacement.WindowFontAllowed && !FontReplacement.WindowFontName.isEmpty())
    ApplyFontName(form, FontReplacement.WindowFontName);
  if (FontReplacement.QualitySet) ApplyFontQuality(form);
}

void ApplyHintFontReplacement() {
  if (!FontReplacement.HintFontAllowed || FontReplacement.HintFontName.isEmpty()) return;
  // The uninstaller's own scaling: percent * 0.01 * height in doubles.
  ReplaceHintFont(FontReplacement.HintFontName, FontReplacement.HintFontSizePercent,
                  &ScaledHintFontHeight);
}

// Only stores the function; the hint font changes when HintFontApplier is called.
void InstallHintFontApplier() { HintFontApplier = &ApplyHintFontReplacement; }

}  // namespace uninstaller
