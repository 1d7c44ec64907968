/*
 * Edits a connection's label by way of a plain state value. State() reads the widgets into a
 * TConnUserTextFrameState, the state does the loading, storing and text conversion, and
 * ShowState() writes it back to the widgets. Loading and resetting follow that read, change and
 * show path, while storing and saving need only the read. The state also decides which controls
 * are enabled, so EnableControls() runs after the text, the shown mark or editable_ changes.
 */
#include "connections/ui/conn_user_text_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/ui/form_conventions.h"

TConnUserText_Frame::TConnUserText_Frame(QWidget* owner) : QWidget(owner) {
  CB_ShowText = Named(new QCheckBox(QStringLiteral("Показывать текст:"), this), "CB_ShowText");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  CB_TextNeedsTranslation = Named(
      new QCheckBox(QStringLiteral("Требуется перевод текста"), this), "CB_TextNeedsTranslation");
  L_Alignment = Named(new QLabel(QStringLiteral("Выравнивание:"), this), "L_Alignment");
  CB_Alignment = Named(new QComboBox(this), "CB_Alignment");
  CB_Alignment->addItems({QStringLiteral("Влево"), QStringLiteral("По центру"),
                          QStringLiteral("Вправо")});
  // Centre is the starting choice, and State() reports the same index 1 when the combo has no
  // selection (-1).
  CB_Alignment->setCurrentIndex(1);
  L_Alignment->setBuddy(CB_Alignment);
  B_Clear = Named(new QPushButton(QStringLiteral("Очистить"), this), "B_Clear");

  auto* bottom = new QHBoxLayout();
  bottom->addWidget(L_Alignment);
  bottom->addWidget(CB_Alignment);
  bottom->addStretch(1);
  bottom->addWidget(B_Clear);  // right edge with the memo's
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CB_ShowText);
  layout->addWidget(Memo1, 1);
  layout->addWidget(CB_TextNeedsTranslation);
  layout->addLayout(bottom);

  // clicked comes from the user only, not from setChecked(), so ShowState() has to call
  // EnableControls() itself.
  connect(CB_ShowText, &QCheckBox::clicked, this, [this] { EnableControls(); });
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { EnableControls(); });
  connect(B_Clear, &QPushButton::clicked, this, [this] { B_ClearClick(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  EnableControls();
}

TConnUserTextFrameState TConnUserText_Frame::State() {
  TConnUserTextFrameState s;
  s.ShowText = CB_ShowText->isChecked();
  s.NeedsTranslation = CB_TextNeedsTranslation->isChecked();
  s.AlignmentIndex = CB_Alignment->currentIndex() < 0 ? 1 : CB_Alignment->currentIndex();
  s.Editable = editable_;
  s.Text = UStrToUtf8(Memo1->toPlainText());
  return s;
}

// The Editable field is not taken over here: editable_ changes only through SetEditable().
void TConnUserText_Frame::ShowState(const TConnUserTextFrameState& s) {
  {
    // Unblocked, setPlainText() would run EnableControls() while the check boxes still hold the
    // old values. The comparison spares an unchanged text, since setPlainText() also resets the
    // cursor and the undo history.
    const QSignalBlocker block(Memo1);
    const QString text = Utf8ToUStr(s.Text);
    if (Memo1->toPlainText() != text) Memo1->setPlainText(text);
  }
  CB_ShowText->setChecked(s.ShowText);
  CB_TextNeedsTranslation->setChecked(s.NeedsTranslation);
  CB_Alignment->setCurrentIndex(s.AlignmentIndex);
  EnableControls();
}

void TConnUserText_Frame::Reset() {
  TConnUserTextFrameState s = State();
  s.Reset();
  ShowState(s);
}

void TConnUserText_Frame::SetEditable(bool editable) {
  editable_ = editable;
  EnableControls();
}

void TConnUserText_Frame::LoadFromConnection(const TPlainConnection& conn) {
  TConnUserTextFrameState s = State();
  s.LoadFromConnection(conn);
  ShowState(s);
}

void TConnUserText_Frame::StoreToConnection(TPlainConnection& conn) {
  State().StoreToConnection(conn);
}

std::string TConnUserText_Frame::SaveToText() { return State().SaveToText(); }

void TConnUserText_Frame::LoadFromText(const std::string& text) {
  TConnUserTextFrameState s = State();
  s.LoadFromText(text);
  ShowState(s);
}

void TConnUserText_Frame::EnableControls() {
  const TConnUserTextFrameState s = State();
  CB_ShowText->setEnabled(s.ShowTextEnabled());
  Memo1->setEnabled(s.MemoEnabled());
  L_Alignment->setEnabled(s.AlignmentEnabled());
  CB_Alignment->setEnabled(s.AlignmentEnabled());
  CB_TextNeedsTranslation->setEnabled(s.TranslationEnabled());
  B_Clear->setEnabled(s.ClearEnabled());
}

// Clearing emits textChanged, whose handler updates the controls.
void TConnUserText_Frame::B_ClearClick() { Memo1->clear(); }
