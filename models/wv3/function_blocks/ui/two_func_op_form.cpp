/*
 * Builds and runs the modal window that sets up a composition of two functions, F1 and F2. The
 * constructor fills the controls from the caller's data object, and the OK handler is the one
 * place that writes back to it, after the entries in use have passed their checks. In between,
 * changes to the operation or the variable handling go through EnableControls, which ends by
 * judging the substitution name again. The block code reaches the window through a hook that is
 * set during static initialisation.
 */
#include "function_blocks/ui/two_func_op_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "function_blocks/ui/function_setup_windows.h"
#include "number_texts.h"
#include "service_table.h"
#include "text_helpers.h"
#include "ui/block_modal.h"
#include "ui/font_replacement.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"
#include "userfuncs/user_name_rules.h"
#include "windows/forms/form_parts.h"
#include "windows/forms/var_func_setup_form.h"

namespace wv3 {

namespace {

// Blank lines are kept, and an empty memo gives one empty string rather than an empty list, so
// callers have to deal with blanks themselves.
QStringList MemoLines(const QPlainTextEdit* memo) {
  return memo->toPlainText().split(u'\n');
}

// Returns 1 only after OK. On 0 the data is as it was before the call, because the form writes to
// it just before accepting.
int32_t ShowTwoFuncOpWindowModal(TTwoFuncOpData& data) {
  TTwoFuncOpForm form(&data);
  return ShowBlockModal(&form, nullptr) == QDialog::Accepted ? 1 : 0;
}

}  // namespace

// The data pointer is kept, not copied, so the object must outlive the form. It may be null: the
// controls then keep their initial state and OK stores nothing.
TTwoFuncOpForm::TTwoFuncOpForm(TTwoFuncOpData* data, QWidget* parent)
    : QDialog(parent), Data_(data) {
  setObjectName(QStringLiteral("TTwoFuncOpForm"));
  setWindowTitle(QStringLiteral("Композиция двух функций"));
  auto label = [this](const char* name, const QString& text) {
    return Named(new QLabel(text, this), name);
  };
  Label1 = label("Label1", QStringLiteral("Операция:"));
  Label2 = label("Label2", QStringLiteral("Действия с переменными функций:"));
  Label3 = label("Label3", QStringLiteral("Переменная в F1 для подстановки F2:"));
  Label4 = label("Label4", QStringLiteral("Замены в F1:"));
  Label5 = label("Label5", QStringLiteral("Формат:"));
  Label6 = label("Label6", QStringLiteral("Замены в F2:"));
  Label7 = label("Label7", QStringLiteral("имя_в_функции"));
  Label8 = label("Label8", QStringLiteral("="));
  Label9 = label("Label9", QStringLiteral("новое_имя_или_константа"));
  QFont italic = Label7->font();
  italic.setItalic(true);
  Label7->setFont(italic);
  Label9->setFont(italic);
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("?"));
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // The position in this list is the value stored in Op and compared with TwoFuncSubstitute, so
  // the order of the items must stay in step with those constants.
  ComboBox1->addItems({QStringLiteral("Сложение функций: F1 + F2"),
                       QStringLiteral("Вычитание функций: F1 - F2"),
                       QStringLiteral("Перемножение  функций: F1 * F2"),
                       QStringLiteral("Деление на вторую функцию: F1 / F2"),
                       QStringLiteral("Подстановка второй функции в первую: F1( F2 )"),
                       QStringLiteral("Возведение в степень второй функции: F1^F2")});
  // The three radio buttons share this window as parent, so Qt makes them mutually exclusive
  // without a button group.
  RadioButton1 = Named(new QRadioButton(QStringLiteral("Объединять одноименные переменные функций"), this),
                       "RadioButton1");
  RadioButton2 = Named(new QRadioButton(QStringLiteral("Делать копии переменных F2, имена которых "
                                                       "совпадают с именами переменных F1"),
                                        this),
                       "RadioButton2");
  RadioButton3 = Named(new QRadioButton(QStringLiteral("Задание замены переменных вручную"), this),
                       "RadioButton3");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  // Each replacement takes one line, so wrapping is off to keep a long one from looking like two.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo2 = Named(new QPlainTextEdit(this), "Memo2");

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(ComboBox1, 0, 1, 1, 3);
  layout->addWidget(Label3, 1, 1);
  layout->addWidget(Edit1, 1, 2);
  layout->addWidget(SpeedButton1, 1, 3);
  layout->addWidget(Label2, 2, 0, 1, 4);
  layout->addWidget(RadioButton1, 3, 0, 1, 4);
  layout->addWidget(RadioButton2, 4, 0, 1, 4);
  layout->addWidget(RadioButton3, 5, 0, 1, 4);
  auto* format = new QHBoxLayout;
  for (QLabel* l : {Label5, Label7, Label8, Label9}) format->addWidget(l);
  format->addStretch();
  layout->addLayout(format, 6, 0, 1, 4);
  layout->addWidget(Label4, 7, 0, 1, 2);
  layout->addWidget(Label6, 7, 2, 1, 2);
  layout->addWidget(Memo1, 8, 0, 1, 2);
  layout->addWidget(Memo2, 8, 2, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(Button3);
  layout->addLayout(buttons, 9, 0, 1, 4);
  setTabOrder(Button2, Button3);
  setTabOrder(Button3, ComboBox1);
  setTabOrder(ComboBox1, RadioButton1);
  setTabOrder(RadioButton1, Edit1);
  setTabOrder(Edit1, RadioButton2);
  setTabOrder(RadioButton2, RadioButton3);
  setTabOrder(RadioButton3, Memo1);
  setTabOrder(Memo1, Memo2);

  ApplyFontReplacement(this);
  // The window's design size; the layout keeps it from growing smaller
  // than its content.
  resize(618, 354);
  CentreOnScreenAtFirstShow(this);
  InstallWindowKeys(this, nullptr);
  // QLabel has no double-click signal, so the event filter below picks the event up.
  Label1->installEventFilter(this);
  if (Data_) {
    // An operation outside the list falls back to the first item: with six items, a stored 6 or -1
    // selects 0.
    ComboBox1->setCurrentIndex(Data_->Op >= 0 && Data_->Op < ComboBox1->count() ? Data_->Op : 0);
    Edit1->setText(Utf8ToUStr(Data_->Subst));
    RadioButton1->setChecked(Data_->Join == JoinMerge);
    RadioButton2->setChecked(Data_->Join == JoinCopy);
    RadioButton3->setChecked(Data_->Join == JoinReplacements);
    // A null list stands for no replacements and shows as an empty memo; the OK handler turns a
    // blank memo back into null.
    Memo1->setPlainText(Data_->R1 ? Data_->R1->join(u'\n') : QString());
    Memo2->setPlainText(Data_->R2 ? Data_->R2->join(u'\n') : QString());
  }
  Loading_ = false;
  // The signals are connected further down, so filling the controls has not triggered this; the
  // first enabled state has to be set explicitly.
  EnableControls();

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { EnableControls(); });
  for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3})
    connect(b, &QRadioButton::clicked, this, [this] { EnableControls(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

// The enabling must come before the name check at the end, since that check reads whether
// SpeedButton1 is enabled to decide on marking the field.
void TTwoFuncOpForm::EnableControls() {
  const bool subst = ComboBox1->currentIndex() == TwoFuncSubstitute;
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, Edit1, SpeedButton1}) w->setEnabled(subst);
  const bool lists = RadioButton3->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label5, Label7, Label8, Label9, Label4, Label6,
                                                    Memo1, Memo2})
    w->setEnabled(lists);
  CheckSubstName(false);
}

