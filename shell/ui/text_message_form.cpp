#include "shell/ui/text_message_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "interface_texts/modal_windows.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "shell/program_globals.h"

namespace {

bool TextMessagesSuppressed() { return NoMessageBoxes != 0 || UnattendedRun != 0 || SilentMode; }

}  // namespace

std::function<int(QDialog*)>& TextMessageShowRunner() {
  static std::function<int(QDialog*)> runner = [](QDialog* form) { return ShowModalForm(form); };
  return runner;
}

TTextMessageForm::TTextMessageForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TextMessageForm"));
  resize(516, 273);
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  InfoImage = new QLabel(this);
  InfoImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  WarningImage = new QLabel(this);
  WarningImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  WarningImage->hide();
  auto* pictures = new QVBoxLayout;
  pictures->addWidget(InfoImage);
  pictures->addWidget(WarningImage);
  pictures->addStretch();
  body->addLayout(pictures);
  auto* texts = new QVBoxLayout;
  Label1 = new QLabel(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  RichEdit1 = new QPlainTextEdit(this);
  RichEdit1->setReadOnly(true);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichEdit1->hide();
  texts->addWidget(Label1);
  texts->addWidget(Memo1);
  texts->addWidget(RichEdit1);
  body->addLayout(texts, 1);
  layout->addLayout(body, 1);
  auto* buttons = new QHBoxLayout;
  CB_ShowNoMore = new QCheckBox(QStringLiteral("Не выводить больше это сообщение"), this);
  B_Copy = new QPushButton(QStringLiteral("Копировать"), this);
  B_Save = new QPushButton(QStringLiteral("Сохранить..."), this);
  OkButton = new QPushButton(GeneralWord(gwOKButton), this);
  CancelButton = new QPushButton(GeneralWord(gwCancelButton), this);
  B_Copy->hide();
  B_Save->hide();
  OkButton->setDefault(true);
  buttons->addWidget(CB_ShowNoMore);
  buttons->addWidget(B_Copy);
  buttons->addWidget(B_Save);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(B_Copy, &QPushButton::clicked, this, [this] { B_CopyClick(); });
}

QString TTextMessageForm::VisibleText() const {
  return RichEdit1->isVisibleTo(this) ? RichEdit1->toPlainText() : Memo1->toPlainText();
}

void TTextMessageForm::B_CopyClick() { QApplication::clipboard()->setText(VisibleText()); }

bool TTextMessageForm::SaveVisibleText(const QString& path) const {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + VisibleText().toUtf8();
  return file.write(bytes) == bytes.size();
}

void ShowTextMessage(const QString& caption, const QString& text, int32_t* noMore) {
  if ((noMore && *noMore != 0) || TextMessagesSuppressed()) return;
  TTextMessageForm form;
  form.setWindowTitle(caption);
  form.Memo1->setPlainText(text);
  form.CancelButton->hide();
  form.CB_ShowNoMore->setVisible(noMore != nullptr);
  TextMessageShowRunner()(&form);
  if (noMore && form.CB_ShowNoMore->isChecked()) *noMore = 1;
}

void ShowRichTextMessage(bool warning, const QString& caption, const QString* text,
                         const QStringList* lines) {
  if (TextMessagesSuppressed()) return;
  TTextMessageForm form;
  form.setWindowTitle(caption);
  form.Memo1->hide();
  form.RichEdit1->show();
  form.RichEdit1->setFont(form.Memo1->font());
  if (text)
    form.RichEdit1->setPlainText(*text);
  else if (lines)
    form.RichEdit1->setPlainText(lines->join(u'\n'));
  form.WarningImage->setVisible(warning);
  form.InfoImage->setVisible(!warning);
  form.CB_ShowNoMore->hide();
  form.CancelButton->hide();
  form.B_Copy->show();
  form.B_Save->show();
  TextMessageShowRunner()(&form);
}

TTwoStringsForm::TTwoStringsForm(QWidget* owner, const QString& caption, const QString& label1,
                                 std::string* value1, const QString& label2,
                                 std::string* value2, const std::string& helpTopic,
                                 int32_t labelWidth, int32_t editWidth, const char* choices)
    : QDialog(owner), value1_(value1), value2_(value2), helpTopic_(helpTopic) {
  setObjectName(QStringLiteral("TwoStringsForm"));
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* rows = new QFormLayout;
  Label1 = new QLabel(label1, this);
  Label2 = new QLabel(label2, this);
  Label1->setMinimumWidth(labelWidth);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit1 = new QLineEdit(QString::fromStdString(value1 ? *value1 : std::string()), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  Edit2 = new QLineEdit(QString::fromStdString(value2 ? *value2 : std::string()), this);
  for (QWidget* edit : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ComboBox1),
                        static_cast<QWidget*>(Edit2)})
    edit->setMinimumWidth(editWidth);
  auto* first = new QHBoxLayout;
  first->addWidget(Edit1);
  first->addWidget(ComboBox1);
  if (choices) {
    ComboBox1->addItems(QString::fromUtf8(choices).split(u'\n', Qt::SkipEmptyParts));
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(Edit1->text());
    Edit1->hide();
  } else {
    ComboBox1->hide();
  }
  rows->addRow(Label1, first);
  rows->addRow(Label2, Edit2);
  layout->addLayout(rows);
  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton(GeneralWord(gwOKButton), this);
  CancelButton = new QPushButton(GeneralWord(gwCancelButton), this);
  Button5 = new QPushButton(GeneralWord(gwHelpButton), this);
  OkButton->setDefault(true);
  Button5->setVisible(HelpTopicAvailable != 0 && !helpTopic.empty());
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(Button5);
  layout->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TTwoStringsForm::OkButtonClick() {
  const QString first = Edit1->isVisibleTo(this) ? Edit1->text() : ComboBox1->currentText();
  if (value1_) *value1_ = first.toStdString();
  if (value2_) *value2_ = Edit2->text().toStdString();
  accept();
}

bool ModalWindowOpen() {
  return ModalWindowCount > 0 || QApplication::activeModalWidget() != nullptr;
}
