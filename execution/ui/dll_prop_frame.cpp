/*
 * Edits which library and function a block's model comes from, one pair per platform, together
 * with the flags for what the block reacts to. The widgets hold only what is on screen; edit_
 * holds the pairs and works out the status line and the enabled states. Typing in either box
 * stores the pair for the current platform at once, then refreshes the status and the controls.
 * The flags are read from the check boxes when needed and handed over by StoreFlags. While
 * updating_ is set, the change handlers return at once, so texts set by the code are not taken for
 * the user's typing.
 */
#include "execution/ui/dll_prop_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "foundation/path_macros.h"
#include "foundation/ui/typed_combo_text.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"

namespace {

// The library box: its list is filled each time it drops down.
class TDllLibraryCombo : public QComboBox {
 public:
  TDllLibraryCombo(QWidget* parent, TDllPropFrame* frame) : QComboBox(parent), frame_(frame) {}
  void showPopup() override {
    // The list must be filled before the base call, which sizes and opens the popup from the items
    // present at that moment.
    frame_->ComboBox8DropDown();
    QComboBox::showPopup();
  }

 private:
  TDllPropFrame* frame_;
};

// The function box: a drop-down while it holds functions to choose from,
// a plain edit field while it holds none (no button, no list to open).
class TDllFunctionCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    if (count() > 0) QComboBox::showPopup();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Items in the list, or a box without an edit field, get the normal combo look. Otherwise only
    // an edit frame is drawn, so no arrow button appears.
    if (count() > 0 || !lineEdit()) {
      QComboBox::paintEvent(event);
      return;
    }
    // The frame of an edit field around the whole box.
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
  }
  void resizeEvent(QResizeEvent* event) override {
    QComboBox::resizeEvent(event);
    // The base class has just laid the edit out beside the button, so the wider geometry has to be
    // set again after it.
    FitEditField();
  }
  bool event(QEvent* event) override {
    // The base class goes first for the same reason: these events can make it put the edit field
    // back to its normal place.
    const bool handled = QComboBox::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange)
      FitEditField();
    return handled;
  }

 public:
  // The edit takes the button's room too while there is nothing to choose.
  void FitEditField() {
    // With items present the base class's geometry stands, leaving room for the button.
    if (!lineEdit() || count() > 0) return;
    QStyleOptionFrame frame;
    frame.initFrom(this);
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    // With a frame 2 pixels wide, a box of 200 by 24 gets an edit field of 196 by 20 at (2, 2).
    lineEdit()->setGeometry(rect().adjusted(border, border, -border, -border));
  }
};

// The status line: a click is handed to the frame's host.
class TDllStatusLabel : public QLabel {
 public:
  TDllStatusLabel(QWidget* parent, TDllPropFrame* frame) : QLabel(parent), frame_(frame) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // OnStatusClick may be left empty by the host; a click then does nothing beyond the label's
    // own handling.
    if (event->button() == Qt::LeftButton && frame_->OnStatusClick) frame_->OnStatusClick();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  TDllPropFrame* frame_;
};

}  // namespace

