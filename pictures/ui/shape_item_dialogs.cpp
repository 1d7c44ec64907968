/*
 * Ties each of four item kinds to the function that opens its dialog; polygon and polyline share
 * one function, which therefore has to accept items of both kinds.
 */
#include "pictures/ui/shape_item_dialogs.h"

#include "pictures/graph_item.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/ui/bmp_properties.h"
#include "pictures/ui/line_properties.h"
#include "pictures/ui/point_range_form.h"
#include "pictures/ui/polygon_prop.h"

void RegisterShapeItemDialogs() {
  RegisterGraphItemDialog(gkBitmap, ShowBmpPropertiesDialog);
  RegisterGraphItemDialog(gkLine, ShowLinePropertiesDialog);
  RegisterGraphItemDialog(gkPolygon, ShowPolygonPropDialog);
  RegisterGraphItemDialog(gkPolyline, ShowPolygonPropDialog);
  RegisterPointRangeQuestion(AskPointRangeForm);
}
