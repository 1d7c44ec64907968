/*
 * Fills the table that links item kinds to property dialogs, so that the code opening a dialog
 * needs to know only the kind. A new kind with a dialog of its own gets its line here.
 */
#include "pictures/ui/basic_item_dialogs.h"

#include "pictures/graph_item.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/ui/bevel_properties.h"
#include "pictures/ui/box_properties.h"
#include "pictures/ui/container_prop.h"
#include "pictures/ui/ellipse_prop.h"
#include "pictures/ui/graph_flip_form.h"
#include "pictures/ui/graph_txt_blk_prop_form.h"
#include "pictures/ui/mouse_zone_prop_form.h"
#include "pictures/ui/text_properties.h"

void RegisterBasicItemDialogs() {
  RegisterGraphItemDialog(gkContainer, ShowContainerPropDialog);
  RegisterGraphItemDialog(gkBox, ShowBoxPropertiesDialog);
  // Rounded rectangles share the box dialog, so a change to that dialog has to suit both kinds.
  RegisterGraphItemDialog(gkRoundRect, ShowBoxPropertiesDialog);
  RegisterGraphItemDialog(gkEllipse, ShowEllipsePropDialog);
  RegisterGraphItemDialog(gkBevel, ShowBevelPropertiesDialog);
  RegisterGraphItemDialog(gkMouseZone, ShowMouseZonePropDialog);
  RegisterGraphItemDialog(gkText, ShowTextPropertiesDialog);
  RegisterGraphItemDialog(gkTextBlock, ShowTextBlockPropDialog);
  RegisterFlipRotateQuestion(AskGraphFlipRotate);
}
