/*
 * Lets the user pick one alignment or distribution mode per axis and turns the checked boxes into
 * a TAlignSettings. The constructor lays the form out by fixed coordinates, draws a small picture
 * for each box and stores the boxes in VerticalBoxes_ and HorizontalBoxes_, where index plus 1 is
 * the mode number. The pictures and GetSettings both rely on that order, so it must change in both
 * together. Clicks go through BoxClicked, which keeps one box per axis, and UpdateControls, which
 * decides what is enabled; GetSettings then reads the widgets without changing them.
 */
#include "pictures/ui/graph_align.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/double_text.h"
#include "interface_texts/interface_group_holder.h"
#include "platform/ui/form_conventions.h"

namespace {

QCheckBox* AlignFormBox(QWidget* page, const char* name, const char* text, int x, int y) {
  auto* box = Named(new QCheckBox(QString::fromUtf8(text), page), name);
  box->setGeometry(x, y, 110, 20);
  return box;
}

QRadioButton* AlignFormRadio(QWidget* page, const char* name, const char* text, int x, int y,
                             int w) {
  auto* radio = Named(new QRadioButton(QString::fromUtf8(text), page), name);
  radio->setGeometry(x, y, w, 20);
  return radio;
}

// The option pictures: three objects of different sizes in a 20 x 20
// square, drawn for the vertical axis (objects side by side, their tops,
// middles or bottoms lined up, or spread downwards) and turned over the
// diagonal for the horizontal axis.
constexpr int kOptionPictureSize = 20;

// One object's extent along the axis being arranged. Its place and width across the axis are the
// same in each mode and are set in OptionPicture.
struct TOptionObject {
  int Start;  // top (vertical axis)
  int Size;   // height
};

// The objects of a mode (1..7) and the guide lines across them.
void OptionObjects(int mode, TOptionObject objects[3], std::vector<int>& guides) {
  // Modes 1 to 3 use these sizes; the later modes overwrite both fields with their own numbers.
  const int sizes[3] = {6, 10, 4};
  for (int i = 0; i < 3; ++i) objects[i].Size = sizes[i];
  switch (mode) {
    case 1:  // tops on one line
      for (int i = 0; i < 3; ++i) objects[i].Start = 3;
      guides = {2};
      break;
    case 2:  // middles on one line
      // Gives the starts 7, 5 and 8, so that 7 + 3, 5 + 5 and 8 + 2 meet the guide at 10.
      for (int i = 0; i < 3; ++i) objects[i].Start = 10 - objects[i].Size / 2;
      guides = {10};
      break;
    case 3:  // bottoms on one line
      // The ends are exclusive: the starts 11, 7 and 13 put the last filled row at 16, and the
      // guide at 17 runs just below it.
      for (int i = 0; i < 3; ++i) objects[i].Start = 17 - objects[i].Size;
      guides = {17};
      break;
    case 4:  // tops at equal steps
      objects[0] = {1, 4};
      objects[1] = {7, 8};
      objects[2] = {13, 6};
      guides = {1, 7, 13};
      break;
    case 5:  // middles at equal steps
      objects[0] = {2, 4};
      objects[1] = {6, 8};
      objects[2] = {15, 2};
      guides = {4, 10, 16};
      break;
    case 6:  // equal gaps between the objects
      // The first two objects end at 5 and 13 and the next ones start at 8 and 16, so both gaps
      // are 3. OptionPicture repeats these numbers for its marks and has to change with them.
      objects[0] = {1, 4};
      objects[1] = {8, 5};
      objects[2] = {16, 3};
      guides = {};
      break;
    default:  // bottoms at equal steps
      // Start plus size gives 6, 12 and 18. This branch also takes any mode outside 1 to 6.
      objects[0] = {1, 5};
      objects[1] = {4, 8};
      objects[2] = {14, 4};
      guides = {6, 12, 18};
      break;
  }
}

QPixmap OptionPicture(int mode, bool horizontal) {
  QImage image(kOptionPictureSize, kOptionPictureSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is turned into a pixmap; the guides are
    // painted after the objects and so lie over them.
    QPainter painter(&image);
    TOptionObject objects[3];
    std::vector<int> guides;
    OptionObjects(mode, objects, guides);
    // Rectangles in vertical-axis terms; turned over for the other axis.
    const auto place = [horizontal](int x, int y, int w, int h) {
      // Swapping x with y and width with height mirrors over the diagonal: the guide of mode 1, a
      // row at y 2 and 20 wide, becomes a column at x 2 and 20 high.
      return horizontal ? QRect(y, x, h, w) : QRect(x, y, w, h);
    };
    const QColor guide(0, 0, 255);
    for (int i = 0; i < 3; ++i) {
      const QRect r = place(2 + 6 * i, objects[i].Start, 4, objects[i].Size);
      painter.fillRect(r, QColor(128, 128, 128));
      painter.setPen(QColor(0, 0, 0));
      // drawRect with a one-pixel pen reaches one pixel past the width and height, so the outline
      // is shrunk by 1 to stay on the filled area.
      painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    for (int at : guides) painter.fillRect(place(0, at, kOptionPictureSize, 1), guide);
    // Mode 6 has no guides. Its marks go into column 19, which is free because the third object
    // ends at column 17.
    if (mode == 6) {
      // The two equal gaps, marked beside the objects.
      for (const auto& [from, to] : {std::pair{5, 8}, std::pair{13, 16}})
        painter.fillRect(place(kOptionPictureSize - 1, from, 1, to - from), guide);
    }
  }
  return QPixmap::fromImage(image);
}

// Puts the option picture of `box` left of it, the box moving right by the
// picture's width and a gap.
QLabel* AlignFormPicture(QCheckBox* box, const char* name, int mode, bool horizontal) {
  auto* label = Named(new QLabel(box->parentWidget()), name);
  label->setPixmap(OptionPicture(mode, horizontal));
  // The label takes the box's place before the box moves: a box at x 8 gives a label at 8 and ends
  // up at 32 itself. A second call for the same box would shift it again.
  label->setGeometry(box->x(), box->y(), kOptionPictureSize, kOptionPictureSize);
  box->move(box->x() + kOptionPictureSize + 4, box->y());
  return label;
}

}  // namespace

TGraphAlign::TGraphAlign(QWidget* owner, int32_t count, const std::string& helpTopic,
                         bool hasReference)
    : TPictureDialog(owner, "GraphAlign", "Расположение", helpTopic) {
  PageControl1 = MakePages();
  PageControl1->setGeometry(8, 8, 330, 220);
  Tab_Align = AddPage(PageControl1, "Tab_Align", "Выровнять");
  Tab_Distribute = AddPage(PageControl1, "Tab_Distribute", "Расставить");

  auto* vertAlign = new QLabel(QStringLiteral("По вертикали"), Tab_Align);
  vertAlign->setGeometry(8, 6, 150, 18);
  auto* horzAlign = new QLabel(QStringLiteral("По горизонтали"), Tab_Align);
  horzAlign->setGeometry(168, 6, 150, 18);
  CB_Top = AlignFormBox(Tab_Align, "CB_Top", "Верх", 8, 28);
  CB_VertMiddle = AlignFormBox(Tab_Align, "CB_VertMiddle", "Середина", 8, 52);
  CB_Bottom = AlignFormBox(Tab_Align, "CB_Bottom", "Низ", 8, 76);
  CB_Left = AlignFormBox(Tab_Align, "CB_Left", "Лево", 168, 28);
  CB_HorzMiddle = AlignFormBox(Tab_Align, "CB_HorzMiddle", "Середина", 168, 52);
  CB_Right = AlignFormBox(Tab_Align, "CB_Right", "Право", 168, 76);
  RB_Align_LastSelected = AlignFormRadio(Tab_Align, "RB_Align_LastSelected",
                                         "По последнему выбранному объекту", 8, 110, 300);
  RB_Align_Border =
      AlignFormRadio(Tab_Align, "RB_Align_Border", "По крайнему объекту", 8, 134, 300);

  auto* vertDistr = new QLabel(QStringLiteral("По вертикали"), Tab_Distribute);
  vertDistr->setGeometry(8, 6, 150, 18);
  auto* horzDistr = new QLabel(QStringLiteral("По горизонтали"), Tab_Distribute);
  horzDistr->setGeometry(168, 6, 150, 18);
  CB_Distr_Tops = AlignFormBox(Tab_Distribute, "CB_Distr_Tops", "Верх", 8, 28);
  CB_Distr_VertMiddles = AlignFormBox(Tab_Distribute, "CB_Distr_VertMiddles", "Середина", 8, 50);
  CB_Distr_VertInterval =
      AlignFormBox(Tab_Distribute, "CB_Distr_VertInterval", "Интервал", 8, 72);
  CB_Distr_Bottoms = AlignFormBox(Tab_Distribute, "CB_Distr_Bottoms", "Низ", 8, 94);
  CB_Distr_Lefts = AlignFormBox(Tab_Distribute, "CB_Distr_Lefts", "Лево", 168, 28);
  CB_Distr_HorzMiddles =
      AlignFormBox(Tab_Distribute, "CB_Distr_HorzMiddles", "Середина", 168, 50);
  CB_Distr_HorzInterval =
      AlignFormBox(Tab_Distribute, "CB_Distr_HorzInterval", "Интервал", 168, 72);
  CB_Distr_Rights = AlignFormBox(Tab_Distribute, "CB_Distr_Rights", "Право", 168, 94);
  Panel1 = Named(new QFrame(Tab_Distribute), "Panel1");
  Panel1->setGeometry(4, 120, 318, 66);
  RB_Distr_FixDistance = AlignFormRadio(Panel1, "RB_Distr_FixDistance",
                                        "Фиксированное расстояние:", 4, 6, 200);
  Edit1 = Named(new QLineEdit(QStringLiteral("0"), Panel1), "Edit1");
  Edit1->setGeometry(208, 6, 60, 20);
  UpDown1 = Named(new QSpinBox(Panel1), "UpDown1");
  UpDown1->setRange(0, 1000);
  // Only the arrows, bound to the edit on its right.
  UpDown1->setGeometry(268, 6, 18, 20);
  RB_Distr_SpaceEqually = AlignFormRadio(Panel1, "RB_Distr_SpaceEqually",
                                         "Распределить равномерно", 4, 34, 300);
  // The two pages' radio buttons are separate choices.
  auto* alignGroup = new QButtonGroup(this);
  alignGroup->addButton(RB_Align_LastSelected);
  alignGroup->addButton(RB_Align_Border);
  auto* distrGroup = new QButtonGroup(this);
  distrGroup->addButton(RB_Distr_FixDistance);
  distrGroup->addButton(RB_Distr_SpaceEqually);
  RB_Distr_FixDistance->setChecked(true);

  Button2->setGeometry(84, 236, 80, 26);
  Button1->setGeometry(170, 236, 80, 26);
  Button5->setGeometry(256, 236, 80, 26);
  resize(346, 270);

  QCheckBox* vertical[7] = {CB_Top,        CB_VertMiddle,        CB_Bottom,
                            CB_Distr_Tops, CB_Distr_VertMiddles, CB_Distr_VertInterval,
                            CB_Distr_Bottoms};
  QCheckBox* horizontal[7] = {CB_Left,        CB_HorzMiddle,        CB_Right,
                              CB_Distr_Lefts, CB_Distr_HorzMiddles, CB_Distr_HorzInterval,
                              CB_Distr_Rights};
  // Image1..Image6 on the first page, Image7..Image14 on the second, each
  // row vertical then horizontal boxes in mode order.
  static const char* const imageNames[14] = {"Image1",  "Image2",  "Image3",  "Image4",
                                             "Image5",  "Image6",  "Image7",  "Image8",
                                             "Image9",  "Image10", "Image11", "Image12",
                                             "Image13", "Image14"};
  // The first three boxes of an axis are on the first page, the other four on the second. For i =
  // 4 first is 7 and second is 11, so Image8 and Image12 show mode 5.
  for (int i = 0; i < 7; ++i) {
    const int first = i < 3 ? i : 6 + (i - 3);
    const int second = i < 3 ? 3 + i : 10 + (i - 3);
    Images[first] = AlignFormPicture(vertical[i], imageNames[first], i + 1, false);
    Images[second] = AlignFormPicture(horizontal[i], imageNames[second], i + 1, true);
  }
  for (int i = 0; i < 7; ++i) {
    VerticalBoxes_[i] = vertical[i];
    HorizontalBoxes_[i] = horizontal[i];
    // setChecked does not send clicked, so the boxes that BoxClicked clears do not call it again.
    for (QCheckBox* box : {vertical[i], horizontal[i]})
      connect(box, &QCheckBox::clicked, this, [this, box] { BoxClicked(box); });
  }
  connect(RB_Distr_FixDistance, &QRadioButton::clicked, this,
          [this] { RB_Distr_FixDistanceClick(); });
  connect(RB_Distr_SpaceEqually, &QRadioButton::clicked, this,
          [this] { RB_Distr_FixDistanceClick(); });
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { Edit1->setText(QString::number(value)); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  ShowDistanceCaptionWhole();

  if (hasReference) {
    RB_Align_LastSelected->setChecked(true);
  } else {
    RB_Align_Border->setChecked(true);
    RB_Align_LastSelected->setEnabled(false);
  }
  // Spreading evenly needs an object between the two outer ones. The fixed distance is checked
  // above, so disabling this button leaves a valid choice.
  RB_Distr_SpaceEqually->setEnabled(count > 2);
  // The radio buttons were set by code, which sends no clicked signal, so the first enabled states
  // have to be set here.
  UpdateControls();
}

// Up to 28 missing pixels fit into the panel's spare room. With 30 the edit moves from 208 to 238
// and the arrows from 268 to 298; these then end at 316, and with a margin of 4 the panel needs
// 320 instead of 318, so the panel, pages and form grow by 2 and the buttons move by 2. A caption
// that fits changes nothing.
void TGraphAlign::ShowDistanceCaptionWhole() {
  // Where this platform's font draws the caption wider than its place, the
  // edit and its arrows move right by what it lacks, and the panel, pages
  // and form grow where they would no longer hold them.
  const int lacking = RB_Distr_FixDistance->sizeHint().width() - RB_Distr_FixDistance->width();
  if (lacking <= 0) return;
  RB_Distr_FixDistance->resize(RB_Distr_FixDistance->width() + lacking,
                               RB_Distr_FixDistance->height());
  for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(UpDown1)})
    w->move(w->x() + lacking, w->y());
  const int grow = UpDown1->geometry().right() + 1 + 4 - Panel1->width();
  if (grow <= 0) return;
  Panel1->resize(Panel1->width() + grow, Panel1->height());
  PageControl1->resize(PageControl1->width() + grow, PageControl1->height());
  for (QPushButton* button : {Button2, Button1, Button5})
    button->move(button->x() + grow, button->y());
  resize(width() + grow, height());
}

