#include "editor/ui/new_object_questions_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"

namespace {

constexpr int kInvisibleObjectsWarningFlags = 48;

int32_t AskNewObjectQuestion(const QString& question, const QString& showText, int32_t preset,
                             bool& remember) {
  TNewObjectQuestionDialog dialog(question, showText, preset);
  if (TMainFormServices* main = MainFormServices()) dialog.setWindowTitle(main->TitleText());
  dialog.exec();
  remember = dialog.RememberAnswer();
  return dialog.Choice();
}

}  // namespace

TNewObjectQuestionDialog::TNewObjectQuestionDialog(const QString& question,
                                                   const QString& showText, int32_t preset) {
  setObjectName(QStringLiteral("TAskAboutVisibilityForm"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(question, this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setWordWrap(true);
  layout->addWidget(label);
  RB_VisibilityOn = new QRadioButton(showText, this);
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
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Button1"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  (preset == 2 ? RB_DoNothing : RB_VisibilityOn)->setChecked(true);
}

int32_t TNewObjectQuestionDialog::Choice() const { return RB_DoNothing->isChecked() ? 2 : 1; }

bool TNewObjectQuestionDialog::RememberAnswer() const { return CB_RememberAnswer->isChecked(); }

int32_t TNewObjectQuestionsBox::AskClassVisibility(int32_t preset, bool& remember) {
  const std::string question = TranslatedText(
      "Messages", "NewObjectsInInvisibleClasses", 2,
      u"Новые объекты будут невидимыми, поскольку в текущей конфигурации отключено отображение "
      u"их классов. Выберите действие:");
  return AskNewObjectQuestion(
      QString::fromStdString(question),
      QStringLiteral("Включить в текущей конфигурации видимость всех классов"), preset, remember);
}

int32_t TNewObjectQuestionsBox::AskFilterVisibility(int32_t preset, bool& remember) {
  const std::string question = TranslatedText(
      "Messages", "NewObjectsInFilteredClasses", 2,
      u"Новые объекты будут невидимыми, поскольку в подсистеме включены фильтры по классам. "
      u"Выберите действие:");
  return AskNewObjectQuestion(QString::fromStdString(question),
                              QStringLiteral("Выключить в подсистеме все фильтры"), preset,
                              remember);
}

void TNewObjectQuestionsBox::Warn(const char* key, const char16_t* defaultText) {
  MessageBoxByKey(key, defaultText, nullptr, kInvisibleObjectsWarningFlags);
}

void InstallNewObjectQuestionsBox() {
  static TNewObjectQuestionsBox box;
  InstallNewObjectQuestions(&box);
}
