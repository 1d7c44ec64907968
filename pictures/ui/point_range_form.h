#pragma once
// TPointRangeForm ("Удаление точек"): the question of the polygon's
// "delete a range of points" command: the first and the last point
// (1-based) of the range, each label showing the points there are.

#include <QString>

#include <cstdint>

#include "pictures/ui/picture_dialog.h"

class QLabel;
class QLineEdit;

class TPointRangeForm : public TPictureDialog {
 public:
  TPointRangeForm(QWidget* owner, int32_t count, const QString& first, const QString& last);

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
};

// The registered question (graph_item_dialogs.h): shows `first` and
// `last`, gives the values typed back on OK.
bool AskPointRangeForm(QWidget* owner, int32_t count, QString& first, QString& last);
