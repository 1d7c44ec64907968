/*
 * Asks whether new objects that would be hidden should be made visible, and hands back the answer
 * as a number with a remember flag. A shared base dialog builds the controls; the two derived
 * forms supply the texts, then translate themselves. The box creates one of them on the stack per
 * question and passes it to a common helper that shows it and reads the controls afterwards, while
 * the dialog still exists.
 */
#include "editor/ui/new_object_questions_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"

namespace {

constexpr int kInvisibleObjectsWarningFlags = 48;

// The result of exec() is not used: the answer is whatever the controls hold when the dialog
// closes. A user who presses Escape without touching anything therefore gives the preset choice,
// the same as pressing OK at once.
int32_t AskNewObjectQuestion(TNewObjectQuestionDialog& dialog, bool& remember) {
  if (TMainFormServices* main = MainFormServices()) dialog.setWindowTitle(main->TitleText());
  PlaceOnScreenWhenShown(&dialog);
  dialog.exec();
  remember = dialog.RememberAnswer();
  return dialog.Choice();
}

}  // namespace

// A preset of 2 checks "do nothing"; another value, 0 included, checks the visible choice. The two
// radio buttons share this dialog as parent, which makes them exclusive, so Choice() can decide by
// looking at one of them.
TNewObjectQuestionDialog::TNewObjectQuestionDialog(const TLook& look, int32_t preset) {
  setObjectName(QString::fromLatin1(look.FormName));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // A 32 x 32 picture, whatever sizes the style's icon comes in.
  QPixmap picture = style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32);
  if (!picture.isNull() && picture.size() != QSize(32, 32))
    picture = picture.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  Image1->setPixmap(picture);
  Image1->setFixedSize(32, 32);
  top->addWidget(Image1, 0, Qt::AlignTop);
  Message = new QLabel(look.Message, this);
  Message->setObjectName(QString::fromLatin1(look.MessageName));
  Message->setWordWrap(true);
  top->addWidget(Message, 1);
  layout->addLayout(top);
  RB_VisibilityOn = new QRadioButton(look.ShowText, this);
  RB_VisibilityOn->setObjectName(QStringLiteral("RB_VisibilityOn"));
  RB_DoNothing = new QRadioButton(QStringLiteral("Ничего не предпринимать"), this);
  RB_DoNothing->setObjectName(QStringLiteral("RB_DoNothing"));
  CB_RememberAnswer =
      new QCheckBox(QStringLiteral("Запомнить ответ и больше не спрашивать"), this);
  CB_RememberAnswer->setObjectName(QStringLiteral("CB_RememberAnswer"));
  layout->addWidget(RB_VisibilityOn);
  layout->addWidget(RB_DoNothing);
  layout->addWidget(CB_RememberAnswer);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  Button1 = buttons->button(QDialogButtonBox::Ok);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  (preset == 2 ? RB_DoNothing : RB_VisibilityOn)->setChecked(true);
}

// Works on the finished controls, so it belongs in the derived constructors, after the base has
// built them. It replaces texts, so one that must survive it has to be set again afterwards.
void TNewObjectQuestionDialog::TranslateAndApplyFonts() {
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button1, nullptr, nullptr);
  ApplyFormFonts(this, true);
}

TAskAboutClassVisibilityForm::TAskAboutClassVisibilityForm(const QString& question,
                                                           int32_t preset)
    : TNewObjectQuestionDialog(
          {"TAskAboutClassVisibilityForm", "Label1", QString(),
           QStringLiteral("Включить в текущей конфигурации видимость всех классов")},
          preset) {
  TranslateAndApplyFonts();
  // The question is the caller's, whatever the form's translation says.
  Message->setText(question);
}

// The size is fixed before the form is centred and translated, so longer translated texts have to
// fit the same client area; the message label wraps.
TAskAboutFilterVisibilityForm::TAskAboutFilterVisibilityForm(int32_t preset)
    : TNewObjectQuestionDialog(
          {"TAskAboutFilterVisibilityForm", "L_Message",
           QStringLiteral("Новые объекты будут невидимыми, поскольку в подсистеме включены "
                          "фильтры, запрещающие их отображение. Выберите действие:"),
           QStringLiteral("Выключить в подсистеме все фильтры")},
          preset) {
  // A dialog-bordered form of its own client size; its controls are laid
  // out within it.
  setFixedSize(kClientWidth, kClientHeight);
  CentreOnScreenWhenShown(this);
  TranslateAndApplyFonts();
}

// The numbers match those of the preset, so an answer can be passed back as the next preset.
int32_t TNewObjectQuestionDialog::Choice() const { return RB_DoNothing->isChecked() ? 2 : 1; }

bool TNewObjectQuestionDialog::RememberAnswer() const { return CB_RememberAnswer->isChecked(); }

int32_t TNewObjectQuestionsBox::AskClassVisibility(int32_t preset, bool& remember) {
  // The translated text comes as a std::string, which fromStdString below reads as UTF-8. The
  // Russian text is the default handed to the lookup.
  const std::string question = TranslatedText(
      "Messages", "NewObjectsInInvisibleClasses", 2,
      u"Новые объекты будут невидимыми, поскольку в текущей конфигурации отключено отображение "
      u"их классов. Выберите действие:");
  TAskAboutClassVisibilityForm dialog(QString::fromStdString(question), preset);
  return AskNewObjectQuestion(dialog, remember);
}

int32_t TNewObjectQuestionsBox::AskFilterVisibility(int32_t preset, bool& remember) {
  TAskAboutFilterVisibilityForm dialog(preset);
  return AskNewObjectQuestion(dialog, remember);
}

void TNewObjectQuestionsBox::Warn(const char* key, const char16_t* defaultText) {
  MessageBoxByKey(key, defaultText, nullptr, kInvisibleObjectsWarningFlags);
}

// The static box is made on the first call and lives until the program ends, so the installed
// pointer stays valid. Calling this again installs the same object.
void InstallNewObjectQuestionsBox() {
  static TNewObjectQuestionsBox box;
  InstallNewObjectQuestions(&box);
}
