/*
 * Offers two flips and four rotations as one exclusive choice and writes the chosen one through
 * the pointers given to the constructor. The click handlers end in UpdateButtons, which enables
 * Button2 once something is chosen and the angle controls only for RB_Custom. Button2Click turns
 * the choice into a mode (0 horizontal, 1 vertical, 2 rotation) and, for a rotation, an angle in
 * degrees. AskGraphFlipRotate wraps all this in one modal call.
 */
#include "pictures/ui/graph_flip_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/double_text.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"

namespace {

// Qt's own exclusiveness works among buttons of one parent, which would split the choices into two
// sets; it is turned off here, and the button group in the constructor takes over.
QRadioButton* FlipFormRadio(QWidget* parent, const char* name, const char* text) {
  auto* radio = Named(new QRadioButton(QString::fromUtf8(text), parent), name);
  radio->setAutoExclusive(false);
  return radio;
}

// The flip pictures: a shape and its mirror image on either side of the
// dashed blue axis, drawn for the horizontal flip (the axis upright, the
// shape on its left) and turned over the diagonal for the vertical one.
constexpr int kFlipPictureSize = 24;

QPixmap FlipPicture(bool vertical) {
  QImage image(kFlipPictureSize, kFlipPictureSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    const auto place = [vertical](const QPoint& p) { return vertical ? QPoint(p.y(), p.x()) : p; };
    // A right triangle with its right angle at the bottom left, and its
    // image: the right angle at the bottom right.
    const QPoint shape[3] = {{2, 3}, {2, 20}, {10, 20}};
    QPolygon original;
    QPolygon mirrored;
    // Columns 0 to 23 mirror as 23 - x, so x 2 becomes 21 and x 10 becomes 13. The axis below
    // covers columns 11 and 12, the middle of the picture.
    for (const QPoint& p : shape) {
      original << place(p);
      mirrored << place(QPoint(kFlipPictureSize - 1 - p.x(), p.y()));
    }
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(128, 128, 128));
    painter.drawPolygon(original);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPolygon(mirrored);
    const QColor axis(0, 0, 255);
    for (int at = 0; at < kFlipPictureSize; at += 4) {
      const QRect dash(kFlipPictureSize / 2 - 1, at, 2, 2);
      painter.fillRect(vertical ? QRect(dash.y(), dash.x(), dash.height(), dash.width()) : dash,
                       axis);
    }
  }
  return QPixmap::fromImage(image);
}

QLabel* FlipFormPicture(QWidget* parent, const char* name, bool vertical) {
  auto* label = Named(new QLabel(parent), name);
  label->setPixmap(FlipPicture(vertical));
  label->setFixedSize(kFlipPictureSize, kFlipPictureSize);
  return label;
}

}  // namespace

