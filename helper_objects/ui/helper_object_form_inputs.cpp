// The rows of controls a dialog window builds for the inputs of a tab, by
// field type, and the handlers that turn the user's actions on them into
// the model's events.

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "foundation/double_text.h"
#include "foundation/number_texts.h"
#include "foundation/path_macros.h"
#include "foundation/program_start.h"
#include "foundation/shell_services.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/typed_combo_text.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/ui/form_helper_buttons_frame.h"
#include "helper_objects/ui/form_input_controls.h"
#include "helper_objects/ui/helper_form_grid_frame.h"
#include "helper_objects/ui/helper_object_form.h"
#include "interface_texts/general_words.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/ui/native_file_dialog.h"
#include "scheme/ui/var_type_frame.h"
#include "service_api/zpx_model_api.h"

namespace {
// Marks a panel whose only child covers its client area.
constexpr const char* kFillsClientArea = "fillsClientArea";
}  // namespace

namespace {

// Rows, captions and edits share this height, so a caption beside an edit needs no vertical shift.
// With the gap of 8, a first row at y = 8 puts the next one at 8 + 24 + 8 = 40.
constexpr int kInputRowHeight = 24;
constexpr int kInputRowGap = 8;
constexpr int kInputDefaultWidth = 121;
constexpr int kInputDefaultArea = 48;
constexpr int kInputDefaultTable = 96;

// The arrows of a number input: each step up or down is told, whatever
// the arrows' own position (the window resets it every second).
class TFormUpDown : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  std::function<void(bool)> OnStep;
  // The base class moves the position first, then OnStep gets the direction alone. A step of 10
  // positions is therefore still one call, and UpDownClick takes the size of the change from the
  // input's StepText.
  void stepBy(int steps) override {
    QSpinBox::stepBy(steps);
    if (OnStep && steps != 0) OnStep(steps > 0);
  }

 protected:
  // QSpinBox would disable an arrow at the end of its range. Both stay enabled here, so OnStep is
  // still told when the position stands at 32000 or -32000.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// The area of a paint-box input that the model draws.
class TFormPaintBox : public QWidget {
 public:
  TFormPaintBox(THelperObjectForm* window, QWidget* parent) : QWidget(parent), window_(window) {}

 protected:
  // The painter lives only for this call. The model receives its address through DrawPaintBox and
  // can't draw with it after the event has returned.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    window_->DrawPaintBox(this, &painter);
  }

 private:
  THelperObjectForm* window_;
};

// Measures the bare text in the widget's own font. The tick mark of a check box or radio button is
// not included, so callers add the button's height for it.
int FormTextWidth(const QWidget* w, const QString& text) {
  return QFontMetrics(w->font()).horizontalAdvance(text);
}

// The width of a row's main control and, beside it, its second one (the
// list of an edit with a list is counted apart).
int MadeRowWidth(int32_t type, const TFormInputControls& view) {
  // A file input without a width of its own gives 121 for the edit, 24 for the button and 1
  // between them, 146 in all. EditList adds its list to the measure itself, and counting it here
  // too would double it.
  int width = view.Main ? view.Main->width() : 0;
  if (view.Second && type != ZPX_FORMCTRL_EDITLIST) width += view.Second->width() + 1;
  return width;
}

// Decides between two row shapes. For true, BuildInputs puts the caption on a line above the
// control; for false the caption stands beside it and both widths add up in the row's measure.
bool IsFullRowFieldType(int32_t type, bool captionEmpty) {
  switch (type) {
    case ZPX_FORMCTRL_MEMO:
    case ZPX_FORMCTRL_PAINTBOX:
    case ZPX_FORMCTRL_TEXT:
    case ZPX_FORMCTRL_TABLE:
    case ZPX_FORMCTRL_BUTTONS:
    case ZPX_FORMCTRL_LISTBOX:
      return true;
    case ZPX_FORMCTRL_BUTTON:
      return captionEmpty;
    default:
      return false;
  }
}

// For false, BuildInputs resizes the main control to a positive Input.Width after it was made; for
// true, the width set by its making method stays. With a width of 40, a button with a caption ends
// at 40, and one without keeps the minimum of 75 from Button().
bool SizesItself(int32_t type, bool captionEmpty) {
  switch (type) {
    case 6: case 7: case 8: case 10: case 11: case 12: case 14: case 17: case 19: case 20:
    case 21: case 23: case 24: case 25: case 26:
      return true;
    case ZPX_FORMCTRL_BUTTON:
      return captionEmpty;
    default:
      return false;
  }
}

// Gives null for a null input, for one whose View is not set and for a View of another class, so
// callers need a single test before they use the controls.
TFormInputControls* InputControls(TFormHelperControl* input) {
  return input ? dynamic_cast<TFormInputControls*>(input->View) : nullptr;
}

// BuildInputs and the making methods store the input's Id in this property, and the handlers go
// back from a widget to its input through FindInput with it. A null widget gives -1, one without
// the property gives 0.
int32_t InputTag(const QWidget* w) { return w ? w->property("tag").toInt() : -1; }

// Height of an area input: its own when set, else the start height, and
// then it takes the free height of its page.
int AreaHeight(const TFormHelperControl& input, int start, bool& fill) {
  fill = input.Height < 1;
  return fill ? start : input.Height;
}

// The number texts of a number input: "?" is no value.
bool FormUpDownNumber(const std::string& text, double& value) {
  // For "?" the value is left untouched, and for a number that is not finite it is written
  // although the result is false. Callers may use it only after true.
  if (text == "?") return false;
  value = TextToDouble(text);
  return std::isfinite(value);
}

}  // namespace

void THelperObjectForm::EnableInputControl(QWidget* control, bool enabled) {
  if (!control) return;
  if (auto* varType = dynamic_cast<TVarTypeFrame*>(control)) varType->SetEnabled(enabled);
  else if (auto* buttons = dynamic_cast<TFormHelperButtonsFrame*>(control)) buttons->EnableButtons(enabled);
  else control->setEnabled(enabled);
}

