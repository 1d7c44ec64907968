/*
 * Shows a fixed-size modal dialog about a failed model function and turns the user's choice into a
 * modal result. The constructor translates the captions, fills in the error texts and only then
 * places the controls by hand, because the sizes depend on the final texts and font. OK records
 * the choice before closing, while a double click, caught by the event filter, closes without
 * recording it. The report code reaches the dialog through the function that
 * InstallDllExceptionMsgForm registers.
 */
#include "execution/ui/dll_exception_msg_form.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "foundation/ui/form_fonts.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"

namespace {

// Smallest width of the form, margins included; the constructor widens it when the choices need
// more.
constexpr int kExceptionFormWidth = 470;
constexpr int kExceptionFormMargin = 8;
constexpr int kExceptionFormCaptionWidth = 120;
constexpr int kExceptionFormLineHeight = 22;
// Design distance between the last line and the choice.
constexpr int kExceptionFormChoiceGap = 30;

// A sunken one-line value field made from a label, whose text can be selected with the mouse and
// so copied into an error report.
QLabel* ExceptionFormPanel(QWidget* parent, const char* name) {
  QLabel* panel = Named(new QLabel(parent), name);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return panel;
}

}  // namespace

// The window flags ask for a title bar but no close button, which steers the user to one of the
// two choices.
TDllExceptionMsgForm::TDllExceptionMsgForm(QWidget* owner, const TModelExceptionTexts& texts)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Ошибка"));

  L_Text = Named(new QLabel(QStringLiteral("Функция блока %BLOCK в режиме %MODE вызвала "
                                           "неустранимую ошибку."),
                            this),
                 "L_Text");
  // Word wrap must be on for heightForWidth below to give the height of the wrapped message.
  L_Text->setWordWrap(true);
  L_Module = Named(new QLabel(QStringLiteral("Модуль:"), this), "L_Module");
  Panel2 = ExceptionFormPanel(this, "Panel2");
  L_Function = Named(new QLabel(QStringLiteral("Функция:"), this), "L_Function");
  Panel3 = ExceptionFormPanel(this, "Panel3");
  L_ErrorName = Named(new QLabel(QStringLiteral("Название ошибки:"), this), "L_ErrorName");
  Panel4 = ExceptionFormPanel(this, "Panel4");
  L_DebugText = Named(new QLabel(QStringLiteral("Отладочный текст:"), this), "L_DebugText");
  Panel5 = Named(new QFrame(this), "Panel5");
  Edit1 = Named(new QLineEdit(Panel5), "Edit1");
  Edit1->setReadOnly(true);
  // Both radio buttons are children of this frame. Qt makes radio buttons with the same parent
  // exclusive, so moving one elsewhere would allow both to be checked.
  Panel1 = Named(new QFrame(this), "Panel1");
  L_Select = Named(new QLabel(QStringLiteral("Выберите:"), Panel1), "L_Select");
  RB_Abort = Named(new QRadioButton(QStringLiteral("Завершить работу программы с потерей всех "
                                                   "несохраненных данных"),
                                    Panel1),
                   "RB_Abort");
  RB_Continue =
      Named(new QRadioButton(QStringLiteral("Продолжить работу программы"), Panel1), "RB_Continue");
  L_StabilityWarning = Named(
      new QLabel(QStringLiteral("(при этом стабильность работы системы не гарантируется)"), Panel1),
      "L_StabilityWarning");
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button1->setDefault(true);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  ApplyFormFonts(this, false);

  // The placeholders are replaced after TranslateForm, because the translated message carries them
  // too; filling them in earlier would change the text the translation starts from.
  L_Text->setText(L_Text->text()
                      .replace(QStringLiteral("%BLOCK"), QString::fromStdString(texts.BlockName))
                      .replace(QStringLiteral("%MODE"), QString::fromStdString(texts.ModeText)));
  Panel2->setText(QStringLiteral(" ") + QString::fromStdString(texts.Library));
  Panel3->setText(QStringLiteral(" ") + QString::fromStdString(texts.Function));
  if (!texts.ErrorName.empty())
    Panel4->setText(QStringLiteral(" ") + QString::fromStdString(texts.ErrorName));
  if (!texts.DebugText.empty()) Edit1->setText(QString::fromStdString(texts.DebugText));

  // The form widens when the choices, in the translated texts and the
  // stored font, need more room than its design width.
  int inner = kExceptionFormWidth - 2 * kExceptionFormMargin;
  // The extra 8 and 26 are the left offsets at which these controls are placed below. The design
  // width gives 470 - 16 = 454; if RB_Abort asks for 500, inner becomes 508 and the form 524 wide.
  inner = std::max({inner, RB_Abort->sizeHint().width() + 8,
                    RB_Continue->sizeHint().width() + 8,
                    L_StabilityWarning->sizeHint().width() + 26});
  const int formWidth = inner + 2 * kExceptionFormMargin;
  const int valueLeft = kExceptionFormMargin + kExceptionFormCaptionWidth;
  // At the design width this is 470 - 128 - 8 = 334 pixels; extra form width goes entirely to the
  // values, as the caption column is fixed.
  const int valueWidth = formWidth - valueLeft - kExceptionFormMargin;

  // Lines from the top; the hidden ones give their place to the next.
  int y = kExceptionFormMargin;
  L_Text->setGeometry(kExceptionFormMargin, y, inner, L_Text->heightForWidth(inner));
  y += L_Text->height() + kExceptionFormMargin;
  // Places one caption and value pair at y and moves y on by 22 + 4 = 26. It captures y by
  // reference, so the order of the calls is the order of the lines on the form.
  auto placeLine = [&](QLabel* caption, QWidget* value) {
    caption->setGeometry(kExceptionFormMargin, y + 3, kExceptionFormCaptionWidth, 16);
    value->setGeometry(valueLeft, y, valueWidth, kExceptionFormLineHeight - 2);
    y += kExceptionFormLineHeight + 4;
  };
  placeLine(L_Module, Panel2);
  placeLine(L_Function, Panel3);
  // A line without text is hidden and placeLine is not called for it, so y stays and the next line
  // moves up into its place.
  if (texts.ErrorName.empty()) {
    L_ErrorName->hide();
    Panel4->hide();
  } else {
    placeLine(L_ErrorName, Panel4);
  }
  if (texts.DebugText.empty()) {
    L_DebugText->hide();
    Panel5->hide();
  } else {
    placeLine(L_DebugText, Panel5);
    // Edit1 is a child of Panel5 and has no layout, so it must be sized to the panel by hand.
    Edit1->setGeometry(0, 0, valueWidth, kExceptionFormLineHeight - 2);
  }
  // The last placeLine has already moved y past its line, so only 30 - 22 = 8 more is added. With
  // a message 32 high and both optional lines hidden, y runs 8, 48, 74, 100, and the choice starts
  // at 108.
  y += kExceptionFormChoiceGap - kExceptionFormLineHeight;
  const int choiceHeight = 4 * kExceptionFormLineHeight;
  Panel1->setGeometry(kExceptionFormMargin, y, inner, choiceHeight);
  L_Select->setGeometry(0, 0, inner, 18);
  RB_Abort->setGeometry(8, kExceptionFormLineHeight, inner - 8, 20);
  RB_Continue->setGeometry(8, 2 * kExceptionFormLineHeight, inner - 8, 20);
  L_StabilityWarning->setGeometry(26, 3 * kExceptionFormLineHeight - 2, inner - 26, 18);
  y += choiceHeight + kExceptionFormMargin;
  Button1->setGeometry((formWidth - 80) / 2, y, 80, 26);
  // Continuing that example, the button is at 108 + 88 + 8 = 204 and the form is 204 + 26 + 8 =
  // 238 high. Each optional line shown adds 26.
  setFixedSize(formWidth, y + 26 + kExceptionFormMargin);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centring uses rect(), so it has to follow setFixedSize.
    move(screen->availableGeometry().center() - rect().center());
  }

  const bool abort = DllExceptionAbortChosen();
  RB_Abort->setChecked(abort);
  RB_Continue->setChecked(!abort);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // The filter gives these controls their double click, and gives the warning label, which has no
  // click signal, its single click.
  for (QWidget* control : {static_cast<QWidget*>(RB_Abort), static_cast<QWidget*>(RB_Continue),
                           static_cast<QWidget*>(L_StabilityWarning)}) {
    control->installEventFilter(this);
  }
}

