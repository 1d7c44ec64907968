/*
 * Builds a small dialog that turns one or two chosen indices into an element name. Each change of
 * a spin box runs EditChange, which passes both values to Choice and shows the resulting name in
 * Label1; OK copies that label to the caller's string. On its first show the form moves so that
 * the first spin box lies under the mouse, or to the middle of the primary screen if that fails.
 */
#include "scheme/ui/array_index_form.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <vector>

#include "foundation/key_state.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"

// The second index comes before the first here, while Choice takes them the other way round.
TArrayIndexForm::TArrayIndexForm(QWidget* owner, int32_t secondIndex, int32_t firstIndex,
                                 std::string* result, const std::string& baseName, bool isArray)
    : QDialog(owner), Choice(baseName, isArray, firstIndex, secondIndex), result_(result) {
  setObjectName(QStringLiteral("ArrayIndexForm"));
  setWindowTitle(QString::fromStdString(Choice.Caption()));
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setGeometry(8, 8, 220, 28);
  Label1 = new QLabel(Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(4, 4, 212, 20);
  L_Index = new QLabel(QString::fromStdString(Choice.IndexLabel()), this);
  L_Index->setObjectName(QStringLiteral("L_Index"));
  L_Index->setGeometry(8, 48, 60, 20);
  auto makeSpin = [this](const char* name, int32_t x, int32_t value) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(name));
    // The range must precede the value: a spin box starts with 0 to 99 and would clamp a larger
    // index.
    spin->setRange(0, TArrayIndexChoice::MaxIndex);
    spin->setGroupSeparatorShown(false);
    spin->setValue(value);
    spin->setGeometry(x, 46, 70, 22);
    // Connected after setValue, so EditChange, which reads both spin boxes, can't run before Edit2
    // exists.
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this] { EditChange(); });
    return spin;
  };
  Edit1 = makeSpin("Edit1", 72, Choice.First());
  Edit2 = makeSpin("Edit2", 150, Choice.Second());
  Edit2->setVisible(!isArray);
  Button2 = new QPushButton(QStringLiteral("OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setDefault(true);
  Button2->setGeometry(60, 80, 80, 26);
  Button1 = new QPushButton(QStringLiteral("Отмена"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(148, 80, 80, 26);
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Cancel ends with 2 and OK with 1, while QDialog's own reject gives 0, so a caller should test
  // for 1 rather than for non-zero.
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  resize(236, 114);
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, nullptr, Button1);
  ApplyFormFonts(this, false);
  // A matrix asks for two indices under texts of its own; an array keeps
  // the form's (translated) ones.
  if (!isArray) {
    setWindowTitle(QString::fromStdString(Choice.Caption()));
    L_Index->setText(QString::fromStdString(Choice.IndexLabel()));
  }
  // The starting values were set before the signals were connected, so the name is shown for the
  // first time here.
  EditChange();
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpAndMove(this, Choice.HelpTopic(), key, handled, shift);
  });
}

void TArrayIndexForm::EditChange() {
  Choice.SetFirst(Edit1->value());
  Choice.SetSecond(Edit2->value());
  Label1->setText(QString::fromStdString(Choice.ElementName()));
}

void TArrayIndexForm::Button2Click() {
  // `result_` may be null; the string must outlive the dialog, since it is written only now.
  if (result_) *result_ = Label1->text().toStdString();
  done(1);
}

void TArrayIndexForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!placeAtMouse_) return;
  // Cleared at the first show, so a form hidden and shown again stays where the user left it.
  placeAtMouse_ = false;
  std::vector<RECT> areas;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->availableGeometry();
    // QRect::right() is left + width - 1, so the edges are computed: a screen 1920 wide at 0 gives
    // 1920, not 1919.
    areas.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
  }
  const QPoint mouse = QCursor::pos();
  // Relative to the form, as Edit1 is its direct child.
  const QPoint spin = Edit1->geometry().center();
  int32_t left = x();
  int32_t top = y();
  if (!TArrayIndexChoice::PlaceUnderMouse(left, top, width(), height(), spin.x(), spin.y(),
                                          mouse.x(), mouse.y(), areas)) {
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
      const QRect r = primary->geometry();
      // A 236 x 114 form on a 1920 x 1080 screen at 0,0 goes to 842, 483.
      left = r.left() + (r.width() - width()) / 2;
      top = r.top() + (r.height() - height()) / 2;
    }
  }
  move(left, top);
}
