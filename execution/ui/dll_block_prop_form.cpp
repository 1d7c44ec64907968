/*
 * Builds the property dialog of a model block and keeps its widgets in step with the logic object
 * props_, which holds the working values. A typical handler copies the widgets into props_ with
 * ReadControls, lets a props_ method decide, and writes the result back with ShowState. While
 * showing_ is set, the handlers that check it ignore changes the dialog makes itself. Values of
 * variables are typed into one floating edit box that must be closed through HiddenEditExit before
 * its text counts. The dialog ends with result 1 for OK, 2 for cancel, 4 for the model editor and
 * 6 for showing a connection or block.
 */
#include "execution/ui/dll_block_prop_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <vector>

#include "execution/dll_block_props_host.h"
#include "execution/ui/block_model_frame_pages.h"
#include "foundation/double_text.h"
#include "foundation/installed_slot.h"
#include "foundation/ui/page_visibility.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/layer_choosers.h"
#include "scheme/block.h"
#include "scheme/block_var_name_sources.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/ui/class_list_page.h"
#include "pictures/ui/frame_block_mpoint.h"
#include "pictures/ui/fr_block_simple_disp.h"
#include "pictures/ui/frame_block_pic_params.h"
#include "scheme/ui/var_edit_form.h"

namespace {

// Under this role a tree item keeps its index in Vars.Tree.Nodes; FillTree writes it and
// TreeView1Change reads it back.
constexpr int kPropFormNodeRole = Qt::UserRole;

// Runs when no other editor is installed. It works directly on the structures passed in by pointer
// and reports true just for dialog result 1.
bool PropFormDefaultVarEditor(QWidget* owner, const std::string& caption, TStringPairs* renames,
                              TNotifyHolder** holder, TStructVar** structure) {
  TVarEditForm form(owner, nullptr, nullptr, 5, 8191, caption.c_str(), renames, holder,
                    structure);
  PlaceOnScreenWhenShown(&form);
  return form.exec() == 1;
}

TInstalledSlot<TBlockVarEditorRunner> gBlockVarEditorRunner;
TInstalledSlot<TBlockSizeDialogRunner> gBlockSizeDialogRunner;

// Returns the widget with its own type, so that creating it, naming it and assigning it to a typed
// member fit in one expression.
template <class T>
T* PropFormNamed(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QCheckBox* PropFormCheck(QWidget* parent, const char* name, const char16_t* text) {
  return PropFormNamed(new QCheckBox(QString::fromUtf16(text), parent), name);
}

QRadioButton* PropFormRadio(QWidget* parent, const char* name, const char16_t* text) {
  return PropFormNamed(new QRadioButton(QString::fromUtf16(text), parent), name);
}

QPushButton* PropFormButton(QWidget* parent, const char* name, const char16_t* text) {
  return PropFormNamed(new QPushButton(QString::fromUtf16(text), parent), name);
}

QToolButton* PropFormToolButton(QWidget* parent, const char* name, const char16_t* text) {
  auto* button = PropFormNamed(new QToolButton(parent), name);
  button->setText(QString::fromUtf16(text));
  return button;
}

QString PropFormText(const std::string& text) { return QString::fromStdString(text); }

// A page of fixed controls holds them in a frameless scroll area filling
// the page: the dialog keeps its own size where the page's groups need
// more room than it gives (larger system fonts), and they stay reachable.
QWidget* PropFormScrolledContent(QWidget* page) {
  // The page needs its object name before this call, because the scroll area's name is derived
  // from it: Tab_Dll gives Tab_Dll_Scroll.
  auto* scroll = new QScrollArea(page);
  scroll->setObjectName(page->objectName() + QStringLiteral("_Scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the size of the page; without it the content would keep its own size
  // and leave the rest of a larger page empty.
  scroll->setWidgetResizable(true);
  auto* content = new QWidget(scroll);
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  return content;
}

}  // namespace

TBlockVarEditorRunner InstallBlockVarEditorRunner(TBlockVarEditorRunner runner) {
  return gBlockVarEditorRunner.Install(runner);
}
TBlockVarEditorRunner BlockVarEditorRunner() {
  // A null runner means the built-in editor, so callers can call the result without a check.
  const TBlockVarEditorRunner runner = gBlockVarEditorRunner.Current();
  return runner ? runner : &PropFormDefaultVarEditor;
}

TBlockSizeDialogRunner InstallBlockSizeDialogRunner(TBlockSizeDialogRunner runner) {
  return gBlockSizeDialogRunner.Install(runner);
}

// The order matters: the two frames are made first because the logic takes them, then the logic
// because the page builders ask it for data, then the pages and signals, and last the values,
// which need the finished controls.
TDllBlockPropForm::TDllBlockPropForm(QWidget* owner, uint8_t* sourceChangedFlag, TBlock* block)
    : QDialog(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("DllBlockPropForm"));
  CentreOnScreenWhenShown(this);
  resize(528, 450);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = PropFormNamed(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1);
  // The frames load from the block while the logic is built.
  Tab_Dll = PropFormNamed(new QWidget(this), "Tab_Dll");
  DllPropFrame1 = NewDllPropFramePage(Tab_Dll);
  (new QVBoxLayout(PropFormScrolledContent(Tab_Dll)))->addWidget(DllPropFrame1);
  Tab_Compilation = PropFormNamed(new QWidget(this), "Tab_Compilation");
  AutoCompPropFrame1 = NewAutoCompFramePage(Tab_Compilation);
  // Before the frame loads: it offers the editor only to a dialog that
  // closes for it.
  AutoCompPropFrame1->EditorRequested = [this] { done(4); };
  (new QVBoxLayout(PropFormScrolledContent(Tab_Compilation)))->addWidget(AutoCompPropFrame1);
  // The appearance page already uses props_ for the rectangle's working copy and its lock, so the
  // logic has to exist before the page builders run.
  props_ = std::make_unique<TDllBlockProps>(block, sourceChangedFlag, DllPropFrame1,
                                            AutoCompPropFrame1);
  BuildWarningPage();
  BuildGeneralPage();
  BuildAppearancePage();
  BuildVarsPage();
  BuildConnectionsPage();
  Tab_Classes = PropFormNamed(new QWidget(this), "Tab_Classes");
  {
    auto* classes = new QVBoxLayout(Tab_Classes);
    L_Classes = PropFormNamed(
        new QLabel(QStringLiteral("Блок принадлежит к следующим классам:"), Tab_Classes),
        "L_Classes");
    // The scheme's class list frame with the block's classes checked.
    TClassListPage* classPage = ClassListPage();
    // Stays false when there is no class list page or classes are not in use. An empty widget then
    // fills the place, and ReadControls must not ask for classes from it.
    classFrame_ = classPage && classPage->ClassesInUse();
    Fr_ClassListEdit1 = PropFormNamed(
        classFrame_ ? classPage->CreateFrame(Tab_Classes, props_->WorkClasses)
                    : new QWidget(Tab_Classes),
        "Fr_ClassListEdit1");
    classes->addWidget(L_Classes);
    classes->addWidget(Fr_ClassListEdit1, 1);
  }
  // pages_ is indexed by the bp constants. PageOf, ShowState and the titles below rely on the same
  // numbering, so a new page needs an entry in both arrays.
  pages_[bpWarning] = Tab_Warning;
  pages_[bpGeneral] = Tab_General;
  pages_[bpAppearance] = Tab_Appearance;
  pages_[bpVars] = Tab_Vars;
  pages_[bpConnections] = Tab_Connections;
  pages_[bpDll] = Tab_Dll;
  pages_[bpCompilation] = Tab_Compilation;
  pages_[bpClasses] = Tab_Classes;
  const char16_t* titles[bpPageCount] = {u"Предупреждение", u"Общие",  u"Внешний вид",
                                         u"Переменные",     u"Соединения", u"  DLL",
                                         u"Компиляция",     u"Классы"};
  for (int32_t page = 0; page < bpPageCount; ++page)
    PageControl1->addTab(pages_[page], QString::fromUtf16(titles[page]));

  auto* buttons = new QHBoxLayout();
  Button11 = PropFormButton(this, "Button11", u"Справка");
  Button2 = PropFormButton(this, "Button2", u"OK");
  Button2->setDefault(true);
  Button1 = PropFormButton(this, "Button1", u"Отмена");
  buttons->addWidget(Button11);
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  layout->addLayout(buttons);
  {
    TInterfaceGroupHolder holder;
    // Done while the name, comment, grid and tree are still empty, so the translation meets the
    // fixed captions and not the block's own texts.
    TranslateForm(holder, this, Button2, Button11, Button1);
    ApplyFormFonts(this, false);
  }
  // Alt with an arrow key moves the dialog whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);

  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  // Set now that props_ and the controls exist, as the handler uses both. The controls are read
  // first so that FrameChanged decides on what the user sees, and ShowState then displays the
  // outcome.
  DllPropFrame1->Changed = [this] {
    ReadControls();
    props_->FrameChanged();
    ShowState();
  };
  DllPropFrame1->CompilationLinkClicked = [this] {
    // With auto-compilation off the link does nothing.
    if (AutoCompPropFrame1->AutocompOn()) PageControl1->setCurrentWidget(Tab_Compilation);
  };
  // A copy of the same handler, so a change in either frame goes through the same cycle of
  // reading, deciding and showing.
  AutoCompPropFrame1->Changed = DllPropFrame1->Changed;

  setWindowTitle(PropFormText(props_->Caption()));
  Edit1->setText(PropFormText(props_->Name));
  Memo1->setPlainText(PropFormText(props_->Comment));
  ShowSimpleText();
  ShowPointAndPictureParams();
  // A dialog without a block works with no parent subsystem and layer id 0.
  TMacroBlock* parent = block ? block->Parent : nullptr;
  layerDelegate_ = new TLayerComboDelegate(ComboBox6, parent);
  ComboBox6->setItemDelegate(layerDelegate_);
  FillLayerCombo(ComboBox6, B_CurrentLayer, parent, block ? block->LayerId : 0);
  ComboBox6->setCurrentIndex(props_->LayerPosition);
  FillGrid();
  ShowValueNotice();
  FillTree();
  ShowState();
  PageControl1->setCurrentWidget(pages_[props_->Page]);
}

// Defined here because the destructor has to see the full type of TDllBlockProps to delete the
// object behind props_.
TDllBlockPropForm::~TDllBlockPropForm() = default;

void TDllBlockPropForm::BuildWarningPage() {
  Tab_Warning = PropFormNamed(new QWidget(this), "Tab_Warning");
  auto* layout = new QVBoxLayout(PropFormScrolledContent(Tab_Warning));
  // The controls are created as children of the tab, but adding them to the layout of the scrolled
  // content makes that content their parent. They therefore scroll with it, and the object names
  // stay as given.
  L_Warning = PropFormNamed(
      new QLabel(QStringLiteral(
                     "Внимание! Это библиотечный блок, параметры которого уже заданы. Изменение "
                     "некоторых из них (структуры переменных, способа запуска и т.п.) может "
                     "привести к нарушению работы блока. Сейчас изменение важных параметров, "
                     "управляющих работой блока, запрещено."),
                 Tab_Warning),
      "L_Warning");
  L_Warning->setWordWrap(true);
  QFont bold = L_Warning->font();
  bold.setBold(true);
  L_Warning->setFont(bold);
  B_AllowEdit = PropFormButton(Tab_Warning, "B_AllowEdit", u"Разрешить изменение параметров");
  CB_NeverShowWarning =
      PropFormCheck(Tab_Warning, "CB_NeverShowWarning", u"Больше не выводить это предупреждение");
  layout->addWidget(L_Warning);
  layout->addWidget(B_AllowEdit);
  layout->addWidget(CB_NeverShowWarning);
  layout->addStretch(1);
  // The click leads to the logic's AllowEdit; the check box beside it needs no handler, since
  // ReadControls picks up its state.
  connect(B_AllowEdit, &QPushButton::clicked, this, [this] { B_AllowEditClick(); });
}

void TDllBlockPropForm::BuildGeneralPage() {
  Tab_General = PropFormNamed(new QWidget(this), "Tab_General");
  auto* layout = new QVBoxLayout(PropFormScrolledContent(Tab_General));
  L_BlockName = PropFormNamed(new QLabel(QStringLiteral("Имя блока"), Tab_General), "L_BlockName");
  Edit1 = PropFormNamed(new QLineEdit(Tab_General), "Edit1");
  CB_NameTranslate = PropFormCheck(Tab_General, "CB_NameTranslate", u"Требуется перевод имени");
  GB_StartMode = PropFormNamed(new QGroupBox(QStringLiteral(" Запуск "), Tab_General), "GB_StartMode");
  RB_StartSignal = PropFormRadio(GB_StartMode, "RB_StartSignal", u"По сигналу");
  RB_StartEveryCycle = PropFormRadio(GB_StartMode, "RB_StartEveryCycle", u"Каждый такт");
  Button7 = PropFormButton(GB_StartMode, "Button7", u"?");
  auto* start = new QHBoxLayout(GB_StartMode);
  start->addWidget(RB_StartSignal);
  start->addWidget(RB_StartEveryCycle);
  start->addWidget(Button7);
  GB_DoubleClick = PropFormNamed(
      new QGroupBox(QStringLiteral(" Двойной щелчок в режиме редактирования  "), Tab_General),
      "GB_DoubleClick");
  DblClickParRadioButton = PropFormRadio(GB_DoubleClick, "DblClickParRadioButton",
                                         u"Открывает окно параметров блока");
  DblClickSetupRadioButton = PropFormRadio(GB_DoubleClick, "DblClickSetupRadioButton",
                                           u"Вызывает функцию настройки");
  Button9 = PropFormButton(GB_DoubleClick, "Button9", u"?");
  auto* dbl = new QVBoxLayout(GB_DoubleClick);
  dbl->addWidget(DblClickParRadioButton);
  dbl->addWidget(DblClickSetupRadioButton);
  dbl->addWidget(Button9);
  GB_Remark = PropFormNamed(new QGroupBox(QStringLiteral(" Комментарий "), Tab_General), "GB_Remark");
  Memo1 = PropFormNamed(new QPlainTextEdit(GB_Remark), "Memo1");
  (new QVBoxLayout(GB_Remark))->addWidget(Memo1);
  layout->addWidget(L_BlockName);
  layout->addWidget(Edit1);
  layout->addWidget(CB_NameTranslate);
  layout->addWidget(GB_StartMode);
  layout->addWidget(GB_DoubleClick);
  layout->addWidget(GB_Remark, 1);
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  // textEdited reports typing but not setText, so the text that Edit1Exit and Button2Click write
  // back does not come round here again. The rectangle's text is shown anew because Edit1Change
  // works on the logic that holds it.
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
    props_->Edit1Change(text.toStdString());
    ShowSimpleText();
  });
  // The three question mark buttons, this one, Button9 and Button10, share one handler and are
  // shown or hidden together by ShowState.
  connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
  connect(Button9, &QPushButton::clicked, this, [this] { Button7Click(); });
}