TDllExceptionMsgForm::~TDllExceptionMsgForm() = default;

void TDllExceptionMsgForm::Button1Click() {
  const bool abort = RB_Abort->isChecked();
  SetDllExceptionAbortChosen(abort);
  done(abort ? kIdAbort : kIdIgnore);
}

// Serves both choices by reading which button is checked. The first click of a double click has
// already selected the button under the mouse, so its state is up to date here.
void TDllExceptionMsgForm::RB_AbortDblClick() {
  done(RB_Abort->isChecked() ? kIdAbort : kIdIgnore);
}

void TDllExceptionMsgForm::L_StabilityWarningClick() { RB_Continue->setChecked(true); }

bool TDllExceptionMsgForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    // For the label, the continue choice is set first, since RB_AbortDblClick reads the radio
    // buttons to pick the result.
    if (watched == L_StabilityWarning) L_StabilityWarningClick();
    RB_AbortDblClick();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && watched == L_StabilityWarning) {
    L_StabilityWarningClick();
    // The event is consumed here; other events go on to the base class.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The form has no owner window and lives on the stack, so it is destroyed as soon as the modal
// result is known.
int ShowDllExceptionMsgForm(const TModelExceptionTexts& texts) {
  TDllExceptionMsgForm form(nullptr, texts);
  return ShowModalForm(&form);
}

void InstallDllExceptionMsgForm() { InstallDllExceptionDialog(&ShowDllExceptionMsgForm); }