// modeOut and angleOut are kept as plain pointers and must outlive the dialog's use of them;
// either may be null, and its value is then not reported.
TGraphFlipForm::TGraphFlipForm(QWidget* owner, int32_t* modeOut, double* angleOut,
                               std::string helpTopic)
    : TPictureDialog(owner, "GraphFlipForm", "Отразить/повернуть", std::move(helpTopic)),
      modeOut_(modeOut),
      angleOut_(angleOut) {
  GB_Flip = Named(new QGroupBox(QStringLiteral(" Отразить "), this), "GB_Flip");
  RB_Horizontal = FlipFormRadio(GB_Flip, "RB_Horizontal", "Горизонтально");
  RB_Vertical = FlipFormRadio(GB_Flip, "RB_Vertical", "Вертикально");
  // Each flip choice shows its picture on its right.
  Image1 = FlipFormPicture(GB_Flip, "Image1", false);
  Image2 = FlipFormPicture(GB_Flip, "Image2", true);
  auto* flip = new QGridLayout(GB_Flip);
  flip->addWidget(RB_Horizontal, 0, 0);
  flip->addWidget(Image1, 0, 1);
  flip->addWidget(RB_Vertical, 1, 0);
  flip->addWidget(Image2, 1, 1);
  GB_Rotate = Named(new QGroupBox(QStringLiteral(" Повернуть "), this), "GB_Rotate");
  RB_90 = FlipFormRadio(GB_Rotate, "RB_90", "90°");
  RB_180 = FlipFormRadio(GB_Rotate, "RB_180", "180°");
  RB_270 = FlipFormRadio(GB_Rotate, "RB_270", "270°");
  RB_Custom = FlipFormRadio(GB_Rotate, "RB_Custom", "Произвольно:");
  Edit1 = Named(new QLineEdit(QStringLiteral("0"), GB_Rotate), "Edit1");
  UpDown1 = Named(new QSpinBox(GB_Rotate), "UpDown1");
  UpDown1->setRange(-360, 360);
  UpDown1->setSingleStep(10);
  UpDown1->setWrapping(true);
  UpDown1->setFixedWidth(18);
  auto* rotate = new QGridLayout(GB_Rotate);
  rotate->addWidget(RB_90, 0, 0);
  rotate->addWidget(RB_180, 1, 0);
  rotate->addWidget(RB_270, 2, 0);
  rotate->addWidget(RB_Custom, 3, 0);
  rotate->addWidget(Edit1, 3, 1);
  rotate->addWidget(UpDown1, 3, 2);
  auto* groups = new QHBoxLayout();
  groups->addWidget(GB_Flip);
  groups->addWidget(GB_Rotate);
  LayOutWithButtons(groups);

  // The six choices sit in two groups: one button group keeps them
  // exclusive together, starting with none checked.
  auto* choices = new QButtonGroup(this);
  // Once a choice is made, a click can only move it to another button, not clear it, so Button2
  // stays enabled from then on.
  for (QRadioButton* radio : {RB_Horizontal, RB_Vertical, RB_90, RB_180, RB_270, RB_Custom})
    choices->addButton(radio);
  for (QRadioButton* radio : {RB_Horizontal, RB_Vertical})
    connect(radio, &QRadioButton::clicked, this, [this] { RB_HorizontalClick(); });
  for (QRadioButton* radio : {RB_90, RB_180, RB_270, RB_Custom})
    connect(radio, &QRadioButton::clicked, this, [this] { RB_90Click(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { Edit1->setText(QString::number(value)); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  // Nothing is checked yet, so this starts the form with Button2, the edit and the arrows
  // disabled.
  UpdateButtons();
}

void TGraphFlipForm::RB_HorizontalClick() {
  for (QRadioButton* radio : {RB_90, RB_180, RB_270, RB_Custom}) radio->setChecked(false);
  UpdateButtons();
}

void TGraphFlipForm::RB_90Click() {
  for (QRadioButton* radio : {RB_Horizontal, RB_Vertical}) radio->setChecked(false);
  UpdateButtons();
}

void TGraphFlipForm::UpdateButtons() {
  bool any = false;
  for (QRadioButton* radio : {RB_Horizontal, RB_Vertical, RB_90, RB_180, RB_270, RB_Custom})
    any = any || radio->isChecked();
  Button2->setEnabled(any);
  Edit1->setEnabled(RB_Custom->isChecked());
  UpDown1->setEnabled(RB_Custom->isChecked());
}

void TGraphFlipForm::Edit1Exit() { Edit1->setText(FilterNumericTextW(Edit1->text(), true, true)); }

void TGraphFlipForm::Button2Click() {
  // Filtering here means the result does not depend on editingFinished having come first.
  Edit1Exit();
  // Mode 2 stands unless a flip is checked: RB_270 leaves it at 2 with the angle 270. The last
  // branch takes for granted that RB_Custom is checked, which relies on Button2 being enabled only
  // with a choice.
  int32_t mode = 2;
  double angle = 0;
  if (RB_Horizontal->isChecked())
    mode = 0;
  else if (RB_Vertical->isChecked())
    mode = 1;
  else if (RB_90->isChecked())
    angle = 90;
  else if (RB_180->isChecked())
    angle = 180;
  else if (RB_270->isChecked())
    angle = 270;
  else
    angle = DialogTextToDouble(Edit1->text());
  if (modeOut_) *modeOut_ = mode;
  // A flip leaves the caller's angle as it was.
  if (mode == 2 && angleOut_) *angleOut_ = angle;
}

// Returns true only when ShowModalForm gives 1. Button2Click is what writes mode and degrees, so
// they keep the caller's values if it has not run.
bool AskGraphFlipRotate(QWidget* owner, int32_t& mode, double& degrees, const char* helpTopic) {
  // A std::string must not be built from a null pointer, so a null topic is passed on as an empty
  // one.
  TGraphFlipForm form(owner, &mode, &degrees, helpTopic ? helpTopic : "");
  return ShowModalForm(&form) == 1;
}