void TDllBlockPropForm::BuildAppearancePage() {
  Tab_Appearance = PropFormNamed(new QWidget(this), "Tab_Appearance");
  auto* layout = new QGridLayout(PropFormScrolledContent(Tab_Appearance));
  GB_AppearanceType = PropFormNamed(
      new QGroupBox(QStringLiteral(" Внешний вид блока "), Tab_Appearance), "GB_AppearanceType");
  PicRadioButton = PropFormRadio(GB_AppearanceType, "PicRadioButton", u"Определяется картинкой");
  SimpleDispRadioButton =
      PropFormRadio(GB_AppearanceType, "SimpleDispRadioButton", u"Прямоугольник с текстом");
  DllRadioButton = PropFormRadio(GB_AppearanceType, "DllRadioButton", u"Определяется функцией DLL");
  Button10 = PropFormButton(GB_AppearanceType, "Button10", u"?");
  auto* look = new QVBoxLayout(GB_AppearanceType);
  for (QWidget* w : std::vector<QWidget*>{PicRadioButton, SimpleDispRadioButton, DllRadioButton,
                                          Button10})
    look->addWidget(w);
  GB_Coords = PropFormNamed(
      new QGroupBox(QStringLiteral(" Координаты точки привязки "), Tab_Appearance), "GB_Coords");
  Frame_BlockMPoint1 =
      PropFormNamed(new TFrame_BlockMPoint(GB_Coords), "Frame_BlockMPoint1");
  (new QVBoxLayout(GB_Coords))->addWidget(Frame_BlockMPoint1);
  GB_InSystem =
      PropFormNamed(new QGroupBox(QStringLiteral(" В подсистеме "), Tab_Appearance), "GB_InSystem");
  NameCheckBox = PropFormCheck(GB_InSystem, "NameCheckBox", u"Показывать имя блока");
  PointCheckBox = PropFormCheck(GB_InSystem, "PointCheckBox", u"Показывать точку привязки");
  MoveCheckBox = PropFormCheck(GB_InSystem, "MoveCheckBox", u"Разрешить перемещение");
  ScaleCheckBox = PropFormCheck(GB_InSystem, "ScaleCheckBox", u"Разрешить масштабирование");
  FixWidthCheckBox = PropFormCheck(GB_InSystem, "FixWidthCheckBox", u"Фиксировать ширину");
  FixHeightCheckBox = PropFormCheck(GB_InSystem, "FixHeightCheckBox", u"Фиксировать высоту");
  DllSizeButton = PropFormButton(GB_InSystem, "DllSizeButton", u"Размер для функции DLL");
  CB_HideBlock = PropFormCheck(GB_InSystem, "CB_HideBlock", u"Скрытый блок");
  auto* inSystem = new QVBoxLayout(GB_InSystem);
  for (QWidget* w : std::vector<QWidget*>{NameCheckBox, PointCheckBox, MoveCheckBox, ScaleCheckBox,
                                          FixWidthCheckBox, FixHeightCheckBox, DllSizeButton,
                                          CB_HideBlock})
    inSystem->addWidget(w);
  GB_Picture = PropFormNamed(new QGroupBox(QStringLiteral(" Картинка "), Tab_Appearance), "GB_Picture");
  PaintBox3 = PropFormNamed(new QLabel(GB_Picture), "PaintBox3");
  // PaintPreview scales the picture to this fixed square and uses the width for both directions,
  // so width and height have to stay equal.
  PaintBox3->setFixedSize(96, 96);
  PaintBox3->setAlignment(Qt::AlignCenter);
  B_ChangePicture = PropFormButton(GB_Picture, "B_ChangePicture", u"Изменить");
  B_ClearPicture = PropFormButton(GB_Picture, "B_ClearPicture", u"Очистить");
  auto* picture = new QVBoxLayout(GB_Picture);
  picture->addWidget(PaintBox3);
  picture->addWidget(B_ChangePicture);
  picture->addWidget(B_ClearPicture);
  GroupBox_PicParam = PropFormNamed(
      new QGroupBox(QStringLiteral(" Параметры картинки "), Tab_Appearance), "GroupBox_PicParam");
  Frame_BlockPicParams1 =
      PropFormNamed(new TFrame_BlockPicParams(GroupBox_PicParam), "Frame_BlockPicParams1");
  (new QVBoxLayout(GroupBox_PicParam))->addWidget(Frame_BlockPicParams1);
  GroupBox_SimpleDisp = PropFormNamed(
      new QGroupBox(QStringLiteral(" Прямоугольник с текстом "), Tab_Appearance),
      "GroupBox_SimpleDisp");
  Fr_BlockSimpleDisp1 = BlockPropFormHooks().CreateSimpleDispFrame(
      GroupBox_SimpleDisp, props_->Block, props_->SimpleDispCopy());
  // Without a frame from the hook a plain line edit takes its place and the logic's working copy
  // is dropped. From here on a non-null SimpleTextEdit is the sign of this mode: ReadControls and
  // ShowSimpleText then use the text alone.
  if (!Fr_BlockSimpleDisp1) {
    props_->DropSimpleDispCopy();
    SimpleTextEdit = new QLineEdit(GroupBox_SimpleDisp);
    Fr_BlockSimpleDisp1 = SimpleTextEdit;
  }
  PropFormNamed(Fr_BlockSimpleDisp1, "Fr_BlockSimpleDisp1");
  // Null for the line edit and for a frame of another type, hence the checks of simpleFrame_
  // wherever its own functions are used.
  simpleFrame_ = dynamic_cast<TFr_BlockSimpleDisp*>(Fr_BlockSimpleDisp1);
  if (simpleFrame_ && props_->SimpleLocked) simpleFrame_->ShowEditLockedWarning();
  // The frame asks once while it lives whether the picture is given up.
  if (simpleFrame_)
    props_->ConfirmPictureDrop = [this] {
      // The question concerns WorkPicture, the picture being edited in the dialog, which may
      // differ from the one stored in the block.
      return simpleFrame_->ConfirmPictureReplace(props_->WorkPicture);
    };
  (new QVBoxLayout(GroupBox_SimpleDisp))->addWidget(Fr_BlockSimpleDisp1);
  GB_Layer = PropFormNamed(new QGroupBox(QStringLiteral(" Слой "), Tab_Appearance), "GB_Layer");
  ComboBox6 = PropFormNamed(new QComboBox(GB_Layer), "ComboBox6");
  B_CurrentLayer = PropFormButton(GB_Layer, "B_CurrentLayer", u"Текущий");
  auto* layer = new QHBoxLayout(GB_Layer);
  layer->addWidget(ComboBox6, 1);
  layer->addWidget(B_CurrentLayer);
  // Two columns as wide as the dialog; the picture with its parameters (or
  // the text rectangle in their place) below them.
  layout->addWidget(GB_AppearanceType, 0, 0);
  layout->addWidget(GB_Coords, 1, 0);
  layout->addWidget(GB_Layer, 2, 0);
  // Spans three rows of the second column and so stands beside the appearance, coordinates and
  // layer groups together.
  layout->addWidget(GB_InSystem, 0, 1, 3, 1);
  auto* pictureRow = new QHBoxLayout();
  pictureRow->addWidget(GB_Picture);
  pictureRow->addWidget(GroupBox_PicParam, 1);
  // Both groups sit in the row, but ShowState shows one at a time: the rectangle or the picture
  // parameters.
  pictureRow->addWidget(GroupBox_SimpleDisp, 1);
  layout->addLayout(pictureRow, 3, 0, 1, 2);
  // clicked comes from the user and not from setChecked, so ShowState can set the buttons without
  // starting another look change.
  for (QRadioButton* b : {PicRadioButton, SimpleDispRadioButton, DllRadioButton})
    connect(b, &QRadioButton::clicked, this, [this] { PicRadioButtonClick(); });
  for (QCheckBox* b : {ScaleCheckBox, FixWidthCheckBox, FixHeightCheckBox, NameCheckBox,
                       PointCheckBox, MoveCheckBox, CB_HideBlock})
    connect(b, &QCheckBox::clicked, this, [this] {
      // The new check marks go into the logic first, because GeneralEnable works out from them
      // which controls are available.
      ReadControls();
      props_->GeneralEnable();
      ShowState();
    });
  connect(Button10, &QPushButton::clicked, this, [this] { Button7Click(); });
  connect(B_ChangePicture, &QPushButton::clicked, this, [this] { B_ChangePictureClick(); });
  connect(B_ClearPicture, &QPushButton::clicked, this, [this] { B_ClearPictureClick(); });
  connect(DllSizeButton, &QPushButton::clicked, this, [this] { DllSizeButtonClick(); });
  connect(B_CurrentLayer, &QPushButton::clicked, this, [this] { B_CurrentLayerClick(); });
  connect(ComboBox6, &QComboBox::currentIndexChanged, this, [this] {
    props_->LayerPosition = ComboBox6->currentIndex();
    UpdateLayerComboButton(ComboBox6, B_CurrentLayer,
                           props_->Block ? props_->Block->Parent : nullptr);
  });
  // textChanged also fires when the dialog fills the field itself. The showing_ check keeps that
  // from counting as an angle typed by the user.
  connect(Frame_BlockPicParams1->A_Edit, &QLineEdit::textChanged, this, [this] {
    if (showing_) return;
    props_->PicAngleChanged(FramePicAngle());
    PaintPreview();
  });
}

