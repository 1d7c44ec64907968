/*
 * Builds the channel dialog in code and moves values between its widgets and Editing, which keeps
 * the text, the type chain and the direction and judges them. The constructor creates and connects
 * the widgets, opens Editing and then shows its state. Later each handler first copies its
 * widget's value into Editing and then redraws from it. The caller's variables are written only in
 * Button2Click, after Editing has accepted the input.
 */
#include "connections/ui/add_channel_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "connections/ui/form_help_key.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "variables/var.h"

// Whether `direction` and `var` are null is passed to Editing as two flags, so it knows which
// results are wanted. The variable in `var` is lent to Editing as a plain pointer and stays with
// the caller until OK replaces it.
TAddChannelForm::TAddChannelForm(QWidget* owner, std::vector<std::string> taken,
                                 const TAddChannelStart* start, std::string* name,
                                 std::string* remark, int32_t* direction,
                                 std::unique_ptr<TVar>* var, bool addMode,
                                 const std::string& helpKey)
    : QDialog(owner),
      Editing(std::move(taken), start, name ? *name : std::string(),
              remark ? *remark : std::string(), direction != nullptr, var != nullptr,
              var ? var->get() : nullptr, addMode),
      name_(name),
      remark_(remark),
      direction_(direction),
      var_(var),
      helpKey_(helpKey) {
  setWindowTitle(QStringLiteral("Добавить канал"));
  GB_Channel = Named(new QGroupBox(QStringLiteral(" Канал "), this), "GB_Channel");
  Edit1 = Named(new QLineEdit(GB_Channel), "Edit1");
  // Leaving the field is noticed in eventFilter, which checks the name through Edit1Exit.
  Edit1->installEventFilter(this);
  Button4 = Named(new QPushButton(QStringLiteral("?"), GB_Channel), "Button4");
  auto* channel = new QGridLayout(GB_Channel);
  channel->addWidget(new QLabel(QStringLiteral("Имя:"), GB_Channel), 0, 0);
  channel->addWidget(Edit1, 0, 1);
  channel->addWidget(Button4, 0, 2);
  channel->addWidget(new QLabel(QStringLiteral("Тип:"), GB_Channel), 1, 0);
  for (int32_t i = 0; i < TVarTypeChain::ListCount; ++i) {
    const std::string objectName = "ComboBox" + std::to_string(i + 1);
    ComboBoxes[size_t(i)] = Named(new QComboBox(GB_Channel), objectName.c_str());
    channel->addWidget(ComboBoxes[size_t(i)], 1 + i, 1);
    // `activated` comes only from a choice by the user, so setting the lists in ShowTypes does not
    // lead back here.
    connect(ComboBoxes[size_t(i)], &QComboBox::activated, this, [this, i] { ComboBoxChange(i); });
  }
  GB_Connection = Named(new QGroupBox(QStringLiteral(" Подключение "), this), "GB_Connection");
  RB_ConnectToInput = Named(new QRadioButton(QStringLiteral("Подключить ко входу"), GB_Connection),
                            "RB_ConnectToInput");
  RB_ConnectToOutput = Named(
      new QRadioButton(QStringLiteral("Подключить к выходу"), GB_Connection), "RB_ConnectToOutput");
  auto* connection = new QVBoxLayout(GB_Connection);
  connection->addWidget(RB_ConnectToInput);
  connection->addWidget(RB_ConnectToOutput);
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button3 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button3");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  for (QPushButton* b : {Button2, Button1, Button3}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_Channel);
  layout->addWidget(GB_Connection);
  layout->addStretch(1);
  layout->addLayout(buttons);

  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button3, Button1);
  ApplyFormFonts(this, false);
  // Alt with an arrow key moves the dialog whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);
  // Set after TranslateForm, so that the edit caption is the one that remains.
  if (!Editing.AddMode) setWindowTitle(QString::fromStdString(Editing.EditCaption()));
  Button3->setVisible(HelpTopicAvailable != 0 && !helpKey_.empty());

  // Open has to come before the widgets are set, because the lines below show the state it leaves
  // in Editing.
  Editing.Open();
  GB_Connection->setVisible(Editing.ConnectionShown);
  RB_ConnectToOutput->setEnabled(Editing.ToOutputEnabled);
  if (Editing.ConnectionShown && start) {
    RB_ConnectToInput->setChecked(Editing.ToInput);
    RB_ConnectToOutput->setChecked(!Editing.ToInput);
  }
  {
    // The signal is held back while the text is set; Edit1Change is then called once by hand to
    // bring the OK button into step.
    const QSignalBlocker block(Edit1);
    Edit1->setText(Utf8ToUStr(Editing.Text));
  }
  Edit1Change();
  ShowTypes();
}

