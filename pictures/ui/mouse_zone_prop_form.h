#pragma once
// TMouseZonePropForm: the property dialog of the mouse zone (caption
// "Зона"): corner, size and the object id models ask for. All five fields
// are signed integers; a size of 0 or less is kept (the editor then drops
// the zone as invalid).

#include <memory>

#include "pictures/ui/item_dialog_groups.h"
#include "pictures/ui/item_prop_dialog.h"

class QGroupBox;
class TGraphMouseRect;

class TMouseZonePropForm : public TItemPropDialog {
 public:
  TMouseZonePropForm(QWidget* owner, TGraphMouseRect* item);

  std::unique_ptr<TRectGroups> Coords;  // Edit1 to Edit4
  QGroupBox* GB_MouseId;
  TGraphMouseRect* Item;

  void Button2Click() override;
};

bool ShowMouseZonePropDialog(TGraphItem* item, QWidget* owner);
