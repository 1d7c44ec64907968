/*
 * Edits a mouse zone's rectangle and object id. The constructor arranges the controls, finishes
 * the form and loads the zone; on OK, which the base dialog handles, Button2Click writes the
 * values straight into the item.
 */
#include "pictures/ui/mouse_zone_prop_form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"

TMouseZonePropForm::TMouseZonePropForm(QWidget* owner, TGraphMouseRect* item)
    : TItemPropDialog(owner, nullptr, "MouseZonePropForm", "Зона", "m_MouseZoneProp"),
      Item(item) {
  Coords = std::make_unique<TRectGroups>(this, this, true);
  GB_MouseId = Named(new QGroupBox(QStringLiteral(" Идентификатор "), this), "GB_MouseId");
  E_MouseConst->setParent(GB_MouseId);
  (new QVBoxLayout(GB_MouseId))->addWidget(E_MouseConst);
  OnExit(E_MouseConst, [this] { CleanCoordEdit(E_MouseConst); });
  auto* form = new QVBoxLayout(this);
  form->addWidget(Coords->GB_LeftTop);
  form->addWidget(Coords->GB_Size);
  form->addWidget(GB_MouseId);
  form->addLayout(ButtonRow());

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  Coords->CopyCaptions();
  Coords->Show(item->Rect);
  E_MouseConst->setText(QString::number(item->ObjectId));
  // Replaces the layout's own fixed size, set by FinishConstruction, with this one, which grows if
  // the controls need more.
  FitClientSize(269, 309);
}

void TMouseZonePropForm::Button2Click() {
  Coords->Apply(Item->Rect);
  // Repeated here because pressing Enter accepts the dialog without the field losing the focus, so
  // the exit handler may not have run.
  CleanCoordEdit(E_MouseConst);
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
}

bool ShowMouseZonePropDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TMouseZonePropForm, TGraphMouseRect>(item, owner);
}
