#include "foundation/ui/form_fonts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolTip>
#include <QWidget>

#include "foundation/font_options.h"
#include "foundation/font_replacement.h"
#include "foundation/leading_decimal.h"

namespace {

// The kinds of control whose font the options change: those that show
// text (labels, edits, memos, buttons of every kind, tool bars, combo
// boxes, group boxes, tabs, lists, grids, trees, panels, status bars), and
// forms and frames. Other controls (scroll bars, sliders, plain
// containers) keep their fonts.
bool ShowsInterfaceText(const QWidget* w) {
  return w->isWindow() || qobject_cast<const QFrame*>(w) != nullptr ||  // labels, memos,
         qobject_cast<const QAbstractButton*>(w) != nullptr ||          // lists, grids, panels
         qobject_cast<const QLineEdit*>(w) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
         qobject_cast<const QComboBox*>(w) != nullptr ||
         qobject_cast<const QGroupBox*>(w) != nullptr ||
         qobject_cast<const QTabWidget*>(w) != nullptr ||
         qobject_cast<const QTabBar*>(w) != nullptr ||
         qobject_cast<const QToolBar*>(w) != nullptr ||
         qobject_cast<const QStatusBar*>(w) != nullptr;
}

// The tooltip font's key in a storage: an address no control has.
const char kHintFontKey = 0;

template <typename F>
void ForEachChildWidget(QWidget* control, F&& f) {
  for (QObject* child : control->children())
    if (auto* w = qobject_cast<QWidget*>(child)) f(w);
}

}  // namespace

void ApplyToControlTree(TFontTempStorage& storage, QWidget* control, int32_t mode,
                        const TFontTempStorageParams* replacement, bool skip) {
  if (control == nullptr) return;
  if (mode == TFontTempStorage::ModeReplace &&
      (replacement == nullptr || !replacement->Allowed ||
       replacement->Face().isEmpty()))
    return;
  ForEachChildWidget(control, [&](QWidget* child) {
    ApplyToControlTree(storage, child, mode, replacement, false);
  });
  if (skip || !ShowsInterfaceText(control)) return;
  QFont font = control->font();
  if (storage.ApplyToFont(control, &font, mode, replacement, /*facesOnly=*/true))
    control->setFont(font);
}

void ApplyToHintFont(TFontTempStorage& storage, int32_t mode,
                     const TFontTempStorageParams* replacement) {
  QFont font = QToolTip::font();
  if (storage.ApplyToFont(&kHintFontKey, &font, mode, replacement)) QToolTip::setFont(font);
}

void ApplyFormFonts(QWidget* form, bool skip) {
  if (form == nullptr) return;
  if (WindowFontReplacement.Allowed) {
    TFontTempStorage storage;
    ApplyToControlTree(storage, form, TFontTempStorage::ModeReplace, &WindowFontReplacement, skip);
  }
  if (GlobalFontQualityOn) ApplyFontQualityTree(form, skip);
}

void ApplyHintFontReplacement(int32_t mode) {
  if (!HintFontReplacement.Allowed) return;
  TFontTempStorage storage;
  ApplyToHintFont(storage, mode, &HintFontReplacement);
}

void ApplyFontQualityTree(QWidget* control, bool skip) {
  if (!GlobalFontQualityOn || control == nullptr) return;
  ForEachChildWidget(control, [](QWidget* child) { ApplyFontQualityTree(child, false); });
  if (skip || !ShowsInterfaceText(control)) return;
  QFont font = control->font();
  const QFont::StyleStrategy before = font.styleStrategy();
  ApplyFontQuality(&font);
  if (font.styleStrategy() != before) control->setFont(font);
}