// Works from top to bottom: for each input it makes the caption and controls, sets their y from
// the running position and then fills in the value. Horizontal places are mostly left to the
// layout lists, which are filled on the way and need the window's width.
QSize THelperObjectForm::BuildInputs(TFormHelperTab& tab, QWidget* container) {
  // While Busy is set, ControlChange and the click handlers return at once, so filling the
  // controls raises no change events. The former value is put back at the end, not false, because
  // the caller may have set it already.
  const bool wasBusy = Busy;
  Busy = true;
  int y = 8;
  const int G = kInputRowGap;
  int contentWidth = 0;
  for (auto& inputPtr : tab.Inputs) {
    TFormHelperControl& input = *inputPtr;
    input.View = nullptr;
    InputsPresent = true;
    auto view = std::make_unique<TFormInputControls>(this, input.FieldType);
    const int32_t type = input.FieldType;
    const QString captionText = QString::fromStdString(input.Caption);
    const bool fullRow = IsFullRowFieldType(type, input.Caption.empty());
    // M collects the width the row needs. A label with 50 px of text beside an edit of the default
    // width gives 50 + 121, and with the 20 added at the end of the loop 191.
    int M = 0;
    QWidget* caption = nullptr;
    // A control box takes the place of the label: it carries the caption and turns the row on and
    // off. Its y of 0 is provisional, since the row's place is known only after the main control
    // is made.
    if (input.CtrlBox) {
      QAbstractButton* box = input.CtrlBoxRadio ? static_cast<QAbstractButton*>(new QRadioButton(container))
                                                : static_cast<QAbstractButton*>(new QCheckBox(container));
      box->setText(captionText);
      box->setGeometry(8, 0, box->sizeHint().width(), kInputRowHeight);
      box->setProperty("tag", input.Id);
      box->setEnabled(input.Enabled);
      box->setChecked(input.CtrlBoxState);
      // Qt emits clicked for a click but not for setChecked, so the state set above and the boxes
      // that CtrlBoxClick unticks by program do not come back through this connection.
      connect(box, &QAbstractButton::clicked, this, [this, box] { CtrlBoxClick(box); });
      view->CtrlBox = box;
      caption = box;
    } else if (!input.Caption.empty() && type != ZPX_FORMCTRL_CHECKBOX && type != ZPX_FORMCTRL_RADIO &&
               type != ZPX_FORMCTRL_TEXT) {
      auto* label = new QLabel(captionText, container);
      label->setGeometry(8, 0, std::max(1, label->sizeHint().width()), kInputRowHeight);
      label->setEnabled(input.Enabled);
      // The alignment of a caption beside its control shows once the layout has stretched the
      // label up to that control; at its first width the text just fits.
      const Qt::Alignment h = input.CaptionAlignment == 1   ? Qt::AlignRight
                              : input.CaptionAlignment == 2 ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
      label->setAlignment(h | Qt::AlignVCenter);
      view->Labels.push_back(label);
      caption = label;
      M += FormTextWidth(label, captionText);
    }
    // Main stays null for a type that has no control. The caption then forms the row by itself,
    // which is why main is tested in the steps below.
    MakeInputControls(input, container, *view, M);
    QWidget* main = view->Main;
    if (main && !SizesItself(type, input.Caption.empty()) && input.Width > 0)
      main->resize(input.Width, main->height());
    if (main) {
      if (input.CtrlBox && !fullRow) {
        StretchPairs.emplace_back(view->CtrlBox, main);
        // The box's height stands for its tick mark: a text of 60 px in a box 24 high counts as
        // 84.
        M += FormTextWidth(view->CtrlBox, captionText) + view->CtrlBox->height();
      }
      // A row without a width of its own takes the width its controls were
      // made with (an edit's default 121): counting nothing there let the
      // field cover its caption in a window only as wide as its buttons.
      if (type != ZPX_FORMCTRL_CHECKBOX && !fullRow)
        M += input.Width > 0 ? input.Width : MadeRowWidth(type, *view);
      // With y = 8, a caption 24 high puts the control at 33. An area of 48 then ends at 81, and
      // the next row starts at 89.
      if (fullRow && caption) {
        caption->move(caption->x(), y);
        y += caption->height() + 1;
      }
      // Only y is final here. The x of 8 from the making stays until the layout lists are applied,
      // so controls of one row may overlap until then.
      main->move(main->x(), y);
      if (view->Second) view->Second->move(view->Second->x(), y);
      y += main->height() + G;
    }
    // Has to follow the move of the main control, whose y it uses. Range() adds its middle label
    // after the caption's label, so the middle one is the last in Labels.
    if (type == ZPX_FORMCTRL_RANGE && view->Labels.size() > 0) {
      QWidget* middle = view->Labels.back();
      middle->move(middle->x(), main->y() + (main->height() - middle->height()) / 2);
    }
    if (caption) {
      if (!fullRow && main) {
        // A caption beside a variable-type chooser is centred on the chooser's first box, not on
        // the whole frame, whose height is not that of a plain row.
        if (auto* varType = dynamic_cast<TVarTypeFrame*>(main)) {
          const QWidget* first = varType->Boxes[0];
          caption->move(caption->x(), main->y() + (first->y() + first->height() / 2) - caption->height() / 2);
        } else {
          caption->move(caption->x(), main->y() + (main->height() - caption->height()) / 2);
        }
      } else if (!main) {
        // Without a main control nothing has advanced y yet, so the caption takes a line of its
        // own and moves y on by its height and the gap.
        caption->move(caption->x(), y);
        y += caption->height() + G;
      }
      // A caption beside its control ends 1 px before it.
      if (main && !fullRow) StretchPairs.emplace_back(caption, main);
      // A caption beside a control is now in both FullWidth and StretchPairs, and each sets its
      // width. The pair has to be applied after the full width, otherwise the caption would reach
      // under its control.
      FullWidth.push_back(caption);
    }
    if (input.HorzLine) {
      auto* line = new QFrame(container);
      line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
      // y already points at the next row, so the line lands in the gap above it: for y = 40 it
      // covers 35 to 39, between a row that ends at 32 and the next. The width of 16 lasts until
      // FullWidth is applied.
      line->setGeometry(8, y - G / 2 - 1, 16, G / 2);
      FullWidth.push_back(line);
    }
    M += 20;
    contentWidth = std::max(contentWidth, M);
    // The input gets a plain pointer while views_ owns the object, so View is valid only as long
    // as the window keeps its views. Moving the unique_ptr does not move the object it points to.
    input.View = view.get();
    views_.push_back(std::move(view));
    // Needs View to be set, and runs while Busy still holds. Signals such as textChanged, which Qt
    // also emits for changes made by program, therefore end in ControlChange without an event.
    input.PushToWindow(true, false);
  }
  Busy = wasBusy;
  // The height includes the gap under the last row. A tab without inputs gives a width of 0 and a
  // height of 8.
  return QSize(contentWidth, y);
}

