/*
 * Runs the property dialog of a port block: its name, variable and type, remark, look, options,
 * position, layer, classes and model. The constructor builds the controls and copies the block's
 * state into the helper objects Props, Look, Options and ModelPages. The handlers change those
 * helpers and the widgets, and UpdateControls brings the two back into line after a change of look
 * or options. Only Button2Click writes the edited values to the block, in a fixed order between
 * the two undo hooks. Engine services are reached through BlockPropFormHooks, and empty model
 * pages stand in when the engine supplies none.
 */
#include "scheme/ui/input_block_prop_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/page_visibility.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/layer_choosers.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/block.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/output_block.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/ui/class_list_page.h"

namespace {

// A box that paints through its form.
class TPropFormPaintBox : public QWidget {
 public:
  // The function runs on each paint event, so it must not be empty and what it captures must live
  // as long as the box. The minimum size keeps the box from collapsing, as a plain QWidget has no
  // size hint of its own.
  TPropFormPaintBox(QWidget* parent, std::function<void(QPainter&)> paint)
      : QWidget(parent), paint_(std::move(paint)) {
    setMinimumSize(120, 90);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paint_(painter);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

// The model and compilation pages when the engine installed none: empty
// pages over a block whose model is left as it is.
class TNoBlockModelPages : public TBlockModelPages {
 public:
  // Both widgets are children of `parent`, so Qt deletes them and this class only points to them.
  // The answers below mean no drawing, no setup function, no automatic compilation and no change,
  // which lets the form call its pages without a special case.
  explicit TNoBlockModelPages(QWidget* parent)
      : model_(new QWidget(parent)), compilation_(new QWidget(parent)) {}
  QWidget* ModelFrame() override { return model_; }
  QWidget* CompilationFrame() override { return compilation_; }
  bool ModelCanDraw() override { return false; }
  bool ModelHasSetup() override { return false; }
  bool SetupChecked() override { return false; }
  bool AutoCompOn() override { return false; }
  bool CheckAutoComp() override { return true; }
  bool ModelChoiceChanged() override { return false; }
  bool AutoCompSettingsChanged() override { return false; }
  std::string ModuleName() override { return std::string(); }
  void SetAutoCompOff(bool) override {}
  void ApplyAutoComp(TBlock*) override {}
  void ApplyModel(TBlock*, bool) override {}

 private:
  QWidget* model_;
  QWidget* compilation_;
};

// One combo box for each list of the type chain, so that index i means the same in TypeBoxes, in
// the chain and in ComboBox1Change.
constexpr int32_t kPropFormTypeBoxes = TVarTypeChain::ListCount;
// Pixels kept free in each direction when a picture has to be shrunk.
constexpr int32_t kPropFormPictureMargin = 5;

QString PropFormText(const char* key, const char16_t* defaultText) {
  return QString::fromStdString(TranslatedText("TInputBlockPropForm", key, 2, defaultText));
}

}  // namespace

// Gives the centred rectangle in which a picture is drawn. One that fits keeps its size; a larger
// one is shrunk with its proportions kept. In a box of 120 by 90, a picture of 230 by 85 gives k =
// min(115 / 230, 85 / 85) = 0.5, so it becomes 115 by 42 at (2, 24). A size of zero or less gives
// an empty rectangle, which PaintBox3Paint takes as nothing to draw.
QRect TInputBlockPropForm::PictureBoxTarget(int32_t boxWidth, int32_t boxHeight, int32_t width,
                                            int32_t height) {
  if (width <= 0 || height <= 0) return QRect();
  double w = width;
  double h = height;
  if (width > boxWidth || height > boxHeight) {
    // Scaled by the dimension that overflows most, so that both fit.
    const double k = std::min(double(boxWidth - kPropFormPictureMargin) / width,
                              double(boxHeight - kPropFormPictureMargin) / height);
    // Keeps a very thin picture visible: 1150 by 2 in a box of 120 by 90 gives k = 0.1 and a
    // height of 0.2, which is raised to 1.
    w = std::max(1.0, width * k);
    h = std::max(1.0, height * k);
  }
  const int32_t iw = static_cast<int32_t>(w);
  const int32_t ih = static_cast<int32_t>(h);
  return QRect((boxWidth - iw) / 2, (boxHeight - ih) / 2, iw, ih);
}

// Copies the block's state into the helpers and the widgets. The order matters: the controls must
// exist before they are translated, the captions are read after translation, and the model pages
// are made before the first UpdateControls. `block` may be null, hence the tests below.
// `changedOutput` is kept as a pointer and must stay valid while the dialog is open.
TInputBlockPropForm::TInputBlockPropForm(QWidget* owner, bool existingBlock, uint8_t* changedOutput,
                                         TBlock* block)
    : QDialog(owner),
      Props(block, existingBlock),
      block_(block),
      existing_(existingBlock),
      changedOutput_(changedOutput) {
  TBlockPropFormHooks& hooks = BlockPropFormHooks();
  BuildControls();
  // The port dialog stands in the middle of the screen, not over the
  // subsystem's window.
  CentreOnScreenWhenShown(this);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button6, Button1);
  ApplyFormFonts(this, false);
  // Read after TranslateForm, so that UpdateDblClickCaption can later restore the translated
  // caption.
  dblClickCaption_ = DblClickParRadioButton->text();
  dblClickModelEditorCaption_ =
      PropFormText("DblClickParRadioButton_ModelEditor", u"Открывает окно редактора модели");
  noneText_ = PropFormText("NoneText", u"(нет)");
  pictureEditorCaption_ =
      TranslatedText("TInputBlockPropForm", "PictureEditor", 2, u"Картинка: блок %NAME");
  Button6->setVisible(HelpTopicAvailable != 0);
  // The box matters only when a block is being created. Button2Click looks at isHidden to leave
  // the stored setting alone for an existing block.
  if (existing_)
    CB_OpenSysWindow->setVisible(false);
  else
    CB_OpenSysWindow->setChecked(hooks.OpenSysWinOnExtInOutCreation());
  // The disabled combo box also tells Button2Click not to write a layer to the block.
  if (!hooks.LayersOn()) {
    ComboBox7->setEnabled(false);
    B_CurrentLayer->setEnabled(false);
  }

