#include "tools/common/ui/form_font_walks.h"

#include <QToolTip>
#include <QWidget>

namespace {

template <typename F>
void Walk(QWidget* control, TFontReplacedControl replaced, const F& apply) {
  if (!control) return;
  for (QObject* child : control->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
      Walk(widget, replaced, apply);
  if (replaced(control)) apply(control);
}

}  // namespace

void ReplaceFaceNameIn(QWidget* control, const QString& name, TFontReplacedControl replaced) {
  if (!control || name.isEmpty()) return;
  Walk(control, replaced, [&](QWidget* w) {
    if (w->font().family().compare(name, Qt::CaseInsensitive) == 0) return;
    QFont font = w->font();
    font.setFamily(name);
    w->setFont(font);
  });
}

void ReplaceStyleStrategyIn(QWidget* control, QFont::StyleStrategy strategy,
                            TFontReplacedControl replaced) {
  Walk(control, replaced, [&](QWidget* w) {
    if (w->font().styleStrategy() == strategy) return;
    QFont font = w->font();
    font.setStyleStrategy(strategy);
    w->setFont(font);
  });
}

void ReplaceHintFont(const QString& name, int32_t percent, THintHeightScaler scale) {
  QFont font = QToolTip::font();
  // Heights as the settings give them: negative values are pixels.
  const int height =
      font.pixelSize() > 0 ? -font.pixelSize() : -qRound(font.pointSizeF() * 96.0 / 72.0);
  const int newHeight = scale(height, percent);
  if (font.family().compare(name, Qt::CaseInsensitive) == 0 && newHeight == height) return;
  font.setFamily(name);
  if (newHeight < 0)
    font.setPixelSize(-newHeight);
  else if (newHeight > 0)
    font.setPointSizeF(newHeight * 72.0 / 96.0);
  QToolTip::setFont(font);
}