// Builds the controls, translates them, then connects the signals. The connections come last, so
// setting up the initial values calls no handler.
TDllPropFrame::TDllPropFrame(QWidget* owner) : QWidget(owner) {
  GB_Function = Named(new QGroupBox(QStringLiteral(" Функция "), this), "GB_Function");
  CB_Platform = Named(new QComboBox(GB_Function), "CB_Platform");
  // The position in this list is the platform index passed to edit_: 0 for 32 bits, 1 for 64 bits.
  // Reordering the items would show and store pairs under the wrong platform.
  CB_Platform->addItems({QStringLiteral("32 бита"), QStringLiteral("64 бита")});
  CB_Platform->setCurrentIndex(0);
  L_Library = Named(new QLabel(QStringLiteral("Библиотека:"), GB_Function), "L_Library");
  ComboBox8 = Named(new TDllLibraryCombo(GB_Function, this), "ComboBox8");
  KeepTypedComboText(ComboBox8);  // the list is the folder's files, sorted
  ComboBox8->setMaxVisibleItems(10);
  B_Browse = Named(new QPushButton(QStringLiteral("Обзор..."), GB_Function), "B_Browse");
  L_Function = Named(new QLabel(QStringLiteral("Функция:"), GB_Function), "L_Function");
  ComboBox9 = Named(new TDllFunctionCombo(GB_Function), "ComboBox9");
  KeepTypedComboText(ComboBox9);
  ModelsList = Named(new QListWidget(GB_Function), "ModelsList");
  // Kept hidden and outside the layout, so it takes no room in the group.
  ModelsList->setVisible(false);
  auto* function = new QGridLayout(GB_Function);
  function->addWidget(CB_Platform, 0, 0);
  function->addWidget(L_Library, 1, 0);
  function->addWidget(ComboBox8, 2, 0);
  function->addWidget(B_Browse, 2, 1);
  function->addWidget(L_Function, 3, 0);
  function->addWidget(ComboBox9, 4, 0, 1, 2);
  function->setColumnStretch(0, 1);
  function->setVerticalSpacing(2);

  GB_Info = Named(new QGroupBox(QStringLiteral(" Информация "), this), "GB_Info");
  Label17 = Named(new TDllStatusLabel(GB_Info, this), "Label17");
  Label17->setWordWrap(true);
  auto* info = new QVBoxLayout(GB_Info);
  info->addWidget(Label17);

  GB_Settings = Named(new QGroupBox(QStringLiteral(" Настройки "), this), "GB_Settings");
  CB_Mouse = Named(new QCheckBox(QStringLiteral("Блок реагирует на \"мышь\""), GB_Settings),
                   "CB_Mouse");
  CB_MouseAlways = Named(
      new QCheckBox(QStringLiteral("Блок реагирует на движение \"мыши\" без нажатия кнопок"),
                    GB_Settings),
      "CB_MouseAlways");
  CB_Setup = Named(new QCheckBox(QStringLiteral("Блок имеет функцию настройки"), GB_Settings),
                   "CB_Setup");
  L_SetupTitle = Named(new QLabel(QStringLiteral("Пункт меню:"), GB_Settings), "L_SetupTitle");
  Edit2 = Named(new QLineEdit(GB_Settings), "Edit2");
  CB_Hint = Named(new QCheckBox(QStringLiteral("Блок выводит всплывающую подсказку"), GB_Settings),
                  "CB_Hint");
  CB_Keyboard = Named(new QCheckBox(QStringLiteral("Блок реагирует на клавиатуру"), GB_Settings),
                      "CB_Keyboard");
  auto* settings = new QGridLayout(GB_Settings);
  settings->addWidget(CB_Mouse, 0, 0, 1, 3);
  auto* indented = new QHBoxLayout;
  indented->addSpacing(16);
  indented->addWidget(CB_MouseAlways);
  settings->addLayout(indented, 1, 0, 1, 3);
  settings->addWidget(CB_Setup, 2, 0);
  settings->addWidget(L_SetupTitle, 2, 1);
  settings->addWidget(Edit2, 2, 2);
  settings->addWidget(CB_Hint, 3, 0, 1, 3);
  settings->addWidget(CB_Keyboard, 4, 0, 1, 3);
  settings->setColumnStretch(2, 1);
  settings->setVerticalSpacing(2);

  // The page that holds the frame gives the margins: the block dialogs keep
  // their own height with it.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(4);
  page->addWidget(GB_Function);
  page->addWidget(GB_Info);
  page->addWidget(GB_Settings);
  page->addStretch(1);

  // One dialog object serves each browse; RunOpenDialog resets its proposed name and folder before
  // showing it.
  OpenDialog1 = Named(new TFileDialog(this), "OpenDialog1");
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);
  OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
  OpenDialog1->setDefaultSuffix(QStringLiteral("so"));

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  // The status texts belong to no widget, so they are looked up one by one, each with its built-in
  // default text, and kept in edit_ for StatusLine.
  for (int32_t i = 0; i < kDllPropStatusCount; ++i) {
    const TDllPropStatusText& text = DllPropStatusText(static_cast<TDllPropStatus>(i));
    edit_.StatusTexts[i] = InterfaceText(holder, QString::fromLatin1(text.Key), 1, text.DefaultText);
  }
  OpenDialog1->setNameFilters(
      {GeneralWord(gwDLLFiles) + QStringLiteral(" (*.so)"),
       GeneralWord(gwAllFiles) + QStringLiteral(" (*)")});

  // The file choice goes through a replaceable function, with the real dialog as the default. A
  // replacement returns false for no choice, or fills in the path and returns true.
  ChooseLibraryFile = [this](QString& path) { return RunOpenDialog(path); };

  connect(CB_Platform, &QComboBox::currentIndexChanged, this, [this] { CB_PlatformChange(); });
  connect(ComboBox8, &QComboBox::editTextChanged, this, [this] { ComboBox8Change(); });
  connect(ComboBox9, &QComboBox::editTextChanged, this, [this] { ComboBox9Change(); });
  connect(B_Browse, &QPushButton::clicked, this, [this] { B_BrowseClick(); });
  // The clicked signal is used because setChecked does not emit it, so LoadFromBlock can set the
  // boxes without a refresh for each one.
  connect(CB_Mouse, &QCheckBox::clicked, this, [this] { CB_MouseClick(); });
  connect(CB_Setup, &QCheckBox::clicked, this, [this] { CB_MouseClick(); });
  ResetFunctionList();
}