  if (block_ && hooks.ShowBlockIds()) Props.ShowBlockId();
  setWindowTitle(QString::fromStdString(Props.Caption()));
  Button2->setEnabled(Props.CanAccept());
  Edit1->setText(QString::fromStdString(Props.BlockName));
  // Trimmed just as in Edit1Change, which compares it with the trimmed text of the rectangle.
  previousName_ = Edit1->text().trimmed().toStdString();
  GB_Variable->setVisible(Props.ShowsVariableGroup());
  Edit2->setText(QString::fromStdString(Props.VarText));
  Memo1->setPlainText(QString::fromStdString(Props.Remark));
  ShowTypeBoxes();

  // The scheme's class list frame with the block's classes checked.
  TClassListPage* classPage = ClassListPage();
  // The page appears only if there is a block, an installed page service, classes in use and at
  // least one class defined. Otherwise the frame stays null and Button2Click leaves the block's
  // classes as they are.
  const bool classesShown = block_ && classPage && classPage->ClassesInUse() &&
                            SchemeProgramServices().ObjectClassesOn() &&
                            SchemeClasses().Count() > 0;
  SetPageShown(PageControl1, Tab_Classes, classesShown);
  if (classesShown && !Fr_ClassListEdit1) {
    Fr_ClassListEdit1 = classPage->CreateFrame(Tab_Classes, block_->Classes);
    Fr_ClassListEdit1->setObjectName(QStringLiteral("Fr_ClassListEdit1"));
    Tab_Classes->layout()->addWidget(Fr_ClassListEdit1);
  }

  Look.Load(block_);
  {
    // A_Edit holds one decimal, so an angle of 12.34 is shown as 12.3. Without the blocker that
    // change would reach SetAngle and alter Look merely by opening the dialog.
    const QSignalBlocker a(A_Edit);
    const QSignalBlocker s(S_Edit);
    A_Edit->setValue(Look.Angle);
    S_Edit->setValue(Look.Scale);
  }
  if (block_) {
    X_Edit->setValue(block_->X);
    Y_Edit->setValue(block_->Y);
  }
  ModelPages = hooks.CreateModelPages(Tab_Dll, block_);
  // From here on ModelPages is not null, and Button2Click relies on that. Handlers that may run
  // earlier, such as PageControl1Change, test it.
  if (!ModelPages) ModelPages = std::make_unique<TNoBlockModelPages>(Tab_Dll);
  Tab_Dll->layout()->addWidget(ModelPages->ModelFrame());
  Tab_Compilation->layout()->addWidget(ModelPages->CompilationFrame());
  // The callbacks must be set before the user can reach the pages. A change there can alter which
  // looks and options are possible, so the whole control state is worked out again.
  ModelPages->OnChanged = [this] { UpdateControls(); };
  ModelPages->OnShowCompilation = [this] {
    if (ModelPages->AutoCompOn()) PageControl1->setCurrentWidget(Tab_Compilation);
  };
  // Compared at OK with the name of that moment, to tell the caller whether the module has
  // changed.
  moduleAtOpen_ = ModelPages->ModuleName();

  // This bit of the block's flags decides whether the SimpleDispLocked label is shown.
  modelManagesLook_ = block_ && (block_->BlockData.Flags & 0x4000) != 0;
  if (QWidget* frame = hooks.CreateSimpleDispFrame(GroupBox_SimpleDisp, block_, Look.SimpleDisp())) {
    // replaceWidget hands back the layout item of the old widget, which the caller has to delete.
    // The old widget itself is not deleted by that, so the next line does it. The new frame then
    // takes over the object name and the member.
    delete GroupBox_SimpleDisp->layout()->replaceWidget(Fr_BlockSimpleDisp1, frame);
    delete Fr_BlockSimpleDisp1;
    frame->setObjectName(QStringLiteral("Fr_BlockSimpleDisp1"));
    Fr_BlockSimpleDisp1 = frame;
  }
  SimpleDispLocked->setVisible(modelManagesLook_);

  Options.ReadFrom(block_);
  // Must come before UpdateControls, which starts by reading the widgets back: without it the
  // unset check boxes would overwrite the options just read from the block.
  ShowOptions();
  UpdateControls();
  PageControl1->setCurrentWidget(Tab_General);
  if (block_ && block_->Parent)
    FillLayerCombo(ComboBox7, B_CurrentLayer, block_->Parent, block_->LayerId);
  // FillLayerCombo receives the button as well, so the disabled state is set once more after it.
  if (!hooks.LayersOn()) B_CurrentLayer->setEnabled(false);
  UpdateDblClickCaption();