// Makes the type lists show the chain: its items, its selection and which lists are visible.
// Signals are blocked meanwhile, and the form's height is fitted at the end because the number of
// visible lists may have changed.
void TAddChannelForm::ShowTypes() {
  for (int32_t i = 0; i < TVarTypeChain::ListCount; ++i) {
    QComboBox* box = ComboBoxes[size_t(i)];
    const QSignalBlocker block(box);
    if (box->count() != Editing.Chain.Items(i).size()) {
      box->clear();
      box->addItems(Editing.Chain.Items(i));
    }
    box->setCurrentIndex(Editing.Chain.Selected(i));
    box->setVisible(Editing.Chain.IsVisible(i));
  }
  AdjustLayout();
}

// The choice goes into the chain first; then all the lists are drawn again from it, not just the
// one that was used.
void TAddChannelForm::ComboBoxChange(int32_t list) {
  Editing.ChooseType(list, ComboBoxes[size_t(list)]->currentIndex());
  ShowTypes();
}

bool TAddChannelForm::Edit1Exit() {
  Editing.Text = UStrToUtf8(Edit1->text());
  // False from CheckName means the name stands. Otherwise the field gets back the text that
  // Editing now holds.
  if (!Editing.CheckName()) return false;
  {
    const QSignalBlocker block(Edit1);
    Edit1->setText(Utf8ToUStr(Editing.Text));
  }
  Edit1Change();
  // The focus is on its way to another control at this moment, so taking it back waits for the
  // next turn of the event loop. With Edit1 as the context the call is dropped if the field is
  // destroyed first.
  QTimer::singleShot(0, Edit1, [edit = Edit1] { edit->setFocus(); });
  return true;
}

void TAddChannelForm::Edit1Change() {
  Editing.Text = UStrToUtf8(Edit1->text());
  Button2->setEnabled(Editing.OkEnabled());
}

void TAddChannelForm::Button4Click() { BusChannelNameHelpMsg(); }

void TAddChannelForm::Button2Click() {
  Editing.Text = UStrToUtf8(Edit1->text());
  Editing.ToInput = RB_ConnectToInput->isChecked();
  TAddChannelResult result;
  // On refusal the form stays open with the text Editing kept, and none of the caller's variables
  // has been touched.
  if (!Editing.Accept(result)) {
    const QSignalBlocker block(Edit1);
    Edit1->setText(Utf8ToUStr(Editing.Text));
    return;
  }
  if (var_) *var_ = std::move(result.Var);
  if (name_) *name_ = result.Name;
  if (remark_) *remark_ = result.Remark;
  if (direction_) *direction_ = result.Direction;
  done(kIdOk);
}

void TAddChannelForm::Button3Click() {
  if (helpKey_.empty()) return;
  // Focus moves to Button1 only if the help button had it. When help was opened with the key from
  // another control, the focus stays there.
  const bool hadFocus = Button3->hasFocus();
  OpenHelpTopic(HelpTopicFile.GetUnicode(), helpKey_, 0);
  if (hadFocus) Button1->setFocus();
}

// Sums the heights of the hidden type lists, so two hidden lists of 24 pixels give 48, and lets
// AddChannelLayout work out the form's height from that. The first list is not counted, as the
// loop starts at 1.
void TAddChannelForm::AdjustLayout() {
  int32_t hidden = 0;
  for (int32_t i = 1; i < TVarTypeChain::ListCount; ++i)
    if (!Editing.Chain.IsVisible(i)) hidden += ComboBoxes[size_t(i)]->sizeHint().height();
  const TAddChannelLayout l = AddChannelLayout(hidden, Editing.ConnectionShown,
                                               GB_Connection->sizeHint().height());
  // The computed height never goes below what the visible controls need.
  resize(width(), std::max(l.FormHeight, minimumSizeHint().height()));
  // Keep the form's bottom on the work area.
  QScreen* screen = this->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry().isValid() ? screen->availableGeometry()
                                                           : screen->geometry();
  const QRect frame = frameGeometry();
  // With the frame's bottom at 1100 and the area's at 1039, the form moves up by 61 pixels. A form
  // that already fits is left where it is.
  if (frame.bottom() > area.bottom()) move(x(), y() - (frame.bottom() - area.bottom()));
}

void TAddChannelForm::keyPressEvent(QKeyEvent* event) {
  if (HandleFormHelpKey(event, Button3->isVisible(), [this] { Button3Click(); })) return;
  QDialog::keyPressEvent(event);
}

// The event is passed on after the check, so the line edit still does its own work on losing the
// focus.
bool TAddChannelForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::FocusOut) Edit1Exit();
  return QDialog::eventFilter(watched, event);
}