// Unchecking a box leaves its axis with no mode, which is allowed. Checking CB_Distr_Tops clears
// CB_Top on the other page but leaves CB_Left alone, since that belongs to the other axis.
void TGraphAlign::BoxClicked(QCheckBox* box) {
  if (box->isChecked()) {
    QCheckBox** axis = VerticalBoxes_;
    for (QCheckBox* other : HorizontalBoxes_)
      if (other == box) axis = HorizontalBoxes_;
    for (int i = 0; i < 7; ++i)
      if (axis[i] != box) axis[i]->setChecked(false);
  }
  UpdateControls();
}

// One checked box on either page is enough to enable Button2. The distance can be edited only
// while the fixed distance is chosen.
void TGraphAlign::UpdateControls() {
  bool any = false;
  for (int i = 0; i < 7; ++i)
    any = any || VerticalBoxes_[i]->isChecked() || HorizontalBoxes_[i]->isChecked();
  Button2->setEnabled(any);
  const bool fixed = RB_Distr_FixDistance->isChecked();
  Edit1->setEnabled(fixed);
  UpDown1->setEnabled(fixed);
}

void TGraphAlign::RB_Distr_FixDistanceClick() { UpdateControls(); }

void TGraphAlign::Edit1Exit() {
  const QString filtered = FilterNumericTextW(Edit1->text(), false, false);
  bool ok = false;
  const int value = filtered.toInt(&ok);
  // An empty text, a number too large for int or a negative one becomes 0.
  if (!ok || value < 0) {
    Edit1->setText(QStringLiteral("0"));
    UpDown1->setValue(0);
    return;
  }
  Edit1->setText(filtered);
  // The arrows stop at 1000 but the text may be larger. Without the blocker a typed 1500 would set
  // the box to 1000, and its signal would write 1000 back into the edit.
  const QSignalBlocker quiet(UpDown1);
  UpDown1->setValue(std::min(value, 1000));
}

// Filters the text itself, so the result does not depend on Edit1Exit having run, and a distance
// over 1000 is returned as typed. With the even spread chosen, Distance keeps the value
// TAlignSettings starts with.
TAlignSettings TGraphAlign::GetSettings() const {
  TAlignSettings settings;
  if (RB_Distr_FixDistance->isChecked()) {
    bool ok = false;
    const int value = FilterNumericTextW(Edit1->text(), false, false).toInt(&ok);
    settings.Distance = ok && value >= 0 ? value : 0;
  }
  settings.ByReference = RB_Align_LastSelected->isChecked();
  for (int i = 0; i < 7; ++i) {
    // A mode of 0 means none found yet, so the first checked box in order wins: index 5, the
    // interval box, gives mode 6.
    if (settings.VerticalMode == 0 && VerticalBoxes_[i]->isChecked()) settings.VerticalMode = i + 1;
    if (settings.HorizontalMode == 0 && HorizontalBoxes_[i]->isChecked())
      settings.HorizontalMode = i + 1;
  }
  return settings;
}

