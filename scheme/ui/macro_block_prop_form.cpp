/*
 * Lays out the pages of a subsystem's properties dialog and carries values between their controls
 * and Props, which holds the values and takes the decisions. A typical handler runs StoreControls,
 * calls one action of Props and ends with ShowControls, which recomputes the enabled states and
 * redraws the previews. StoreControls comes first because ShowControls writes Props over the
 * controls, and typing not yet stored would be lost. The flag filling_ marks the time when code,
 * not the user, changes the controls. The variable grid and the connection tree have fill methods
 * of their own, as ShowControls does not refill them.
 */
#include "scheme/ui/macro_block_prop_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <type_traits>
#include <vector>

#include "foundation/shell_services.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/layer_choosers.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/dialog_start_folder.h"
#include "scheme/macro_block.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/picture_hooks.h"
#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/ui/class_list_page.h"
#include "variables/ui/var_grid_images.h"

namespace {

// Item data role under which FillTree keeps a node's index in the connection tree, for
// TreeView1Change to read back.
constexpr int kMacroPropNodeRole = Qt::UserRole;

// Makes a child widget and names it. The object name matters beyond debugging: controls can be
// looked up by it, as the constructor does with GB_Settings.
template <class T>
T* MacroPropWidget(QWidget* parent, const char* name, const QString& text = QString()) {
  // The parent owns the widget, so the raw pointers kept in the form are never deleted by hand.
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  // Only these types get the text. For another type, such as QGroupBox, a text passed in is
  // dropped without a compile error, which is why GB_WorkSpace gets its title by a separate
  // setTitle.
  if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel> ||
                std::is_same_v<T, QLineEdit>)
    if (!text.isEmpty()) w->setText(text);
  return w;
}

// Reads the bytes as UTF-8, the encoding toStdString writes, so a text survives the way from a
// control to Props and back unchanged.
QString MacroPropText(const std::string& text) { return QString::fromStdString(text); }

// Turns an image index of the variable rows into a picture. An index without a case of its own
// gives the unchecked box; a negative index, meaning no image, must be sorted out by the caller,
// as FillVarGrid does.
QPixmap MacroPropGridImage(int32_t index) {
  switch (index) {
    case TSubsystemVarRows::ImageInput:
      return VarGridImage(TVarGridImage::Input);
    case TSubsystemVarRows::ImageOutput:
      return VarGridImage(TVarGridImage::Output);
    case TSubsystemVarRows::ImageMarkOff:
    case TSubsystemVarRows::ImageMarkOnSelected:
      return VarGridImage(TVarGridImage::Checked);
    default:
      return VarGridImage(TVarGridImage::Unchecked);
  }
}

}  // namespace

// Props is built first, in the initializer list, because the page builders already ask it for the
// subject, the copies and the page flags. The pages are then created, added as tabs, translated
// and filled, and only after that are the handlers let loose.
TMacroBlockPropForm::TMacroBlockPropForm(QWidget* owner, bool editJustAllowed,
                                         uint8_t* modelNameResult, bool startOnGeneral,
                                         TMacroBlock* subsystem)
    : QDialog(owner), Props(subsystem, editJustAllowed, modelNameResult, startOnGeneral) {
  // Held until the controls are loaded. Signals raised while the pages are built and filled reach
  // handlers that return at once, so half-built controls are not stored into Props.
  filling_ = true;
  setObjectName(QStringLiteral("MacroBlockPropForm"));
  setWindowTitle(MacroPropText(Props.Caption));
  auto* layout = new QVBoxLayout(this);
  PageControl1 = MacroPropWidget<QTabWidget>(this, "PageControl1");
  layout->addWidget(PageControl1);
  // The builders only create the pages; the order of the tabs is set by the addTab calls further
  // down. Pages that may get no tab are built all the same, since other methods use their widgets.
  BuildGeneralPage();
  BuildAppearancePage();
  BuildVarsPage();
  BuildConnectionsPage();
  BuildEditorPage();
  // These three pages start empty. BuildModelPages fills the first two with the frames of the
  // model pages, and the third takes the class list frame below.
  Tab_Dll = MacroPropWidget<QWidget>(this, "Tab_Dll");
  Tab_Compilation = MacroPropWidget<QWidget>(this, "Tab_Compilation");
  Tab_Classes = MacroPropWidget<QWidget>(this, "Tab_Classes");
  // The scheme's class list frame with the subsystem's classes checked.
  if (TClassListPage* classPage = ClassListPage();
      Props.ShowsClassesPage && classPage && classPage->ClassesInUse()) {
    // ClassChecks is indexed by class, so the position is the class number: checks of true, false,
    // true put 0 and 2 into the list. StoreControls does the reverse.
    TObjectClassList checked;
    for (size_t i = 0; i < Props.ClassChecks.size(); ++i)
      if (Props.ClassChecks[i]) checked.Add(static_cast<int32_t>(i));
    Fr_ClassListEdit1 = classPage->CreateFrame(Tab_Classes, checked);
    Fr_ClassListEdit1->setObjectName(QStringLiteral("Fr_ClassListEdit1"));
    (new QVBoxLayout(Tab_Classes))->addWidget(Fr_ClassListEdit1);
  } else {
    // With no class list to show, the flag is lowered so that the tab is left out below as well.
    Props.ShowsClassesPage = false;
  }
  // Tabs are added before currentChanged is connected, so adding them does not run
  // PageControl1Change. Leaving a tab out shifts the indices after it, but CurrentPage compares
  // page pointers and is not affected.
  PageControl1->addTab(Tab_General, QStringLiteral("Общие"));
  PageControl1->addTab(Tab_Appearance, QStringLiteral("Внешний вид"));
  PageControl1->addTab(Tab_Vars, QStringLiteral("Переменные"));
  if (Props.ShowsConnectionsPage) PageControl1->addTab(Tab_Connections, QStringLiteral("Соединения"));
  PageControl1->addTab(Tab_Editor, QStringLiteral("Редактор"));
  if (Props.ShowsModelPages) {
    PageControl1->addTab(Tab_Dll, QStringLiteral("DLL"));
    PageControl1->addTab(Tab_Compilation, QStringLiteral("Компиляция"));
  }
  if (Props.ShowsClassesPage) PageControl1->addTab(Tab_Classes, QStringLiteral("Классы"));
  // The connections page exists even without its tab, because FillTree and Label30 need it. It is
  // hidden then, or it would appear as a loose child of the dialog.
  Tab_Connections->setVisible(Props.ShowsConnectionsPage);
  GB_DoubleClick->setVisible(Props.ShowsModelPages);
  // Needs Tab_Dll and Tab_Compilation to exist, and runs while filling_ is set, so a change
  // reported by the new frames is ignored.
  BuildModelPages();

  auto* buttons = new QHBoxLayout();
  Button2 = MacroPropWidget<QPushButton>(this, "Button2", QStringLiteral("OK"));
  // Enter presses this button. It also ends the editing of a line edit that has the focus, so the
  // check of that field runs too.
  Button2->setDefault(true);
  Button1 = MacroPropWidget<QPushButton>(this, "Button1", QStringLiteral("Отмена"));
  Button7 = MacroPropWidget<QPushButton>(this, "Button7", QStringLiteral("Справка"));
  Button7->setVisible(Props.HelpVisible);
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  buttons->addWidget(Button7);
  layout->addLayout(buttons);
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // The result code tells the caller how the dialog ended: 2 for Cancel, 1 after a successful OK,
  // 6 when a block or connection is to be shown.
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  {
    // The interface language's texts and the stored fonts; the caption
    // names the subsystem.
    TInterfaceGroupHolder holder;
    // Runs when all the pages, frames and buttons exist, because a control created later would
    // miss both the translation and the stored fonts.
    TranslateForm(holder, this, Button2, Button7, Button1);
    ApplyFormFonts(this, false);
    // Set a second time, after the translation, so that the caption from Props is the one that
    // stays.
    setWindowTitle(MacroPropText(Props.Caption));
    // The model page's settings group has a caption of its own here.
    if (ModelPages && ModelPages->ModelFrame()) {
      // The group box belongs to the model frame and is found by its object name; when the frame
      // has no such box, the titles stay as they are.
      if (auto* settings = ModelPages->ModelFrame()->findChild<QGroupBox*>(
              QStringLiteral("GB_Settings"))) {
        // Trimmed so that blanks padding the title do not travel into the text handed on. The
        // string needs a name, since present.c_str() points into it during the call.
        const std::u16string present = settings->title().trimmed().toStdU16String();
        settings->setTitle(PadWithBlanks(QString::fromStdString(TranslatedText(
            "TMacroBlockPropForm", "GB_BlockDllSettings", 1, present.c_str()))));
      }
    }
  }
  // Alt with an arrow key moves the dialog whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);

  // Polls the clipboard once a second to enable or disable the wallpaper paste button. As a child
  // of the dialog the timer goes away with it.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();

  // Has to come before ShowControls, which shows or hides the grid but puts no rows into it.
  FillVarGrid();
  FillTree();
  // Cleared after the tree is filled, because TreeView1Change is not held back by filling_ and may
  // write a status there.
  Label30->clear();
  // Must be lowered before the next line: ShowControls returns at once while the flag is set.
  filling_ = false;
  ShowControls();
  // Comes after ShowControls for a reason. Moving to the editor page raises currentChanged, whose
  // handler runs StoreControls; with the controls still unloaded, that would overwrite Props with
  // blank values.
  PageControl1->setCurrentWidget(startOnGeneral ? Tab_General : Tab_Editor);
}

