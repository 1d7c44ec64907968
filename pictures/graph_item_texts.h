#pragma once
// The interface texts that every kind of picture item uses for the editor's
// status bar and pop-up menu (translation group "TGraphItem"). Each starts
// as its Russian default; the first time the picture editor opens (or a
// nested picture is dragged) the texts are replaced once for the whole run by
// the current language's translations. Main thread only.

#include <QString>

#include <cstdint>

enum TGraphItemText : int32_t {
  gitContainerMoveStatus,
  gitContainerRotateStatus,
  gitContainerEnterMenu,
  gitContainerFullStatusText,
  gitBoxFullStatusText,
  gitEllipseFullStatusText,
  gitCircleFullStatusText,
  gitArcFullStatusText,
  gitSectorFullStatusText,
  gitSegmentFullStatusText,
  gitTextLineFullStatusText,
  gitBitmapFullStatusText,
  gitLineFullStatusText,
  gitBezierFullStatusText,
  gitGeneralMenuFlipRotate,
  gitLineMenuMakeBezier,
  gitBezierMenuMakeLine,
  gitPolylineFullStatusText,
  gitPolygonFullStatusText,
  gitPolyMenuAddPoint,
  gitPolyMenuDelPoint,
  gitPolyMenuContinuePoint,
  gitPolyMenuDelPointsSet,
  gitBevelLoweredFullStatusText,
  gitBevelRaisedFullStatusText,
  gitBevelLoweredMenuRaise,
  gitBevelRaisedMenuLower,
  gitMouseZoneFullStatusText,
  gitTextBlockFullStatusText,
  gitRoundBoxFullStatusText,
  GraphItemTextCount
};

// The current text of the key.
const QString& GraphItemText(TGraphItemText which);
// The key in the translation file ("ContainerMoveStatus" ...).
const char* GraphItemTextKey(TGraphItemText which);
// Replaces the defaults by their translations, once per run; nothing while
// no interface language is chosen.
void LoadGraphItemTexts();
// Every text back to its default, to be translated again by the next load.
void ResetGraphItemTexts();
// The template with "%TEXT" replaced by the text.
QString FormatStatusText(const QString& pattern, const QString& text);