// The controls of one input, made by its field type: the main control, the
// second one beside it and the labels, placed at the row's start (the rows
// are laid out afterwards), with the lists of the form's layout.
struct THelperObjectForm::TInputMaking {
  // The struct lives only for the one Make() call and holds references to the caller's objects.
  // What the methods add to M and View is thus seen by BuildInputs at once.
  THelperObjectForm& Form;
  TFormHelperControl& Input;
  QWidget* Container;
  TFormInputControls& View;
  int& M;  // the row's measure

  int Id() const { return Input.Id; }
  QString CaptionText() const { return QString::fromStdString(Input.Caption); }

  QLineEdit* NewEdit(int width) {
    const bool readOnly = (Input.Options & 4) != 0;
    auto* edit = new QLineEdit(Container);
    edit->setGeometry(8, 0, width > 0 ? width : kInputDefaultWidth, kInputRowHeight);
    edit->setReadOnly(readOnly);
    if (readOnly) {
      QPalette pal = edit->palette();
      // A read-only edit is shown with the button colour as its background, so that it looks
      // different from one that can be typed into.
      pal.setColor(QPalette::Base, pal.color(QPalette::Button));
      edit->setPalette(pal);
    }
    edit->setProperty("tag", Id());
    // Lambdas capture this local pointer and the widget, not the struct, which is gone long before
    // the user clicks or types. A capture of this or of Form through it would dangle.
    THelperObjectForm* form = &Form;
    // textEdited comes from the user's editing and not from setText. Code that sets the text by
    // program has to report the change itself, as the file and folder handlers do.
    connect(edit, &QLineEdit::textEdited, form, [form, edit] { form->ControlChange(edit); });
    return edit;
  }
  QPushButton* NewColorButton(int width) {
    auto* button = new QPushButton(Container);
    button->setGeometry(8, 0, width > 0 ? width : 75, kInputRowHeight);
    button->setProperty("tag", Id());
    // Push buttons in a QDialog are auto-default unless told otherwise. Such a button would become
    // the default while it has the focus and take Enter from the dialog's own default button.
    button->setAutoDefault(false);
    THelperObjectForm* form = &Form;
    connect(button, &QPushButton::clicked, form, [form, button] { form->ColorButtonClick(button); });
    return button;
  }
  // A button beside the edit that is the main control, at its right.
  void EditWithButton(QWidget* button, int editWidth) {
    // The button is placed from the right edge and the edit from the button. In a parent 300 wide,
    // a button of 24 gets Left = 300 - 24 - 8 = 268, and an edit of 175 gets 268 - 175 - 1 = 92.
    // The handlers rely on the edit being Main and the button Second.
    Form.RightAnchored.push_back(button);
    View.Second = button;
    View.Main = NewEdit(editWidth);
    Form.LeftOfPairs.emplace_back(button, View.Main);
  }
  // A control that takes the row's whole width and its own height.
  void Area(QWidget* panel, int start) {
    bool fill = false;
    // The width is provisional and at least 1, because FullWidth sets the real one. A height below
    // 1 in the input also enters the panel in FillHeight, so it grows with the page.
    panel->setGeometry(8, 0, std::max(1, Input.Width), AreaHeight(Input, start, fill));
    if (fill) Form.FillHeight.push_back(panel);
    Form.FullWidth.push_back(panel);
    // The caption of an area stands above it, so the row needs the wider of the two and not their
    // sum.
    M = std::max(M, Input.Width);
  }

