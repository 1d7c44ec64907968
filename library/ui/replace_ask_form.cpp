/*
 * Lays out and runs the six-button question dialog. The constructor creates the buttons on a grid
 * and remembers their positions as slots, which Arrange later hands to the buttons a question
 * offers. Arrange must run before the dialog is shown, since it also sets the height, the default
 * tag and the starting answer that showEvent and Answer use. AskReplace takes these steps in
 * order.
 */
#include "library/ui/replace_ask_form.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/ui/form_conventions.h"

namespace {

// Three columns from x = 12 with gaps of 9 end at 12 + 3 * 125 + 2 * 9 = 405, inside the client
// width of 420.
constexpr int kButtonWidth = 125, kButtonHeight = 25;
// The design: the question above two rows of three buttons.
constexpr int kClientWidth = 420, kFirstRowTop = 72, kRowStep = 32, kClientBottomGap = 12;

}  // namespace

TReplaceAskForm::TReplaceAskForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TReplaceAskForm"));
  setFont(FormFont());
  Image1 = Named(new QLabel(this), "Image1");
  const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion);
  Image1->setPixmap(icon.pixmap(32, 32));
  Image1->setGeometry(12, 12, 32, 32);
  Label1 = Named(new QLabel(this), "Label1");
  Label1->setWordWrap(true);
  Label1->setGeometry(56, 12, kClientWidth - 68, kFirstRowTop - 20);
  // Slots count along the rows: slot 4 is column 1, row 1, so x = 12 + 134 = 146 and y = 72 + 32 =
  // 104. The tag serves both as the button's bit in the mask and as its answer.
  auto button = [this](const char* name, const QString& caption, int32_t tag, int slot) {
    auto* b = Named(new QPushButton(caption, this), name);
    b->setProperty("tag", tag);
    const int column = slot % 3, row = slot / 3;
    b->setGeometry(12 + column * (kButtonWidth + 9), kFirstRowTop + row * kRowStep, kButtonWidth,
                   kButtonHeight);
    connect(b, &QPushButton::clicked, this, [this, tag] {
      answer_ = tag;
      // Cancel closes as the dialog's own cancel does: the answer is 32.
      if (tag == kReplaceAskCancel) reject(); else accept();
    });
    return b;
  };
  // The design's six positions: Yes, No, Other name on the top row, the
  // "to all" answers and Cancel below.
  YesButton = button("YesButton", GeneralWord(gwYesButton), kReplaceAskYes, 0);
  NoButton = button("NoButton", GeneralWord(gwNoButton), kReplaceAskNo, 1);
  ChangeNameButton =
      button("ChangeNameButton", QStringLiteral("Другое имя"), kReplaceAskOtherName, 2);
  YesAllButton = button("YesAllButton", QStringLiteral("Да - для всех"), kReplaceAskYesAll, 3);
  NoAllButton = button("NoAllButton", QStringLiteral("Нет - для всех"), kReplaceAskNoAll, 4);
  CancelButton = button("CancelButton", QStringLiteral("Отмена"), kReplaceAskCancel, 5);
  const int clientHeight = kFirstRowTop + kRowStep + kButtonHeight + kClientBottomGap;
  setFixedWidth(kClientWidth);
  resize(kClientWidth, clientHeight);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, CancelButton);
  ApplyFormFonts(this, true);
  // The general texts stand for Yes and No in every form.
  YesButton->setText(GeneralWord(gwYesButton));
  NoButton->setText(GeneralWord(gwNoButton));

  // The slots are the design's places of the buttons, in their order.
  const std::array<QPushButton*, 6> ordered = Ordered();
  // Taken before Arrange moves anything, so repeated calls start from the design's places and not
  // from the previous question's.
  for (size_t i = 0; i < ordered.size(); ++i) slots_[i] = ordered[i]->pos();
  // The space from the top of a button in the last row to the dialog's bottom: 141 - 104 = 37.
  bottomDistance_ = clientHeight - CancelButton->y();
}

std::array<QPushButton*, 6> TReplaceAskForm::Ordered() const {
  return {YesButton, NoButton, ChangeNameButton, YesAllButton, NoAllButton, CancelButton};
}

// With mask 35 (Yes, No, Cancel) the buttons take slots 0, 1 and 2, and the height becomes 72 + 37
// = 109; a fourth button starts the second row and gives 141.
bool TReplaceAskForm::Arrange(const QString& text, const QString& caption, int32_t mask,
                              int32_t defaultTag) {
  setWindowTitle(caption);
  Label1->setText(text);
  defaultTag_ = defaultTag;
  answer_ = kReplaceAskCancel;
  int used = 0;
  for (QPushButton* b : Ordered()) {
    const int32_t tag = b->property("tag").toInt();
    if ((mask & tag) && used < int(slots_.size())) {
      b->move(slots_[size_t(used++)]);
      b->show();
    } else {
      b->hide();
    }
  }
  if (used == 0) return false;
  setFixedHeight(slots_[size_t(used - 1)].y() + bottomDistance_);
  return true;
}

// The default is set here because a child's isVisible is true only once its window is shown. A
// default tag outside the mask matches no visible button and changes nothing.
void TReplaceAskForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  for (QPushButton* b : Ordered())
    if (b->isVisible() && b->property("tag").toInt() == defaultTag_) {
      b->setDefault(true);
      b->setFocus();
    }
}

int32_t AskReplace(const QString& text, const QString& caption, int32_t mask, int32_t defaultTag,
                   QWidget* owner) {
  TReplaceAskForm form(owner);
  if (!form.Arrange(text, caption, mask, defaultTag)) return kReplaceAskCancel;
  PlaceOnScreenWhenShown(&form);
  // exec only tells accepted from rejected; which button accepted is kept in the form.
  if (form.exec() != QDialog::Accepted) return kReplaceAskCancel;
  return form.Answer();
}