void TTwoFuncOpForm::Edit1Change() {
  if (!Loading_) CheckSubstName(false);
}

// Judges the trimmed name; show is passed on to the rule check. The button is visible whenever the
// name is refused, but the field is marked only if substitution is also the chosen operation. With
// F1 + F2 and a refused name, the button appears disabled and Edit1 stays unmarked.
bool TTwoFuncOpForm::CheckSubstName(bool show) {
  const QString name = Edit1->text().trimmed();
  const bool acceptable =
      CheckUserNameRules(name, QStringLiteral("Подстановка"), show, 0, true);
  MarkRefusedField(Edit1, !acceptable && SpeedButton1->isEnabled());
  SpeedButton1->setVisible(!acceptable);
  return acceptable;
}

// Stops at the first refused line, so at most one message appears per call. The name rules are
// called with their show argument false because the messages here quote the offending line.
bool TTwoFuncOpForm::CheckReplacementList(QPlainTextEdit* memo, const char* functionName,
                                          bool show) {
  const QString caption = QStringLiteral("Замены в ") + QString::fromLatin1(functionName);
  for (const QString& line : MemoLines(memo)) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) continue;
    // The first equals sign splits the line: "a=b=c" gives "a" and "b=c". Without one, both parts
    // are empty and go to the name rules that way. The parts are taken from the untrimmed line, so
    // spaces around the sign reach the checks.
    const qsizetype eq = line.indexOf(u'=');
    const QString namePart = eq < 0 ? QString() : line.left(eq);
    const QString valuePart = eq < 0 ? QString() : line.mid(eq + 1);
    if (!CheckUserNameRules(namePart, caption, false, 0, true)) {
      if (show) {
        const QString text = QStringLiteral("Недопустимое имя заменяемой переменной \"") + namePart +
                             QStringLiteral("\"в списке замен:\n") + trimmed;
        Svc.zpxMessageBoxW(UStrChars(text), UStrChars(caption), 48);
      }
      return false;
    }
    // The right side passes if it is either a valid name or a number, so "x=y" and "x=2.5" are
    // both judged here by whichever test fits.
    if (!CheckUserNameRules(valuePart, caption, false, 0, true) &&
        !IsNumberText(UStrToUtf8(valuePart))) {
      if (show) {
        const QString text = QStringLiteral("Текст в правой части замены не является ни допустимым "
                                            "именем переменной, ни вещественной константой:\n") +
                             trimmed;
        Svc.zpxMessageBoxW(UStrChars(text), UStrChars(caption), 48);
      }
      return false;
    }
  }
  return true;
}