  void Edit() {
    View.Main = NewEdit(0);
    Form.RightAnchored.push_back(View.Main);
  }
  void Combo() {
    const bool editable = Input.FieldType == ZPX_FORMCTRL_COMBOEDIT;
    auto* box = new QComboBox(Container);
    if (editable) KeepTypedComboText(box);
    box->setGeometry(8, 0, 145, kInputRowHeight);
    box->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    // editTextChanged is emitted for changes made by program too, and the Busy test in
    // ControlChange holds those back. activated comes from the user's choice of an entry.
    if (editable) connect(box, &QComboBox::editTextChanged, form, [form, box] { form->ControlChange(box); });
    connect(box, &QComboBox::activated, form, [form, box] { form->ControlChange(box); });
    View.Main = box;
    Form.RightAnchored.push_back(box);
  }
  void CheckOrRadio() {
    const QString caption = CaptionText();
    QAbstractButton* button = Input.FieldType == ZPX_FORMCTRL_CHECKBOX
                                  ? static_cast<QAbstractButton*>(new QCheckBox(caption, Container))
                                  : static_cast<QAbstractButton*>(new QRadioButton(caption, Container));
    button->setGeometry(8, 0, std::max(button->sizeHint().width(), 20), kInputRowHeight);
    button->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    connect(button, &QAbstractButton::clicked, form, [form, button] { form->CheckRadioClick(button); });
    Form.FullWidth.push_back(button);
    // These two types get no label from BuildInputs, because the button carries the caption
    // itself. Its text is therefore counted here, with the button's height for the mark.
    M += FormTextWidth(button, caption) + button->height();
    View.Main = button;
  }
  void Color() {
    View.Main = NewColorButton(0);
    Form.RightAnchored.push_back(View.Main);
  }
  void FileOrFolder() {
    auto* button = new QPushButton(QStringLiteral("..."), Container);
    button->setGeometry(8, 0, 24, 24);
    // A click on the button leaves the focus where it was, and Tab passes over it. The handler
    // moves the focus to the edit when its dialog has closed.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    if (Input.FieldType == ZPX_FORMCTRL_FOLDER)
      connect(button, &QPushButton::clicked, form, [form, button] { form->FolderButtonClick(button); });
    else
      connect(button, &QPushButton::clicked, form, [form, button] { form->FileButtonClick(button); });
    // A width of 200 gives an edit of 175, which with 1 px between and the button of 24 fills the
    // 200. For 26 or less, 0 is passed and NewEdit takes its default of 121.
    EditWithButton(button, Input.Width > 26 ? Input.Width - 25 : 0);
  }
  void UpDown() {
    auto* upDown = new TFormUpDown(Container);
    upDown->setGeometry(8, 0, 18, kInputRowHeight);
    upDown->setFocusPolicy(Qt::NoFocus);
    // This range bounds the arrows' own position and not the input's number. The number is in the
    // edit, and UpDownClick holds it at MinText and MaxText.
    upDown->setRange(-32000, 32000);
    upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    upDown->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    upDown->OnStep = [form, upDown](bool up) { form->UpDownClick(upDown, up); };
    EditWithButton(upDown, Input.Width > 26 ? Input.Width - 18 - 1 : 0);
    auto* edit = static_cast<QLineEdit*>(View.Main);
    // editingFinished comes on Enter or when the edit loses the focus. With a minimum of 10, the
    // "1" typed on the way to "15" is thus not replaced in the middle of the typing.
    connect(edit, &QLineEdit::editingFinished, form, [form, edit] { form->UpDownEditDone(edit); });
    // One timer serves all the up-down inputs of the window; starting it for a further input only
    // restarts it.
    Form.Timer1->start();
  }
  void Display() {
    auto* panel = new QLabel(Container);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setGeometry(8, 0, kInputDefaultWidth, kInputRowHeight);
    panel->setProperty("tag", Id());
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    THelperObjectForm* form = &Form;
    connect(panel, &QWidget::customContextMenuRequested, form, [form, panel](const QPoint&) {
      // All display panels share one copy action. Dropping its old connections first ties it to
      // the panel clicked last; otherwise each opening of the menu would add a connection, and one
      // copy command would run for earlier panels as well.
      form->M_Copy->disconnect();
      connect(form->M_Copy, &QAction::triggered, form, [form, panel] { form->M_CopyClick(panel); });
      form->PopupMenu1->popup(QCursor::pos());
    });
    View.Main = panel;
    Form.RightAnchored.push_back(panel);
  }
  void Memo() {
    auto* memo = new QPlainTextEdit(Container);
    // Three bits of Options act on a memo: 1 lets it keep Enter, 2 lets Tab be typed instead of
    // moving the focus, and 8 turns wrapping off. A value of 9 gives Enter and no wrapping, while
    // Tab still moves on.
    memo->setTabChangesFocus((Input.Options & 2) == 0);
    memo->setLineWrapMode((Input.Options & 8) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    memo->setReadOnly(false);
    if (Input.Border == 0) memo->setFrameShape(QFrame::NoFrame);
    else if (Input.Border == 1) memo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    memo->setProperty("tag", Id());
    // Read by the window's eventFilter, which passes Enter to the dialog when this is false. It
    // works only together with the event filter installed below.
    memo->setProperty("wantReturns", (Input.Options & 1) != 0);
    THelperObjectForm* form = &Form;
    memo->installEventFilter(form);
    connect(memo, &QPlainTextEdit::textChanged, form, [form, memo] { form->ControlChange(memo); });
    Area(memo, kInputDefaultArea);
    View.Main = memo;
  }
  void EditList() {
    View.Main = NewEdit(Input.Width);
    Form.RightAnchored.push_back(View.Main);
    auto* list = new QComboBox(Container);
    list->setGeometry(8, 0, Input.AuxWidth > 0 ? Input.AuxWidth : kInputDefaultWidth, kInputRowHeight);
    list->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    connect(list, &QComboBox::activated, form, [form, list] { form->ControlChange(list); });
    View.Second = list;
    // The list stands to the left of the edit, which is anchored to the right edge. With an edit
    // of 100 and a list of 60, the 60 are added here and BuildInputs adds the 100.
    Form.LeftOfPairs.emplace_back(View.Main, list);
    M += list->width();
  }
  void Range() {
    auto* middle = new QLabel(Input.StepText.empty() ? QStringLiteral(" ... ")
                                                     : QString::fromStdString(Input.StepText),
                              Container);
    const int labelWidth = FormTextWidth(middle, middle->text());
    middle->resize(labelWidth, middle->sizeHint().height());
    View.Labels.push_back(middle);
    // The two edits share what the middle label leaves: a width of 200 and a label of 20 give 90
    // each. Without a width the result would be negative, so each edit gets at least 2.
    const int each = std::max(2, (Input.Width - labelWidth) / 2);
    View.Main = NewEdit(each);
    auto* second = NewEdit(each);
    Form.RightAnchored.push_back(second);
    View.Second = second;
    // The row is built from the right, so the middle label has to be placed before the first edit.
    // In a parent 300 wide, with edits of 90 and a label of 20, the second edit gets 202, the
    // label 181 and the first edit 90.
    Form.LeftOfPairs.emplace_back(second, middle);
    Form.LeftOfPairs.emplace_back(middle, View.Main);
    M += labelWidth;
  }
  void PaintBox() {
    auto* panel = new QFrame(Container);
    panel->setFrameStyle(Input.AuxWidth != 0 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    Area(panel, kInputDefaultArea);
    auto* paintBox = new TFormPaintBox(&Form, panel);
    // The tag is on the inner paint box and not on the panel, because DrawPaintBox reads the
    // input's Id from the widget that is painted.
    paintBox->setProperty("tag", Id());
    paintBox->setGeometry(panel->contentsRect());
    paintBox->setObjectName(QStringLiteral("PaintBox"));
    // Tells eventFilter to refit the child whenever the panel is resized. The geometry above is
    // only the start: the layout changes the panel's size later, and the paint box would keep its
    // old one without this mark and the filter.
    panel->setProperty(kFillsClientArea, true);
    panel->installEventFilter(&Form);
    View.Main = panel;
  }
  void Button() {
    auto* button = new QPushButton(Container);
    button->setProperty("tag", Id());
    button->setAutoDefault(false);
    button->setGeometry(8, 0, std::max(75, Input.Width), 25);
    THelperObjectForm* form = &Form;
    connect(button, &QPushButton::clicked, form, [form, button] { form->InputButtonClick(button); });
    // A button without a caption beside it spans the row, so its width competes with the other
    // measures. One with a caption goes to the right edge, and BuildInputs adds its width to the
    // caption's.
    if (Input.Caption.empty()) {
      Form.FullWidth.push_back(button);
      M = std::max(M, Input.Width);
    } else {
      Form.RightAnchored.push_back(button);
    }
    View.Main = button;
  }
  void Font() {
    auto* button = new QPushButton(QStringLiteral("..."), Container);
    button->setGeometry(8, 0, 24, 24);
    button->setAutoDefault(false);
    button->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    connect(button, &QPushButton::clicked, form, [form, button] { form->FontButtonClick(button); });
    Form.RightAnchored.push_back(button);
    View.Main = button;
  }
  void HotKey() {
    auto* hotKey = new QKeySequenceEdit(Container);
    hotKey->setGeometry(8, 0, kInputDefaultWidth, kInputRowHeight);
    hotKey->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    // QKeySequenceEdit records up to four strokes. If the user enters Ctrl+K and then Ctrl+C, only
    // Ctrl+K is kept before the change is reported.
    connect(hotKey, &QKeySequenceEdit::editingFinished, form, [form, hotKey] {
      // One key with its modifiers, as a hot key is.
      if (hotKey->keySequence().count() > 1) hotKey->setKeySequence(QKeySequence(hotKey->keySequence()[0]));
      form->ControlChange(hotKey);
    });
    Form.RightAnchored.push_back(hotKey);
    View.Main = hotKey;
  }
  void Text() {
    auto* panel = new QFrame(Container);
    if (Input.AuxWidth != 0) {
      panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      panel->setLineWidth(3);
    }
    Area(panel, kInputDefaultArea);
    // For this type the caption is the text shown, which is why BuildInputs makes no separate
    // label for it. The label goes into Labels and the panel around it becomes the main control.
    auto* label = new QLabel(CaptionText(), panel);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(panel->contentsRect());
    label->setEnabled(Input.Enabled);
    panel->setProperty(kFillsClientArea, true);
    panel->installEventFilter(&Form);
    View.Labels.push_back(label);
    View.Main = panel;
  }
  void Table() {
    auto* grid = new THelperFormGridFrame(&Form, Container, Form.form_, Form.service_, Input.Table.get());
    grid->setObjectName(UniqueFrameName("_grid_fr", grid));
    Area(grid, kInputDefaultTable);
    View.Main = grid;
  }
  void VarType() {
    auto* frame = new TVarTypeFrame(Container);
    frame->setObjectName(UniqueFrameName("_vartype_fr", frame));
    frame->Init(false, true, Input.Options, Input.AuxValue < 0 ? 5 : Input.AuxValue, Input.StepText,
                true, true);
    frame->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    frame->OnChanged = [form, frame] { form->ControlChange(frame); };
    frame->move(8, 0);
    // Without a width the frame gets 121 + 40 = 161. Its height is asked from the frame after
    // Init, not taken from the row height.
    frame->resize(Input.Width > 0 ? Input.Width : kInputDefaultWidth + 40, frame->FullHeight());
    Form.RightAnchored.push_back(frame);
    View.Main = frame;
  }
  void Buttons() {
    auto* frame = new TFormHelperButtonsFrame(Container);
    frame->setObjectName(UniqueFrameName("_butt_fr", frame));
    // In a button row, MinText holds the buttons' width and StepText the gap between them. An
    // empty text leaves the frame's own default. Both are set before SetButtons, so that they are
    // in place when it runs.
    if (!Input.MinText.empty()) frame->ButtonWidth = TextToSigned(Input.MinText);
    if (!Input.StepText.empty()) frame->ButtonGap = TextToSigned(Input.StepText);
    frame->setGeometry(8, 0, std::max(1, Input.Width), Input.Height >= 1 ? Input.Height : 24);
    frame->Window = &Form;
    frame->InputId = Id();
    frame->SetButtons(Input.Value, true);
    Form.FullWidth.push_back(frame);
    M = std::max(M, Input.Width);
    View.Main = frame;
  }
  void EditButton() {
    const int buttonWidth = Input.MinText.empty() ? 0 : TextToSigned(Input.MinText);
    auto* button = new QPushButton(QString::fromStdString(Input.StepText), Container);
    button->setGeometry(8, 0, std::max(0, buttonWidth), kInputRowHeight);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setProperty("tag", Id());
    THelperObjectForm* form = &Form;
    connect(button, &QPushButton::clicked, form, [form, button] { form->InputButtonClick(button); });
    // Here MinText is the button's width and StepText its text. A row of 200 with a button of 30
    // gives an edit of 169. A row of 31 fails the test, so the edit gets the default width.
    EditWithButton(button, buttonWidth + 2 < Input.Width ? Input.Width - buttonWidth - 1 : 0);
  }
  void ListBox() {
    auto* list = new QListWidget(Container);
    list->setProperty("tag", Id());
    Area(list, kInputDefaultArea);
    THelperObjectForm* form = &Form;
    // itemClicked comes from a mouse click on an entry, and not from a selection made by program,
    // so filling the list raises no change.
    connect(list, &QListWidget::itemClicked, form, [form, list] { form->ControlChange(list); });
    View.Main = list;
  }
  void EditColor() {
    auto* button = NewColorButton(Input.AuxWidth);
    button->setFocusPolicy(Qt::NoFocus);
    // The button is made first because the edit gets the rest of the row. With the button's
    // default width of 75, a row of 200 leaves 124 for the edit.
    EditWithButton(button, button->width() + 2 < Input.Width ? Input.Width - button->width() - 1 : 0);
  }

  // Makes the controls of the input's field type; labels, hidden inputs and
  // unknown types show only their caption.
  void Make() {
    switch (Input.FieldType) {
      case ZPX_FORMCTRL_EDIT: return Edit();
      case ZPX_FORMCTRL_COMBOEDIT:
      case ZPX_FORMCTRL_COMBOLIST: return Combo();
      case ZPX_FORMCTRL_CHECKBOX:
      case ZPX_FORMCTRL_RADIO: return CheckOrRadio();
      case ZPX_FORMCTRL_COLOR: return Color();
      case ZPX_FORMCTRL_OPENFILE:
      case ZPX_FORMCTRL_SAVEFILE:
      case ZPX_FORMCTRL_FOLDER: return FileOrFolder();
      case ZPX_FORMCTRL_UPDOWN: return UpDown();
      case ZPX_FORMCTRL_DISPLAY: return Display();
      case ZPX_FORMCTRL_MEMO: return Memo();
      case ZPX_FORMCTRL_EDITLIST: return EditList();
      case ZPX_FORMCTRL_RANGE: return Range();
      case ZPX_FORMCTRL_PAINTBOX: return PaintBox();
      case ZPX_FORMCTRL_BUTTON: return Button();
      case ZPX_FORMCTRL_FONT: return Font();
      case ZPX_FORMCTRL_HOTKEY: return HotKey();
      case ZPX_FORMCTRL_TEXT: return Text();
      case ZPX_FORMCTRL_TABLE: return Table();
      case ZPX_FORMCTRL_VARTYPE: return VarType();
      case ZPX_FORMCTRL_BUTTONS: return Buttons();
      case ZPX_FORMCTRL_EDITBUTTON: return EditButton();
      case ZPX_FORMCTRL_LISTBOX: return ListBox();
      case ZPX_FORMCTRL_EDITCOLOR: return EditColor();
      default: return;
    }
  }
};


void THelperObjectForm::MakeInputControls(TFormHelperControl& input, QWidget* container,
                                          TFormInputControls& view, int& M) {
  TInputMaking{*this, input, container, view, M}.Make();
}

// --- Handlers ---

bool THelperObjectForm::eventFilter(QObject* watched, QEvent* event) {
  // Comes first, so that a move of the window with Alt and an arrow is taken before the watched
  // control sees the key.
  if (TakeAltArrow(watched, event)) return true;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Panels of paint areas and texts keep their content over their client area.
  if (event->type() == QEvent::Resize && widget && widget->property(kFillsClientArea).toBool()) {
    // The cast holds because the property is set only by PaintBox() and Text(), whose panels are
    // QFrames. A widget of another class must not be given it.
    auto* frame = static_cast<QFrame*>(widget);
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      child->setGeometry(frame->contentsRect());
  }
  // A memo that does not take Enter leaves it to the dialog's default button.
  if (event->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit*>(watched) &&
      !watched->property("wantReturns").toBool()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier, which is masked out so that it counts
    // as plain Enter. Shift+Enter and other combinations still reach the memo.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      // The key is handed to the dialog directly, and true then stops it from also putting a line
      // break into the memo.
      keyPressEvent(key);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void THelperObjectForm::CtrlBoxClick(QAbstractButton* box) {
  if (!form_ || Busy || !box) return;
  // The controls of the row are usable only if the box is both ticked and enabled itself; a ticked
  // but disabled box leaves them off.
  const bool effective = box->isEnabled() && box->isChecked();
  TFormHelperTab* tab = nullptr;
  TFormHelperControl* input = form_->FindInput(InputTag(box), &tab);
  TFormInputControls* view = InputControls(input);
  if (view) view->ApplyEnabled(*input, effective);
  const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
  // Radio control boxes of one tab form a group, even with other controls between them. If A is on
  // and B is clicked, B's row is enabled first, then A is unticked and its row disabled, and the
  // events are raised for B alone.
  if (radio && box->isChecked() && tab) {
    for (auto& other : tab->Inputs) {
      TFormInputControls* otherView = InputControls(other.get());
      if (other.get() == input || !otherView || !other->CtrlBoxRadio || !otherView->CtrlBox) continue;
      Busy = true;
      // Qt refuses to untick the checked button of an auto-exclusive group, so the exclusion is
      // lifted for the moment of the change and then restored.
      otherView->CtrlBox->setAutoExclusive(false);
      otherView->CtrlBox->setChecked(false);
      otherView->CtrlBox->setAutoExclusive(true);
      // Busy has to be false again before the nested call, which would otherwise return at once
      // and leave the other row enabled. The nesting ends there, because the other box is now
      // unticked and skips both this loop and the events.
      Busy = false;
      CtrlBoxClick(otherView->CtrlBox);
    }
  }
  if (!radio || box->isChecked()) {
    NotifyChanged(box);
    NotifyCtrlBox(box);
  }
}

void THelperObjectForm::CheckRadioClick(QAbstractButton* button) {
  if (Busy || !form_ || !button) return;
  if (auto* check = qobject_cast<QCheckBox*>(button)) {
    // A three-state box gives up its third state once the user has clicked it to a definite one:
    // partial becomes checked, and from then on clicks switch between checked and unchecked.
    if (check->isTristate() && check->checkState() != Qt::PartiallyChecked) check->setTristate(false);
    NotifyChanged(button);
    return;
  }
  TFormHelperTab* tab = nullptr;
  TFormHelperControl* input = form_->FindInput(InputTag(button), &tab);
  // A radio input forms one group with the radio control boxes of its tab. Their boxes are
  // unticked here, and CtrlBoxClick then disables their rows without raising events. Radio inputs
  // without a control box are skipped; Qt's own exclusion handles them, as they share a container.
  if (input && tab) {
    for (auto& other : tab->Inputs) {
      TFormInputControls* otherView = InputControls(other.get());
      if (other.get() == input || !otherView || !other->CtrlBoxRadio || !otherView->CtrlBox) continue;
      Busy = true;
      otherView->CtrlBox->setChecked(false);
      Busy = false;
      CtrlBoxClick(otherView->CtrlBox);
    }
  }
  if (button->isChecked()) NotifyChanged(button);
}

void THelperObjectForm::ColorButtonClick(QAbstractButton* button) {
  if (!form_) return;
  TFormInputControls* view = InputControls(form_->FindInput(InputTag(button)));
  if (!view) return;
  QColorDialog dialog(this);
  // The dialog works on a copy, which reaches the view only when the choice is accepted.
  uint32_t color = view->Color;
  if (ExecColorDialogForButton(&dialog, button, color)) view->Color = color;
  NotifyChanged(button);
}

namespace {

// The folder names of file and folder inputs are relative to their base:
// the input's base folder, else the scheme file's folder.
QString FormInputBaseFolder(const TFormHelperControl& input) {
  if (!input.BaseFolder.empty()) return QString::fromStdString(input.BaseFolder);
  return SchemeFilePath.Folder.GetUnicode();
}

QString FormFileDialogFilter(const TFormHelperControl& input) {
  QStringList parts;
  if (input.Items)
    for (const std::string& item : *input.Items) parts << QString::fromStdString(item);
  QString joined = parts.join(QLatin1Char('|'));
  if (joined.isEmpty()) joined = GeneralWord(gwAllFiles) + QStringLiteral("|*.*");
  // "description|pattern|..." as Qt writes it: "description (pattern);;..."
  const QStringList pieces = joined.split(QLatin1Char('|'));
  // Pieces are taken in pairs: "Text|*.txt;*.csv" becomes "Text (*.txt *.csv)", since Qt separates
  // patterns with spaces. A last piece without a partner is dropped.
  QStringList filters;
  for (qsizetype i = 0; i + 1 < pieces.size(); i += 2)
    filters << pieces[i] + QStringLiteral(" (") + QString(pieces[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
  return filters.join(QStringLiteral(";;"));
}

// A chosen path in stored form: a value written with a folder macro keeps
// the macro, any other is made relative to the base where it lies in it.
QString CollapseFormInputPath(const QString& chosen, const QString& oldText, const QString& base) {
  return CollapsePathMacros(chosen, !oldText.startsWith(QLatin1Char('$')), base, false);
}

QString FormInputCaption(const TFormHelperControl* input) {
  return input ? QString::fromStdString(input->Caption) : QString();
}

void SelectFormEdit(QLineEdit* edit) {
  edit->selectAll();
  if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
}

}  // namespace

void THelperObjectForm::FileButtonClick(QWidget* button) {
  if (!form_) return;
  TFormHelperControl* input = form_->FindInput(InputTag(button));
  TFormInputControls* view = InputControls(input);
  auto* edit = view ? qobject_cast<QLineEdit*>(view->Main) : nullptr;
  // This one test covers an unknown tag, an input without controls and a main control that is not
  // an edit, so input can be used without a null check from here on.
  if (!edit) return;
  const QString base = FormInputBaseFolder(*input);
  const QString path = ExpandPathMacros(edit->text(), base, true, nullptr, nullptr, true);
  const QFileInfo info(path);
  TFileDialog dialog(this, FormInputCaption(input));
  dialog.setAcceptMode(input->FieldType == ZPX_FORMCTRL_SAVEFILE ? QFileDialog::AcceptSave
                                                                : QFileDialog::AcceptOpen);
  dialog.setFileMode(input->FieldType == ZPX_FORMCTRL_SAVEFILE ? QFileDialog::AnyFile
                                                              : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // The dialog opens in the folder of the file named in the edit. With an empty edit it opens in
  // the scheme's folder, provided the scheme has a file.
  QString folder = edit->text().isEmpty() ? QString() : info.absolutePath();
  if (folder.isEmpty() && !SchemeFilePath.NoFile) folder = SchemeFilePath.Folder.GetUnicode();
  dialog.setDirectory(folder);
  if (!edit->text().isEmpty()) dialog.selectFile(info.fileName());
  QString extension = info.suffix();
  // When the current name has no suffix, the first item of the filter list may supply one: an item
  // ending in "*.txt" gives "txt", while "*.*" gives none because of the star.
  if (extension.isEmpty() && input->Items && !input->Items->empty()) {
    const QString first = QString::fromStdString(input->Items->front());
    const QString after = first.mid(first.lastIndexOf(QLatin1Char('.')) + 1);
    if (first.contains(QLatin1Char('.')) && !after.contains(QLatin1Char('*'))) extension = after;
  }
  dialog.setDefaultSuffix(extension);
  dialog.setNameFilter(FormFileDialogFilter(*input));
  if (ExecuteCommonDialog(&dialog) && !ChosenFileNames(dialog).isEmpty()) {
    // The old text is read before setText replaces it, since it decides whether a folder macro is
    // kept. setText emits no textEdited, so the change is reported by the call below.
    edit->setText(CollapseFormInputPath(ChosenFileName(dialog), edit->text(), base));
    ControlChange(edit);
  }
  SelectFormEdit(edit);
}

void THelperObjectForm::FolderButtonClick(QWidget* button) {
  if (!form_) return;
  TFormHelperControl* input = form_->FindInput(InputTag(button));
  TFormInputControls* view = InputControls(input);
  auto* edit = view ? qobject_cast<QLineEdit*>(view->Main) : nullptr;
  if (!edit) return;
  const QString base = FormInputBaseFolder(*input);
  QString folder = ExpandPathMacros(edit->text(), base, true, nullptr, nullptr, true);
  if (BrowseForFolder(FormInputCaption(input), folder)) {
    // BrowseForFolder takes the start folder and gives back the chosen one in the same variable;
    // the edit still holds the old text when the path is collapsed.
    edit->setText(CollapseFormInputPath(folder, edit->text(), base));
    ControlChange(edit);
  }
  SelectFormEdit(edit);
}

void THelperObjectForm::FontButtonClick(QWidget* button) {
  if (!form_ || !button) return;
  const QByteArray text = button->property("fontText").toString().toUtf8();
  ZPX_SERVFONTPARAMS params{};
  // The structure is zeroed and given its size before it goes to the font text functions, so that
  // fields the text does not set are 0 in the tests below.
  params.servSize = sizeof(params);
  int32_t position = 0;
  zpxFontTextToStruct(text.constData(), &position, &params);
  QFont font = DialogFont;
  // Name and size replace those of DialogFont only when the text gives them, while the four style
  // flags are taken over in any case. A button without a name and height thus starts from the font
  // used last.
  if (params.NameA[0]) font.setFamily(QString::fromUtf8(params.NameA));
  if (params.Height > 0) font.setPixelSize(params.Height);
  font.setBold(params.Bold != 0);
  font.setItalic(params.Italic != 0);
  font.setUnderline(params.Underline != 0);
  font.setStrikeOut(params.StrikeOut != 0);
  DialogFont = font;
  QFontDialog dialog(font, this);
  dialog.setOption(QFontDialog::DontUseNativeDialog, true);
  if (ExecuteCommonDialog(&dialog)) {
    const QFont chosen = dialog.selectedFont();
    const QByteArray name = chosen.family().toUtf8();
    // Copies at most what the field holds and ends it with a zero. The wide name is then emptied,
    // so that no earlier name stays beside the new one.
    std::snprintf(params.NameA, sizeof(params.NameA), "%s", name.constData());
    params.NameW[0] = 0;
    // Qt reports a pixel size of -1 for a font set in points. Such a size is converted at 96
    // pixels per inch, so 12 points give 16 and 9 points give 12.
    params.Height = chosen.pixelSize() > 0 ? chosen.pixelSize()
                                           : int32_t(std::lround(chosen.pointSizeF() * 96.0 / 72.0));
    params.SizePriority = 0;
    params.Bold = chosen.bold() ? 1 : 0;
    params.Italic = chosen.italic() ? 1 : 0;
    params.Underline = chosen.underline() ? 1 : 0;
    params.StrikeOut = chosen.strikeOut() ? 1 : 0;
    int32_t length = 0;
    // The returned text has to be released with zpxFree, after it has been copied into the
    // property. If null comes back, the button keeps its former font text.
    if (char* written = zpxStructToFontTextA(&params, &length)) {
      button->setProperty("fontText", QString::fromUtf8(written).trimmed());
      zpxFree(written);
    }
    DialogFont = chosen;
  }
  NotifyChanged(button);
}

void THelperObjectForm::UpDownClick(QWidget* upDown, bool up) {
  if (Busy || !form_) return;
  TFormHelperControl* input = form_->FindInput(InputTag(upDown));
  TFormInputControls* view = InputControls(input);
  auto* edit = view ? qobject_cast<QLineEdit*>(view->Main) : nullptr;
  if (!edit) return;
  // Without a StepText the number moves by 1 and is written without decimals. Otherwise the step
  // also sets the decimals: "0.25" gives two, so one step up from 1 gives 1.25.
  double step = 1;
  int32_t precision = 0;
  if (!input->StepText.empty()) {
    step = TextToDouble(input->StepText);
    precision = CountDecimalsInText(input->StepText);
  }
  double current = 0, max = 0, min = 0;
  if (!FormUpDownNumber(edit->text().toStdString(), current) || !std::isfinite(step)) return;
  const bool hasMax = !input->MaxText.empty() && FormUpDownNumber(input->MaxText, max);
  const bool hasMin = !input->MinText.empty() && FormUpDownNumber(input->MinText, min);
  const double next = up ? current + step : current - step;
  if (!std::isfinite(next)) return;
  Busy = true;
  // A limit with more decimals than the step keeps its own text, because rounding could carry it
  // past itself. With step 0.5 and maximum 2.75, a step up from 2.5 would reach 3; the field gets
  // "2.75", where one decimal would give 2.8.
  auto limitText = [precision](const std::string& text, double value) {
    return CountDecimalsInText(text) > precision
               ? QString::fromStdString(text)
               : QString::fromStdString(DoubleToTextPrec(precision, value));
  };
  // Both limits are tested whatever the direction, so a value that already lies outside comes
  // back. With 50 in the field, a maximum of 10 and a step of 1, the down arrow gives 49, which is
  // still above 10, and the field gets 10.
  bool limited = false;
  if (hasMax && max < next) {
    edit->setText(limitText(input->MaxText, max));
    limited = true;
  }
  if (hasMin && min > next) {
    edit->setText(limitText(input->MinText, min));
    limited = true;
  }
  if (!limited) edit->setText(QString::fromStdString(DoubleToTextPrec(precision, next)));
  edit->selectAll();
  if (edit->isVisible()) edit->setFocus();
  Busy = false;
  NotifyChanged(edit);
}

void THelperObjectForm::UpDownEditDone(QLineEdit* edit) {
  if (Busy || !form_) return;
  TFormHelperControl* input = form_->FindInput(InputTag(edit));
  std::string limited;
  // If the input is unknown or UpDownLimited returns false, the text stays as typed and no further
  // event is raised. The typing itself was already reported through textEdited.
  if (!input || !input->UpDownLimited(edit->text().toStdString(), limited)) return;
  Busy = true;
  edit->setText(QString::fromStdString(limited));
  Busy = false;
  NotifyChanged(edit);
}

// An input with a single button passes -1 instead of a button number.
void THelperObjectForm::InputButtonClick(QWidget* button) { NotifyButton(InputTag(button), -1); }

void THelperObjectForm::ControlChange(QWidget* control) {
  // The gate for the controls' change signals: while Busy is set, changes come from the program
  // and the model is not told.
  if (!Busy && form_) NotifyChanged(control);
}

void THelperObjectForm::DrawPaintBox(QWidget* paintBox, QPainter* painter) {
  if (!form_ || !service_) return;
  ZPX_FORMSERVFUNCDATA data = DefaultServiceData(ZPX_FORMSERV_DRAW);
  data.CtrlId = InputTag(paintBox);
  // The area is given in the paint box's own coordinates, so it starts at 0, 0 and not at the
  // place of the box in the window.
  data.Left = 0;
  data.Top = 0;
  data.Width = paintBox->width();
  data.Height = paintBox->height();
  data.dc = painter;
  // A paint request can come while Busy is already set, so the former value is kept and restored.
  // Changes the model makes to controls while drawing raise no events through ControlChange.
  const bool saved = Busy;
  Busy = true;
  CallServiceInBlockCall(service_, data, painter);
  Busy = saved;
}

void THelperObjectForm::CallServiceInBlockCall(ZPX_FORMSERVFUNC service, ZPX_FORMSERVFUNCDATA& data,
                                               QPainter* painter) {
  // Returns before anything is pushed, so the block stack stays balanced.
  if (!service) return;
  // Service calls the model makes from here see the block that opened the
  // dialog as the current block, and draw with the given painter.
  TFPState fp;
  // The arguments are evaluated before Push runs, so without a painter the new entry takes over
  // the canvas current until now. Without a form the block is null.
  BFStack().Push(form_ ? form_->ShowingBlock() : nullptr, painter ? painter : BFStack().CurrentCanvas(), fp);
  service(form_, &data);
  // Push and Pop must stay paired around the call and share the same fp, which is restored last;
  // otherwise the code after the event would still see the dialog's block as the current one.
  BFStack().Pop(fp);
  fp.Restore();
}
