#include "foundation/system_colors.h"

#include <QGuiApplication>
#include <QPalette>

#include "foundation/color_refs.h"

namespace {

// The palette colour of a classic system colour index.
QColor SystemColorFromPalette(uint32_t index) {
  const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
  switch (index) {
    case 1: return palette.color(QPalette::Window);            // desktop
    case 4: return palette.color(QPalette::Window);            // menu
    case 5: return palette.color(QPalette::Base);              // window
    case 6: return palette.color(QPalette::Shadow);            // window frame
    case 7: return palette.color(QPalette::WindowText);        // menu text
    case 8: return palette.color(QPalette::Text);              // window text
    case 12: return palette.color(QPalette::Mid);              // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);           // button face
    case 16: return palette.color(QPalette::Dark);             // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);            // button highlight
    case 21: return palette.color(QPalette::Shadow);           // 3D dark shadow
    case 22: return palette.color(QPalette::Midlight);         // 3D light
    case 23: return palette.color(QPalette::ToolTipText);      // info text
    case 24: return palette.color(QPalette::ToolTipBase);      // info background
    default: return palette.color(QPalette::WindowText);
  }
}

}  // namespace

QColor ResolveColorRef(uint32_t color) {
  if (IsSystemColorRef(color)) return SystemColorFromPalette(color & 0xFFu);
  return ColorRefToQColor(color);
}