void TDllBlockPropForm::BuildVarsPage() {
  Tab_Vars = PropFormNamed(new QWidget(this), "Tab_Vars");
  auto* layout = new QVBoxLayout(Tab_Vars);
  DrawGrid1 = PropFormNamed(new QTableWidget(Tab_Vars), "DrawGrid1");
  DrawGrid1->setColumnCount(vcCount);
  DrawGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The grid's own cell editors stay off because values are edited in HiddenEdit, which is laid
  // over the pressed cell.
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DrawGrid1->verticalHeader()->setDefaultSectionSize(20);
  DrawGrid1->verticalHeader()->hide();
  // The value column takes the room the others leave, also when the
  // dialog is resized.
  DrawGrid1->viewport()->installEventFilter(this);
  // A child of the tab that is left out of its layout on purpose: DrawGrid1MouseDown places it by
  // hand, and a layout would move it away again.
  HiddenEdit = PropFormNamed(new QLineEdit(Tab_Vars), "HiddenEdit");
  // The value typed here becomes the variable's present value on OK; the
  // notice below the grid says how long it lasts.
  HiddenEdit->setFrame(false);
  HiddenEdit->hide();
  // The filter gets Enter and Escape before the line edit does, which keeps them from closing the
  // dialog.
  HiddenEdit->installEventFilter(this);
  L_ValueUntilReset = PropFormNamed(new QLabel(Tab_Vars), "L_ValueUntilReset");
  L_ValueUntilReset->setWordWrap(true);
  L_ValueUntilReset->hide();
  B_ValueAsDefault = PropFormNamed(
      new QPushButton(PropFormText(TranslatedText("TDllBlockPropForm", "B_ValueAsDefault", 2,
                                                  u"Сделать значением по умолчанию")),
                      Tab_Vars),
      "B_ValueAsDefault");
  B_ValueAsDefault->hide();
  auto* buttons = new QHBoxLayout();
  SB_Inputs = PropFormToolButton(Tab_Vars, "SB_Inputs", u"Входы");
  SB_Outputs = PropFormToolButton(Tab_Vars, "SB_Outputs", u"Выходы");
  SB_Internals = PropFormToolButton(Tab_Vars, "SB_Internals", u"Внутренние");
  B_ChangeVars = PropFormButton(Tab_Vars, "B_ChangeVars", u"Изменить");
  for (QToolButton* b : {SB_Inputs, SB_Outputs, SB_Internals}) {
    b->setCheckable(true);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  buttons->addWidget(B_ChangeVars);
  layout->addWidget(DrawGrid1, 1);
  auto* notice = new QHBoxLayout();
  notice->addWidget(L_ValueUntilReset, 1);
  notice->addWidget(B_ValueAsDefault, 0, Qt::AlignTop);
  layout->addLayout(notice);
  layout->addLayout(buttons);
  connect(SB_Inputs, &QToolButton::clicked, this, [this] { SB_InputsClick(); });
  connect(SB_Outputs, &QToolButton::clicked, this, [this] { SB_OutputsClick(); });
  connect(SB_Internals, &QToolButton::clicked, this, [this] { SB_InternalsClick(); });
  connect(B_ChangeVars, &QPushButton::clicked, this, [this] { B_ChangeVarsClick(); });
  connect(DrawGrid1, &QTableWidget::cellPressed, this,
          [this](int row, int column) { DrawGrid1MouseDown(row, column); });
  // Moving to another cell, by keyboard as well, closes the value box, so its text is not left
  // standing over a cell it does not belong to.
  connect(DrawGrid1, &QTableWidget::currentCellChanged, this, [this] { HiddenEditExit(); });
  connect(HiddenEdit, &QLineEdit::editingFinished, this, [this] { HiddenEditExit(); });
  connect(B_ValueAsDefault, &QPushButton::clicked, this, [this] { B_ValueAsDefaultClick(); });
}

void TDllBlockPropForm::BuildConnectionsPage() {
  Tab_Connections = PropFormNamed(new QWidget(this), "Tab_Connections");
  auto* layout = new QHBoxLayout(Tab_Connections);
  GB_ConnVariablesTree = PropFormNamed(
      new QGroupBox(QStringLiteral(" Переменные блока "), Tab_Connections), "GB_ConnVariablesTree");
  TreeView1 = PropFormNamed(new QTreeWidget(GB_ConnVariablesTree), "TreeView1");
  TreeView1->setHeaderHidden(true);
  Label3 = PropFormNamed(new QLabel(GB_ConnVariablesTree), "Label3");
  Label3->setFrameShape(QFrame::Panel);
  Label3->setFrameShadow(QFrame::Sunken);
  auto* tree = new QVBoxLayout(GB_ConnVariablesTree);
  tree->addWidget(TreeView1, 1);
  tree->addWidget(Label3);
  GB_ConnectionsForVar = PropFormNamed(
      new QGroupBox(QStringLiteral(" Соединения "), Tab_Connections), "GB_ConnectionsForVar");
  ListBox1 = PropFormNamed(new QListWidget(GB_ConnectionsForVar), "ListBox1");
  SB_ShowBlockAndConn = PropFormToolButton(GB_ConnectionsForVar, "SB_ShowBlockAndConn", u"*");
  SB_ShowBlockAndConn->setToolTip(QStringLiteral("Показать связь, блок и шину"));
  SB_ShowConn = PropFormToolButton(GB_ConnectionsForVar, "SB_ShowConn", u"—");
  SB_ShowConn->setToolTip(QStringLiteral("Показать связь"));
  SB_ShowBlock = PropFormToolButton(GB_ConnectionsForVar, "SB_ShowBlock", u"□");
  SB_ShowBlock->setToolTip(QStringLiteral("Показать блок или шину"));
  auto* conns = new QVBoxLayout(GB_ConnectionsForVar);
  conns->addWidget(ListBox1, 1);
  auto* show = new QHBoxLayout();
  for (QToolButton* b : {SB_ShowBlockAndConn, SB_ShowConn, SB_ShowBlock}) {
    // Off until a connection line is selected; ListBox1Click then sets them from the logic, and
    // TreeView1Change turns them off again.
    b->setEnabled(false);
    show->addWidget(b);
  }
  show->addStretch(1);
  conns->addLayout(show);
  layout->addWidget(GB_ConnVariablesTree, 1);
  layout->addWidget(GB_ConnectionsForVar, 1);
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(SB_ShowBlockAndConn, &QToolButton::clicked, this, [this] { SB_ShowBlockAndConnClick(); });
  connect(SB_ShowConn, &QToolButton::clicked, this, [this] { SB_ShowConnClick(); });
  connect(SB_ShowBlock, &QToolButton::clicked, this, [this] { SB_ShowBlockClick(); });
}

void TDllBlockPropForm::SetTabVisible(QWidget* tab, bool visible) {
  SetPageShown(PageControl1, tab, visible);
}

// The reverse of pages_: gives the bp number of a tab widget, or -1 when it is not one of the
// dialog's pages.
int32_t TDllBlockPropForm::PageOf(QWidget* tab) const {
  for (int32_t page = 0; page < bpPageCount; ++page)
    if (pages_[page] == tab) return page;
  return -1;
}

void TDllBlockPropForm::ReadControls() {
  // During ShowState the widgets are a mix of old and new values; reading them then would
  // overwrite the logic's values with the old ones.
  if (showing_) return;
  TDllBlockProps& p = *props_;
  // classFrame_ tells whether Fr_ClassListEdit1 is a real class frame or the empty widget made in
  // its place.
  if (classFrame_ && ClassListPage()) ClassListPage()->StoreClasses(Fr_ClassListEdit1, p.WorkClasses);
  p.LookOptions.NameTranslate = CB_NameTranslate->isChecked();
  p.StartEveryCycle = RB_StartEveryCycle->isChecked();
  p.LookOptions.SetupOnDoubleClick = DblClickSetupRadioButton->isChecked();
  // The buttons are tested in turn with the picture as the remaining case, so Look gets a valid
  // value even if none of them is checked.
  p.LookOptions.Look = DllRadioButton->isChecked()          ? blModel
                       : SimpleDispRadioButton->isChecked() ? blSimple
                                                            : blPicture;
  p.LookOptions.NameShown = NameCheckBox->isChecked();
  p.LookOptions.Point = PointCheckBox->isChecked();
  p.LookOptions.Movable = MoveCheckBox->isChecked();
  p.LookOptions.Scale = ScaleCheckBox->isChecked();
  p.LookOptions.FixWidth = FixWidthCheckBox->isChecked();
  p.LookOptions.FixHeight = FixHeightCheckBox->isChecked();
  p.LookOptions.Hide = CB_HideBlock->isChecked();
  p.NeverShowWarning = CB_NeverShowWarning->isChecked();
  p.Name = Edit1->text().toStdString();
  p.Comment = Memo1->toPlainText().toStdString();
  // In line edit mode the dialog copies the text itself. Otherwise the logic takes it from the
  // working copy that the frame was created with.
  if (SimpleTextEdit)
    p.SimpleText = SimpleTextEdit->text().toStdString();
  else
    p.TakeSimpleDispText();
  // The user may lift the frame's warning and edit the rectangle after all.
  if (simpleFrame_) p.SimpleLocked = !simpleFrame_->WarningButton->isHidden();
  p.PointX = Frame_BlockMPoint1->GetX();
  p.PointY = Frame_BlockMPoint1->GetY();
  // Without a block the variable lists were never set up, and reading them here would replace the
  // bindings held by the logic.
  if (bindingsShown_) {
    p.BindX = Frame_BlockMPoint1->GetXVarName();
    p.BindY = Frame_BlockMPoint1->GetYVarName();
    p.BindAngle = Frame_BlockPicParams1->GetAngleVarName();
    p.BindScale = Frame_BlockPicParams1->GetScaleVarName();
    p.BindVisibility = Frame_BlockPicParams1->GetVisibilityVarName();
  }
  // Angle and scale go through helpers that return the exact starting number while the field is
  // untouched, so pressing OK does not round them.
  p.PicAngle = FramePicAngle();
  p.PicScale = FramePicScale();
  p.LayerPosition = ComboBox6->currentIndex();
}

void TDllBlockPropForm::ShowState() {
  // Setting widgets below fires their signals. This flag makes PageControl1Change and ReadControls
  // return at once instead of feeding half-updated values back to the logic.
  showing_ = true;
  const TDllBlockProps& p = *props_;
  const TDllBlockPropControls& c = p.Controls;
  // Hiding the current tab makes the tab widget choose another. That switch is ignored because
  // showing_ is set, and the page the logic wants is selected near the end.
  for (int32_t page = 0; page < bpPageCount; ++page) SetTabVisible(pages_[page], c.PageVisible[page]);
  for (QPushButton* b : {Button7, Button9, Button10}) b->setVisible(c.HelpButtonsVisible);
  GB_StartMode->setVisible(c.ModelGroupsVisible);
  GB_DoubleClick->setVisible(c.ModelGroupsVisible);
  B_ChangeVars->setVisible(c.ModelGroupsVisible);
  B_ChangeVars->setEnabled(c.ChangeVarsEnabled);
  Button11->setVisible(c.HelpVisible);
  // With fewer than two layers there is nothing to choose, so the list stays disabled even when
  // the logic allows a change.
  ComboBox6->setEnabled(c.LayerEnabled && ComboBox6->count() >= 2);
  // The button is switched off here but never on; its enabled state otherwise comes from the layer
  // helper functions.
  if (!c.LayerEnabled) B_CurrentLayer->setEnabled(false);
  CB_NameTranslate->setChecked(p.LookOptions.NameTranslate);
  // Both buttons of the pair are set because Qt does not let the checked button of an exclusive
  // group be unchecked. The call with true is the one that takes effect, and it unchecks the
  // other.
  RB_StartEveryCycle->setChecked(p.StartEveryCycle);
  RB_StartSignal->setChecked(!p.StartEveryCycle);
  RB_StartSignal->setEnabled(c.StartEnabled);
  RB_StartEveryCycle->setEnabled(c.StartEnabled);
  DblClickSetupRadioButton->setChecked(p.LookOptions.SetupOnDoubleClick);
  DblClickParRadioButton->setChecked(!p.LookOptions.SetupOnDoubleClick);
  DblClickParRadioButton->setEnabled(c.DblClickParEnabled);
  DblClickSetupRadioButton->setEnabled(c.DblClickSetupEnabled);
  DblClickParRadioButton->setText(PropFormText(p.DblClickParCaption()));
  PicRadioButton->setChecked(p.LookOptions.Look == blPicture);
  SimpleDispRadioButton->setChecked(p.LookOptions.Look == blSimple);
  DllRadioButton->setChecked(p.LookOptions.Look == blModel);
  PicRadioButton->setEnabled(c.PicEnabled);
  SimpleDispRadioButton->setEnabled(c.SimpleEnabled);
  DllRadioButton->setEnabled(c.DllLookEnabled);
  NameCheckBox->setChecked(p.LookOptions.NameShown);
  PointCheckBox->setChecked(p.LookOptions.Point);
  PointCheckBox->setEnabled(c.PointEnabled);
  MoveCheckBox->setChecked(p.LookOptions.Movable);
  ScaleCheckBox->setChecked(p.LookOptions.Scale);
  ScaleCheckBox->setEnabled(c.ScaleEnabled);
  FixWidthCheckBox->setChecked(p.LookOptions.FixWidth);
  FixHeightCheckBox->setChecked(p.LookOptions.FixHeight);
  FixWidthCheckBox->setEnabled(c.FixEnabled);
  FixHeightCheckBox->setEnabled(c.FixEnabled);
  DllSizeButton->setEnabled(c.DllSizeEnabled);
  CB_HideBlock->setChecked(p.LookOptions.Hide);
  Frame_BlockPicParams1->setEnabled(c.PicParamsEnabled);
  B_ClearPicture->setEnabled(c.ClearPictureEnabled);
  // The rectangle group and the picture parameters share one place, so their visibility must stay
  // opposite.
  GroupBox_SimpleDisp->setVisible(c.SimpleGroupVisible);
  GroupBox_PicParam->setVisible(!c.SimpleGroupVisible);
  if (SimpleTextEdit) SimpleTextEdit->setEnabled(!p.SimpleLocked);
  PaintPreview();
  SB_Inputs->setChecked(p.Vars.Inputs);
  SB_Outputs->setChecked(p.Vars.Outputs);
  SB_Internals->setChecked(p.Vars.Internals);
  // The logic's page is brought forward just when its tab is shown; selecting a hidden page would
  // contradict the visibility set above.
  if (pages_[p.Page] && PageControl1->currentWidget() != pages_[p.Page] &&
      c.PageVisible[p.Page])
    PageControl1->setCurrentWidget(pages_[p.Page]);
  showing_ = false;
}

void TDllBlockPropForm::FillGrid() {
  const TBlockVarPages& vars = props_->Vars;
  DrawGrid1->clearContents();
  const int rows = vars.RowCount();
  // Row 0 of the logic's rows is skipped, as the table has its own header. With a RowCount of 4
  // the table gets 3 rows, and logic row 1 lands in table row 0. A RowCount of 0 gives an empty
  // table without a header.
  DrawGrid1->setRowCount(rows > 0 ? rows - 1 : 0);
  // Keys, default titles and widths are all indexed by the vc constants and must keep the same
  // order. The icon column has no key and gets an empty title.
  const char* keys[vcCount] = {nullptr, "_VarCol_Name", "_VarCol_Type", "_VarCol_Start",
                               "_VarCol_Logic", "_VarCol_Menu", "_VarCol_Value"};
  const char16_t* defaults[vcCount] = {u"", u"Имя", u"Тип", u"Пуск", u"Логика", u"Меню",
                                       u"Значение"};
  QStringList titles;
  for (int col = 0; col < vcCount; ++col)
    titles << (keys[col] ? PropFormText(TranslatedText("TDllBlockPropForm", keys[col], 2,
                                                       defaults[col]))
                         : QString());
  DrawGrid1->setHorizontalHeaderLabels(titles);
  DrawGrid1->horizontalHeader()->setVisible(rows > 0);
  const QFontMetrics metrics(DrawGrid1->font());
  // The two tick columns are measured by their titles, so a longer translation still fits. The 0
  // for the value column is never applied: the loop stops before it and FitValueColumn sets that
  // width.
  const int widths[vcCount] = {32, 100, 90, metrics.horizontalAdvance(titles[vcStart]) + 8, 100,
                               metrics.horizontalAdvance(titles[vcMenu]) + 8, 0};
  for (int col = 0; col < vcValue; ++col) DrawGrid1->setColumnWidth(col, widths[col]);
  // The value column takes the room left, and never less than its widest
  // text: before the dialog is shown the grid is still small.
  int valueWidth = metrics.horizontalAdvance(titles[vcValue]) + 12;
  for (int row = 1; row < rows; ++row)
    valueWidth = std::max(valueWidth, metrics.horizontalAdvance(PropFormText(vars.Row(row).Value)) + 12);
  // Kept as a member because FitValueColumn needs it again on each resize, when the texts are not
  // measured anew.
  ValueColumnMinWidth = valueWidth;
  FitValueColumn();
  for (int row = 1; row < rows; ++row) {
    const TBlockVarRow entry = vars.Row(row);
    // The direction and the marks are the main window's variable-tree
    // images; arrows and ticks stand in only where that list is missing.
    const QPixmap direction = entry.Icon >= 0 ? VarTreeImage(entry.Icon) : QPixmap();
    const QPixmap startMark = entry.StartMark ? VarTreeImage(17) : QPixmap();
    const QPixmap menuMark = entry.MenuMark ? VarTreeImage(17) : QPixmap();
    // An arrow is used when no image was found: 20 gives the right arrow and 21 the left. With an
    // image, or with another number, the text stays empty, so image and arrow never appear
    // together.
    const QString icon = !direction.isNull() ? QString()
                         : entry.Icon == 20  ? QStringLiteral("→")
                         : entry.Icon == 21  ? QStringLiteral("←")
                                             : QString();
    const QString texts[vcCount] = {icon,
                                    PropFormText(entry.Name),
                                    PropFormText(entry.Type),
                                    entry.StartMark && startMark.isNull() ? QStringLiteral("✓") : QString(),
                                    PropFormText(entry.Logic),
                                    entry.MenuMark && menuMark.isNull() ? QStringLiteral("✓") : QString(),
                                    PropFormText(entry.Value)};
    for (int col = 0; col < vcCount; ++col)
      DrawGrid1->setItem(row - 1, col, new QTableWidgetItem(texts[col]));
    const std::pair<int, const QPixmap*> marks[] = {
        {vcIcon, &direction}, {vcStart, &startMark}, {vcMenu, &menuMark}};
    for (const auto& [col, mark] : marks)
      if (!mark->isNull()) DrawGrid1->item(row - 1, col)->setData(Qt::DecorationRole, *mark);
  }
}

void TDllBlockPropForm::FillTree() {
  TBlockVarPages& vars = props_->Vars;
  TreeView1->clear();
  // Holds the item made for each node so that children can find their parent. A parent must
  // therefore stand before its children in Nodes: for a later one the entry is still null, and the
  // child would be attached to nothing.
  std::vector<QTreeWidgetItem*> items(vars.Tree.Nodes.size(), nullptr);
  for (size_t n = 0; n < vars.Tree.Nodes.size(); ++n) {
    const TVarTreeNode& node = vars.Tree.Nodes[n];
    QTreeWidgetItem* item = node.Parent >= 0 ? new QTreeWidgetItem(items[size_t(node.Parent)])
                                             : new QTreeWidgetItem(TreeView1);
    item->setText(0, PropFormText(node.Text));
    // Present, renamed or deleted in the editor: the main window's
    // variable-tree marks 0 to 2.
    item->setIcon(0, QIcon(VarTreeImage(node.Image)));
    // The node's position in the list is stored, so the tree must be rebuilt whenever Nodes
    // changes; otherwise a selection would lead to the wrong node.
    item->setData(0, kPropFormNodeRole, static_cast<int>(n));
    items[n] = item;
  }
  Label3->setText(PropFormText(vars.Status));
}

void TDllBlockPropForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    // Without a help button F1 does nothing, yet it is still consumed and not passed on to
    // QDialog.
    if (!Button11->isHidden()) Button11Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TDllBlockPropForm::Edit1Exit() {
  props_->Name = Edit1->text().toStdString();
  // The logic may correct the name when editing ends, which is why the field is filled from it
  // again afterwards.
  props_->Edit1Exit();
  Edit1->setText(PropFormText(props_->Name));
}

// Pressing OK with the mouse moves the focus first, so the value box may have been closed and its
// value refused before this click arrives. okRefused_ carries that refusal over; when it is not
// set, a box that is still open is closed here.
void TDllBlockPropForm::Button2Click() {
  // A value the variable refused keeps the dialog open.
  const bool refused = okRefused_ || !HiddenEditExit();
  // A refusal stops one click. The next press of OK is judged afresh.
  okRefused_ = false;
  if (refused) return;
  ReadControls();
  // When the logic declines to apply the values, the dialog stays open with everything the user
  // entered.
  if (!props_->Apply()) return;
  Edit1->setText(PropFormText(props_->Name));
  done(1);
}

void TDllBlockPropForm::Button11Click() {
  // Read before the help opens, because showing it may move the focus and the answer would then be
  // wrong.
  const bool hadFocus = Button11->hasFocus();
  // The help topic is asked from the logic, so the logic has to know the page in front first.
  props_->Page = PageOf(PageControl1->currentWidget());
  DllBlockPropsHost()->ShowHelpTopic(props_->HelpTopic());
  if (hadFocus) Button1->setFocus();
}

void TDllBlockPropForm::B_CurrentLayerClick() {
  SelectCurrentLayerInCombo(ComboBox6, B_CurrentLayer,
                            props_->Block ? props_->Block->Parent : nullptr);
  props_->LayerPosition = ComboBox6->currentIndex();
}

void TDllBlockPropForm::PicRadioButtonClick() {
  // The logic compares the chosen look with the one shown before.
  const int32_t shown = props_->LookOptions.Look;
  ReadControls();
  const int32_t chosen = props_->LookOptions.Look;
  // ReadControls has just overwritten the old look, so it is put back before the logic is asked.
  // Going from picture to rectangle, Look is blPicture again while LookClick receives blSimple. If
  // the logic keeps the old look, ShowState checks the old button again.
  props_->LookOptions.Look = shown;
  props_->LookClick(chosen);
  ShowState();
}

void TDllBlockPropForm::B_ChangePictureClick() {
  // ShowState rewrites the controls from props_, so changes the user has made but the logic has
  // not yet seen must be read before it.
  ReadControls();
  props_->ChangePicture();
  ShowState();
}

void TDllBlockPropForm::B_ClearPictureClick() {
  props_->ClearPicture();
  ShowState();
}

void TDllBlockPropForm::DllSizeButtonClick() {
  // There is no built-in size dialog: without an installed runner the button has no effect. The
  // runner changes the working width and height in place through the pointers.
  if (gBlockSizeDialogRunner)
    gBlockSizeDialogRunner(this, &props_->StartWidth, &props_->StartHeight);
}

void TDllBlockPropForm::PaintPreview() {
  const TDllBlockProps& p = *props_;
  TBlockPictureHooks* hooks = BlockPictureHooks();
  if (p.LookOptions.Look == blSimple) {
    PaintBox3->setText(QString());
    TBlockSimpleDispParams* params = props_->SimpleDispInFrame();
    if (!params) {
      // An empty pixmap removes the previous preview, which would otherwise stay visible though
      // there is no rectangle to draw.
      PaintBox3->setPixmap(QPixmap());
      return;
    }
    QPixmap pixmap(PaintBox3->size());
    pixmap.fill(Qt::transparent);
    {
      // The painter lives in its own block so that it has finished before the pixmap is handed to
      // the label.
      QPainter painter(&pixmap);
      BlockPropFormHooks().PaintSimpleDispPreview(painter, QRect(QPoint(0, 0), pixmap.size()),
                                                  params);
    }
    PaintBox3->setPixmap(pixmap);
    return;
  }
  // Without a picture, or without hooks to draw it, a word takes the place of the image. The
  // branches that draw clear that text again.
  if (!p.WorkPicture || !hooks) {
    PaintBox3->setPixmap(QPixmap());
    PaintBox3->setText(GeneralWord(gwEmptyListsWord));
    return;
  }
  const int box = PaintBox3->width();
  TERect bounds = hooks->PictureBounds(p.WorkPicture, 0, 0, 1.0, false);
  const double scale = TDllBlockProps::PreviewScale(bounds.Width, bounds.Height, box, box);
  // The bounds are measured again at the final scale because the centring below needs the size and
  // offset as they will be drawn. At scale 1 the first measurement already fits.
  if (scale != 1.0) bounds = hooks->PictureBounds(p.WorkPicture, 0, 0, scale, false);
  QPixmap pixmap(box, box);
  pixmap.fill(Qt::white);
  {
    QPainter painter(&pixmap);
    // Centres the picture and takes out its own offset. With a box of 96, a width of 40 and Left
    // at 5, x is (96 - 40) / 2 - 5 = 23; the visible edge then falls at 28, with 28 free on the
    // right as well.
    hooks->DrawPicture(p.WorkPicture, &painter, (box - bounds.Width) / 2 - bounds.Left,
                       (box - bounds.Height) / 2 - bounds.Top, scale, false);
  }
  PaintBox3->setText(QString());
  PaintBox3->setPixmap(pixmap);
}

void TDllBlockPropForm::ShowSimpleText() {
  if (SimpleTextEdit) {
    SimpleTextEdit->setText(PropFormText(props_->SimpleText));
    return;
  }
  // The frame gets no text but a notice that its parameters changed. sendEvent returns after the
  // event has been handled, so an event on the stack is enough.
  QEvent changed(kSimpleDispParamsChangedEvent);
  QCoreApplication::sendEvent(Fr_BlockSimpleDisp1, &changed);
}

bool TDllBlockPropForm::event(QEvent* event) {
  if (event->type() == kFrameChangedEvent) {
    // The opposite direction of ShowSimpleText: the rectangle's text goes from the working copy
    // into the logic, and the preview follows.
    props_->TakeSimpleDispText();
    PaintPreview();
    return true;
  }
  return QDialog::event(event);
}

void TDllBlockPropForm::PageControl1Change() {
  if (showing_) return;
  props_->PageChanged(PageOf(PageControl1->currentWidget()));
  // Just the two items that depend on the page change are updated. A full ShowState would also set
  // check marks from props_ and undo those not yet read from the controls.
  showing_ = true;
  B_ChangeVars->setEnabled(props_->Controls.ChangeVarsEnabled);
  DblClickParRadioButton->setText(PropFormText(props_->DblClickParCaption()));
  showing_ = false;
}

void TDllBlockPropForm::B_AllowEditClick() {
  ReadControls();
  props_->AllowEdit();
  ShowState();
}

void TDllBlockPropForm::Button7Click() {
  props_->LockedClick();
  ShowState();
}

void TDllBlockPropForm::SB_InputsClick() {
  // Qt has already toggled the button by now, but the logic decides which groups are shown.
  // ShowState therefore sets the button marks from Vars, and the grid is then filled with the rows
  // that remain.
  props_->Vars.InputsClick();
  ShowState();
  FillGrid();
}

void TDllBlockPropForm::SB_OutputsClick() {
  props_->Vars.OutputsClick();
  ShowState();
  FillGrid();
}

void TDllBlockPropForm::SB_InternalsClick() {
  props_->Vars.InternalsClick();
  ShowState();
  FillGrid();
}

void TDllBlockPropForm::B_ChangeVarsClick() {
  ReadControls();
  // When the logic does not allow the editor to open, the state is shown again, as the refusal may
  // have changed it.
  if (!props_->ChangeVarsClick()) {
    ShowState();
    return;
  }
  TBlockVarPages& vars = props_->Vars;
  // The working name is used, so a name changed in this dialog but not yet applied already
  // appears: for a block named Sum, %NAME becomes Sum.
  const std::string caption = TranslatedMessage(
      "TDllBlockPropForm", "VarEditor", 2, u"Переменные блока %NAME", "%NAME",
      props_->Name.c_str());
  const bool accepted = BlockVarEditorRunner()(this, caption, &vars.VarRenames,
                                              &vars.WorkAutoConnections, &vars.WorkVars);
  // The logic is told of a cancelled editor as well, and before the refills below, since they read
  // the variables in the state it leaves behind.
  props_->VarEditorClosed(accepted);
  RefillPictureVarLists();
  ShowState();
  FillGrid();
  ShowValueNotice();
  FillTree();
  // Called directly because the tree was rebuilt: the selected node, the status line and the
  // connection list must match the new items even if no selection signal comes.
  TreeView1Change();
}

void TDllBlockPropForm::DrawGrid1MouseDown(int row, int column) {
  // A value typed into the box is kept before the box moves.
  HiddenEditExit();
  HiddenEdit->hide();
  // Going back to the grid drops a refusal that was waiting for a click on OK.
  okRefused_ = false;
  // The 1 added skips the logic's header row, so a press in table row 0 opens logic row 1. An
  // empty EditVarPath afterwards means that this cell has no value to edit.
  const std::string text = props_->Vars.OpenValueBox(row + 1, column);
  if (props_->Vars.EditVarPath.empty()) return;
  const QRect cell = DrawGrid1->visualRect(DrawGrid1->model()->index(row, column));
  // The cell's position is relative to the grid's viewport, but the box is a child of the tab, so
  // it has to be converted.
  const QPoint at = DrawGrid1->viewport()->mapTo(Tab_Vars, cell.topLeft());
  // Centres the box on the cell, also when it is taller: with a cell of 20 and a box of 24 it
  // starts (20 - 24) / 2 = -2, that is 2 pixels above the cell.
  HiddenEdit->setGeometry(at.x(), at.y() + (cell.height() - HiddenEdit->sizeHint().height()) / 2,
                          DrawGrid1->columnWidth(column), HiddenEdit->sizeHint().height());
  HiddenEdit->setText(PropFormText(text));
  HiddenEdit->show();
  HiddenEdit->raise();
  HiddenEdit->setFocus();
}

bool TDllBlockPropForm::HiddenEditExit() {
  // An empty path means that no box is open. Several signals and handlers may call this for the
  // same edit, and such calls count as success.
  if (props_->Vars.EditVarPath.empty()) return true;
  HiddenEdit->hide();
  // Count and starting text are noted before the logic takes the value; comparing them afterwards
  // shows whether the grid needs to be filled again.
  const int32_t recorded = props_->Vars.ValueEdits.Count();
  const std::string before = props_->Vars.EditStartText;
  // With the focus on its way to "Отмена" the typed text goes with the
  // dialog, unread.
  const std::string typed =
      QApplication::focusWidget() == Button1 ? before : HiddenEdit->text().toStdString();
  const bool taken = props_->ValueBoxClosed(typed);
  // The refusal is remembered just when the focus is on OK. The click that follows might find no
  // open box and would otherwise close the dialog as if the value had been accepted.
  okRefused_ = !taken && QApplication::focusWidget() == Button2;
  // The grid shows the value recorded (or kept).
  if (typed != before || props_->Vars.ValueEdits.Count() != recorded) FillGrid();
  ShowValueNotice();
  return taken;
}

void TDllBlockPropForm::B_ValueAsDefaultClick() {
  // An open box is closed first so that its value is among those made defaults; a refused value
  // stops the action.
  if (!HiddenEditExit()) return;
  props_->ValuesAsDefaultsClick();
  FillGrid();
  ShowValueNotice();
}

void TDllBlockPropForm::ShowValueNotice() {
  const std::vector<std::string> names = props_->Vars.ValuesUntilReset();
  std::string list;
  // Joins the names with commas, without one at the front: a and b become "a, b".
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  const QString text =
      names.empty()
          ? QString()
          : PropFormText(TranslatedMessage(
                "TDllBlockPropForm", "ValueUntilReset", 2,
                u"Введенное значение (%NAME) действует до сброса расчета и не сохраняется в "
                u"файле схемы, где хранится значение по умолчанию.",
                "%NAME", list.c_str()));
  L_ValueUntilReset->setText(text);
  // Notice and button come and go together, as both make sense just while there are such values.
  L_ValueUntilReset->setVisible(!names.empty());
  B_ValueAsDefault->setVisible(!names.empty());
  HiddenEdit->setToolTip(PropFormText(TranslatedText(
      "TDllBlockPropForm", "HiddenEdit_Hint", 2,
      u"Значение действует до сброса расчета; значение по умолчанию задает кнопка "
      u"\"Сделать значением по умолчанию\" или \"Изменить\".")));
}

void TDllBlockPropForm::FitValueColumn() {
  int used = 0;
  for (int col = 0; col < vcValue; ++col) used += DrawGrid1->columnWidth(col);
  // Gives the column what is left but not less than its widest text. With a viewport of 700, other
  // columns of 400 and 7 columns it gets 293. With a viewport of 500 just 93 would remain, so a
  // minimum of 120 wins and the grid scrolls sideways.
  DrawGrid1->setColumnWidth(
      vcValue, std::max(ValueColumnMinWidth, DrawGrid1->viewport()->width() - used - vcCount));
}

bool TDllBlockPropForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on afterwards, so the grid still handles its own resize.
  if (watched == DrawGrid1->viewport() && event->type() == QEvent::Resize) FitValueColumn();
  if (watched == HiddenEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      // Escape puts the text back as the box opened with it.
      if (key == Qt::Key_Escape) HiddenEdit->setText(PropFormText(props_->Vars.EditStartText));
      HiddenEditExit();
      DrawGrid1->setFocus();
      // Consumes the key. Otherwise Enter could press the default OK button and Escape could close
      // the whole dialog instead of just the value box.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TDllBlockPropForm::TreeView1Change() {
  TBlockVarPages& vars = props_->Vars;
  QTreeWidgetItem* item = TreeView1->currentItem();
  // Without a current item the logic gets -1, so an earlier selection does not linger.
  vars.SelectNode(item ? item->data(0, kPropFormNodeRole).toInt() : -1);
  Label3->setText(PropFormText(vars.Status));
  ListBox1->clear();
  ListBox1->addItems(vars.ConnLines);
  // The new list has no line chosen yet, so there is no connection these buttons could show.
  for (QToolButton* b : {SB_ShowBlockAndConn, SB_ShowConn, SB_ShowBlock}) b->setEnabled(false);
}

void TDllBlockPropForm::ListBox1Click() {
  // The row may be -1 when the list has been cleared, so the logic is also told that nothing is
  // selected.
  props_->Vars.SelectLine(ListBox1->currentRow());
  for (QToolButton* b : {SB_ShowBlockAndConn, SB_ShowConn, SB_ShowBlock})
    b->setEnabled(props_->Vars.ShowButtonsEnabled);
}

void TDllBlockPropForm::SB_ShowBlockAndConnClick() {
  // The first argument asks for the block, the second for the connection. The dialog closes just
  // when the logic reports success; otherwise it stays open.
  if (props_->ShowClick(true, true)) done(6);
}

void TDllBlockPropForm::SB_ShowConnClick() {
  if (props_->ShowClick(false, true)) done(6);
}

void TDllBlockPropForm::SB_ShowBlockClick() {
  if (props_->ShowClick(true, false)) done(6);
}

void TDllBlockPropForm::ShowPointAndPictureParams() {
  // The dialog's own values, not the block's: the picture being edited
  // may already differ from the block's.
  const bool wasShowing = showing_;
  showing_ = true;
  // The lists offer the block's variables; the names shown are the
  // dialog's working ones.
  TBlockVarNames names(props_->Block);
  bindingsShown_ = props_->Block != nullptr;
  TPictureBlockSource* variables = bindingsShown_ ? &names : nullptr;
  Frame_BlockMPoint1->Setup(nullptr, variables);
  Frame_BlockMPoint1->X_Edit->setText(QString::number(props_->PointX));
  Frame_BlockMPoint1->Y_Edit->setText(QString::number(props_->PointY));
  TFrame_BlockPicParams* params = Frame_BlockPicParams1;
  params->Setup(nullptr, variables);
  // The exact numbers are kept beside the text fields, whose text may be rounded; FramePicAngle
  // and FramePicScale return them while the fields are untouched.
  params->InitialAngle = props_->PicAngle;
  params->InitialScale = props_->PicScale;
  SetAngleEditValue(params->A_Edit, params->A_UnitCombo, props_->PicAngle);
  params->S_Edit->setText(QString::fromStdString(DoubleToTextPrec(4, props_->PicScale)));
  // Taken after both fields are filled, so these are the texts as displayed. A later difference
  // means that the user has edited the field.
  shownAngleText_ = params->A_Edit->text();
  shownScaleText_ = params->S_Edit->text();
  ShowPictureBindingNames();
  showing_ = wasShowing;
}

void TDllBlockPropForm::ShowPictureBindingNames() {
  if (!bindingsShown_) return;
  const TDllBlockProps& p = *props_;
  // Names are set after the lists have been filled by Setup or RefillFromStruct, so that the
  // selection is made in the current list.
  Frame_BlockMPoint1->SetXVarName(p.BindX);
  Frame_BlockMPoint1->SetYVarName(p.BindY);
  Frame_BlockPicParams1->SetAngleVarName(p.BindAngle);
  Frame_BlockPicParams1->SetScaleVarName(p.BindScale);
  Frame_BlockPicParams1->SetVisibilityVarName(p.BindVisibility);
}

void TDllBlockPropForm::RefillPictureVarLists() {
  if (!bindingsShown_) return;
  const bool wasShowing = showing_;
  showing_ = true;
  // Uses the dialog's working variables, not the block's, so variables added or renamed in the
  // editor can be bound before OK is pressed.
  TStructVarNames names(props_->Vars.WorkVars);
  Frame_BlockMPoint1->RefillFromStruct(&names);
  Frame_BlockPicParams1->RefillFromStruct(&names);
  ShowPictureBindingNames();
  showing_ = wasShowing;
}

double TDllBlockPropForm::FramePicAngle() const {
  const TFrame_BlockPicParams* params = Frame_BlockPicParams1;
  // The text alone is not enough: choosing another unit leaves the digits as they are but changes
  // the angle they mean. The exact starting value is returned just when both the text and the unit
  // index still match.
  if (params->A_Edit->text() == shownAngleText_ && params->A_UnitCombo->currentIndex() == 1)
    return params->InitialAngle;
  return params->GetAngle();
}

double TDllBlockPropForm::FramePicScale() const {
  const TFrame_BlockPicParams* params = Frame_BlockPicParams1;
  // Keeps the precision of an unedited scale: one of 1.23456789 is shown with fewer digits, and
  // reading that text back would change the value without the user having touched it.
  if (params->S_Edit->text() == shownScaleText_) return params->InitialScale;
  return params->GetScale();
}