TDllPropFrame::~TDllPropFrame() = default;

int32_t TDllPropFrame::PlatformIndex() const { return CB_Platform->currentIndex(); }

// A snapshot of the ticks alone; a disabled box still reports its tick, so enabled states play no
// part here.
TDllModelFlagChecks TDllPropFrame::Checks() const {
  TDllModelFlagChecks checks;
  checks.Mouse = CB_Mouse->isChecked();
  checks.MouseAlways = CB_MouseAlways->isChecked();
  checks.Setup = CB_Setup->isChecked();
  checks.Hint = CB_Hint->isChecked();
  checks.Keyboard = CB_Keyboard->isChecked();
  return checks;
}

// Shows a block's values, starting with the pair of platform 0. The status line and the enabled
// states are not refreshed here, so UpdateStatus and UpdateControls have to be called afterwards.
void TDllPropFrame::LoadFromBlock(TBlock* block) {
  // Without this guard the first setEditText would run ComboBox8Change, which would store the new
  // library together with the function text still left from before.
  updating_ = true;
  CB_Platform->setCurrentIndex(0);
  TDllModelFlagChecks checks;
  std::string setupText;
  edit_.LoadFromBlock(block, checks, setupText);
  QString library, function;
  edit_.PairTexts(0, library, function);
  ComboBox8->setEditText(library);
  ComboBox9->setEditText(function);
  CB_Mouse->setChecked(checks.Mouse);
  CB_MouseAlways->setChecked(checks.MouseAlways);
  CB_Setup->setChecked(checks.Setup);
  CB_Hint->setChecked(checks.Hint);
  CB_Keyboard->setChecked(checks.Keyboard);
  Edit2->setText(QString::fromStdString(setupText));
  updating_ = false;
}

// Flags and menu text are handed over only on this call, unlike the library and function, which
// are stored while the user types.
void TDllPropFrame::StoreFlags() { edit_.StoreFlags(Checks(), Edit2->text().toStdString()); }

void TDllPropFrame::ApplyModel() { edit_.ApplyModel(); }

void TDllPropFrame::UpdateStatus() {
  // Built from the texts in the boxes, so the boxes must already hold the pair that the line is to
  // describe.
  Label17->setText(
      QString::fromStdString(edit_.StatusLine(ComboBox8->currentText(), ComboBox9->currentText())));
}

void TDllPropFrame::UpdateControls() {
  // The states depend on the current ticks as well as on what edit_ holds, so this has to run
  // again after a change to either.
  const TDllPropControlStates states = edit_.ControlStates(Checks());
  for (QWidget* w : {static_cast<QWidget*>(CB_Platform), static_cast<QWidget*>(L_Library),
                     static_cast<QWidget*>(ComboBox8), static_cast<QWidget*>(L_Function),
                     static_cast<QWidget*>(ComboBox9), static_cast<QWidget*>(B_Browse)})
    w->setEnabled(states.Library);
  for (QWidget* w : {static_cast<QWidget*>(CB_Mouse), static_cast<QWidget*>(CB_Setup),
                     static_cast<QWidget*>(CB_Hint), static_cast<QWidget*>(CB_Keyboard)})
    w->setEnabled(states.Reactions);
  CB_MouseAlways->setEnabled(states.MouseAlways);
  Edit2->setEnabled(states.SetupText);
  L_SetupTitle->setEnabled(states.SetupText);
}

void TDllPropFrame::CB_PlatformChange() {
  if (updating_) return;
  // The pair of the platform being left needs no saving here, as each edit was stored when it was
  // made.
  ShowPlatform(PlatformIndex());
}