  // The pages are only hidden. ModelPages stays in place and is still asked at OK.
  if (!hooks.ShowModelSettings()) {
    SetPageShown(PageControl1, Tab_Dll, false);
    SetPageShown(PageControl1, Tab_Compilation, false);
    // The remark takes the double-click group's place.
    GB_DoubleClick->setVisible(false);
  }
  // Until now Edit1Change has returned at once, so that filling the name field could not change
  // the text of the rectangle.
  loading_ = false;
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    // isHidden tells whether the button was hidden on purpose, whereas isVisible would also be
    // false while the dialog itself is not shown. A hidden button is passed as null.
    FormKeyHelpButton(this, Button6->isHidden() ? nullptr : Button6, key, handled, shift);
  });
}

TInputBlockPropForm::~TInputBlockPropForm() {
  // The fields lose the focus while the dialog's widgets go: that is no end
  // of an edit, and this dialog is no longer there to take one.
  Edit1->blockSignals(true);
  Edit2->blockSignals(true);
  // Placed in the destructor so that it runs after OK and Cancel alike.
  BlockPropFormHooks().RefreshToolState();
}

// Creates all controls with their default captions, lays them out and connects the handlers last.
// It reads block_ only for the layer delegate and loads no values. The signals are live when the
// constructor fills the fields, so the loading code has to block or ignore them.
void TInputBlockPropForm::BuildControls() {
  setObjectName(QStringLiteral("InputBlockPropForm"));
  resize(528, 456);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  Tab_General = Named(new QWidget(), "Tab_General");
  Tab_View = Named(new QWidget(), "Tab_View");
  Tab_Dll = Named(new QWidget(), "Tab_Dll");
  Tab_Compilation = Named(new QWidget(), "Tab_Compilation");
  Tab_Classes = Named(new QWidget(), "Tab_Classes");
  PageControl1->addTab(Tab_General, QStringLiteral("Общие"));
  PageControl1->addTab(Tab_View, QStringLiteral("Вид"));
  PageControl1->addTab(Tab_Dll, QStringLiteral("Модель"));
  PageControl1->addTab(Tab_Compilation, QStringLiteral("Автокомпиляция"));
  PageControl1->addTab(Tab_Classes, QStringLiteral("Классы"));
  // The pages start with empty layouts, to which the constructor adds the frames of the model
  // pages.
  new QVBoxLayout(Tab_Dll);
  new QVBoxLayout(Tab_Compilation);

  // General page: name, port variable, remark, double click.
  Edit1 = Named(new QLineEdit(Tab_General), "Edit1");
  GB_Variable = Named(new QGroupBox(QStringLiteral(" Переменная "), Tab_General), "GB_Variable");
  Edit2 = Named(new QLineEdit(GB_Variable), "Edit2");
  Button4 = Named(new QPushButton(QStringLiteral("?"), GB_Variable), "Button4");
  auto* variable = new QVBoxLayout(GB_Variable);
  auto* nameRow = new QHBoxLayout();
  nameRow->addWidget(Edit2, 1);
  nameRow->addWidget(Button4);
  variable->addLayout(nameRow);
  for (int32_t i = 0; i < kPropFormTypeBoxes; ++i) {
    auto* box = new QComboBox(GB_Variable);
    // The object names count from 1 and the indices from 0, so TypeBoxes[0] is called ComboBox1.
    box->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
    box->setProperty("Tag", i);
    box->setMaxVisibleItems(15);
    // activated is emitted only for a choice made by the user, so the setCurrentIndex calls in
    // ShowTypeBoxes do not come back here.
    connect(box, qOverload<int>(&QComboBox::activated), this,
            [this, i](int) { ComboBox1Change(i); });
    variable->addWidget(box);
    TypeBoxes[i] = box;
  }
  GB_Remark = Named(new QGroupBox(QStringLiteral(" Комментарий "), Tab_General), "GB_Remark");
  Memo1 = Named(new QPlainTextEdit(GB_Remark), "Memo1");
  (new QVBoxLayout(GB_Remark))->addWidget(Memo1);
  GB_DoubleClick =
      Named(new QGroupBox(QStringLiteral(" Двойной щелчок "), Tab_General), "GB_DoubleClick");
  // Radio buttons with the same parent exclude each other. This pair lives in its own group box
  // and so stays independent of the three look buttons on the View page.
  DblClickParRadioButton =
      Named(new QRadioButton(QStringLiteral("Открывает окно параметров"), GB_DoubleClick),
            "DblClickParRadioButton");
  DblClickSetupRadioButton =
      Named(new QRadioButton(QStringLiteral("Вызывает функцию настройки модели"), GB_DoubleClick),
            "DblClickSetupRadioButton");
  auto* dbl = new QVBoxLayout(GB_DoubleClick);
  dbl->addWidget(DblClickParRadioButton);
  dbl->addWidget(DblClickSetupRadioButton);
  CB_OpenSysWindow = Named(new QCheckBox(QStringLiteral("Открыть окно подсистемы"), Tab_General),
                           "CB_OpenSysWindow");
  auto* general = new QFormLayout(Tab_General);
  general->addRow(QStringLiteral("Имя блока:"), Edit1);
  general->addRow(GB_Variable);
  general->addRow(GB_Remark);
  general->addRow(GB_DoubleClick);
  general->addRow(CB_OpenSysWindow);

  // View page: look, picture, text rectangle, options, position, layer.
  PicRadioButton = Named(new QRadioButton(QStringLiteral("Картинка"), Tab_View), "PicRadioButton");
  // The three look buttons must share Tab_View as their parent; this is what makes them exclusive,
  // since no button group is used.
  SimpleDispRadioButton =
      Named(new QRadioButton(QStringLiteral("Текстовый прямоугольник"), Tab_View),
            "SimpleDispRadioButton");
  DllRadioButton =
      Named(new QRadioButton(QStringLiteral("Рисует модель"), Tab_View), "DllRadioButton");
  GroupBox_PicParam =
      Named(new QGroupBox(QStringLiteral(" Картинка "), Tab_View), "GroupBox_PicParam");
  PaintBox3 = Named(new TPropFormPaintBox(GroupBox_PicParam,
                                          [this](QPainter& painter) { PaintBox3Paint(painter); }),
                    "PaintBox3");
  B_ChangePicture =
      Named(new QPushButton(QStringLiteral("Изменить..."), GroupBox_PicParam), "B_ChangePicture");
  B_ClearPicture =
      Named(new QPushButton(QStringLiteral("Стереть"), GroupBox_PicParam), "B_ClearPicture");
  Frame_BlockPicParams1 = Named(new QWidget(GroupBox_PicParam), "Frame_BlockPicParams1");
  A_Edit = Named(new QDoubleSpinBox(Frame_BlockPicParams1), "A_Edit");
  // A double spin box starts with the range 0 to 99.99, which would cut off negative and larger
  // angles.
  A_Edit->setRange(-360.0, 360.0);
  A_Edit->setDecimals(1);
  S_Edit = Named(new QDoubleSpinBox(Frame_BlockPicParams1), "S_Edit");
  // The lower limit keeps the scale above zero.
  S_Edit->setRange(0.01, 100.0);
  S_Edit->setDecimals(2);
  auto* picParams = new QFormLayout(Frame_BlockPicParams1);
  picParams->addRow(QStringLiteral("Угол:"), A_Edit);
  picParams->addRow(QStringLiteral("Масштаб:"), S_Edit);
  auto* pic = new QGridLayout(GroupBox_PicParam);
  pic->addWidget(PaintBox3, 0, 0, 3, 1);
  pic->addWidget(B_ChangePicture, 0, 1);
  pic->addWidget(B_ClearPicture, 1, 1);
  pic->addWidget(Frame_BlockPicParams1, 3, 0, 1, 2);
  GroupBox_SimpleDisp = Named(new QGroupBox(QStringLiteral(" Текстовый прямоугольник "), Tab_View),
                              "GroupBox_SimpleDisp");
  Fr_BlockSimpleDisp1 = Named(new QWidget(GroupBox_SimpleDisp), "Fr_BlockSimpleDisp1");
  SimpleDispLocked =
      Named(new QLabel(QStringLiteral("Изображением блока управляет модель"), GroupBox_SimpleDisp),
            "SimpleDispLocked");
  auto* simple = new QVBoxLayout(GroupBox_SimpleDisp);
  simple->addWidget(Fr_BlockSimpleDisp1);
  simple->addWidget(SimpleDispLocked);
  NameCheckBox = Named(new QCheckBox(QStringLiteral("Показывать имя"), Tab_View), "NameCheckBox");
  PointCheckBox =
      Named(new QCheckBox(QStringLiteral("Показывать точку привязки"), Tab_View), "PointCheckBox");
  ScaleCheckBox = Named(new QCheckBox(QStringLiteral("Масштабируемый"), Tab_View), "ScaleCheckBox");
  FixWidthCheckBox =
      Named(new QCheckBox(QStringLiteral("Фиксированная ширина"), Tab_View), "FixWidthCheckBox");
  FixHeightCheckBox =
      Named(new QCheckBox(QStringLiteral("Фиксированная высота"), Tab_View), "FixHeightCheckBox");
  MoveCheckBox = Named(new QCheckBox(QStringLiteral("Можно перемещать"), Tab_View), "MoveCheckBox");
  CB_NameTranslate =
      Named(new QCheckBox(QStringLiteral("Переводить имя"), Tab_View), "CB_NameTranslate");
  CB_HideBlock = Named(new QCheckBox(QStringLiteral("Скрыть блок"), Tab_View), "CB_HideBlock");
  DllSizeButton = Named(new QPushButton(QStringLiteral("Размер..."), Tab_View), "DllSizeButton");
  Frame_BlockMPoint1 = Named(new QWidget(Tab_View), "Frame_BlockMPoint1");
  X_Edit = Named(new QSpinBox(Frame_BlockMPoint1), "X_Edit");
  Y_Edit = Named(new QSpinBox(Frame_BlockMPoint1), "Y_Edit");
  // A spin box starts with the range 0 to 99, so the limits must be widened before the constructor
  // loads the coordinates.
  for (QSpinBox* edit : {X_Edit, Y_Edit}) edit->setRange(-1000000, 1000000);
  auto* point = new QFormLayout(Frame_BlockMPoint1);
  point->addRow(QStringLiteral("X:"), X_Edit);
  point->addRow(QStringLiteral("Y:"), Y_Edit);
  ComboBox7 = Named(new QComboBox(Tab_View), "ComboBox7");
  // A view does not own its delegate in Qt. Making the combo box the parent is what gets the
  // delegate deleted.
  ComboBox7->setItemDelegate(new TLayerComboDelegate(ComboBox7, block_ ? block_->Parent : nullptr));
  B_CurrentLayer = Named(new QPushButton(QStringLiteral("Текущий"), Tab_View), "B_CurrentLayer");

  // Two columns, so that the page fits the dialog's height: the look on the
  // left, the options, anchor point and layer on the right.
  auto* view = new QHBoxLayout(Tab_View);
  auto* lookColumn = new QVBoxLayout();
  auto* optionColumn = new QVBoxLayout();
  view->addLayout(lookColumn, 1);
  view->addLayout(optionColumn);
  for (QWidget* w : std::array<QWidget*, 3>{PicRadioButton, SimpleDispRadioButton, DllRadioButton})
    lookColumn->addWidget(w);
  lookColumn->addWidget(GroupBox_PicParam);
  lookColumn->addWidget(GroupBox_SimpleDisp);
  lookColumn->addStretch(1);
  for (QWidget* w : std::array<QWidget*, 9>{NameCheckBox, PointCheckBox, ScaleCheckBox,
                                            FixWidthCheckBox, FixHeightCheckBox, MoveCheckBox,
                                            CB_NameTranslate, CB_HideBlock, DllSizeButton})
    optionColumn->addWidget(w);
  optionColumn->addWidget(Frame_BlockMPoint1);
  auto* layer = new QHBoxLayout();
  layer->addWidget(ComboBox7, 1);
  layer->addWidget(B_CurrentLayer);
  optionColumn->addLayout(layer);
  optionColumn->addStretch(1);

  // The class list frame comes with the block's classes (when classes are
  // in use).
  Fr_ClassListEdit1 = nullptr;
  // The layout is made even without a frame, because the constructor adds the frame through
  // Tab_Classes->layout().
  new QVBoxLayout(Tab_Classes);

  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button6 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button6");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  buttons->addWidget(Button6);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);

  // textChanged also fires for setText, which is why Edit1Change checks loading_. editingFinished
  // comes with Enter or the loss of focus and starts the checks of the complete name.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(B_ChangePicture, &QPushButton::clicked, this, [this] { B_ChangePictureClick(); });
  connect(B_ClearPicture, &QPushButton::clicked, this, [this] { B_ClearPictureClick(); });
  connect(A_Edit, &QDoubleSpinBox::valueChanged, this,
          [this] { Frame_BlockPicParams1A_EditChange(); });
  connect(ComboBox7, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox7Change(); });
  connect(B_CurrentLayer, &QPushButton::clicked, this, [this] { B_CurrentLayerClick(); });
  connect(DllSizeButton, &QPushButton::clicked, this, [this] { DllSizeButtonClick(); });
  for (QAbstractButton* b :
       std::array<QAbstractButton*, 3>{PicRadioButton, SimpleDispRadioButton, DllRadioButton})
    connect(b, &QAbstractButton::clicked, this, [this] { SimpleDispRadioButtonClick(); });
  // These buttons influence which other controls are enabled, so each click runs UpdateControls.
  // The remaining option boxes are not connected; TakeOptions reads them at the next update or at
  // OK. clicked is not emitted by setChecked, so ShowOptions cannot start a loop.
  for (QAbstractButton* b : std::array<QAbstractButton*, 6>{
           PointCheckBox, ScaleCheckBox, FixWidthCheckBox, FixHeightCheckBox,
           DblClickParRadioButton, DblClickSetupRadioButton})
    connect(b, &QAbstractButton::clicked, this, [this] { PicRadioButtonClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
}

// Brings all type boxes into line with the chain: their items, the selected row and whether they
// are shown.
void TInputBlockPropForm::ShowTypeBoxes() {
  const TVarTypeChain& chain = Props.Types;
  for (int32_t i = 0; i < kPropFormTypeBoxes; ++i) {
    QComboBox* box = TypeBoxes[i];
    const QSignalBlocker blocker(box);
    // The items are refilled only when their number differs, so a list of the chain must not
    // change its contents while keeping its length.
    if (box->count() != chain.Items(i).size()) {
      box->clear();
      box->addItems(chain.Items(i));
    }
    box->setCurrentIndex(chain.Selected(i));
    box->setVisible(chain.IsVisible(i));
  }
}

void TInputBlockPropForm::ShowOptions() {
  // Both double-click buttons are listed because Qt ignores setChecked(false) on the checked
  // button of an exclusive set. When the setup choice goes off, it is checking the other button
  // that really clears it.
  const std::array<std::pair<QAbstractButton*, bool>, 10> states{{
      {NameCheckBox, Options.NameShown},
      {PointCheckBox, Options.Point},
      {ScaleCheckBox, Options.Scale},
      {FixWidthCheckBox, Options.FixWidth},
      {FixHeightCheckBox, Options.FixHeight},
      {MoveCheckBox, Options.Movable},
      {CB_NameTranslate, Options.NameTranslate},
      {CB_HideBlock, Options.Hide},
      {DblClickSetupRadioButton, Options.SetupOnDoubleClick},
      {DblClickParRadioButton, !Options.SetupOnDoubleClick},
  }};
  for (const auto& [button, on] : states) {
    const QSignalBlocker blocker(button);
    button->setChecked(on);
  }
  // Any look other than model or simple is shown as a picture. Checking one button clears the
  // other two, as they exclude each other.
  QRadioButton* look = Options.Look == TBlockLookOptions::lkModel    ? DllRadioButton
                       : Options.Look == TBlockLookOptions::lkSimple ? SimpleDispRadioButton
                                                                     : PicRadioButton;
  const QSignalBlocker blocker(look);
  look->setChecked(true);
}

// Copies the widgets into Options. The look is left out on purpose: it changes only through
// ChooseLook or the refusal branch of SimpleDispRadioButtonClick.
void TInputBlockPropForm::TakeOptions() {
  Options.NameShown = NameCheckBox->isChecked();
  Options.Point = PointCheckBox->isChecked();
  Options.Scale = ScaleCheckBox->isChecked();
  Options.FixWidth = FixWidthCheckBox->isChecked();
  Options.FixHeight = FixHeightCheckBox->isChecked();
  Options.Movable = MoveCheckBox->isChecked();
  Options.NameTranslate = CB_NameTranslate->isChecked();
  Options.Hide = CB_HideBlock->isChecked();
  Options.SetupOnDoubleClick = DblClickSetupRadioButton->isChecked();
}

// Takes the widgets into Options, lets Update settle them against what the picture and the model
// allow, then writes the result back and enables the controls. Options must therefore be shown
// before this is called, or changes made directly in them are overwritten by the old widget
// states.
void TInputBlockPropForm::UpdateControls() {
  TakeOptions();
  TBlockLookOptions::TContext context;
  context.HasPicture = Look.Picture() != nullptr;
  context.ModelCanDraw = ModelPages && ModelPages->ModelCanDraw();
  context.ModelHasSetup = ModelPages && ModelPages->ModelHasSetup();
  context.SetupChecked = ModelPages && ModelPages->SetupChecked();
  Options.Update(context);
  ShowOptions();
  const TBlockLookOptions::TEnabled& e = Options.Enabled;
  DllRadioButton->setEnabled(e.ModelLook);
  Frame_BlockPicParams1->setEnabled(e.PictureFrame);
  B_ClearPicture->setEnabled(e.ClearPicture);
  PointCheckBox->setEnabled(e.Point);
  ScaleCheckBox->setEnabled(e.Scale);
  FixWidthCheckBox->setEnabled(e.FixWidth);
  FixHeightCheckBox->setEnabled(e.FixHeight);
  DllSizeButton->setEnabled(e.ModelSize);
  DblClickSetupRadioButton->setEnabled(e.SetupClick);
  // The two group boxes replace each other, so exactly one of them is shown on the page.
  GroupBox_SimpleDisp->setVisible(e.SimpleGroup);
  GroupBox_PicParam->setVisible(!e.SimpleGroup);
  PaintBox3->update();
}

// With automatic compilation on, a double click opens the model editor, so the first choice is
// worded for that.
void TInputBlockPropForm::UpdateDblClickCaption() {
  DblClickParRadioButton->setText(
      ModelPages && ModelPages->AutoCompOn() ? dblClickModelEditorCaption_ : dblClickCaption_);
}

void TInputBlockPropForm::Edit1Change() {
  if (loading_) return;
  const std::string name = Edit1->text().trimmed().toStdString();
  TBlockLookEditHooks& hooks = BlockLookEditHooks();
  // The text of the rectangle follows the name as long as it equals the name before this change.
  // With name and text both "In1", typing a 2 makes both "In12"; a text "Speed" stays as it is.
  if (TBlockSimpleDispParams* params = Look.SimpleDisp()) {
    if (QString::fromStdString(hooks.SimpleDispText(params)).trimmed().toStdString() ==
        previousName_) {
      hooks.SetSimpleDispText(params, name);
      QEvent changed(kSimpleDispParamsChangedEvent);
      // sendEvent delivers at once, so the event can live on the stack. It tells the frame that
      // its parameters were changed from outside.
      QCoreApplication::sendEvent(Fr_BlockSimpleDisp1, &changed);
    }
  }
  // Updated even if the text did not follow. Once the name has been typed to equal the text, the
  // two go on changing together.
  previousName_ = name;
}

void TInputBlockPropForm::Edit1Exit() {
  // If LeaveBlockName opens a message, the field loses the focus and may emit editingFinished
  // again; the flag stops this second pass. It is shared with Edit2Exit, so the two checks do not
  // nest either, and the rollback object clears it on return.
  if (checkingField_) return;
  const QScopedValueRollback<bool> checking(checkingField_, true);
  Props.BlockName = Edit1->text().toStdString();
  Props.LeaveBlockName();
  const QString shown = QString::fromStdString(Props.BlockName);
  // Written back only if the check changed it, since setText would also move the cursor and clear
  // the undo history of the field.
  if (Edit1->text() != shown) Edit1->setText(shown);
}

void TInputBlockPropForm::Edit2Exit() {
  if (checkingField_ || !Props.ShowsVariableGroup()) return;
  const QScopedValueRollback<bool> checking(checkingField_, true);
  Props.VarText = Edit2->text().toStdString();
  // The current name is handed over as well, because the check of the variable may change either
  // text. Both fields are compared and refreshed afterwards.
  Props.BlockName = Edit1->text().toStdString();
  Props.LeaveVarText();
  const QString var = QString::fromStdString(Props.VarText);
  if (Edit2->text() != var) Edit2->setText(var);
  const QString name = QString::fromStdString(Props.BlockName);
  if (Edit1->text() != name) Edit1->setText(name);
}

void TInputBlockPropForm::ComboBox1Change(int32_t tag) {
  if (tag < 0 || tag >= kPropFormTypeBoxes) return;
  // A choice in one box can change the lists, selections and visibility of the others, so all of
  // them are shown again.
  Props.Types.Choose(tag, TypeBoxes[tag]->currentIndex());
  ShowTypeBoxes();
}

void TInputBlockPropForm::Button4Click() { BlockVarNameHelpMsg(); }

void TInputBlockPropForm::Button6Click() {
  // A bus port has its own topic. Any other kind, and a missing block, gets the general one.
  BlockPropFormHooks().OpenHelp(block_ && block_->GetKind() == bkBusPort ? "m_InputBlockPropBus"
                                                                         : "m_InputBlockPropIO");
  FocusButtonFallback(Button6, Button2);
}

void TInputBlockPropForm::B_ChangePictureClick() {
  TBlockPropFormHooks& hooks = BlockPropFormHooks();
  // In the rectangle look the rectangle is first turned into a picture, which is then edited. If
  // that does not succeed, nothing changes and the editor stays closed.
  if (SimpleDispRadioButton->isChecked()) {
    if (!Look.SimpleDispToPicture()) return;
    // True states that a picture exists, as the conversion above has just succeeded.
    Options.ChooseLook(TBlockLookOptions::lkPicture, true);
    ShowOptions();
  }
  if (TGraphContainer* picture = Look.PictureToEdit()) {
    std::string caption = pictureEditorCaption_;
    const std::string name = Edit1->text().toStdString();
    const size_t at = caption.find("%NAME");
    // Guards the replace, which throws for a position of npos when a translated caption lacks
    // %NAME. The 5 is the length of that placeholder.
    if (at != std::string::npos) caption.replace(at, 5, name);
    hooks.EditPicture(this, picture, block_, QString::fromStdString(caption));
  }
  // Look has to learn of the end of the edit before UpdateControls asks it whether there is a
  // picture.
  Look.PictureEdited();
  UpdateControls();
}

// Asks first and clears only on Yes; any other answer leaves the picture alone.
void TInputBlockPropForm::B_ClearPictureClick() {
  const std::u16string caption = windowTitle().toStdU16String();
  if (MessageBoxByKey("RemoveBlockPictureAsk",
                      u"Стереть картинку (при этом блок будет изображаться стандартным значком)?",
                      caption.c_str(), kMbYesNo | kMbIconQuestion) != kIdYes)
    return;
  Look.ClearPicture();
  UpdateControls();
}

void TInputBlockPropForm::PaintBox3Paint(QPainter& painter) {
  const QRect box = PaintBox3->rect();
  TBlockPropFormHooks& hooks = BlockPropFormHooks();
  // Draws one of three things: the preview of the rectangle if that look is checked, the "none"
  // text without a picture, or the picture fitted into the box.
  if (SimpleDispRadioButton->isChecked()) {
    hooks.PaintSimpleDispPreview(painter, box, Look.SimpleDisp());
    return;
  }
  if (!Look.Picture()) {
    painter.drawText(box, Qt::AlignCenter, noneText_);
    return;
  }
  int32_t width = 0;
  int32_t height = 0;
  hooks.PictureSize(Look.Picture(), width, height);
  const QRect target = PictureBoxTarget(box.width(), box.height(), width, height);
  if (!target.isEmpty()) hooks.DrawPicture(painter, Look.Picture(), target);
}

void TInputBlockPropForm::Frame_BlockPicParams1A_EditChange() {
  Look.SetAngle(A_Edit->value());
  PaintBox3->update();
}

void TInputBlockPropForm::ComboBox7Change() {
  if (block_ && block_->Parent) UpdateLayerComboButton(ComboBox7, B_CurrentLayer, block_->Parent);
}

void TInputBlockPropForm::B_CurrentLayerClick() {
  if (block_ && block_->Parent)
    SelectCurrentLayerInCombo(ComboBox7, B_CurrentLayer, block_->Parent);
}

void TInputBlockPropForm::DllSizeButtonClick() {
  // Edited in copies, so that a cancelled size dialog leaves the values in Look unchanged.
  int32_t width = Look.ModelWidth;
  int32_t height = Look.ModelHeight;
  if (!BlockPropFormHooks().EditModelSize(this, width, height)) return;
  Look.ModelWidth = width;
  Look.ModelHeight = height;
}

void TInputBlockPropForm::PicRadioButtonClick() { UpdateControls(); }

void TInputBlockPropForm::SimpleDispRadioButtonClick() {
  // The click has already moved the check mark when this runs, while Options.Look still holds the
  // previous look. The comparison below needs both.
  const int32_t chosen = DllRadioButton->isChecked()          ? TBlockLookOptions::lkModel
                         : SimpleDispRadioButton->isChecked() ? TBlockLookOptions::lkSimple
                                                              : TBlockLookOptions::lkPicture;
  // The question is asked only on a real change to the rectangle while a picture exists; a second
  // click on the rectangle button asks nothing.
  if (chosen == TBlockLookOptions::lkSimple && Options.Look != TBlockLookOptions::lkSimple &&
      Look.Picture() && !BlockPropFormHooks().ConfirmSimpleDisp(this, Look.Picture())) {
    // Refused: back to what the block's model flag says.
    Options.Look = block_ && (block_->ModelFlags & bmDraw) ? TBlockLookOptions::lkModel
                                                           : TBlockLookOptions::lkPicture;
  } else {
    Options.ChooseLook(chosen, Look.Picture() != nullptr);
  }
  // Moves the check mark back after a refusal, and shows what ChooseLook has set before
  // UpdateControls reads the widgets again.
  ShowOptions();
  UpdateControls();
}

void TInputBlockPropForm::PageControl1Change() {
  // Adding or hiding tabs can change the current page before the model pages have been made.
  if (!ModelPages) return;
  ModelPages->SetAutoCompOff(!ModelPages->AutoCompOn());
  UpdateDblClickCaption();
}

void TInputBlockPropForm::FormActivate() {
  // Only the first showing moves the focus to the variable, so showing the dialog again keeps the
  // focus where the user left it.
  if (!firstActivation_) return;
  firstActivation_ = false;
  if (Props.ShowsVariableGroup()) TrySetFocus(Edit2);
}

bool TInputBlockPropForm::event(QEvent* event) {
  // Lets other code ask for a repaint of the picture box by sending this event to the form.
  if (event->type() == PictureRedrawEvent) {
    PaintBox3->update();
    return true;
  }
  return QDialog::event(event);
}

void TInputBlockPropForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Writes the dialog to the block. Until Prepare has succeeded none of the edited values is written
// to the block, so each early return leaves the dialog open for correction. From BeginBlockEdit to
// EndBlockEdit there is no return, which keeps the undo step complete; a new early exit belongs
// before that stretch.
void TInputBlockPropForm::Button2Click() {
  if (!block_ || !Props.CanAccept()) return;
  TBlockPropFormHooks& hooks = BlockPropFormHooks();
  // The name and the rectangle are taken before any change: BeginBlockEdit needs the old name and
  // ResizeBlock the old rectangle.
  const std::string oldName = block_->NameUtf8();
  const TERect oldRect = block_->GetDrawRect(0, 0, 1.0, false, true, false);
  TakeOptions();
  // Read again from the widgets, so that OK uses the text now in the fields whatever the exit
  // handlers stored last.
  Props.BlockName = Edit1->text().toStdString();
  Props.VarText = Edit2->text().toStdString();
  Props.Remark = Memo1->toPlainText().toStdString();
  if (ModelPages->AutoCompOn() && !ModelPages->CheckAutoComp()) return;
  // Must be asked before Look.Apply and ResizeBlock can bring the block to the new size, after
  // which no difference might be left.
  const bool sizeChanged = Look.ModelSizeChanged(block_);
  if (!Props.Prepare()) {
    // Prepare may have altered the names, so the fields show what Props holds now.
    Edit1->setText(QString::fromStdString(Props.BlockName));
    Edit2->setText(QString::fromStdString(Props.VarText));
    return;
  }
  const bool undo = existing_ && hooks.UndoEnabled();
  if (undo) hooks.BeginBlockEdit(block_, oldName);
  // Asked before any of the changes are applied, and passed to ApplyModel further down.
  const bool modelChanged = ModelPages->ModelChoiceChanged();

  // Layer, options, position and classes.
  TMacroBlock* parent = block_->Parent;
  // The row counts the layers of the parent's current configuration. It is -1 when nothing is
  // selected, and then, or when layers are off, the block keeps its layer.
  const int32_t layerRow = ComboBox7->currentIndex();
  if (parent && ComboBox7->isEnabled() && layerRow >= 0 && parent->HasCurrentConfiguration() &&
      layerRow < parent->LayerCount())
    block_->LayerId = parent->ConfigLayerId(layerRow);
  Options.ApplyTo(block_, ModelPages->SetupChecked());
  // SetPos is called only for a real move, so an unchanged position causes no work there.
  if (X_Edit->value() != block_->X || Y_Edit->value() != block_->Y)
    block_->SetPos(X_Edit->value(), Y_Edit->value());
  // The tab is asked, not the page widget, because the widget also counts as invisible whenever
  // another page is in front. With the tab hidden the block's classes stay as they were.
  if (PageControl1->isTabVisible(PageControl1->indexOf(Tab_Classes)) && Fr_ClassListEdit1 &&
      ClassListPage())
    ClassListPage()->StoreClasses(Fr_ClassListEdit1, block_->Classes);

  // The names must be in the block before the label, the picture variables and the rename notice
  // below make use of them.
  Props.ApplyNames();
  const bool lookChanged = Look.Apply(block_, Options.Look, Options.LookAtOpen);
  if (Props.NameChanged()) block_->UpdateNameLabel();
  block_->BindPictureVariables();
  Props.NotifyRename();
  // Comes after Look.Apply, so that the block is resized with its new look. oldRect still
  // describes the area it covered before.
  if (lookChanged || sizeChanged)
    hooks.ResizeBlock(block_, Options.Look == TBlockLookOptions::lkModel, Look.ModelWidth,
                      Look.ModelHeight, oldRect);
  // Only one of the two ways is applied: with automatic compilation on, the choice on the model
  // page is not passed on.
  if (ModelPages->AutoCompOn())
    ModelPages->ApplyAutoComp(block_);
  else
    ModelPages->ApplyModel(block_, modelChanged);
  if (parent && parent->Window)
    if (TSubsystemWindowHooks* windows = SubsystemWindowHooks())
      windows->CheckBlockInWorkspace(parent->Window, block_);
  if (undo) hooks.EndBlockEdit(block_);
  if (parent && parent->Parent) hooks.UpdateSubsystemControls(parent->Parent);
  // For an output block the connections of the parent are compiled again, once the new name and
  // type are in place.
  if (parent && block_->GetKind() == bkOutput) parent->CompileConnections();
  if (ModelPages->AutoCompOn() && ModelPages->AutoCompSettingsChanged())
    hooks.CompileModelsIfNeeded();
  // The flag is only ever set here, not cleared, so the caller has to start it at 0.
  if (changedOutput_ && ModelPages->ModuleName() != moduleAtOpen_) *changedOutput_ = 1;
  // isHidden is true only if the constructor hid the box. isVisible would also be false when OK is
  // pressed with another page in front, and the setting would be lost.
  if (!CB_OpenSysWindow->isHidden() &&
      CB_OpenSysWindow->isChecked() != hooks.OpenSysWinOnExtInOutCreation())
    hooks.SetOpenSysWinOnExtInOutCreation(CB_OpenSysWindow->isChecked());
  done(kIdOk);
}