// ------------------------------------------------------------------ pages

void TMacroBlockPropForm::BuildGeneralPage() {
  // Controls without a handler, such as CB_HideBlock or CB_SyncConfig, are simply read by the next
  // StoreControls. Those whose state enables other controls are connected at the end.
  Tab_General = MacroPropWidget<QWidget>(this, "Tab_General");
  auto* l = new QVBoxLayout(Tab_General);
  Edit1 = MacroPropWidget<QLineEdit>(Tab_General, "Edit1");
  Memo1 = MacroPropWidget<QPlainTextEdit>(Tab_General, "Memo1");
  ComboBox6 = MacroPropWidget<QComboBox>(Tab_General, "ComboBox6");
  B_CurrentLayer = MacroPropWidget<QPushButton>(Tab_General, "B_CurrentLayer", QStringLiteral("Текущий"));
  CB_HideBlock = MacroPropWidget<QCheckBox>(Tab_General, "CB_HideBlock", QStringLiteral("Скрытый блок"));
  CB_NameTranslate = MacroPropWidget<QCheckBox>(Tab_General, "CB_NameTranslate", QStringLiteral("Переводить имя"));
  CB_WinUpdate_Auto = MacroPropWidget<QCheckBox>(Tab_General, "CB_WinUpdate_Auto", QStringLiteral("Обновлять окно при расчёте"));
  // Made directly and not through the helper because the slider needs its orientation in the
  // constructor.
  TrackBar2 = new QSlider(Qt::Horizontal, Tab_General);
  TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
  // Twelve positions, 0 to 11. Props keeps the position itself, and RateText turns it into the
  // words shown in Label5.
  TrackBar2->setRange(0, 11);
  Label5 = MacroPropWidget<QLabel>(Tab_General, "Label5");
  CB_StaticBlocksOnly = MacroPropWidget<QCheckBox>(Tab_General, "CB_StaticBlocksOnly", QStringLiteral("Только неподвижные блоки"));
  RB_WinCaptionDefault = MacroPropWidget<QRadioButton>(Tab_General, "RB_WinCaptionDefault", QStringLiteral("Заголовок по умолчанию"));
  RB_WinCaptionText = MacroPropWidget<QRadioButton>(Tab_General, "RB_WinCaptionText", QStringLiteral("Заголовок:"));
  Edit2 = MacroPropWidget<QLineEdit>(Tab_General, "Edit2");
  CB_SyncConfig = MacroPropWidget<QCheckBox>(Tab_General, "CB_SyncConfig", QStringLiteral("Брать конфигурацию из родителя"));
  CB_SetParentConfig = MacroPropWidget<QCheckBox>(Tab_General, "CB_SetParentConfig", QStringLiteral("Задавать конфигурацию родителю"));
  CB_DisableEdit = MacroPropWidget<QCheckBox>(Tab_General, "CB_DisableEdit", QStringLiteral("Запретить редактирование этой подсистемы"));
  CB_DisableEditChildren = MacroPropWidget<QCheckBox>(Tab_General, "CB_DisableEditChildren", QStringLiteral("Запретить редактирование всех вложенных подсистем"));
  GB_DoubleClick = MacroPropWidget<QGroupBox>(Tab_General, "GB_DoubleClick");
  auto* dbl = new QVBoxLayout(GB_DoubleClick);
  RB_DblClickSetup = MacroPropWidget<QRadioButton>(GB_DoubleClick, "RB_DblClickSetup", QStringLiteral("Настройка модели"));
  RB_DblClickOpensWindow = MacroPropWidget<QRadioButton>(GB_DoubleClick, "RB_DblClickOpensWindow", QStringLiteral("Открыть окно"));
  dbl->addWidget(RB_DblClickSetup);
  dbl->addWidget(RB_DblClickOpensWindow);
  auto* captionGroup = new QWidget(Tab_General);  // keeps the caption radios apart
  auto* cl = new QHBoxLayout(captionGroup);
  // Adding the radios to this layout moves them from Tab_General to captionGroup. Radio buttons
  // exclude each other among siblings, so it is this change of parent that makes them a group of
  // their own.
  cl->addWidget(RB_WinCaptionDefault);
  cl->addWidget(RB_WinCaptionText);
  cl->addWidget(Edit2);
  for (QWidget* w : std::vector<QWidget*>{Edit1, Memo1, ComboBox6, B_CurrentLayer, CB_HideBlock,
                                          CB_NameTranslate, CB_WinUpdate_Auto, TrackBar2, Label5,
                                          CB_StaticBlocksOnly, captionGroup, CB_SyncConfig,
                                          CB_SetParentConfig, CB_DisableEdit,
                                          CB_DisableEditChildren, GB_DoubleClick})
    l->addWidget(w);
  // The subject and its parent may be null here; the layer list is then filled with no parent and
  // layer 0.
  TMacroBlock* s = Props.Subject();
  // The layer list draws each layer's markers (current, selectable,
  // visible), as the other property dialogs' lists do.
  ComboBox6->setItemDelegate(new TLayerComboDelegate(ComboBox6, s ? s->Parent : nullptr));
  FillLayerCombo(ComboBox6, B_CurrentLayer, s ? s->Parent : nullptr, s ? s->LayerId : 0);
  // The list is enabled only when both sides agree: Props can take the permission away, but it
  // cannot re-enable a list that FillLayerCombo has disabled.
  ComboBox6->setEnabled(Props.LayerControlsEnabled && ComboBox6->isEnabled());
  // Choosing a layer afterwards only refreshes this button. The choice itself reaches Props with
  // the next StoreControls, so it needs no handler of its own.
  if (!Props.LayerControlsEnabled) B_CurrentLayer->setEnabled(false);
  // "Текущий" is offered for a chosen layer that is not the current one.
  if (Props.LayerControlsEnabled && s && s->Parent)
    connect(ComboBox6, &QComboBox::currentIndexChanged, this,
            [this, layers = s->Parent] { UpdateLayerComboButton(ComboBox6, B_CurrentLayer, layers); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  // textEdited is raised by typing and not by setText, so ShowControls can rewrite the field
  // without starting this handler again.
  connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
  connect(Edit2, &QLineEdit::textEdited, this, [this] { Edit2Change(); });
  // Unlike textEdited, valueChanged is also raised by setValue, so TrackBar2Change depends on
  // filling_ to ignore the value ShowControls writes.
  connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
  connect(B_CurrentLayer, &QPushButton::clicked, this, [this] { B_CurrentLayerClick(); });
  // The usual reason for being in this list is that other controls depend on the button:
  // CB_DisableEdit, for one, decides whether CB_DisableEditChildren can be used. They share a
  // handler that just stores and shows.
  for (QAbstractButton* b : std::vector<QAbstractButton*>{
           CB_WinUpdate_Auto, RB_WinCaptionDefault, RB_WinCaptionText, CB_DisableEdit,
           CB_DisableEditChildren, RB_DblClickSetup, RB_DblClickOpensWindow})
    connect(b, &QAbstractButton::clicked, this, [this] { RB_WindowsBackgroundClick(); });
}

// Builds the page for the block's look. The three look radios are siblings and exclude each other;
// they get a handler of their own, because a change of look goes through Props.ChooseLook and not
// through a plain store.
void TMacroBlockPropForm::BuildAppearancePage() {
  Tab_Appearance = MacroPropWidget<QWidget>(this, "Tab_Appearance");
  auto* l = new QVBoxLayout(Tab_Appearance);
  PicRadioButton = MacroPropWidget<QRadioButton>(Tab_Appearance, "PicRadioButton", QStringLiteral("Картинка"));
  SimpleDispRadioButton = MacroPropWidget<QRadioButton>(Tab_Appearance, "SimpleDispRadioButton", QStringLiteral("Прямоугольник с текстом"));
  DllRadioButton = MacroPropWidget<QRadioButton>(Tab_Appearance, "DllRadioButton", QStringLiteral("Определяется функцией DLL"));
  NameCheckBox = MacroPropWidget<QCheckBox>(Tab_Appearance, "NameCheckBox", QStringLiteral("Показывать имя блока"));
  PointCheckBox = MacroPropWidget<QCheckBox>(Tab_Appearance, "PointCheckBox", QStringLiteral("Показывать точку привязки"));
  ScaleCheckBox = MacroPropWidget<QCheckBox>(Tab_Appearance, "ScaleCheckBox", QStringLiteral("Разрешить масштабирование"));
  MoveCheckBox = MacroPropWidget<QCheckBox>(Tab_Appearance, "MoveCheckBox", QStringLiteral("Разрешить перемещение"));
  FixWidthCheckBox = MacroPropWidget<QCheckBox>(Tab_Appearance, "FixWidthCheckBox", QStringLiteral("Фиксированная ширина"));
  FixHeightCheckBox = MacroPropWidget<QCheckBox>(Tab_Appearance, "FixHeightCheckBox", QStringLiteral("Фиксированная высота"));
  DllSizeButton = MacroPropWidget<QPushButton>(Tab_Appearance, "DllSizeButton", QStringLiteral("Размер..."));
  B_ChangePicture = MacroPropWidget<QPushButton>(Tab_Appearance, "B_ChangePicture", QStringLiteral("Изменить..."));
  B_ClearPicture = MacroPropWidget<QPushButton>(Tab_Appearance, "B_ClearPicture", QStringLiteral("Стереть"));
  PaintBox3 = MacroPropWidget<QLabel>(Tab_Appearance, "PaintBox3");
  PaintBox3->setAlignment(Qt::AlignCenter);
  // PaintPreviews draws into a pixmap of the label's present size, so the minimum guarantees an
  // area to draw in.
  PaintBox3->setMinimumSize(120, 80);
  GroupBox_SimpleDisp = MacroPropWidget<QGroupBox>(Tab_Appearance, "GroupBox_SimpleDisp");
  GroupBox_PicParam = MacroPropWidget<QGroupBox>(Tab_Appearance, "GroupBox_PicParam");
  for (QWidget* w : std::vector<QWidget*>{PicRadioButton, SimpleDispRadioButton, DllRadioButton,
                                          NameCheckBox, PointCheckBox, ScaleCheckBox, MoveCheckBox,
                                          FixWidthCheckBox, FixHeightCheckBox, DllSizeButton,
                                          B_ChangePicture, B_ClearPicture, PaintBox3,
                                          GroupBox_SimpleDisp, GroupBox_PicParam})
    l->addWidget(w);
  BuildTextRectFrame();
  for (QRadioButton* b : {PicRadioButton, SimpleDispRadioButton, DllRadioButton})
    connect(b, &QRadioButton::clicked, this, [this] { SimpleDispRadioButtonClick(); });
  // NameCheckBox and MoveCheckBox are not connected here; they are read by the next StoreControls.
  for (QCheckBox* b : {PointCheckBox, ScaleCheckBox, FixWidthCheckBox, FixHeightCheckBox})
    connect(b, &QCheckBox::clicked, this, [this] { RB_WindowsBackgroundClick(); });
  connect(B_ChangePicture, &QPushButton::clicked, this, [this] { B_ChangePictureClick(); });
  connect(B_ClearPicture, &QPushButton::clicked, this, [this] { B_ClearPictureClick(); });
  connect(DllSizeButton, &QPushButton::clicked, this, [this] { DllSizeButtonClick(); });
}

// The frame edits the dialog's copy in place; when the copy's text follows
// the name, the frame is told to show it again.
void TMacroBlockPropForm::BuildTextRectFrame() {
  auto* layout = new QVBoxLayout(GroupBox_SimpleDisp);
  // The hook may return no frame. The page then has just the label below, and the TextRectChanged
  // callback does nothing.
  Fr_BlockSimpleDisp1 = BlockPropFormHooks().CreateSimpleDispFrame(
      GroupBox_SimpleDisp, Props.Subject(), Props.TextRectCopy());
  if (Fr_BlockSimpleDisp1) {
    Fr_BlockSimpleDisp1->setObjectName(QStringLiteral("Fr_BlockSimpleDisp1"));
    // The frame and the label below are opposites: a locked text rectangle disables the frame and
    // shows the label that explains why.
    Fr_BlockSimpleDisp1->setEnabled(!Props.TextRectLocked());
    layout->addWidget(Fr_BlockSimpleDisp1);
  }
  SimpleDispLocked = MacroPropWidget<QLabel>(GroupBox_SimpleDisp, "SimpleDispLocked",
                                             QStringLiteral("Изображением блока управляет модель"));
  SimpleDispLocked->setVisible(Props.TextRectLocked());
  layout->addWidget(SimpleDispLocked);
  Props.TextRectChanged = [this] {
    if (!Fr_BlockSimpleDisp1) return;
    // sendEvent delivers before it returns, so the event can live on the stack. A posted event
    // would be owned by the queue and would have to be allocated.
    QEvent changed(kSimpleDispParamsChangedEvent);
    QCoreApplication::sendEvent(Fr_BlockSimpleDisp1, &changed);
  };
}

// Creates the model and compilation frames and ties them to Props in both directions: changes in
// the frames refresh the dialog, and Props asks the frames for model data through a set of calls.
void TMacroBlockPropForm::BuildModelPages() {
  ModelPages = BlockPropFormHooks().CreateModelPages(Tab_Dll, Props.Subject());
  // Without model pages Props gets no calls, and the other users of ModelPages in this form test
  // it before use.
  if (!ModelPages) return;
  (new QVBoxLayout(Tab_Dll))->addWidget(ModelPages->ModelFrame());
  (new QVBoxLayout(Tab_Compilation))->addWidget(ModelPages->CompilationFrame());
  // The callbacks capture this plain pointer while ModelPages stays the owner, so ModelPages must
  // not be replaced as long as Props may make the calls.
  TBlockModelPages* pages = ModelPages.get();
  ModelPages->OnChanged = [this] {
    // A frame can report a change while the constructor or ShowControls is still writing; storing
    // at that moment would read controls that are only half filled.
    if (filling_) return;
    StoreControls();
    Props.UpdateControls();
    ShowControls();
  };
  ModelPages->OnShowCompilation = [this, pages] {
    // The compilation page is brought to the front only while auto-compilation is on; otherwise
    // the request is ignored.
    if (pages->AutoCompOn()) PageControl1->setCurrentWidget(Tab_Compilation);
  };
  // Props knows nothing of the frames, only of these functions. Each one forwards to a method of
  // the pages.
  TMacroBlockModelPageCalls calls;
  // What Props asks as "has a model" is answered with whether the model can draw.
  calls.HasModel = [pages] { return pages->ModelCanDraw(); };
  calls.AutoCompOn = [pages] { return pages->AutoCompOn(); };
  calls.CheckAutoComp = [pages] { return pages->CheckAutoComp(); };
  calls.ModelChoiceChanged = [pages] { return pages->ModelChoiceChanged(); };
  calls.AutoCompSettingsChanged = [pages] { return pages->AutoCompSettingsChanged(); };
  calls.ModuleName = [pages] { return pages->ModuleName(); };
  calls.ApplyAutoComp = [pages](TBlock* block) { pages->ApplyAutoComp(block); };
  calls.ApplyModel = [pages](TBlock* block, bool attach) { pages->ApplyModel(block, attach); };
  Props.UseModelPages(std::move(calls));
}

// The size is edited in local variables and handed to Props only when the size dialog is accepted,
// so a cancel leaves the old size. No control of this form shows the size, hence no ShowControls.
void TMacroBlockPropForm::DllSizeButtonClick() {
  int32_t width = Props.ModelWidth();
  int32_t height = Props.ModelHeight();
  if (!BlockPropFormHooks().EditModelSize(this, width, height)) return;
  Props.SetModelSize(width, height);
}

// Builds the variables page. The widget is only a view: the rows, the filter and the current row
// live in Props.VarRows, and FillVarGrid copies them into the table.
void TMacroBlockPropForm::BuildVarsPage() {
  Tab_Vars = MacroPropWidget<QWidget>(this, "Tab_Vars");
  auto* l = new QVBoxLayout(Tab_Vars);
  auto* top = new QHBoxLayout();
  SB_Inputs = MacroPropWidget<QToolButton>(Tab_Vars, "SB_Inputs", QStringLiteral("Входы"));
  SB_Outputs = MacroPropWidget<QToolButton>(Tab_Vars, "SB_Outputs", QStringLiteral("Выходы"));
  for (QToolButton* b : {SB_Inputs, SB_Outputs}) {
    b->setCheckable(true);
    // Only a starting state; ShowControls later sets both buttons from the filter held in the
    // rows.
    b->setChecked(true);
    top->addWidget(b);
  }
  B_MoveVarUp = MacroPropWidget<QPushButton>(Tab_Vars, "B_MoveVarUp", QStringLiteral("Поменять местами с предыдущей"));
  B_MoveVarDown = MacroPropWidget<QPushButton>(Tab_Vars, "B_MoveVarDown", QStringLiteral("Поменять местами со следующей"));
  ClearUnusedVarsButton = MacroPropWidget<QPushButton>(Tab_Vars, "ClearUnusedVarsButton", QStringLiteral("Удалить ненужные"));
  top->addWidget(B_MoveVarUp);
  top->addWidget(B_MoveVarDown);
  top->addWidget(ClearUnusedVarsButton);
  l->addLayout(top);
  DrawGrid1 = MacroPropWidget<QTableWidget>(Tab_Vars, "DrawGrid1");
  DrawGrid1->setColumnCount(TSubsystemVarRows::ColumnCount);
  DrawGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DrawGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells cannot be typed into. A press on a cell goes to Props.ClickVarCell, which decides what
  // it means for that column.
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DrawGrid1->verticalHeader()->setVisible(false);
  DrawGrid1->verticalHeader()->setDefaultSectionSize(20);
  // Six titles for columns 0 to 5. Columns 0 and 4 have no text; column 4 gets a picture just
  // below.
  DrawGrid1->setHorizontalHeaderLabels(
      {QString(), QString::fromStdString(TranslatedText("TMacroBlockPropForm", "_VarCol_Name", 2, u"Имя")),
       QString::fromStdString(TranslatedText("TMacroBlockPropForm", "_VarCol_Type", 2, u"Тип")),
       QString::fromStdString(TranslatedText("TMacroBlockPropForm", "_VarCol_Menu", 2, u"Меню")), QString(),
       QString::fromStdString(TranslatedText("TMacroBlockPropForm", "_VarCol_Block", 2, u"Блок"))});
  // The start column's title is the picture of several lines meeting at
  // one input.
  auto* startTitle = new QTableWidgetItem;
  startTitle->setIcon(VarGridImage(TVarGridImage::MultiHeader));
  startTitle->setTextAlignment(Qt::AlignCenter);
  DrawGrid1->setHorizontalHeaderItem(4, startTitle);
  DrawGrid1->horizontalHeader()->setStretchLastSection(true);
  DrawGrid1->setColumnWidth(0, 32);
  DrawGrid1->setColumnWidth(1, 130);
  DrawGrid1->setColumnWidth(2, 130);
  DrawGrid1->setColumnWidth(4, 32);
  // The menu mark's column is as wide as its title, and a little more.
  const QString menuTitle = DrawGrid1->horizontalHeaderItem(3)->text();
  // The width is measured because the title is translated and its length varies: a title 34 pixels
  // wide gives a column of 42.
  DrawGrid1->setColumnWidth(3, DrawGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(menuTitle) + 8);
  NoVarsLabel = MacroPropWidget<QLabel>(Tab_Vars, "NoVarsLabel", QStringLiteral("(нет)"));
  l->addWidget(DrawGrid1);
  l->addWidget(NoVarsLabel);
  // The rows in Props count the title as row 0, while the table counts data rows from 0. Adding 1
  // converts, so a press on the first data row arrives as row 1.
  connect(DrawGrid1, &QTableWidget::cellPressed, this,
          [this](int row, int column) { DrawGrid1MouseDown(row + 1, column); });
  // The same shift applies here: no current cell is reported as -1 and so becomes row 0.
  connect(DrawGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row) { DrawGrid1SelectCell(row + 1); });
  connect(SB_Inputs, &QToolButton::clicked, this, [this] { SB_InputsClick(); });
  connect(SB_Outputs, &QToolButton::clicked, this, [this] { SB_OutputsClick(); });
  connect(B_MoveVarUp, &QPushButton::clicked, this, [this] { B_MoveVarUpClick(); });
  connect(B_MoveVarDown, &QPushButton::clicked, this, [this] { B_MoveVarDownClick(); });
  connect(ClearUnusedVarsButton, &QPushButton::clicked, this, [this] { ClearUnusedVarsButtonClick(); });
}

// Builds the connections page, which works in three steps: a tree node fills the list, a list
// entry enables the buttons, and a button asks for the entry to be shown.
void TMacroBlockPropForm::BuildConnectionsPage() {
  Tab_Connections = MacroPropWidget<QWidget>(this, "Tab_Connections");
  auto* l = new QVBoxLayout(Tab_Connections);
  TreeView1 = MacroPropWidget<QTreeWidget>(Tab_Connections, "TreeView1");
  TreeView1->setHeaderHidden(true);
  Label30 = MacroPropWidget<QLabel>(Tab_Connections, "Label30");
  ListBox1 = MacroPropWidget<QListWidget>(Tab_Connections, "ListBox1");
  auto* buttons = new QHBoxLayout();
  SB_ShowBlockAndConn = MacroPropWidget<QToolButton>(Tab_Connections, "SB_ShowBlockAndConn", QStringLiteral("Показать связь, блок и шину"));
  SB_ShowConn = MacroPropWidget<QToolButton>(Tab_Connections, "SB_ShowConn", QStringLiteral("Показать связь"));
  SB_ShowBlock = MacroPropWidget<QToolButton>(Tab_Connections, "SB_ShowBlock", QStringLiteral("Показать блок или шину"));
  for (QToolButton* b : {SB_ShowBlockAndConn, SB_ShowConn, SB_ShowBlock}) {
    // Nothing is selected at first, so there is nothing to show; ListBox1Click enables the buttons
    // when the page allows it.
    b->setEnabled(false);
    buttons->addWidget(b);
  }
  l->addWidget(TreeView1);
  l->addWidget(Label30);
  l->addWidget(ListBox1);
  l->addLayout(buttons);
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(SB_ShowBlockAndConn, &QToolButton::clicked, this, [this] { SB_ShowBlockAndConnClick(); });
  connect(SB_ShowConn, &QToolButton::clicked, this, [this] { SB_ShowConnClick(); });
  connect(SB_ShowBlock, &QToolButton::clicked, this, [this] { SB_ShowBlockClick(); });
}

// Builds the editor page: workspace size, grid, names, background, wallpaper and input options.
// Colours, fonts and the wallpaper are kept in Props, and the page shows them only as button
// glyphs, labels and a preview.
void TMacroBlockPropForm::BuildEditorPage() {
  Tab_Editor = MacroPropWidget<QWidget>(this, "Tab_Editor");
  auto* l = new QGridLayout(Tab_Editor);
  GB_WorkSpace = MacroPropWidget<QGroupBox>(Tab_Editor, "GB_WorkSpace");
  GB_WorkSpace->setTitle(QStringLiteral("Рабочее поле"));
  auto* ws = new QHBoxLayout(GB_WorkSpace);
  Edit8 = MacroPropWidget<QLineEdit>(GB_WorkSpace, "Edit8");
  Edit9 = MacroPropWidget<QLineEdit>(GB_WorkSpace, "Edit9");
  B_WorkspaceByContents = MacroPropWidget<QPushButton>(GB_WorkSpace, "B_WorkspaceByContents", QStringLiteral("По размеру схемы..."));
  ws->addWidget(Edit8);
  ws->addWidget(Edit9);
  ws->addWidget(B_WorkspaceByContents);
  UpDown2 = MacroPropWidget<QSpinBox>(Tab_Editor, "UpDown2");
  UpDown3 = MacroPropWidget<QSpinBox>(Tab_Editor, "UpDown3");
  // The spin boxes clamp what is set. A grid step of 0 in Props is shown as 1, and the next
  // StoreControls then puts 1 into Props.
  for (QSpinBox* b : {UpDown2, UpDown3}) b->setRange(1, 1000);
  CB_ShowGrid = MacroPropWidget<QCheckBox>(Tab_Editor, "CB_ShowGrid", QStringLiteral("Показывать сетку"));
  CB_SnapToGrid = MacroPropWidget<QCheckBox>(Tab_Editor, "CB_SnapToGrid", QStringLiteral("Привязка к сетке"));
  BitBtn1 = MacroPropWidget<QPushButton>(Tab_Editor, "BitBtn1", QStringLiteral("Цвет сетки"));
  CB_ShowVarNames = MacroPropWidget<QCheckBox>(Tab_Editor, "CB_ShowVarNames", QStringLiteral("Имена переменных"));
  B_VarNameFont = MacroPropWidget<QPushButton>(Tab_Editor, "B_VarNameFont", QStringLiteral("Шрифт..."));
  Label24 = MacroPropWidget<QLabel>(Tab_Editor, "Label24");
  CB_ShowBlockNames = MacroPropWidget<QCheckBox>(Tab_Editor, "CB_ShowBlockNames", QStringLiteral("Имена блоков"));
  B_BlockNamesFont = MacroPropWidget<QPushButton>(Tab_Editor, "B_BlockNamesFont", QStringLiteral("Шрифт..."));
  Label22 = MacroPropWidget<QLabel>(Tab_Editor, "Label22");
  BitBtn2 = MacroPropWidget<QPushButton>(Tab_Editor, "BitBtn2", QStringLiteral("Цвет имен"));
  Edit10 = MacroPropWidget<QLineEdit>(Tab_Editor, "Edit10");
  RB_WindowsBackground = MacroPropWidget<QRadioButton>(Tab_Editor, "RB_WindowsBackground", QStringLiteral("Системный цвет фона"));
  RB_CustomBackground = MacroPropWidget<QRadioButton>(Tab_Editor, "RB_CustomBackground", QStringLiteral("Цвет фона:"));
  BitBtn5 = MacroPropWidget<QPushButton>(Tab_Editor, "BitBtn5", QStringLiteral("Цвет"));
  BitBtn6 = MacroPropWidget<QPushButton>(Tab_Editor, "BitBtn6", QStringLiteral("Цвет точки привязки"));
  B_LoadWallpaper = MacroPropWidget<QPushButton>(Tab_Editor, "B_LoadWallpaper", QStringLiteral("Загрузить..."));
  B_PasteWallpaper = MacroPropWidget<QPushButton>(Tab_Editor, "B_PasteWallpaper", QStringLiteral("Вставить"));
  B_ClearWallpaper = MacroPropWidget<QPushButton>(Tab_Editor, "B_ClearWallpaper", QStringLiteral("Очистить"));
  CB_TileWallpaper = MacroPropWidget<QCheckBox>(Tab_Editor, "CB_TileWallpaper", QStringLiteral("Мозаика"));
  PaintBox4 = MacroPropWidget<QLabel>(Tab_Editor, "PaintBox4");
  PaintBox4->setAlignment(Qt::AlignCenter);
  CB_WinMouse = MacroPropWidget<QCheckBox>(Tab_Editor, "CB_WinMouse", QStringLiteral("Мышь для модели"));
  CB_WinMouseAlways = MacroPropWidget<QCheckBox>(Tab_Editor, "CB_WinMouseAlways", QStringLiteral("Всегда"));
  CB_WinKeyboard = MacroPropWidget<QCheckBox>(Tab_Editor, "CB_WinKeyboard", QStringLiteral("Клавиатура для модели"));
  const std::vector<QWidget*> cells{GB_WorkSpace, UpDown2, UpDown3, CB_ShowGrid, CB_SnapToGrid,
                                    BitBtn1, CB_ShowVarNames, B_VarNameFont, Label24,
                                    CB_ShowBlockNames, B_BlockNamesFont, Label22, BitBtn2, Edit10,
                                    RB_WindowsBackground, RB_CustomBackground, BitBtn5, BitBtn6,
                                    B_LoadWallpaper, B_PasteWallpaper, B_ClearWallpaper,
                                    CB_TileWallpaper, PaintBox4, CB_WinMouse, CB_WinMouseAlways,
                                    CB_WinKeyboard};
  // Fills the grid row by row, three cells to a row: index 7, B_VarNameFont, goes to row 2, column
  // 1. Inserting a control into the list therefore moves all that follow it.
  for (size_t i = 0; i < cells.size(); ++i)
    l->addWidget(cells[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
  // Width and height share one handler, since the size is checked as a whole.
  connect(Edit8, &QLineEdit::editingFinished, this, [this] { Edit8Exit(); });
  connect(Edit9, &QLineEdit::editingFinished, this, [this] { Edit8Exit(); });
  connect(B_WorkspaceByContents, &QPushButton::clicked, this, [this] { B_WorkspaceByContentsClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(B_VarNameFont, &QPushButton::clicked, this, [this] { B_VarNameFontClick(); });
  connect(B_BlockNamesFont, &QPushButton::clicked, this, [this] { B_BlockNamesFontClick(); });
  connect(B_LoadWallpaper, &QPushButton::clicked, this, [this] { B_LoadWallpaperClick(); });
  connect(B_PasteWallpaper, &QPushButton::clicked, this, [this] { B_PasteWallpaperClick(); });
  connect(B_ClearWallpaper, &QPushButton::clicked, this, [this] { B_ClearWallpaperClick(); });
  // These decide whether other controls are enabled: the custom background its colour button, and
  // the mouse box the "always" box.
  for (QAbstractButton* b : std::vector<QAbstractButton*>{RB_WindowsBackground, RB_CustomBackground,
                                                          CB_WinMouse, CB_WinMouseAlways})
    connect(b, &QAbstractButton::clicked, this, [this] { RB_WindowsBackgroundClick(); });
}

// -------------------------------------------------------- control values

void TMacroBlockPropForm::StoreControls() {
  // Copies the controls into Props without checking them; checks belong to the Props actions that
  // run afterwards. Colours, fonts, pictures and the variable rows are not read here, because
  // Props already holds their only copy. There is no filling_ test, so callers that can be reached
  // by a programmatic change must make it.
  TMacroBlockProps& p = Props;
  if (Fr_ClassListEdit1 && ClassListPage()) {
    // The class editor of the frame may have changed the scheme's classes.
    TObjectClassList checked;
    // Fills the list from the frame's check marks, as class indices.
    ClassListPage()->StoreClasses(Fr_ClassListEdit1, checked);
    // Sized anew by the scheme's present number of classes, because the number may differ from
    // that at opening. With three classes and 0 and 2 checked, the result is true, false, true.
    p.ClassChecks.assign(static_cast<size_t>(SchemeClasses().Count()), false);
    for (size_t i = 0; i < p.ClassChecks.size(); ++i)
      p.ClassChecks[i] = checked.Contains(static_cast<int32_t>(i));
  }
  p.Name = Edit1->text().toStdString();
  p.Comment = Memo1->toPlainText().toStdString();
  // A position in the list and not a layer id; it is -1 when nothing is chosen. ShowControls does
  // not write the layer back, so the list itself keeps the choice.
  p.LayerIndex = ComboBox6->currentIndex();
  p.HiddenBlock = CB_HideBlock->isChecked();
  p.NameTranslate = CB_NameTranslate->isChecked();
  p.AutoRefresh = CB_WinUpdate_Auto->isChecked();
  p.TrackPosition = TrackBar2->value();
  p.StaticBlocksOnly = CB_StaticBlocksOnly->isChecked();
  p.OwnCaption = RB_WinCaptionText->isChecked();
  p.CaptionText = Edit2->text().toStdString();
  p.SyncConfig = CB_SyncConfig->isChecked();
  p.SetParentConfig = CB_SetParentConfig->isChecked();
  p.DisableEdit = CB_DisableEdit->isChecked();
  p.DisableEditChildren = CB_DisableEditChildren->isChecked();
  p.DblClickSetup = RB_DblClickSetup->isChecked();
  // Picture is the fallback: it is taken whenever neither of the other two radios is checked.
  p.Look = DllRadioButton->isChecked()          ? TMacroBlockProps::LookModel
           : SimpleDispRadioButton->isChecked() ? TMacroBlockProps::LookTextRect
                                                : TMacroBlockProps::LookPicture;
  p.NameShown = NameCheckBox->isChecked();
  p.AnchorShown = PointCheckBox->isChecked();
  p.Scalable = ScaleCheckBox->isChecked();
  p.Movable = MoveCheckBox->isChecked();
  p.FixWidth = FixWidthCheckBox->isChecked();
  p.FixHeight = FixHeightCheckBox->isChecked();
  // Both sizes go over as typed, number or not, so ShowControls can put the same text back and
  // Props.CheckWorkspaceSize can judge it.
  p.WorkspaceWidthText = Edit8->text().toStdString();
  p.WorkspaceHeightText = Edit9->text().toStdString();
  p.GridX = UpDown2->value();
  p.GridY = UpDown3->value();
  p.ShowGrid = CB_ShowGrid->isChecked();
  p.SnapToGrid = CB_SnapToGrid->isChecked();
  p.ShowVarNames = CB_ShowVarNames->isChecked();
  p.ShowBlockNames = CB_ShowBlockNames->isChecked();
  p.NameDistanceText = Edit10->text().toStdString();
  p.SystemBackground = RB_WindowsBackground->isChecked();
  p.TileWallpaper = CB_TileWallpaper->isChecked();
  p.WinMouse = CB_WinMouse->isChecked();
  p.WinMouseAlways = CB_WinMouseAlways->isChecked();
  p.WinKeyboard = CB_WinKeyboard->isChecked();
}

// Brings the controls into line with Props. It does nothing when filling_ is set, which stops a
// signal raised by its own writing from entering it again.
void TMacroBlockPropForm::ShowControls() {
  if (filling_) return;
  filling_ = true;
  TMacroBlockProps& p = Props;
  // The enabled states are worked out from the values, so this must precede the reading of c, and
  // the values must already be stored.
  p.UpdateControls();
  const TMacroBlockPropControls& c = p.Controls;
  // Written only when different: setText would move the cursor to the end, which would be felt at
  // each key typed in the middle of a name. The other text fields follow the same rule.
  if (Edit1->text().toStdString() != p.Name) Edit1->setText(MacroPropText(p.Name));
  // setPlainText would also drop the undo history and the scroll position, so an unchanged remark
  // is left alone.
  if (Memo1->toPlainText().toStdString() != p.Comment) Memo1->setPlainText(MacroPropText(p.Comment));
  CB_HideBlock->setChecked(p.HiddenBlock);
  CB_NameTranslate->setChecked(p.NameTranslate);
  CB_WinUpdate_Auto->setChecked(p.AutoRefresh);
  TrackBar2->setValue(p.TrackPosition);
  Label5->setText(MacroPropText(p.RateText(p.TrackPosition)));
  for (QWidget* w : std::vector<QWidget*>{Label5, TrackBar2, CB_StaticBlocksOnly})
    w->setEnabled(c.RefreshControlsEnabled);
  CB_StaticBlocksOnly->setChecked(p.StaticBlocksOnly);
  // Both radios must be set. Qt ignores setChecked(false) on the checked button of an exclusive
  // group; it is unchecked by checking its partner. The other radio pairs on this form rely on the
  // same rule.
  RB_WinCaptionText->setChecked(p.OwnCaption);
  RB_WinCaptionDefault->setChecked(!p.OwnCaption);
  if (Edit2->text().toStdString() != p.CaptionText) Edit2->setText(MacroPropText(p.CaptionText));
  Edit2->setEnabled(c.CaptionTextEnabled);
  CB_SyncConfig->setChecked(p.SyncConfig);
  CB_SetParentConfig->setChecked(p.SetParentConfig);
  CB_DisableEdit->setChecked(p.DisableEdit);
  CB_DisableEditChildren->setChecked(p.DisableEditChildren);
  CB_DisableEditChildren->setEnabled(c.DisableChildrenEnabled);
  RB_DblClickSetup->setEnabled(c.DblClickSetupEnabled);
  RB_DblClickSetup->setChecked(p.DblClickSetup);
  RB_DblClickOpensWindow->setChecked(!p.DblClickSetup);
  // One comparison is true for a valid Look, and checking that radio releases the other two.
  PicRadioButton->setChecked(p.Look == TMacroBlockProps::LookPicture);
  SimpleDispRadioButton->setChecked(p.Look == TMacroBlockProps::LookTextRect);
  DllRadioButton->setChecked(p.Look == TMacroBlockProps::LookModel);
  DllRadioButton->setEnabled(c.ModelDrawnEnabled);
  NameCheckBox->setChecked(p.NameShown);
  PointCheckBox->setChecked(p.AnchorShown);
  PointCheckBox->setEnabled(c.AnchorEnabled);
  ScaleCheckBox->setChecked(p.Scalable);
  ScaleCheckBox->setEnabled(c.ScaleEnabled);
  MoveCheckBox->setChecked(p.Movable);
  FixWidthCheckBox->setChecked(p.FixWidth);
  FixHeightCheckBox->setChecked(p.FixHeight);
  FixWidthCheckBox->setEnabled(c.FixSizeEnabled);
  FixHeightCheckBox->setEnabled(c.FixSizeEnabled);
  DllSizeButton->setEnabled(c.ModelSizeEnabled);
  B_ClearPicture->setEnabled(c.ClearPictureEnabled);
  // The two groups take turns: one flag shows the text rectangle settings and hides the picture
  // settings, or the reverse.
  GroupBox_SimpleDisp->setVisible(c.TextRectGroupVisible);
  GroupBox_PicParam->setVisible(!c.TextRectGroupVisible);
  GroupBox_PicParam->setEnabled(c.PictureParamsEnabled);
  // An empty variable list hides the grid and shows the label in its place.
  DrawGrid1->setVisible(!c.NoVarsVisible);
  NoVarsLabel->setVisible(c.NoVarsVisible);
  B_MoveVarUp->setEnabled(c.MoveUpEnabled);
  B_MoveVarDown->setEnabled(c.MoveDownEnabled);
  ClearUnusedVarsButton->setVisible(p.ClearUnusedVisible);
  // Taken from the rows and not from the click, so the buttons show the filter that is really in
  // force.
  SB_Inputs->setChecked(p.VarRows().ShowInputs());
  SB_Outputs->setChecked(p.VarRows().ShowOutputs());
  if (Edit8->text().toStdString() != p.WorkspaceWidthText) Edit8->setText(MacroPropText(p.WorkspaceWidthText));
  if (Edit9->text().toStdString() != p.WorkspaceHeightText) Edit9->setText(MacroPropText(p.WorkspaceHeightText));
  UpDown2->setValue(p.GridX);
  UpDown3->setValue(p.GridY);
  CB_ShowGrid->setChecked(p.ShowGrid);
  CB_SnapToGrid->setChecked(p.SnapToGrid);
  // The colour buttons have no value of their own; their picture is redrawn from Props at each
  // pass, which is how a newly chosen colour becomes visible.
  SetColorButtonGlyph(BitBtn1, 30, 12, p.GridColor);
  CB_ShowVarNames->setChecked(p.ShowVarNames);
  // Shows the family only; the font's other attributes stay in Props.
  Label24->setText(p.VarNameFont.family());
  CB_ShowBlockNames->setChecked(p.ShowBlockNames);
  Label22->setText(p.BlockNameFont.family());
  SetColorButtonGlyph(BitBtn2, 30, 12, p.BlockNameColor);
  if (Edit10->text().toStdString() != p.NameDistanceText) Edit10->setText(MacroPropText(p.NameDistanceText));
  RB_WindowsBackground->setChecked(p.SystemBackground);
  RB_CustomBackground->setChecked(!p.SystemBackground);
  BitBtn5->setEnabled(c.BackgroundColorEnabled);
  SetColorButtonGlyph(BitBtn5, 30, 12, p.FieldColor);
  SetColorButtonGlyph(BitBtn6, 30, 12, p.CrossColor);
  B_ClearWallpaper->setEnabled(c.ClearWallpaperEnabled);
  // Tiling has a meaning only with a wallpaper, so it follows the same flag as the clear button.
  CB_TileWallpaper->setEnabled(c.ClearWallpaperEnabled);
  CB_TileWallpaper->setChecked(p.TileWallpaper);
  CB_WinMouse->setChecked(p.WinMouse);
  CB_WinMouseAlways->setChecked(p.WinMouseAlways);
  CB_WinMouseAlways->setEnabled(c.WinMouseAlwaysEnabled);
  CB_WinKeyboard->setChecked(p.WinKeyboard);
  CB_WinKeyboard->setEnabled(c.WinKeyboardEnabled);
  PaintPreviews();
  // Can be lowered outright, since the test at the top proves it was down on entry. FillVarGrid,
  // which may be called with the flag up, has to restore it instead.
  filling_ = false;
}

// Redraws the wallpaper box and the look box from the copies in Props. It changes no values, so it
// can also run alone on RepaintPreviewEvent.
void TMacroBlockPropForm::PaintPreviews() {
  const QString none = MacroPropText(Props.NoneText);
  if (const TBitmapPicture* wallpaper = Props.WallpaperCopy()) {
    PaintBox4->setPixmap(QPixmap::fromImage(wallpaper->Image));
  } else {
    PaintBox4->setPixmap(QPixmap());
    // A QLabel shows either a picture or a text, so the text is set after the pixmap has been
    // emptied.
    PaintBox4->setText(none);
  }
  // The text rectangle has a painter of its own and ends the method. Any other look, the model's
  // included, goes on to the picture below.
  if (Props.Look == TMacroBlockProps::LookTextRect && Props.TextRectCopy()) {
    const QSize box = PaintBox3->size();
    QPixmap pixmap(box);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    BlockPropFormHooks().PaintSimpleDispPreview(painter, QRect(QPoint(0, 0), box),
                                                Props.TextRectCopy());
    // The painter has to let go of the pixmap before the label takes it; the same holds for the
    // picture below.
    painter.end();
    PaintBox3->setPixmap(pixmap);
    return;
  }
  TGraphContainer* picture = Props.PictureCopy();
  TBlockPictureHooks* hooks = BlockPictureHooks();
  if (!picture || !hooks) {
    PaintBox3->setPixmap(QPixmap());
    // The "none" text means that there is no picture. If there is one but no hook to draw it, the
    // box is left blank.
    PaintBox3->setText(picture ? QString() : none);
    return;
  }
  // Measured at zoom 1, shrunk to the box when it reaches it, centred.
  const QSize box = PaintBox3->size();
  const TERect bounds = hooks->PictureBounds(picture, 0, 0, 1.0, false);
  const double zoom =
      TMacroBlockProps::PreviewZoom(box.width(), box.height(), bounds.Width, bounds.Height);
  QPixmap pixmap(box);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // Centres the scaled bounds and takes off their own offset. With a box 120 wide, bounds of left
  // 20 and width 200 and a zoom of 0.5, x is (120 - 100) / 2 - 10 = 0; the left edge then falls at
  // 10 and the right edge at 110.
  const int32_t x = static_cast<int32_t>((box.width() - bounds.Width * zoom) / 2 - bounds.Left * zoom);
  const int32_t y = static_cast<int32_t>((box.height() - bounds.Height * zoom) / 2 - bounds.Top * zoom);
  hooks->DrawPicture(picture, &painter, x, y, zoom, false);
  painter.end();
  PaintBox3->setPixmap(pixmap);
}

// Rebuilds the table from Props.VarRows. It must be called after each action that may change the
// rows, their order or the filter.
void TMacroBlockPropForm::FillVarGrid() {
  TSubsystemVarRows& rows = Props.VarRows();
  // The old value is put back at the end, because the constructor calls this with the flag already
  // up and needs it to stay up.
  const bool was = filling_;
  filling_ = true;
  DrawGrid1->setEnabled(rows.GridEnabled());
  // RowCount includes the title row, which the table draws as its header: 4 means 3 table rows. A
  // hidden grid is emptied.
  DrawGrid1->setRowCount(rows.GridShown() ? rows.RowCount() - 1 : 0);
  for (int32_t row = 1; row < rows.RowCount() && rows.GridShown(); ++row) {
    const bool selected = row == rows.CurrentRow();
    for (int32_t col = 0; col < TSubsystemVarRows::ColumnCount; ++col) {
      // setItem hands the item to the table, which deletes the one it replaces, so refilling does
      // not leak.
      auto* item = new QTableWidgetItem(MacroPropText(rows.CellText(Props.Subject(), col, row)));
      // A negative index means no image; such a cell still gets an empty box when the rows say it
      // has one.
      const int32_t image = rows.CellImage(col, row, selected);
      if (image >= 0)
        item->setIcon(MacroPropGridImage(image));
      else if (rows.CellHasBox(col, row))
        item->setIcon(MacroPropGridImage(TSubsystemVarRows::ImageMarkBox));
      DrawGrid1->setItem(row - 1, col, item);
    }
  }
  // Moves the table to the current row kept by the rows. This raises currentCellChanged, which
  // filling_ keeps from coming back as a user's choice.
  if (rows.GridShown()) DrawGrid1->setCurrentCell(rows.CurrentRow() - 1, 0);
  filling_ = was;
}

// Builds the tree in one pass over a flat list. Nodes with parents -1, 0, 0 become a root with two
// children.
void TMacroBlockPropForm::FillTree() {
  TreeView1->clear();
  const auto& nodes = Props.ConnPage().Tree().Nodes;
  // Tree items by node index. A parent must stand before its children in the list, since its item
  // is looked up here when the child is made.
  std::vector<QTreeWidgetItem*> items(nodes.size(), nullptr);
  for (size_t n = 0; n < nodes.size(); ++n) {
    const TVarTreeNode& node = nodes[n];
    QTreeWidgetItem* item = node.Parent >= 0 ? new QTreeWidgetItem(items[size_t(node.Parent)])
                                             : new QTreeWidgetItem(TreeView1);
    item->setText(0, MacroPropText(node.Text));
    // Present or deleted in the dialog's copy: the shared list's marks.
    const QPixmap mark = node.Image >= 0 ? VarTreeImage(node.Image) : QPixmap();
    if (!mark.isNull()) item->setIcon(0, QIcon(mark));
    // The link back to the node is only an index, so it holds as long as the node list is not
    // changed without refilling the tree.
    item->setData(0, kMacroPropNodeRole, static_cast<int>(n));
    items[n] = item;
  }
  TreeView1->expandAll();
}

// Names the open page by comparing pointers, since tab indices depend on which tabs were added.
// The appearance page is the answer when no other page matches.
int32_t TMacroBlockPropForm::CurrentPage() const {
  QWidget* page = PageControl1->currentWidget();
  if (page == Tab_General) return TMacroBlockProps::PageGeneral;
  if (page == Tab_Vars) return TMacroBlockProps::PageVars;
  if (page == Tab_Editor) return TMacroBlockProps::PageEditor;
  if (page == Tab_Dll) return TMacroBlockProps::PageModel;
  if (page == Tab_Classes) return TMacroBlockProps::PageClasses;
  if (page == Tab_Connections) return TMacroBlockProps::PageConnections;
  if (page == Tab_Compilation) return TMacroBlockProps::PageCompilation;
  return TMacroBlockProps::PageAppearance;
}

// -------------------------------------------------------------- handlers

void TMacroBlockPropForm::Button2Click() {
  // The dialog closes with 1 only when Apply succeeds. After a refusal it stays open, and
  // ShowControls shows whatever Apply has changed in Props.
  StoreControls();
  const bool applied = Props.Apply();
  ShowControls();
  if (applied) done(1);
}

void TMacroBlockPropForm::Edit1Exit() {
  // Runs when the name field is left or Enter is pressed. CheckName works on the stored name, and
  // ShowControls then shows the name it has left in Props.
  StoreControls();
  Props.CheckName();
  ShowControls();
}

void TMacroBlockPropForm::Edit1Change() {
  if (filling_) return;
  // Props.Name already holds the new text when NameEdited runs; the call lets Props update what
  // depends on the name, after which ShowControls shows it.
  StoreControls();
  Props.NameEdited(Edit1->text().toStdString());
  ShowControls();
}

void TMacroBlockPropForm::Edit2Change() {
  if (filling_) return;
  StoreControls();
  Props.CaptionEdited(Edit2->text().toStdString());
  ShowControls();
}

void TMacroBlockPropForm::Edit8Exit() {
  // The size question is modal: the focus it takes from the other field
  // finishes that field's editing too, which must not ask a second time.
  if (checkingWorkspace_) return;
  // Raised before the check and lowered only after ShowControls, so it covers the whole time a
  // question may be on the screen.
  checkingWorkspace_ = true;
  StoreControls();
  Props.CheckWorkspaceSize();
  ShowControls();
  checkingWorkspace_ = false;
}

void TMacroBlockPropForm::B_ChangePictureClick() {
  StoreControls();
  Props.ChangePicture();
  ShowControls();
}

void TMacroBlockPropForm::B_ClearPictureClick() {
  StoreControls();
  Props.ClearPicture();
  ShowControls();
}

void TMacroBlockPropForm::SimpleDispRadioButtonClick() {
  if (filling_) return;
  // StoreControls overwrites Look with the clicked radio, so the old value is saved first and put
  // back. ChooseLook then sees a real change: from picture to text rectangle, Look is the picture
  // again when ChooseLook is called with the text rectangle. The radios finally follow whatever
  // Look it leaves.
  const int32_t previous = Props.Look;
  StoreControls();
  const int32_t chosen = Props.Look;
  Props.Look = previous;
  Props.ChooseLook(chosen);
  ShowControls();
}

// Shared by the buttons that need no action beyond storing: the pass through Props recomputes
// which controls are enabled.
void TMacroBlockPropForm::RB_WindowsBackgroundClick() {
  if (filling_) return;
  StoreControls();
  ShowControls();
}

// The four colour handlers differ only in the button and the field of Props. The dialog is a local
// object, so it is gone when the handler ends.
void TMacroBlockPropForm::BitBtn1Click() {
  StoreControls();
  QColorDialog dialog(this);
  ExecColorDialogForButton(&dialog, BitBtn1, Props.GridColor);
  ShowControls();
}

void TMacroBlockPropForm::BitBtn2Click() {
  StoreControls();
  QColorDialog dialog(this);
  ExecColorDialogForButton(&dialog, BitBtn2, Props.BlockNameColor);
  ShowControls();
}

void TMacroBlockPropForm::BitBtn5Click() {
  StoreControls();
  QColorDialog dialog(this);
  ExecColorDialogForButton(&dialog, BitBtn5, Props.FieldColor);
  ShowControls();
}

void TMacroBlockPropForm::BitBtn6Click() {
  StoreControls();
  QColorDialog dialog(this);
  ExecColorDialogForButton(&dialog, BitBtn6, Props.CrossColor);
  ShowControls();
}

void TMacroBlockPropForm::B_VarNameFontClick() {
  StoreControls();
  // Variable names are drawn black: their font has no colour to edit.
  BlockPropFormHooks().EditFont(this, Props.VarNameFont, nullptr);
  ShowControls();
}

void TMacroBlockPropForm::B_BlockNamesFontClick() {
  StoreControls();
  // The font's colour is the block-name colour BitBtn2 shows.
  BlockPropFormHooks().EditFont(this, Props.BlockNameFont, &Props.BlockNameColor);
  ShowControls();
}

void TMacroBlockPropForm::B_LoadWallpaperClick() {
  StoreControls();
  // Qt's filter format: name and pattern in brackets, with two semicolons between the entries. The
  // names are translated, the patterns are not.
  const QString filter = GeneralWord(gwBMPFiles) + QStringLiteral(" (*.bmp);;") +
                         GeneralWord(gwAllFiles) + QStringLiteral(" (*)");
  // Looked for beside the scheme, as the other dialogs about its files are.
  const QString path =
      AskOpenFileName(this, QString(), DialogStartFolder(SchemeFilePath.Folder.GetUnicode(), QString()),
                      filter);
  // An empty path means that the user cancelled; the present wallpaper then stays.
  if (!path.isEmpty()) Props.LoadWallpaper(path.toStdString());
  ShowControls();
}

void TMacroBlockPropForm::B_PasteWallpaperClick() {
  StoreControls();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // The clipboard is asked again, because the button's state can be up to a second old.
  if (data && data->hasImage()) Props.PasteWallpaper(QApplication::clipboard()->image());
  ShowControls();
}

void TMacroBlockPropForm::B_ClearWallpaperClick() {
  StoreControls();
  Props.ClearWallpaper();
  ShowControls();
}

void TMacroBlockPropForm::Timer1Timer() {
  // The clipboard may offer no data object at all, which counts as having no image.
  const QMimeData* data = QApplication::clipboard()->mimeData();
  B_PasteWallpaper->setEnabled(data && data->hasImage());
}

void TMacroBlockPropForm::TrackBar2Change() {
  // ShowControls sets the slider too; without this test that would start a store in the middle of
  // the filling.
  if (filling_) return;
  StoreControls();
  ShowControls();
}

void TMacroBlockPropForm::B_WorkspaceByContentsClick() {
  StoreControls();
  Props.WorkspaceByContents();
  ShowControls();
}

void TMacroBlockPropForm::B_CurrentLayerClick() {
  TMacroBlock* s = Props.Subject();
  // Changes the list only. LayerIndex in Props follows at the next StoreControls, at the latest
  // when OK is pressed.
  if (s && s->Parent) SelectCurrentLayerInCombo(ComboBox6, B_CurrentLayer, s->Parent);
}

void TMacroBlockPropForm::PageControl1Change() {
  if (filling_) return;
  // Passes the pages their own present state, negated because the method takes "off": with
  // auto-compilation on, it gets false. It comes before the store and show, so these work with the
  // pages already brought up to date.
  if (ModelPages) ModelPages->SetAutoCompOff(!ModelPages->AutoCompOn());
  StoreControls();
  ShowControls();
}

void TMacroBlockPropForm::Button7Click() {
  MacroBlockPropHost().OpenHelpTopic(TMacroBlockProps::HelpTopic(CurrentPage()));
  // The focus moves only if it sits on the help button. Help opened with F1 from a field leaves
  // the cursor in that field.
  if (Button7->hasFocus()) Button1->setFocus();
}

void TMacroBlockPropForm::DrawGrid1MouseDown(int row, int column) {
  // Row 0 is the title row, so presses count from row 1.
  if (filling_ || row < 1) return;
  StoreControls();
  Props.ClickVarCell(column, row);
  // The click may have changed the rows. The grid is refilled before ShowControls, which then sets
  // the move buttons for the new state.
  FillVarGrid();
  ShowControls();
}

void TMacroBlockPropForm::DrawGrid1SelectCell(int row) {
  if (filling_) return;
  // Only the current row changes, so the grid is not refilled; ShowControls is needed because the
  // move buttons depend on the row.
  Props.VarRows().SetCurrentRow(row);
  StoreControls();
  ShowControls();
}

void TMacroBlockPropForm::SB_InputsClick() {
  StoreControls();
  // clicked comes after the button has switched, so isChecked gives the new state. StoreControls
  // does not touch it, but ShowControls will reset the button to the filter actually in force.
  Props.SetShowInputs(SB_Inputs->isChecked());
  FillVarGrid();
  ShowControls();
}

void TMacroBlockPropForm::SB_OutputsClick() {
  StoreControls();
  Props.SetShowOutputs(SB_Outputs->isChecked());
  FillVarGrid();
  ShowControls();
}

void TMacroBlockPropForm::B_MoveVarUpClick() {
  StoreControls();
  Props.MoveVarUp();
  // Besides showing the new order, this selects the row that Props now calls current.
  FillVarGrid();
  ShowControls();
}

void TMacroBlockPropForm::B_MoveVarDownClick() {
  StoreControls();
  Props.MoveVarDown();
  FillVarGrid();
  ShowControls();
}

void TMacroBlockPropForm::ClearUnusedVarsButtonClick() {
  StoreControls();
  Props.ClearUnusedVars();
  FillVarGrid();
  ShowControls();
}

void TMacroBlockPropForm::TreeView1Change() {
  QTreeWidgetItem* item = TreeView1->currentItem();
  TSubsystemConnPage& page = Props.ConnPage();
  // With no item selected, -1 is passed as the node.
  page.SelectNode(item ? item->data(0, kMacroPropNodeRole).toInt() : -1);
  Label30->setText(MacroPropText(page.StatusText()));
  // Refilling the list can change its current row, and each such change would run ListBox1Click on
  // a half-filled list.
  ListBox1->blockSignals(true);
  ListBox1->clear();
  ListBox1->addItems(page.Entries());
  ListBox1->blockSignals(false);
  // The new list has no chosen entry yet, so the buttons wait for a click.
  for (QToolButton* b : {SB_ShowBlockAndConn, SB_ShowConn, SB_ShowBlock}) b->setEnabled(false);
}

void TMacroBlockPropForm::ListBox1Click() {
  TSubsystemConnPage& page = Props.ConnPage();
  // The row is -1 when the selection disappears; whether the buttons are enabled is then left to
  // the page.
  page.SelectEntry(ListBox1->currentRow());
  for (QToolButton* b : {SB_ShowBlockAndConn, SB_ShowConn, SB_ShowBlock})
    b->setEnabled(page.ShowButtonsEnabled());
}

void TMacroBlockPropForm::ShowRequest(bool showObject, bool showConnection) {
  // Closes with 6 only when the page accepts the request; otherwise the dialog stays open. OK's
  // Apply is not run on this way out.
  if (Props.ConnPage().RequestShow(showObject, showConnection)) done(6);
}

void TMacroBlockPropForm::SB_ShowBlockAndConnClick() { ShowRequest(true, true); }
void TMacroBlockPropForm::SB_ShowConnClick() { ShowRequest(false, true); }
void TMacroBlockPropForm::SB_ShowBlockClick() { ShowRequest(true, false); }

bool TMacroBlockPropForm::event(QEvent* e) {
  // Only the previews are redrawn, with no store or show; the event then goes on to QDialog as
  // usual.
  if (e->type() == RepaintPreviewEvent) PaintPreviews();
  return QDialog::event(e);
}

void TMacroBlockPropForm::keyPressEvent(QKeyEvent* e) {
  // Only a plain F1 counts, and only when help is offered, the same condition that shows the
  // button. Other keys go to QDialog, which handles Enter and Esc.
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && Props.HelpVisible) {
    Button7Click();
    return;
  }
  QDialog::keyPressEvent(e);
}
