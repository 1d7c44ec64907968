/*
 * Shows a variable type as a column of combo boxes and offers that column in a small frameless
 * dialog. The chain object holds the lists and selections; the methods that change it then call
 * ShowChain, which copies its state to the boxes and fits the height. A user's pick goes through
 * ComboBox2Change to the chain, back to the boxes and then to OnChanged, which the dialog uses to
 * lay itself out again. Changes made by code through Init, Reset or the setters don't call
 * OnChanged.
 */
#include "scheme/ui/var_type_frame.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

#include "foundation/key_state.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "platform/virtual_keys.h"

namespace {

// Distance between the tops of two boxes: 0, 24, 48 and so on. A box 21 high leaves a gap of 3.
constexpr int32_t kTypeBoxStep = 24;

}  // namespace

TVarTypeFrame::TVarTypeFrame(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("VarTypeFrame"));
  resize(132, 144);
  for (int32_t i = 0; i < TVarTypeChain::ListCount; ++i) {
    auto* box = new QComboBox(this);
    // Object names start at ComboBox2 for list 0, so the number in a name is the list index plus
    // 2.
    box->setObjectName(QStringLiteral("ComboBox%1").arg(i + 2));
    box->setMaxVisibleItems(15);
    box->setGeometry(0, i * kTypeBoxStep, width(), 21);
    box->setVisible(i == 0);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so ShowChain
    // doesn't loop back here. The index i is captured by value because each box needs its own.
    connect(box, qOverload<int>(&QComboBox::activated), this, [this, i](int) { ComboBox2Change(i); });
    Boxes[i] = box;
  }
}

void TVarTypeFrame::ShowChain() {
  for (int32_t i = 0; i < TVarTypeChain::ListCount; ++i) {
    QComboBox* box = Boxes[i];
    // Refilling and selecting would otherwise emit index signals for changes that came from the
    // chain itself.
    const QSignalBlocker blocker(box);
    // A box is refilled only if its items differ. The counts are compared first, so the item loop
    // runs only on lists of equal length and stays within range.
    if (box->count() != Chain.Items(i).size() ||
        [&] {
          for (int32_t r = 0; r < box->count(); ++r)
            if (box->itemText(r) != Chain.Items(i)[r]) return true;
          return false;
        }()) {
      box->clear();
      box->addItems(Chain.Items(i));
    }
    // Set even when the items were kept, and after any refill, because clearing and adding items
    // changes the current index.
    box->setCurrentIndex(Chain.Selected(i));
    box->setVisible(Chain.IsVisible(i));
  }
  UpdateHeight();
}

void TVarTypeFrame::Init(bool allowRuntime, bool allowMatrix, int32_t typeMask, int32_t levels,
                         const std::string& structName, bool allowStructures, bool allowArray) {
  Chain.Init(allowRuntime, allowMatrix, typeMask, levels, structName, allowStructures, allowArray);
  ShowChain();
}

void TVarTypeFrame::Reset() {
  Chain.Reset();
  ShowChain();
}

void TVarTypeFrame::SetTypeText(const std::string& types, const std::string& structName) {
  Chain.SetTypeText(types, structName);
  ShowChain();
}

void TVarTypeFrame::SetTypeByLevels(char letter, int32_t levels, bool firstIsArray,
                                    const std::string& structName) {
  Chain.SetTypeByLevels(letter, levels, firstIsArray, structName);
  ShowChain();
}

void TVarTypeFrame::ComboBox2Change(int32_t list) {
  // The chain must take the choice first, since it can alter the lists, and ShowChain must run
  // before OnChanged so that the listener sees the new height.
  Chain.Choose(list, Boxes[list]->currentIndex());
  ShowChain();
  if (OnChanged) OnChanged();
}

void TVarTypeFrame::SetEnabled(bool enabled) {
  for (QComboBox* box : Boxes) box->setEnabled(enabled);
}

void TVarTypeFrame::SetAllWidths(int32_t width) {
  if (this->width() != width) resize(width, height());
  for (QComboBox* box : Boxes) box->resize(width, box->height());
}

// Stops at the first hidden box, so the visible ones must form an unbroken run from the top. Two
// boxes 21 high: the second covers 24 to 44, bottom becomes 45 and the frame 46 high. With none
// visible the height is 1.
void TVarTypeFrame::UpdateHeight() {
  int32_t bottom = 0;
  for (int32_t i = 0; i < TVarTypeChain::ListCount && Chain.IsVisible(i); ++i)
    bottom = Boxes[i]->geometry().bottom() + 1;
  resize(width(), bottom + 1);
}

int32_t TVarTypeFrame::FullHeight() const {
  int32_t height = Boxes[0]->y();
  for (int32_t i = 0; i <= Chain.MaxLevels() && i < TVarTypeChain::ListCount; ++i)
    height += Boxes[i]->height();
  return height + 1;
}

void TVarTypeFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!AutoWidth) return;
  // Switched off while the boxes are adjusted, so that a resize event raised by SetAllWidths on
  // this frame would not start the work again.
  AutoWidth = false;
  SetAllWidths(width());
  AutoWidth = true;
}

TVarTypeSelForm::TVarTypeSelForm(QWidget* owner, const std::string& structName,
                                 const std::string& types, int32_t top, int32_t left)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog) {
  setObjectName(QStringLiteral("VarTypeSelForm"));
  move(left, top);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  VarTypeFrame1 = new TVarTypeFrame(Panel1);
  VarTypeFrame1->setObjectName(QStringLiteral("VarTypeFrame1"));
  VarTypeFrame1->move(5, 5);
  Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Отмена"), Panel1);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
  // Fonts and button texts are set before the layout at the end, which depends on the buttons'
  // size hints.
  ApplyFormFonts(this, false);
  Button1->setText(GeneralWord(gwOKButton));
  Button2->setText(GeneralWord(gwCancelButton));
  // The lists have the focus: F1 and Alt+arrows reach the form before them.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpAndMove(this, "m_VarTypeSel", key, handled, shift);
  });
  // Init prepares the chain before the starting type is put into it. Neither call reports through
  // OnChanged, so the first layout is requested explicitly below.
  VarTypeFrame1->Init(true, true, 0, -1, "", true, false);
  VarTypeFrame1->SetTypeText(types, structName);
  VarTypeFrame1->OnChanged = [this] { VarTypeFrame1Resize(); };
  VarTypeFrame1Resize();
}

// Fits panel and dialog around the frame, leaving 100 pixels beside it for the buttons. A frame 46
// high at y = 5 needs 53, two buttons with a height hint of 24 need 58, so the height is 58.
// Button2 then starts at 58 - 24 - 5 = 29, exactly where Button1 ends; a taller frame moves them
// apart.
void TVarTypeSelForm::VarTypeFrame1Resize() {
  const int32_t buttons = Button1->sizeHint().height() + Button2->sizeHint().height() + 10;
  const int32_t frame = VarTypeFrame1->y() + VarTypeFrame1->height() + 2;
  const int32_t height = std::max(buttons, frame);
  const int32_t width = VarTypeFrame1->width() + 100;
  Panel1->setGeometry(0, 0, width, height);
  Button1->move(VarTypeFrame1->width() + 12, 5);
  Button2->move(VarTypeFrame1->width() + 12, height - Button2->sizeHint().height() - 5);
  resize(width, height);
}
