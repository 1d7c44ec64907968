/*
 * Walks the widget tree of one window and changes the font family, the style strategy, or both on
 * the controls that HasReplacedFont accepts. The values come from the shared Library.Font
 * settings. Each change starts from the control's current font, so size and weight stay, and the
 * quality pass keeps the family set by the name pass.
 */
#include "font_replacement.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include "library_state.h"

namespace wv3 {

namespace {
// The controls whose font follows the replacement: texts, edits, buttons,
// lists, grids, boxes, panels, tool bars, tab pages and the windows.
bool HasReplacedFont(const QWidget* w) {
  // A tab page's parent is the tab widget's inner stack, so the tab widget is looked for two
  // levels up.
  return w->isWindow() || qobject_cast<const QFrame*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QToolBar*>(w) ||
         qobject_cast<const QTabWidget*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QDialog*>(w) ||
         (w->parentWidget() && qobject_cast<const QTabWidget*>(w->parentWidget()->parentWidget()));
}

// The ClearType kinds share the strategy of plain antialiasing; a value outside the enumeration
// ends at PreferDefault.
QFont::StyleStrategy StyleStrategyOf(TFontQuality quality) {
  switch (quality) {
    case TFontQuality::NonAntialiased: return QFont::NoAntialias;
    case TFontQuality::Antialiased:
    case TFontQuality::ClearType:
    case TFontQuality::ClearTypeNatural: return QFont::PreferAntialias;
    case TFontQuality::Draft: return QFont::PreferDefault;
    case TFontQuality::Proof: return QFont::PreferQuality;
    case TFontQuality::Default: break;
  }
  return QFont::PreferDefault;
}

template <typename F>
void WalkFontControls(QWidget* w, const F& apply) {
  // A parent's font passes down to children without their own, so with parents first the name
  // comparison would find such children already matching and skip them. Child windows are left out
  // together with everything inside them.
  for (QObject* child : w->children())
    if (auto* childWidget = qobject_cast<QWidget*>(child); childWidget && !childWidget->isWindow())
      WalkFontControls(childWidget, apply);
  if (HasReplacedFont(w)) apply(w);
}
}  // namespace

void ReplaceFontName(QWidget* window, const QString& name) {
  if (!window || name.isEmpty()) return;
  WalkFontControls(window, [&](QWidget* w) {
    if (w->font().family().compare(name, Qt::CaseInsensitive) == 0) return;
    QFont font = w->font();
    font.setFamily(name);
    w->setFont(font);
  });
}

void ApplyFontQuality(QWidget* window) {
  if (!window || !Library.Font.ApplyQuality) return;
  const QFont::StyleStrategy strategy = StyleStrategyOf(Library.Font.Quality);
  WalkFontControls(window, [&](QWidget* w) {
    QFont font = w->font();
    font.setStyleStrategy(strategy);
    w->setFont(font);
  });
}

void ApplyFontReplacement(QWidget* window) {
  ReplaceFontName(window, Library.Font.Name);
  ApplyFontQuality(window);
}

}  // namespace wv3