// All checks come before the first write, so a refusal leaves the window open and the data
// unchanged. Only entries in use are checked: the name for substitution, the lists for manual
// replacement. If the F1 list fails, the F2 list is not looked at, which avoids a second message.
void TTwoFuncOpForm::Button2Click() {
  if (ComboBox1->currentIndex() == TwoFuncSubstitute && !CheckSubstName(true)) return;
  if (RadioButton3->isChecked() &&
      (!CheckReplacementList(Memo1, "F1", true) || !CheckReplacementList(Memo2, "F2", true)))
    return;
  if (Data_) {
    Data_->Op = ComboBox1->currentIndex();
    Data_->Subst = UStrToUtf8(Edit1->text().trimmed());
    // Merging is also the result when no radio button is checked, as happens if the loaded Join
    // value matched none of them.
    Data_->Join = RadioButton2->isChecked()   ? JoinCopy
                  : RadioButton3->isChecked() ? JoinReplacements
                                              : JoinMerge;
    // A memo with nothing but whitespace becomes a null list. Otherwise every line is stored,
    // blank ones included: "a=b", an empty line and "c=1" make three entries.
    auto store = [](QPlainTextEdit* memo, std::unique_ptr<QStringList>& list) {
      if (memo->toPlainText().trimmed().isEmpty()) {
        list.reset();
        return;
      }
      list = std::make_unique<QStringList>(MemoLines(memo));
    };
    // Both lists are stored whichever radio button is chosen, so replacements typed earlier are
    // still there when the window is opened again.
    store(Memo1, Data_->R1);
    store(Memo2, Data_->R2);
  }
  accept();
}

// Shows the result text held in the data, not one composed from the present edits. The viewer
// works on its own VarsAndFuncs, and nothing is copied back from it.
void TTwoFuncOpForm::Label1DblClick() {
  if (!Data_) return;
  TVarFuncSetupForm viewer(this);
  const QStringList lines = TextToLines(Utf8ToUStr(Data_->ResultText));
  viewer.VarsAndFuncs.LoadFromText(&lines, false);
  // This window's texts are fixed: the argument list keeps its built-in
  // title and column titles under every language.
  static const char* const kNoColumnKeys[3] = {nullptr, nullptr, nullptr};
  ConfigureFunctionWindow(viewer, nullptr, nullptr, kNoColumnKeys, false);
  viewer.VarsAndFuncs.Caption = QStringLiteral("Ввод функции и ее аргументов");
  viewer.ReadOnly = true;
  viewer.Setup(1, nullptr);
  ShowBlockModal(&viewer, nullptr);
}

// Returning true ends the handling of the double click; every other event goes on to the base
// class.
bool TTwoFuncOpForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
    Label1DblClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Also called from the initialiser of the constant below, where the comma expression runs it for
// its effect and yields true.
void InstallTwoFuncOpWindow() { TwoFuncOpWindowHook = &ShowTwoFuncOpWindowModal; }

namespace {
// The library's windows are there once it is loaded.
const bool kTwoFuncOpWindowInstalled = (InstallTwoFuncOpWindow(), true);
}  // namespace

}  // namespace wv3
