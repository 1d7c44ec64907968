/*
 * Builds the modal question for a range of points and hands both typed texts back as they stand.
 * The constructor lays out two label and field pairs, finishes the shared dialog frame and then
 * sets the title and labels; AskPointRangeForm runs the form and copies the fields out. Nothing
 * here parses the texts or compares them with the point count, so that is left to the caller.
 */
#include "pictures/ui/point_range_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "interface_texts/ui/two_strings_form.h"
#include "platform/ui/form_conventions.h"

namespace {

constexpr int32_t kCaptionColumn = 200;
constexpr int32_t kValueColumn = 80;

// A text of the item menu's group for this question.
QString PointRangeText(const char* key, const char* defaultText) {
  return Utf8ToUStr(LoadInterfaceText("TGraphItem_DelPointsPoly", key, 1, defaultText));
}

}  // namespace

TPointRangeForm::TPointRangeForm(QWidget* owner, int32_t count, const QString& first,
                                 const QString& last)
    : TPictureDialog(owner, "PointRangeForm", "Удаление точек", std::string()) {
  // With 12 points this gives " (1...12):", appended to both labels.
  const QString range = QStringLiteral(" (1...%1):").arg(count);
  Label1 = Named(new QLabel(this), "Label1");
  Edit1 = Named(new QLineEdit(first, this), "Edit1");
  Label2 = Named(new QLabel(this), "Label2");
  Edit2 = Named(new QLineEdit(last, this), "Edit2");
  for (QLabel* caption : {Label1, Label2}) SetTwoStringsCaptionColumn(caption, kCaptionColumn);
  for (QLineEdit* value : {Edit1, Edit2}) SetTwoStringsValueColumn(value, kValueColumn);
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(0);
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(Edit1, 0, 1);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(Edit2, 1, 1);
  LayOutWithButtons(fields);
  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  // These texts come from the item menu's group, so they are set after FinishConstruction has
  // applied the texts of the form's own group.
  setWindowTitle(PointRangeText("Window", "Удаление точек"));
  Label1->setText(PointRangeText("StartPoint", "Начальная точка") + range);
  Label2->setText(PointRangeText("EndPoint", "Конечная точка") + range);
}

bool AskPointRangeForm(QWidget* owner, int32_t count, QString& first, QString& last) {
  auto form = std::make_unique<TPointRangeForm>(owner, count, first, last);
  // Result 1 is OK; with another result `first` and `last` keep their values.
  if (ShowModalForm(form.get()) != 1) return false;
  first = form->Edit1->text();
  last = form->Edit2->text();
  return true;
}
