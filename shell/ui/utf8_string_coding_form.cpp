/*
 * Builds a dialog that converts the text of Memo1 into a C literal in Memo2 while the user types.
 * Text changes and both check boxes lead to Convert(), which also decides whether the result can
 * be copied. Pasting replaces the whole input and converts once. A timer keeps the paste button in
 * step with the clipboard, and updating_ holds conversion back while the code itself changes the
 * input.
 */
#include "shell/ui/utf8_string_coding_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/ui/form_fonts.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/ui/form_conventions.h"
#include "shell/c_string_coding.h"

TUTF8StringCodingForm::TUTF8StringCodingForm(QWidget* parent) : QDialog(parent) {
  // Convert() returns at once while this is set, so nothing is converted before all widgets exist.
  updating_ = true;
  setObjectName(QStringLiteral("TUTF8StringCodingForm"));
  setWindowTitle(QStringLiteral("Кодирование UTF8 для Си"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Named(new QLabel(QStringLiteral("Текст:"), this), "L_Text"));
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  layout->addWidget(Memo1);
  auto* boxes = new QHBoxLayout;
  CB_AddQuotes = Named(new QCheckBox(QStringLiteral("Добавить кавычки"), this), "CB_AddQuotes");
  CB_AddRemark =
      Named(new QCheckBox(QStringLiteral("Добавить комментарий"), this), "CB_AddRemark");
  boxes->addWidget(CB_AddQuotes);
  boxes->addWidget(CB_AddRemark);
  layout->addLayout(boxes);
  layout->addWidget(Named(new QLabel(QStringLiteral("Результат:"), this), "L_Result"));
  Memo2 = Named(new QPlainTextEdit(this), "Memo2");
  Memo2->setReadOnly(true);
  Memo2->setBackgroundRole(QPalette::Button);
  layout->addWidget(Memo2);
  auto* buttons = new QHBoxLayout;
  B_Paste = Named(new QPushButton(QStringLiteral("Вставить"), this), "B_Paste");
  B_Copy = Named(new QPushButton(QStringLiteral("Копировать"), this), "B_Copy");
  Button1 = Named(new QPushButton(GeneralWord(gwOKButton), this), "Button1");
  Button1->setDefault(true);
  buttons->addWidget(B_Paste);
  buttons->addWidget(B_Copy);
  buttons->addStretch();
  buttons->addWidget(Button1);
  layout->addLayout(buttons);
  Timer1 = Named(new QTimer(this), "Timer1");
  TInterfaceGroupHolder holder;
  // Runs after the widgets are created and named, so that they are there to be translated.
  TranslateForm(holder, this, Button1, nullptr, nullptr);
  ApplyFormFonts(this, false);
  Timer1->setInterval(1000);
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Convert(); });
  // clicked comes from the user's action and not from setChecked(), so ticking a box in code does
  // not refresh the result.
  connect(CB_AddQuotes, &QCheckBox::clicked, this, [this] { Convert(); });
  connect(CB_AddRemark, &QCheckBox::clicked, this, [this] { Convert(); });
  connect(B_Paste, &QPushButton::clicked, this, [this] { B_PasteClick(); });
  connect(B_Copy, &QPushButton::clicked, this, [this] { B_CopyClick(); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  // There is no result yet; Convert() enables the button with the first one that is not empty.
  B_Copy->setEnabled(false);
  // Sets the paste button right at once instead of one timer interval (1000 ms) later.
  Timer1Timer();
  updating_ = false;
}

void TUTF8StringCodingForm::Convert() {
  if (updating_) return;
  const std::string result = CodeTextForC(Memo1->toPlainText().toStdString(),
                                          CB_AddQuotes->isChecked(), CB_AddRemark->isChecked());
  Memo2->setPlainText(QString::fromStdString(result));
  B_Copy->setEnabled(!result.empty());
}

void TUTF8StringCodingForm::Timer1Timer() {
  // A clipboard that holds no text, for instance only an image, gives an empty string and disables
  // the button.
  B_Paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

void TUTF8StringCodingForm::B_PasteClick() {
  const QString text = QApplication::clipboard()->text();
  // The clipboard may have changed since the last timer tick, so the enabled button proves
  // nothing; the input then stays as it is.
  if (text.isEmpty()) return;
  // setPlainText() emits textChanged, which would convert too. The flag silences that, so the
  // explicit Convert() below is the only run for a paste.
  updating_ = true;
  Memo1->setPlainText(text);
  updating_ = false;
  Convert();
}

void TUTF8StringCodingForm::B_CopyClick() {
  QApplication::clipboard()->setText(Memo2->toPlainText());
}
