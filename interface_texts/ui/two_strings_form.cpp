/*
 * Builds a dialog around two strings that belong to the caller: the constructor copies them into
 * the controls, and only `OkButtonClick` writes them back, so cancelling leaves them as they were.
 * The first row holds both a line edit and a combo box, of which one is hidden; which one it is
 * later decides where the first value is read from.
 */
#include "interface_texts/ui/two_strings_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/typed_combo_text.h"
#include "interface_texts/general_words.h"
#include "platform/ui/form_conventions.h"
#include "platform/virtual_keys.h"

namespace {
// Between a caption's text and its value, inside the caption's column.
constexpr int kCaptionGap = 6;
}  // namespace

// The gap is a margin inside the label, so it counts towards `width`: a column of 100 leaves 94
// pixels for the caption.
void SetTwoStringsCaptionColumn(QLabel* caption, int32_t width) {
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  caption->setContentsMargins(0, 0, kCaptionGap, 0);
  if (width > 0) caption->setFixedWidth(width);
}

void SetTwoStringsValueColumn(QWidget* value, int32_t width) {
  if (width > 0) value->setFixedWidth(width);
}

// Either value pointer may be null; its field then starts empty and nothing is written for it.
// Otherwise the strings must outlive the dialog's use, since OK writes through the stored
// pointers. A null `choices` selects the plain line edit.
TTwoStringsForm::TTwoStringsForm(QWidget* owner, const QString& caption, const QString& label1,
                                 std::string* value1, const QString& label2,
                                 std::string* value2, const std::string& helpTopic,
                                 int32_t labelWidth, int32_t editWidth, const char* choices)
    : QDialog(owner), value1_(value1), value2_(value2), helpTopic_(helpTopic) {
  setObjectName(QStringLiteral("TTwoStringsForm"));
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* rows = new QFormLayout;
  Label1 = Named(new QLabel(label1, this), "Label1");
  Label2 = Named(new QLabel(label2, this), "Label2");
  SetTwoStringsCaptionColumn(Label1, labelWidth);
  SetTwoStringsCaptionColumn(Label2, labelWidth);
  Edit1 = Named(new QLineEdit(QString::fromStdString(value1 ? *value1 : std::string()), this),
                "Edit1");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  KeepTypedComboText(ComboBox1);
  Edit2 = Named(new QLineEdit(QString::fromStdString(value2 ? *value2 : std::string()), this),
                "Edit2");
  for (QWidget* edit : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ComboBox1),
                        static_cast<QWidget*>(Edit2)})
    SetTwoStringsValueColumn(edit, editWidth);
  // The gap already lies inside the caption column; spacing from the layout would be added to it
  // and widen the dialog beyond the two given widths.
  rows->setHorizontalSpacing(0);
  rows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* first = new QHBoxLayout;
  first->addWidget(Edit1);
  first->addWidget(ComboBox1);
  if (choices) {
    // Blank lines are dropped, so "a\nb\n" gives two choices and no empty third.
    ComboBox1->addItems(QString::fromUtf8(choices).split(u'\n', Qt::SkipEmptyParts));
    // Filling an empty combo box makes its first item current. The selection is cleared first and
    // the text set after it, so that the caller's value shows even when it isn't among the
    // choices; the other order would wipe the text.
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
  OkButton = Named(new QPushButton(GeneralWord(gwOKButton), this), "OkButton");
  CancelButton = Named(new QPushButton(GeneralWord(gwCancelButton), this), "CancelButton");
  Button5 = Named(new QPushButton(GeneralWord(gwHelpButton), this), "Button5");
  OkButton->setDefault(true);
  Button5->setVisible(HelpTopicAvailable != 0 && !helpTopic.empty());
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(Button5);
  layout->addLayout(buttons);
  ApplyFormFonts(this, false);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpButton(this, Button5, key, handled, shift);
  });
}

void TTwoStringsForm::OkButtonClick() {
  // `isVisibleTo(this)` asks whether the edit itself was hidden, regardless of whether the dialog
  // is on screen, so the right control is read even when the method is called on a dialog not
  // shown.
  const QString first = Edit1->isVisibleTo(this) ? Edit1->text() : ComboBox1->currentText();
  // Both strings are stored before `accept()`, so they are ready when the modal call returns.
  if (value1_) *value1_ = first.toStdString();
  if (value2_) *value2_ = Edit2->text().toStdString();
  accept();
}

void TTwoStringsForm::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), helpTopic_, 0);
  FocusButtonFallback(Button5, CancelButton);
}
