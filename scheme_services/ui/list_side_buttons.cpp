/*
 * Creates narrow glyph buttons for a given owner and sets them in a column beside a list, with
 * Qt's parent-child ownership freeing the widgets and layouts.
 */
#include "scheme_services/ui/list_side_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/form_conventions.h"

QPushButton* NewListSideButton(QWidget* owner, const char* name, const QString& glyph,
                               const QString& hint) {
  auto* button = Named(new QPushButton(glyph, owner), name);
  button->setToolTip(hint);
  button->setFixedWidth(32);
  return button;
}

void NewListMoveButtons(QWidget* owner, QPushButton*& up, QPushButton*& down) {
  up = NewListSideButton(owner, "B_Up", QStringLiteral("▲"),
                         QStringLiteral("Поменять местами с предыдущим"));
  down = NewListSideButton(owner, "B_Down", QStringLiteral("▼"),
                           QStringLiteral("Поменять местами со следующим"));
}

QVBoxLayout* ListSideButtonColumn(std::initializer_list<QPushButton*> buttons) {
  // The column has no parent until the caller adds it to another layout, which then owns it.
  auto* column = new QVBoxLayout;
  for (QPushButton* button : buttons) column->addWidget(button);
  // The stretch takes the spare height, so the buttons keep together instead of spreading out.
  column->addStretch();
  return column;
}

QHBoxLayout* LayOutListWithSideButtons(QWidget* box, QWidget* list,
                                       std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout(box);
  row->addWidget(list, 1);
  row->addLayout(ListSideButtonColumn(buttons));
  return row;
}