void TDllPropFrame::ShowPlatform(int32_t index) {
  QString library, function;
  // When edit_ has no pair for the index, the boxes keep what they show.
  if (!edit_.PairTexts(index, library, function)) return;
  // The earlier value is put back instead of false, so a call made while the guard is already set
  // does not lift it too soon.
  const bool was = updating_;
  updating_ = true;
  ComboBox8->setEditText(library);
  ComboBox9->setEditText(function);
  updating_ = was;
}

// Files the texts of both boxes under the selected platform, so the platform box and the texts
// must belong together when this is called.
void TDllPropFrame::StoreEditedPair() {
  edit_.StoreEditedPair(PlatformIndex(), ComboBox8->currentText(), ComboBox9->currentText());
}

void TDllPropFrame::ComboBox8DropDown() {
  // The typed text is saved first because clear() empties the edit field as well; it is put back
  // once the new list is in.
  const QString text = ComboBox8->currentText();
  const QStringList files = ListModelLibraryFiles(PathMacroFolder(TPathMacro::Dll));
  // With its signals blocked, the box can be emptied and refilled without ComboBox8Change running
  // and storing an empty library name.
  const QSignalBlocker block(ComboBox8);
  ComboBox8->clear();
  ComboBox8->addItems(files);
  ComboBox8->setEditText(text);
}

// The pair is stored first so that the status and the control states are worked out from the new
// library.
void TDllPropFrame::ComboBox8Change() {
  if (updating_) return;
  StoreEditedPair();
  ResetFunctionList();
  UpdateStatus();
  UpdateControls();
}

// The library is unchanged here, so the function list is left alone and only the pair, the status
// and the controls are brought up to date.
void TDllPropFrame::ComboBox9Change() {
  if (updating_) return;
  StoreEditedPair();
  UpdateStatus();
  UpdateControls();
}

void TDllPropFrame::ResetFunctionList() {
  // Nothing offers functions of a library yet: the function box stays a
  // plain edit field (its list is empty).
  ModelsList->clear();
  // The same save, block and restore as for the library list: emptying the box must neither lose
  // the typed function name nor store an empty one.
  const QString text = ComboBox9->currentText();
  const QSignalBlocker block(ComboBox9);
  ComboBox9->clear();
  ComboBox9->setEditText(text);
  // The cast holds because the constructor creates ComboBox9 as a TDllFunctionCombo; replacing
  // that class means changing this line too. The edit is refitted here because its width depends
  // on whether the list is empty.
  static_cast<TDllFunctionCombo*>(ComboBox9)->FitEditField();
  // paintEvent chooses the frame by the item count, so the box is repainted after the list
  // changes.
  ComboBox9->update();
}

// Opens with no proposed name in the library folder, whatever was chosen last time. The path is
// written only on success, so a cancelled dialog leaves the caller's text as it was.
bool TDllPropFrame::RunOpenDialog(QString& path) {
  ProposeFileName(*OpenDialog1, QString());
  OpenDialog1->setDirectory(PathMacroFolder(TPathMacro::Dll));
  if (!ExecuteCommonDialog(OpenDialog1)) return false;
  const QStringList files = ChosenFileNames(*OpenDialog1);
  if (files.isEmpty()) return false;
  path = files.first();
  return true;
}

void TDllPropFrame::B_BrowseClick() {
  QString path;
  if (!ChooseLibraryFile || !ChooseLibraryFile(path)) return;
  const bool was = updating_;
  // The guard keeps ComboBox8Change from running on the new text; the pair is stored and the
  // display refreshed once by the calls below.
  updating_ = true;
  // The chosen path goes through FoldModelLibraryPath with the library folder, and the box, and so
  // the stored pair, gets its result instead of the raw path.
  ComboBox8->setEditText(FoldModelLibraryPath(path, PathMacroFolder(TPathMacro::Dll)));
  updating_ = was;
  StoreEditedPair();
  UpdateStatus();
  UpdateControls();
}

// Shared by the mouse and setup boxes: a tick changes only which controls are enabled, and the
// flags themselves wait for StoreFlags.
void TDllPropFrame::CB_MouseClick() { UpdateControls(); }

void TDllPropFrame::FrameResize() {
  // The grid keeps the browse button at the right margin and stretches the
  // two boxes; nothing is placed by hand.
  GB_Function->layout()->invalidate();
}
