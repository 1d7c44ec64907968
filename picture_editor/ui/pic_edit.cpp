/*
 * Builds the picture editor window around a `TPicEditCore`, which holds the picture, the tool, the
 * selection, the undo history and the settings. Menu entries, buttons, keys and the wheel are
 * turned into core calls; the core is given the window as its host, so the methods under "Host"
 * serve repaints, clipboard access, questions and nested editors. View state travels two ways:
 * `SyncView` copies scroll positions and viewport size into the core before a call that depends on
 * them, and `ViewChanged` puts the core's result back into the widgets. `UpdateControls` and
 * `UpdateStatusBar` redraw the window's state from the core's. `EditBlockPicture` opens the
 * outermost editor, `EditNestedPicture` a child for an inner coordinate system, and `FormClose`
 * saves and shuts the core down once per window.
 */
#include "picture_editor/ui/pic_edit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

#include "foundation/app_ini_file.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "foundation/shell_services.h"
#include "foundation/ui/command_icons.h"
#include "foundation/ui/custom_cursors.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/typed_combo_text.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_texts.h"
#include "pictures/ui/def_draw_param.h"
#include "pictures/ui/graph_align.h"
#include "picture_editor/ui/graph_setup_win.h"
#include "pictures/ui/graph_star_win.h"
#include "pictures/ui/group_draw_par.h"
#include "pictures/ui/item_prop_dialog.h"
#include "pictures/ui/mirror_objects_form.h"
#include "picture_editor/ui/pic_edit_draw_area.h"
#include "picture_editor/ui/pic_edit_options.h"
#include "pictures/ui/save_as_bmp.h"
#include "platform/dialog_start_folder.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"

// One set of options for the whole process, made on the first call. Callers get a reference to it,
// so a change made through one call is seen by all open editors the next time they look.
TPicEditOptions& PicEditOptions() {
  static TPicEditOptions options;
  return options;
}

namespace {

// The folder the picture files were last loaded from or saved into, this run.
QString& LastPictureFileFolder() {
  // Empty until a file has been chosen; loading and saving share it, and so do nested editors.
  static QString folder;
  return folder;
}

// The picture file dialogs start beside the scheme, else where the last
// picture file was.
void StartInPictureFileFolder(QFileDialog& dialog) {
  dialog.setDirectory(DialogStartFolder(SchemeFilePath.Folder.GetUnicode(), LastPictureFileFolder()));
}

// Notes the folder as soon as the file is chosen, before it is read or written, so the next dialog
// opens there even if the load or save then fails. Call it after checking that the dialog returned
// a name, as both callers do.
QString ChosenPictureFile(const QFileDialog& dialog) {
  const QString file = ChosenFileName(dialog);
  LastPictureFileFolder() = QFileInfo(file).absolutePath();
  return file;
}

// The private clipboard format of picture items.
const QString kPicEditClipboardMime = QStringLiteral("application/x-zpx.EXPPICBN2");

// Makes an action that `parent` owns but that no menu or tool bar shows until the caller adds it.
// Captions are UTF-8 because they hold Russian text, while names are plain Latin-1.
QAction* PicEditAction(QObject* parent, const char* name, const char* caption,
                       const QKeySequence& shortcut = QKeySequence()) {
  auto* action = new QAction(QString::fromUtf8(caption), parent);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

// The separator belongs to the menu. It is returned so that the caller can keep it and hide it
// together with the entries it divides, as is done with `M_UpSysDiv` and `N6`.
QAction* PicEditSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(QString::fromLatin1(name));
  return separator;
}

// An outermost editor reads its settings from the ini file, passing the usable screen size along,
// or 1024x768 when Qt reports no primary screen. A nested one gets an untouched default object and
// skips the file.
TPicEditSettings PicEditStartSettings(TPicEdit* parent) {
  TPicEditSettings settings;
  if (parent) return settings;  // the core takes the parent's
  const QSize screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableSize()
                           : QSize(1024, 768);
  settings.Load(AppIni, screen.width(), screen.height());
  return settings;
}

// The item dialogs of an editor offer the variables of its placeholder
// block: the editor is the dialog's owner or one of its ancestors.
TBlock* PicEditDialogVarSource(QWidget* owner) {
  // The walk starts at the owner itself and goes outwards, so with nested editors the innermost
  // one answers. Null comes back when no editor is in the chain.
  for (QWidget* widget = owner; widget; widget = widget->parentWidget())
    if (auto* editor = dynamic_cast<TPicEdit*>(widget)) return editor->Core->DummyBlock;
  return nullptr;
}

// Picks the three drawing defaults out of the settings for the dialogs that work with them.
// `EditDefaultParams` writes them back field by field, so a default added here has to be added
// there too.
TPicEditDrawDefaults PicEditDrawDefaultsOf(const TPicEditSettings& settings) {
  TPicEditDrawDefaults defaults;
  defaults.DefaultPen = settings.DefaultPen;
  defaults.DefaultBrush = settings.DefaultBrush;
  defaults.DefaultFont = settings.DefaultFont;
  return defaults;
}

// The status bar's position panel: the window draws it, the position mark
// at the left top and the text beside it.
class TPicEditPositionPanel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Replaces the label's own painting completely. The mark is looked up by object name, so it
  // depends on the name the constructor gives this panel. With empty text nothing is drawn, which
  // leaves no stray mark when nothing is selected.
  void paintEvent(QPaintEvent*) override {
    if (text().isEmpty()) return;
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.drawPixmap(area.topLeft(), CommandIcon(objectName()).pixmap(16, 16));
    painter.setPen(palette().color(QPalette::WindowText));
    // The text begins one pixel after the 16-pixel mark. Its box starts one pixel higher and is
    // one taller, so the bottom edge stays put: top 2 and height 16 become top 1 and height 17,
    // both ending at 18.
    painter.drawText(QRect(area.left() + 17, area.top() - 1, area.width() - 17, area.height() + 1),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
  }
};

}  // namespace

// The order of the steps matters: the core comes first because the final updates read it, then the
// widgets and actions are made, then the form is translated, and after that the translated texts
// are copied to the entries that repeat them. Placement and the first update from the core come
// last.
TPicEdit::TPicEdit(QWidget* owner, TGraphContainer** pictureRef, int32_t level,
                   const std::string& caption, TGraphContainer* picture, TPicEdit* parentEditor,
                   TBlock* dummyBlock)
    : QDialog(owner), ParentEditor(parentEditor), CaptionText(caption) {
  // The items' status and pop-up texts take the interface language the
  // first time an editor opens.
  LoadGraphItemTexts();
  setObjectName(QStringLiteral("PicEdit"));
  setWindowTitle(QStringLiteral("PicEdit"));
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Tahoma")));
  // The child core receives a bare pointer to the parent's core, so the parent editor has to
  // outlive the child. `EditNestedPicture` ensures that by keeping the child as a local object
  // inside a method of the parent.
  Core = std::make_unique<TPicEditCore>(this, pictureRef, picture, level,
                                        parentEditor ? parentEditor->Core.get() : nullptr,
                                        dummyBlock, PicEditStartSettings(parentEditor));
  // The registered function holds no editor of its own; it finds the right one from the dialog's
  // owner. Each editor can therefore register it again, and a closing child has nothing to
  // restore.
  SetItemDialogVarSource(&PicEditDialogVarSource);

  ScrollBox1 = Named(new QScrollArea(this), "ScrollBox1");
  // The size of the draw area comes from the core's view through `ViewChanged`, not from the size
  // of the viewport.
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  DrawArea = new TPicEditDrawArea(this, ScrollBox1);
  ScrollBox1->setWidget(DrawArea);
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  // A width of 0 means no fixed width: the last panel stretches over the rest of the bar. The
  // widths of panels 1 and 2 are starting values that `UpdateStatusBar` replaces.
  const int widths[4] = {21, 50, 50, 0};
  for (int i = 0; i < 4; ++i) {
    StatusPanels[i] = i == 1 ? new TPicEditPositionPanel(StatusBar1) : new QLabel(StatusBar1);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    if (widths[i] > 0) StatusPanels[i]->setFixedWidth(widths[i]);
    if (i == 1 || i == 2) StatusPanels[i]->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(StatusPanels[i], i == 3 ? 1 : 0);
    StatusPanels[i]->installEventFilter(this);
  }
  // The bar is watched as well as its panels, so a click beside a panel acts like a click on one.
  StatusBar1->installEventFilter(this);
  // Both builders have to run before the layout below, which places the menu bar and tool bars
  // they create, and before the translation, which works on the finished form.
  BuildToolBars();
  BuildMenus();
  // The tool bars show pictures; their texts stay as the buttons' hints.
  ApplyCommandIcons(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(ToolBar2);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(ToolBar1);
  middle->addWidget(ScrollBox1, 1);
  layout->addLayout(middle, 1);
  layout->addWidget(StatusBar1);

  {
    TInterfaceGroupHolder holder;
    TranslateForm(holder, this, nullptr, nullptr, nullptr);
    // The text keeps its `%d`; the core receives it as a template, not as a finished message.
    Core->MultiSelStatusText = QString::fromStdString(holder.GetText(
        "MultipleSelectedObjectsStatus", kTextMessage, "Выделено элементов: %d"));
    const std::string containerText =
        holder.GetText("ContainerWindow", kTextMessage, "(система координат: уровень %d)");
    QString title = QString::fromStdString(caption);
    // The outermost editor shows the bare caption. At level 2 with the default text, a caption "X"
    // becomes "X (система координат: уровень 2)".
    if (level > 0)
      title += QLatin1Char(' ') +
               QString::fromStdString(InsertNumberUtf8(containerText.c_str(), level));
    setWindowTitle(title);
  }
  ApplyFormFonts(this, false);
  // The translated texts reach the places that repeat them: a tool button's
  // hint names its menu entry, and a pop-up entry its main-menu twin.
  const auto repeat = [](QAction* to, const QString& text) { to->setText(text); };
  for (int i = 0; i < 12; ++i)
    if (ToolButtons[i] && ToolEntries[i]) repeat(ToolEntries[i], ToolButtons[i]->toolTip());
  const std::pair<QAction*, QAction*> hintsToEntries[] = {
      {B_DefaultParams, M_DefaultParams}, {B_Cut, EditCut1},     {B_Copy, EditCopy1},
      {B_Paste, EditPaste1},              {B_Undo, Undo1},       {B_Redo, Redo1},
      {B_Delete, Delete1},                {B_ToFront, ToFront1}, {B_ToBack, ToBack1},
      {B_GoParent, M_UpSys}};
  // This pass has to come before the twins below, because several of them copy a text that is set
  // here. `B_Delete` names `Delete1`, for example, and `Delete1` then names `Del1`.
  for (const auto& [button, entry] : hintsToEntries) repeat(entry, button->toolTip());
  M_Zoom->setTitle(CB_Zoom->toolTip());
  const std::pair<QAction*, QAction*> twins[] = {
      {EditCut2, EditCut1},       {EditCopy2, EditCopy1},     {EditPaste2, EditPaste1},
      {Del1, Delete1},            {ToFront2, ToFront1},       {ToBack2, ToBack1},
      {Setup1, M_Settings},       {AlignItem2, AlignItem1},   {Properties1, PropertiesItem},
      {M_BackStep2, M_BackStep},  {M_FrontStep2, M_FrontStep}};
  for (const auto& [to, from] : twins) repeat(to, from->text());
  // The same chain for zoom: the combo box's hint has just named the pop-up's submenu, which now
  // names the one in the main menu.
  M_Zoom1->setTitle(M_Zoom->title());

  // This size stays when `ApplyWindowPlacement` finds no usable one; its own fallback uses the
  // same two numbers.
  resize(528, 453);
  // A nested editor takes the place of its parent, which it hides.
  if (parentEditor) {
    // The window state is copied besides the geometry so that a child of a maximized editor opens
    // maximized too.
    setGeometry(parentEditor->geometry());
    setWindowState(parentEditor->windowState());
  } else {
    ApplyWindowPlacement();
  }
  // Gives the draw area its first size from the core's view; until then it has only the widget's
  // default one.
  ViewChanged();
  UpdateControls();
  UpdateStatusBar();
}

// Covers an editor destroyed without passing through `done`. After a normal close this call does
// nothing. The core still exists here, since members are destroyed after the destructor's body.
TPicEdit::~TPicEdit() { FormClose(); }

// Restores the saved place and size, cut to the screen. Negative positions become 0 and missing
// sizes take the defaults.
void TPicEdit::ApplyWindowPlacement() {
  const TPicEditSettings& s = Core->Settings;
  QRect screen(0, 0, 1024, 768);
  if (QGuiApplication::primaryScreen()) screen = QGuiApplication::primaryScreen()->availableGeometry();
  int left = std::max(0, s.Left);
  int top = std::max(0, s.Top);
  int width = s.Width > 0 ? s.Width : 528;
  int height = s.Height > 0 ? s.Height : 453;
  // The window is narrowed, not moved. On a screen 1920 wide, a saved left of 1500 and width of
  // 800 would reach 2300, so the width becomes 420.
  if (left + width > screen.width()) width = screen.width() - left;
  if (top + height > screen.height()) height = screen.height() - top;
  move(left, top);
  // A position at or beyond the screen's far edge leaves a width or height of zero or less; the
  // size set earlier by the constructor is then kept.
  if (width > 0 && height > 0) resize(width, height);
  if (s.Maximized) setWindowState(Qt::WindowMaximized);
}

// Creates the tool buttons from a table and the command buttons one by one, then connects them.
// The order of the table rows is the order on the bar, while `ToolButtons` is indexed by tool
// number, so rows can be moved without touching other code.
void TPicEdit::BuildToolBars() {
  ToolBar1 = Named(new QToolBar(this), "ToolBar1");
  ToolBar1->setOrientation(Qt::Vertical);
  toolGroup_ = new QActionGroup(this);
  struct TToolButtonText {
    int tool;
    const char* name;
    const char* hint;
  };
  static const TToolButtonText tools[] = {
      {TPicEditCore::toolSelect, "B_Select", "Выбор"},
      {TPicEditCore::toolLine, "B_Line", "Линия"},
      {TPicEditCore::toolRect, "B_Rect", "Прямоугольник"},
      {TPicEditCore::toolRoundRect, "B_RoundRect", "Скругленный прямоугольник"},
      {TPicEditCore::toolEllipse, "B_Ellipse", "Эллипс"},
      {TPicEditCore::toolPolygon, "B_Poly", "Многоугольник"},
      {TPicEditCore::toolText, "B_TextLine", "Текст"},
      {TPicEditCore::toolBitmap, "B_Bitmap", "Растровый рисунок (BMP)"},
      {TPicEditCore::toolCoordSystem, "B_CoordSystem", "Система координат"},
      {TPicEditCore::toolBevel, "B_Bevel", "Рельеф"},
      {TPicEditCore::toolTextBlock, "B_TextBlock", "Блок текста"},
      {TPicEditCore::toolMouseZone, "B_MouseZone", "Зона"},
  };
  for (const TToolButtonText& t : tools) {
    QAction* button = PicEditAction(this, t.name, t.hint);
    button->setToolTip(QString::fromUtf8(t.hint));
    button->setCheckable(true);
    toolGroup_->addAction(button);
    ToolBar1->addAction(button);
    // The lambda needs its own copy of the number, since it runs long after the loop has ended.
    const int tool = t.tool;
    // `triggered` comes from a user's click and not from `setChecked`. That lets `UpdateControls`
    // set the check marks without selecting the tool a second time.
    connect(button, &QAction::triggered, this, [this, tool] { Core->SelectTool(tool); });
    ToolButtons[tool] = button;
  }
  ToolButtons[0]->setChecked(true);
  ToolBar1->addSeparator();
  B_DefaultParams = PicEditAction(this, "B_DefaultParams", "Параметры по умолчанию");
  B_DefaultParams->setToolTip(B_DefaultParams->text());
  ToolBar1->addAction(B_DefaultParams);
  connect(B_DefaultParams, &QAction::triggered, this, [this] { EditDefaultParams(); });

  ToolBar2 = Named(new QToolBar(this), "ToolBar2");
  // Adds the action to the bar at once, so the order of the calls below is the order of the
  // buttons. The hint is set explicitly because the constructor later reads it to name the
  // matching menu entries.
  auto button = [this](const char* name, const char* hint, bool checkable = false) {
    QAction* action = PicEditAction(this, name, hint);
    action->setToolTip(QString::fromUtf8(hint));
    action->setCheckable(checkable);
    ToolBar2->addAction(action);
    return action;
  };
  B_GoParent = button("B_GoParent", "Выйти из системы координат");
  ToolBar2->addSeparator();
  B_Cut = button("B_Cut", "Вырезать");
  B_Copy = button("B_Copy", "Копировать");
  B_Paste = button("B_Paste", "Вставить");
  ToolBar2->addSeparator();
  B_Undo = button("B_Undo", "Отмена");
  B_Redo = button("B_Redo", "Возврат");
  ToolBar2->addSeparator();
  B_Delete = button("B_Delete", "Удалить");
  ToolBar2->addSeparator();
  B_ToFront = button("B_ToFront", "На передний план");
  B_ToBack = button("B_ToBack", "На задний план");
  ToolBar2->addSeparator();
  B_ZeroLines = button("B_ZeroLines", "Показывать оси", true);
  B_Centers = button("B_Centers", "Показывать центры", true);
  B_ShowGrid = button("B_ShowGrid", "Показывать сетку", true);
  B_SnapToGrid = button("B_SnapToGrid", "Привязывать к сетке", true);
  ToolBar2->addSeparator();
  CB_Zoom = Named(new QComboBox(this), "CB_Zoom");
  KeepTypedComboText(CB_Zoom);
  CB_Zoom->setFixedWidth(70);
  CB_Zoom->setToolTip(QStringLiteral("Масштаб"));
  // The box takes the focus by a click, not by Tab or the wheel. Its focus has consequences: while
  // it lasts, `FormKeyDown` passes no keys to the core and `UpdateControls` leaves the text alone.
  CB_Zoom->setFocusPolicy(Qt::ClickFocus);
  for (int32_t percent : TPicEditView::ZoomList) CB_Zoom->addItem(QStringLiteral("%1%").arg(percent));
  CB_Zoom->setEditText(QStringLiteral("100%"));
  ToolBar2->addWidget(CB_Zoom);
  B_Zoom = button("B_Zoom", "Увеличить масштаб", true);

  // Leaving a coordinate system is simply closing the nested editor; the parent shows itself again
  // in `EditNestedPicture`.
  connect(B_GoParent, &QAction::triggered, this, [this] { CloseWindow(); });
  connect(B_Cut, &QAction::triggered, this, [this] { Core->Cut(); });
  connect(B_Copy, &QAction::triggered, this, [this] { Core->Copy(); });
  connect(B_Paste, &QAction::triggered, this, [this] { Core->Paste(); });
  connect(B_Undo, &QAction::triggered, this, [this] { Core->UndoStep(); });
  connect(B_Redo, &QAction::triggered, this, [this] { Core->RedoStep(); });
  connect(B_Delete, &QAction::triggered, this, [this] { Core->DeleteSelected(); });
  connect(B_ToFront, &QAction::triggered, this, [this] { Core->BringToFront(); });
  connect(B_ToBack, &QAction::triggered, this, [this] { Core->SendToBack(); });
  connect(B_ZeroLines, &QAction::triggered, this, [this] { Core->ToggleAxes(); });
  connect(B_Centers, &QAction::triggered, this, [this] { Core->ToggleCenters(); });
  connect(B_ShowGrid, &QAction::triggered, this, [this] { Core->ToggleGrid(); });
  connect(B_SnapToGrid, &QAction::triggered, this, [this] { Core->ToggleSnap(); });
  connect(B_Zoom, &QAction::triggered, this, [this] { Core->ZoomToolClick(); });
  // Runs for a choice the user makes in the list, not for text set by code. The view is
  // synchronised first so that the core zooms from the current scroll position, and -1, -1 stands
  // for "no mouse point". Moving the focus away lets later updates write the box again.
  connect(CB_Zoom, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    SyncView();
    Core->ApplyZoomText(CB_Zoom->itemText(index), -1, -1);
    DrawArea->setFocus();
  });
  connect(CB_Zoom->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    SyncView();
    Core->ApplyZoomText(CB_Zoom->currentText(), -1, -1);
    // Shows the zoom the core actually holds in place of what was typed. It is written here
    // directly because `UpdateControls` skips the box while it has the focus.
    CB_Zoom->setEditText(Core->ZoomText);
    DrawArea->setFocus();
  });
}

// Creates the main menu and the pop-up. A command found in both has two separate actions, because
// the pop-up hides its entries while the main menu mostly disables them. The digit in a name does
// not tell which menu it is in: `EditCut1` is in the main menu and `EditCut2` in the pop-up, but
// `ToBack2`, `ToFront2` and `Del1` are in the main menu and `ToBack1`, `ToFront1` and `Delete1` in
// the pop-up.
void TPicEdit::BuildMenus() {
  MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
  QMenu* file = MainMenu1->addMenu(QStringLiteral("Файл"));
  file->setObjectName(QStringLiteral("M_File"));
  M_Load = PicEditAction(this, "M_Load", "Загрузить", QKeySequence(Qt::CTRL | Qt::Key_O));
  M_SaveAs = PicEditAction(this, "M_SaveAs", "Сохранить как...", QKeySequence(Qt::CTRL | Qt::Key_S));
  M_SavePicture = PicEditAction(this, "M_SavePicture", " Сохранить как растр...");
  file->addAction(M_Load);
  file->addAction(M_SaveAs);
  PicEditSeparator(file, "N20");
  file->addAction(M_SavePicture);

  QMenu* edit = MainMenu1->addMenu(QStringLiteral("Редактирование"));
  edit->setObjectName(QStringLiteral("Edit1"));
  M_UpSys = PicEditAction(this, "M_UpSys", "Выйти из системы координат");
  edit->addAction(M_UpSys);
  // Kept in a member so that it disappears together with `M_UpSys` in an editor that has no parent
  // to go back to.
  M_UpSysDiv = PicEditSeparator(edit, "M_UpSysDiv");
  Undo1 = PicEditAction(this, "Undo1", "Отмена", QKeySequence(Qt::CTRL | Qt::Key_Z));
  Redo1 = PicEditAction(this, "Redo1", "Возврат", QKeySequence(Qt::CTRL | Qt::Key_R));
  EditCut1 = PicEditAction(this, "EditCut1", "Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X));
  EditCopy1 = PicEditAction(this, "EditCopy1", "Копировать", QKeySequence(Qt::CTRL | Qt::Key_C));
  EditPaste1 = PicEditAction(this, "EditPaste1", "Вставить", QKeySequence(Qt::CTRL | Qt::Key_V));
  M_Duplicate = PicEditAction(this, "M_Duplicate", "Дублировать", QKeySequence(Qt::CTRL | Qt::Key_D));
  M_SelectAll = PicEditAction(this, "M_SelectAll", "Выделить все",
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  M_RemoveSel = PicEditAction(this, "M_RemoveSel", "Снять выделение");
  Del1 = PicEditAction(this, "Del1", "Удалить", QKeySequence(Qt::Key_Delete));
  ToBack2 = PicEditAction(this, "ToBack2", "На задний план", QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  ToFront2 = PicEditAction(this, "ToFront2", "На передний план", QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  M_BackStep = PicEditAction(this, "M_BackStep", "Ближе к заднему плану",
                             QKeySequence(Qt::SHIFT | Qt::Key_PageDown));
  M_FrontStep = PicEditAction(this, "M_FrontStep", "Ближе к переднему плану",
                              QKeySequence(Qt::SHIFT | Qt::Key_PageUp));
  ToContainer = PicEditAction(this, "ToContainer", "Поместить в систему");
  FromContainer = PicEditAction(this, "FromContainer", "Извлечь из системы");
  AlignItem1 = PicEditAction(this, "AlignItem1", "Выровнять", QKeySequence(Qt::CTRL | Qt::Key_A));
  M_MirrorObj = PicEditAction(this, "M_MirrorObj", "Отразить объекты...");
  PropertiesItem = PicEditAction(this, "PropertiesItem", "Параметры");
  edit->addActions({Undo1, Redo1});
  edit->addSeparator();
  edit->addActions({EditCut1, EditCopy1, EditPaste1, M_Duplicate});
  edit->addSeparator();
  edit->addActions({M_SelectAll, M_RemoveSel, Del1});
  edit->addSeparator();
  edit->addActions({ToBack2, ToFront2, M_BackStep, M_FrontStep});
  edit->addSeparator();
  edit->addActions({ToContainer, FromContainer});
  edit->addSeparator();
  edit->addActions({AlignItem1, M_MirrorObj});
  // Five empty slots for commands that the selected item supplies itself. They stay hidden until
  // `UpdateControls` has asked the item. The number is read from the action at the moment of the
  // click, since it changes with the selection.
  for (int i = 0; i < 5; ++i) {
    SpecOp1x[i] = PicEditAction(this, QStringLiteral("SpecOp1%1").arg(i).toLatin1().constData(), "");
    SpecOp1x[i]->setData(i);
    SpecOp1x[i]->setVisible(false);
    edit->addAction(SpecOp1x[i]);
    QAction* entry = SpecOp1x[i];
    connect(entry, &QAction::triggered, this,
            [this, entry] { Core->ItemCommand(entry->data().toInt(), false); });
  }
  edit->addSeparator();
  edit->addAction(PropertiesItem);

  QMenu* element = MainMenu1->addMenu(QStringLiteral("Элемент"));
  element->setObjectName(QStringLiteral("M_Element"));
  // Indexed by tool number, so a name has to stand at the place of its tool's constant. The order
  // in the menu comes from `entryOrder`: its second value is 6, and `entryNames[6]` is "M_Line",
  // so the line is the second entry. The result is the same order as on the tool bar.
  static const char* const entryNames[12] = {"M_Select",    "M_Rect",   "M_Ellipse", "M_SysCoord",
                                             "M_TextLine",  "M_Bitmap", "M_Line",    "M_Poly",
                                             "M_Bevel",     "M_MouseZone", "M_TextBlock",
                                             "M_RoundRect"};
  static const int entryOrder[12] = {0, 6, 1, 11, 2, 7, 4, 5, 3, 8, 10, 9};
  for (int tool : entryOrder) {
    // Made without a caption; the constructor fills it in from the hint of the tool button with
    // the same number.
    QAction* entry = PicEditAction(this, entryNames[tool], "");
    entry->setCheckable(true);
    element->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, tool] { Core->SelectTool(tool); });
    ToolEntries[tool] = entry;
  }
  element->addSeparator();
  M_RegularPoly = PicEditAction(this, "M_RegularPoly", "Правильный многоугольник");
  M_DefaultParams = PicEditAction(this, "M_DefaultParams", "Параметры по умолчанию");
  element->addActions({M_RegularPoly, M_DefaultParams});

  QMenu* view = MainMenu1->addMenu(QStringLiteral("Вид"));
  view->setObjectName(QStringLiteral("M_View"));
  M_ZeroLines = PicEditAction(this, "M_ZeroLines", "Оси");
  M_Centers = PicEditAction(this, "M_Centers", "Центры");
  M_ShowGrid = PicEditAction(this, "M_ShowGrid", "Сетка");
  for (QAction* a : {M_ZeroLines, M_Centers, M_ShowGrid}) a->setCheckable(true);
  view->addActions({M_ZeroLines, M_Centers, M_ShowGrid});
  M_Zoom1 = view->addMenu(QStringLiteral("Масштаб"));
  M_Zoom1->setObjectName(QStringLiteral("M_Zoom1"));
  QMenu* zoomMenu = M_Zoom1;
  // These names and the pop-up's run parallel to `TPicEditView::ZoomList`: place i in all three is
  // the same zoom step. A change to the list has to be followed in both tables and in the loops
  // that count to 8.
  static const char* const mainZoomNames[8] = {"N10001", "N5001", "N2001", "N4001",
                                               "Zoom1Item", "N751", "N501", "N251"};
  static const char* const popupZoomNames[8] = {"N10002", "N5002", "N2002", "N4002",
                                                "N1001", "N752", "N502", "N252"};
  ContextPopup1 = new QMenu(this);
  ContextPopup1->setObjectName(QStringLiteral("ContextPopup1"));
  Setup1 = PicEditAction(this, "Setup1", "Настройки");
  ContextPopup1->addAction(Setup1);
  M_Zoom = ContextPopup1->addMenu(QStringLiteral("Масштаб"));
  M_Zoom->setObjectName(QStringLiteral("M_Zoom"));
  for (int i = 0; i < 8; ++i) {
    const QString text = QStringLiteral("%1%").arg(TPicEditView::ZoomList[i]);
    MainZoomEntries[i] = PicEditAction(this, mainZoomNames[i], "");
    MainZoomEntries[i]->setText(text);
    PopupZoomEntries[i] = PicEditAction(this, popupZoomNames[i], "");
    PopupZoomEntries[i]->setText(text);
    for (QAction* a : {MainZoomEntries[i], PopupZoomEntries[i]}) {
      // The percentage is stored as a number, so `ZoomEntryClick` does not have to read it back
      // from the caption.
      a->setData(TPicEditView::ZoomList[i]);
      a->setCheckable(true);
    }
    zoomMenu->addAction(MainZoomEntries[i]);
    M_Zoom->addAction(PopupZoomEntries[i]);
    QAction* mainEntry = MainZoomEntries[i];
    QAction* popupEntry = PopupZoomEntries[i];
    // The flag tells the two menus apart: the pop-up zooms around the point where it was opened,
    // the main menu has no such point.
    connect(mainEntry, &QAction::triggered, this, [this, mainEntry] { ZoomEntryClick(mainEntry, false); });
    connect(popupEntry, &QAction::triggered, this, [this, popupEntry] { ZoomEntryClick(popupEntry, true); });
  }
  MainZoomEntries[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
  view->addSeparator();
  M_Settings = PicEditAction(this, "M_Settings", "Настройки");
  view->addAction(M_Settings);

  M_HelpMenu = MainMenu1->addMenu(QStringLiteral("?"));
  M_HelpMenu->setObjectName(QStringLiteral("M_HelpMenu"));
  M_Help = PicEditAction(this, "M_Help", "О редакторе картинки", QKeySequence(Qt::Key_F1));
  M_HelpMenu->addAction(M_Help);
  // Without the program's help file there is no "?" menu, and F1 is not
  // answered.
  M_HelpMenu->menuAction()->setVisible(HelpTopicAvailable != 0);
  // Hiding the menu is not enough: `M_Help` is also added to the window itself for its shortcut,
  // so it has to be disabled as well.
  M_Help->setEnabled(HelpTopicAvailable != 0);

  ToBack1 = PicEditAction(this, "ToBack1", "На задний план");
  ToFront1 = PicEditAction(this, "ToFront1", "На передний план");
  M_BackStep2 = PicEditAction(this, "M_BackStep2", "Ближе к заднему плану");
  M_FrontStep2 = PicEditAction(this, "M_FrontStep2", "Ближе к переднему плану");
  ContextPopup1->addActions({ToBack1, ToFront1, M_BackStep2, M_FrontStep2});
  // The pop-up's separators are kept because `ContextPopup1Popup` hides all entries and shows each
  // separator again with its group.
  N6 = PicEditSeparator(ContextPopup1, "N6");
  EditCut2 = PicEditAction(this, "EditCut2", "Вырезать");
  EditCopy2 = PicEditAction(this, "EditCopy2", "Копировать");
  EditPaste2 = PicEditAction(this, "EditPaste2", "Вставить");
  ContextPopup1->addActions({EditCut2, EditCopy2, EditPaste2});
  N2 = PicEditSeparator(ContextPopup1, "N2");
  Delete1 = PicEditAction(this, "Delete1", "Удалить");
  ContextPopup1->addAction(Delete1);
  N1 = PicEditSeparator(ContextPopup1, "N1");
  AlignItem2 = PicEditAction(this, "AlignItem2", "Выровнять");
  ContextPopup1->addAction(AlignItem2);
  for (int i = 0; i < 5; ++i) {
    SpecOp[i] = PicEditAction(this, QStringLiteral("SpecOp%1").arg(i).toLatin1().constData(), "");
    // The pop-up has its own five slots, filled each time it opens. Their handler passes true
    // where the main menu's passes false, so the core can tell where the command came from.
    SpecOp[i]->setData(i);
    ContextPopup1->addAction(SpecOp[i]);
    QAction* entry = SpecOp[i];
    connect(entry, &QAction::triggered, this,
            [this, entry] { Core->ItemCommand(entry->data().toInt(), true); });
  }
  Properties1 = PicEditAction(this, "Properties1", "Параметры");
  ContextPopup1->addAction(Properties1);

  // Shortcuts of the window (the menu bar's and the pop-up's entries reach
  // them through the window).
  addActions({M_Load, M_SaveAs, Undo1, Redo1, EditCut1, EditCopy1, EditPaste1, M_Duplicate,
              M_SelectAll, Del1, ToBack2, ToFront2, M_BackStep, M_FrontStep, AlignItem1,
              MainZoomEntries[4], M_Help});

  connect(M_Load, &QAction::triggered, this, [this] {
    TFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({GeneralWord(gwGRFiles) + QStringLiteral(" (*.gr)"),
                           GeneralWord(gwAllFiles) + QStringLiteral(" (*.*)")});
    StartInPictureFileFolder(dialog);
    // An accepted dialog without a file name is treated like a cancelled one. The check has to
    // come before `ChosenPictureFile`, which would otherwise record a folder for a file that does
    // not exist.
    if (ExecuteCommonDialog(&dialog) && !ChosenFileNames(dialog).isEmpty())
      LoadPictureFile(ChosenPictureFile(dialog));
  });
  connect(M_SaveAs, &QAction::triggered, this, [this] {
    TFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("gr"));
    dialog.setNameFilters({GeneralWord(gwGRFiles) + QStringLiteral(" (*.gr)")});
    StartInPictureFileFolder(dialog);
    if (ExecuteCommonDialog(&dialog) && !ChosenFileNames(dialog).isEmpty())
      SavePictureFile(ChosenPictureFile(dialog));
  });
  connect(M_SavePicture, &QAction::triggered, this, [this] { SaveAsBitmap(); });
  connect(M_UpSys, &QAction::triggered, this, [this] { CloseWindow(); });
  connect(Undo1, &QAction::triggered, this, [this] { Core->UndoStep(); });
  connect(Redo1, &QAction::triggered, this, [this] { Core->RedoStep(); });
  for (QAction* a : {EditCut1, EditCut2})
    connect(a, &QAction::triggered, this, [this] { Core->Cut(); });
  for (QAction* a : {EditCopy1, EditCopy2})
    connect(a, &QAction::triggered, this, [this] { Core->Copy(); });
  connect(EditPaste1, &QAction::triggered, this, [this] { Core->Paste(); });
  connect(EditPaste2, &QAction::triggered, this, [this] { Core->PasteAtPopupPoint(); });
  connect(M_Duplicate, &QAction::triggered, this, [this] { Core->Duplicate(); });
  connect(M_SelectAll, &QAction::triggered, this, [this] { Core->SelectAll(); });
  connect(M_RemoveSel, &QAction::triggered, this, [this] {
    // The command states and the status panels depend on the selection, so both are refreshed here
    // after it is dropped.
    Core->ClearSelection();
    UpdateControls();
    UpdateStatusBar();
  });
  for (QAction* a : {Del1, Delete1})
    connect(a, &QAction::triggered, this, [this] {
      // While the zoom box has the focus, Delete means its text and not the picture. Without a
      // selection in the box, the character after the cursor is selected and removed: in "100%"
      // with the cursor after the "1", the first "0" goes and "10%" remains. The return keeps the
      // selected items from being deleted as well.
      if (CB_Zoom->hasFocus()) {
        QLineEdit* line = CB_Zoom->lineEdit();
        if (line->cursorPosition() < line->text().size()) {
          if (!line->hasSelectedText()) line->setSelection(line->cursorPosition(), 1);
          line->del();
        }
        return;
      }
      Core->DeleteSelected();
    });
  for (QAction* a : {ToBack1, ToBack2})
    connect(a, &QAction::triggered, this, [this] { Core->SendToBack(); });
  for (QAction* a : {ToFront1, ToFront2})
    connect(a, &QAction::triggered, this, [this] { Core->BringToFront(); });
  for (QAction* a : {M_BackStep, M_BackStep2})
    connect(a, &QAction::triggered, this, [this] { Core->StepBack(); });
  for (QAction* a : {M_FrontStep, M_FrontStep2})
    connect(a, &QAction::triggered, this, [this] { Core->StepForward(); });
  connect(ToContainer, &QAction::triggered, this, [this] { Core->ToContainer(); });
  connect(FromContainer, &QAction::triggered, this, [this] { Core->FromContainer(); });
  for (QAction* a : {AlignItem1, AlignItem2})
    connect(a, &QAction::triggered, this, [this] { AlignItem1Click(); });
  connect(M_MirrorObj, &QAction::triggered, this, [this] {
    bool horizontal = true;
    bool all = true;
    // The form answers whether all objects are meant, and the core is passed the opposite flag,
    // hence the negation. Cancelling leaves the picture as it is.
    if (AskMirrorObjects(Core->SelectedCount() > 0, horizontal, all))
      Core->MirrorItems(horizontal, !all);
  });
  for (QAction* a : {PropertiesItem, Properties1})
    connect(a, &QAction::triggered, this, [this] { Core->Properties(); });
  connect(M_RegularPoly, &QAction::triggered, this, [this] {
    // Any tool in use is reset before the dialog adds an item to the same picture.
    Core->ResetTool();
    if (AddRegularPolygon()) {
      // Relies on the dialog having put the new polygon at the end of the picture. The defaults
      // are applied before the undo step is recorded, so the step comes after both changes.
      Core->ApplyDefaultParams(Core->Picture->Last);
      Core->RecordUndoStep();
      // The dialog selected the new polygon alone: the grips follow it.
      Core->UpdateSelRect();
      Refresh();
    }
  });
  connect(M_DefaultParams, &QAction::triggered, this, [this] { EditDefaultParams(); });
  connect(M_ZeroLines, &QAction::triggered, this, [this] { Core->ToggleAxes(); });
  connect(M_Centers, &QAction::triggered, this, [this] { Core->ToggleCenters(); });
  connect(M_ShowGrid, &QAction::triggered, this, [this] { Core->ToggleGrid(); });
  for (QAction* a : {M_Settings, Setup1})
    connect(a, &QAction::triggered, this, [this] {
      // The selection is dropped before the dialog opens and is not brought back on Cancel. The
      // selection frame has to be recalculated at once, or the grips would remain around items no
      // longer selected.
      Core->Picture->ClearSelection();
      Core->UpdateSelRect();
      EditSetup();
      Refresh();
    });
  connect(M_Help, &QAction::triggered, this, [] {
    OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_PicEditWin", kOpenDocShowMessages);
  });
}

// --- Window parts ---

void TPicEdit::Refresh() {
  // `update` merely schedules the painting, so the draw area is painted after the status bar and
  // the controls have been brought up to date.
  DrawArea->update();
  UpdateStatusBar();
  UpdateControls();
}

// Sets the tool bars, the main menu, the zoom box and the cursor from one snapshot of the core's
// state. It can be called at any time and as often as needed, because setting a check mark here
// does not run a command. The pop-up is not handled here; it is prepared when it opens.
void TPicEdit::UpdateControls() {
  const TPicEditCommandState s = Core->CommandState();
  B_GoParent->setEnabled(s.GoParent);
  // The menu entry and its separator vanish when there is no parent editor to return to, whereas
  // the tool button just turns grey, so the bar does not shift.
  M_UpSys->setVisible(s.GoParent);
  M_UpSysDiv->setVisible(s.GoParent);
  for (QAction* a : {Undo1, B_Undo}) a->setEnabled(s.CanUndo);
  for (QAction* a : {Redo1, B_Redo}) a->setEnabled(s.CanRedo);
  for (QAction* a : {Del1, B_Delete, ToFront2, B_ToFront, ToBack2, B_ToBack, M_FrontStep,
                     M_BackStep, EditCut1, EditCopy1, M_RemoveSel, B_Cut, B_Copy, M_Duplicate,
                     ToContainer, PropertiesItem})
    a->setEnabled(s.HasSelection);
  AlignItem1->setEnabled(s.CanAlign);
  FromContainer->setEnabled(s.CanExtract);
  M_MirrorObj->setEnabled(s.CanMirror);
  for (QAction* a : {EditPaste1, B_Paste}) a->setEnabled(s.CanPaste);
  // Item commands make sense for exactly one item; with none or several selected, all five slots
  // are hidden below.
  TGraphItem* single = Core->SelectedCount() == 1 ? Core->SelectedItem() : nullptr;
  for (int i = 0; i < 5; ++i) {
    bool own = false;
    // The item decides for each slot whether it has a command there and prepares the action it is
    // handed. The main menu has no click point, so 0, 0 is passed.
    const bool shown = single && single->MenuCommand(this, 1, i, false, 0, 0, SpecOp1x[i], own);
    SpecOp1x[i]->setVisible(shown);
    // Written anew each time, because a slot is reused for different items: -1 when the item sets
    // `own`, otherwise the slot number. An old -1 would otherwise stay behind for the next item.
    if (shown) SpecOp1x[i]->setData(own ? -1 : i);
    // An item marks its default command in bold for the pop-up menu; in
    // the main menu no entry is the default one.
    SpecOp1x[i]->setFont(QFont());
  }
  for (QAction* a : {B_ZeroLines, M_ZeroLines}) a->setChecked(s.ShowAxes);
  for (QAction* a : {B_Centers, M_Centers}) a->setChecked(s.ShowCenters);
  for (QAction* a : {B_ShowGrid, M_ShowGrid}) a->setChecked(s.ShowGrid);
  B_SnapToGrid->setChecked(s.SnapToGrid);
  // A zoom that is not in the list leaves all eight entries unchecked.
  for (int i = 0; i < 8; ++i)
    MainZoomEntries[i]->setChecked(s.CheckedZoom == TPicEditView::ZoomList[i]);
  B_Zoom->setEnabled(s.ZoomButton);
  B_Zoom->setChecked(s.Tool == TPicEditCore::toolZoom);
  for (int i = 0; i < 12; ++i) {
    if (ToolButtons[i]) ToolButtons[i]->setChecked(s.Tool == i);
    if (ToolEntries[i]) ToolEntries[i]->setChecked(s.Tool == i);
  }
  // Without this test, an update arriving while the user types would overwrite the unfinished
  // text.
  if (!CB_Zoom->hasFocus()) CB_Zoom->setEditText(Core->ZoomText);
  // The cursor of the work area follows the tool.
  const bool stdCursors = PicEditOptions().StdCursorsOnly;
  // The select tool has no cursor of its own here, since `SetGripCursor` changes it as the mouse
  // passes over grips. Unsetting it brings back the inherited cursor.
  if (s.Tool == TPicEditCore::toolSelect) DrawArea->unsetCursor();
  else if (s.Tool == TPicEditCore::toolZoom)
    DrawArea->setCursor(stdCursors ? QCursor(Qt::ArrowCursor) : CustomCursor(kMagnifierCursor));
  else
    DrawArea->setCursor(stdCursors ? QCursor(Qt::ArrowCursor) : CustomCursor(kCrossCursor));
}

void TPicEdit::UpdateStatusBar() {
  const TPicEditStatus status = Core->Status();
  // The count is also kept as a property on the status bar, where other code can read it without
  // asking the core.
  StatusBar1->setProperty("tag", status.SelectedCount);
  if (status.SelectedCount == 0) {
    // The two panels are narrowed to nothing instead of hidden, so they keep their places in the
    // bar and return by getting a width again.
    StatusPanels[1]->setFixedWidth(0);
    StatusPanels[2]->setFixedWidth(0);
    StatusPanels[1]->clear();
    StatusPanels[2]->clear();
  } else {
    const QFontMetrics metrics(StatusPanels[1]->font());
    StatusPanels[1]->setText(status.Position);
    // Sized for a long sample and not for the current text, so the panel does not jitter while an
    // item is dragged. Of the extra 25 pixels, 17 go to the mark that `TPicEditPositionPanel`
    // draws before the text.
    StatusPanels[1]->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("-9999,-9999")) + 25);
    StatusPanels[2]->setText(status.Size);
    // The sample gives the least width and a longer text widens the panel: if the sample takes 60
    // pixels and the text 72, the panel becomes 82 wide.
    StatusPanels[2]->setFixedWidth(
        std::max(metrics.horizontalAdvance(QStringLiteral("9999x9999")),
                 metrics.horizontalAdvance(status.Size)) + 10);
  }
  StatusPanels[3]->setText(status.Text);
}

// Prepares the pop-up for the current selection. Everything is hidden first, separators included,
// and then each group that applies is shown, so nothing remains from the last opening. `LastX` and
// `LastY` must already hold the click point, which `OpenPopup` sees to.
void TPicEdit::ContextPopup1Popup() {
  for (QAction* a : ContextPopup1->actions()) a->setVisible(false);
  Setup1->setVisible(true);
  M_Zoom->menuAction()->setVisible(true);
  const TPicEditCommandState s = Core->CommandState();
  for (int i = 0; i < 8; ++i)
    PopupZoomEntries[i]->setChecked(s.CheckedZoom == TPicEditView::ZoomList[i]);
  if (s.CanPaste) {
    N6->setVisible(true);
    EditPaste2->setVisible(true);
  }
  const int32_t n = Core->SelectedCount();
  // The same menu object is used each time, so a default entry from the previous opening has to be
  // cleared.
  ContextPopup1->setDefaultAction(nullptr);
  // With nothing selected the menu offers the settings, the zoom and, if the clipboard allows,
  // pasting.
  if (n == 0) return;
  N6->setVisible(true);
  EditCopy2->setVisible(true);
  EditCut2->setVisible(true);
  for (QAction* a : {ToBack1, ToFront1, M_FrontStep2, M_BackStep2, N2, Delete1, N1, Properties1})
    a->setVisible(true);
  Setup1->setVisible(false);
  if (n == 1) {
    TGraphItem* item = Core->SelectedItem();
    // The item is asked about the clicked place in picture coordinates, so its commands can depend
    // on where it was hit.
    const TPoint p = Core->View.PicturePoint(Core->LastX, Core->LastY);
    for (int i = 0; i < 5; ++i) {
      bool own = false;
      // The font doubles as a signal: an item makes its default command bold. Resetting it first
      // keeps the bold of an earlier item from being taken for this one's.
      SpecOp[i]->setFont(ContextPopup1->font());
      if (item->MenuCommand(this, 1, i, true, p.x, p.y, SpecOp[i], own)) {
        SpecOp[i]->setVisible(true);
        SpecOp[i]->setData(own ? -1 : i);
        // The item's own bold command becomes the default entry. The return is needed because the
        // last line would replace it with `Properties1`.
        if (own && SpecOp[i]->font().bold()) {
          ContextPopup1->setDefaultAction(SpecOp[i]);
          return;
        }
      }
    }
  } else {
    AlignItem2->setVisible(true);
  }
  ContextPopup1->setDefaultAction(Properties1);
}

// The point used for the pop-up is the one stored when it opened, not the mouse position at the
// time of the click on the entry.
void TPicEdit::ZoomEntryClick(QAction* entry, bool atPopupPoint) {
  SyncView();
  const int32_t percent = entry->data().toInt();
  if (atPopupPoint) Core->SetZoom(percent, Core->LastX, Core->LastY);
  else Core->SetZoom(percent, -1, -1);
}

// Aligning needs at least two items, and the method checks that itself instead of relying on the
// entries' states. The dialog is also told whether there is a current item.
void TPicEdit::AlignItem1Click() {
  if (Core->SelectedCount() < 2) return;
  TGraphAlign dialog(this, Core->SelectedCount(), "m_GraphAlignWin",
                     Core->CurrentItem != nullptr);
  if (ShowModalForm(&dialog) != kIdOk) return;
  const TAlignSettings settings = dialog.GetSettings();
  Core->AlignSelected(settings.VerticalMode, settings.HorizontalMode, settings.Distance,
                      settings.ByReference);
}

bool TPicEdit::LoadPictureFile(const QString& fileName) {
  if (Core->LoadFile(fileName)) return true;
  const std::string name = fileName.toStdString();
  // Pairs of placeholder and value, closed by a null pointer. The array points into `name`, which
  // therefore has to live until the message has been shown.
  const char* const placeholders[] = {"%s", name.c_str(), nullptr};
  MessageBoxByKeyFmt(kMbIconError, "FileReadErrorMsg", u"Ошибка чтения файла:\n%s",
                     placeholders);
  return false;
}

bool TPicEdit::SavePictureFile(const QString& fileName) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TPicEditOptions& options = PicEditOptions();
  const bool ok = Core->SaveFile(fileName, options.TextFormatIndents, options.ProgramVersion);
  // The normal cursor is restored before the error message, so that the user does not answer it
  // under a wait cursor.
  QApplication::restoreOverrideCursor();
  if (!ok) FileWriteErrorMsg(fileName);
  return ok;
}

// Returns true when the core has used the key. With the focus in the zoom box it answers false at
// once, so that digits, arrows and the like edit the text and do not act on the picture.
bool TPicEdit::FormKeyDown(QKeyEvent* event) {
  if (CB_Zoom->hasFocus()) return false;
  SyncView();
  return Core->KeyDown(event->key(), event->modifiers());
}

void TPicEdit::FormMouseWheel(QWheelEvent* event) {
  SyncView();
  const int delta = event->angleDelta().y();
  // Accepted in every case, so that the event does not travel on to a parent widget and scroll a
  // second time.
  event->accept();
  if (delta == 0) return;
  if (event->modifiers() & Qt::ControlModifier) {
    // The event's position is turned into draw area coordinates and stored as the core's last
    // point, because `WheelZoom` is given a direction and a percentage but no place.
    const QPoint at = DrawArea->mapFromGlobal(event->globalPosition().toPoint());
    Core->LastX = at.x();
    Core->LastY = at.y();
    Core->WheelZoom(delta > 0, PicEditOptions().MouseWheelZoomPercent);
    return;
  }
  QScrollBar* bar = (event->modifiers() & Qt::ShiftModifier) ? ScrollBox1->horizontalScrollBar()
                                                              : ScrollBox1->verticalScrollBar();
  // The wheel delta is used directly as pixels, with its sign reversed: at 300, a delta of 120
  // scrolls to 180 and -120 to 420, within the bar's range. A hidden bar is left alone.
  if (bar->isVisible()) bar->setValue(std::clamp(bar->value() - delta, 0, bar->maximum()));
}

// The core does not see the user move the scroll bars or resize the window. Call this before any
// core method that reads the view; otherwise it would calculate with the position and size of an
// earlier moment.
void TPicEdit::SyncView() {
  TPicEditView& view = Core->View;
  view.ScrollX = ScrollBox1->horizontalScrollBar()->value();
  view.ScrollY = ScrollBox1->verticalScrollBar()->value();
  view.ClientWidth = ScrollBox1->viewport()->width();
  view.ClientHeight = ScrollBox1->viewport()->height();
}

// --- Host ---

void TPicEdit::InvalidateRect(const TERect& rect) {
  if (rect.IsEmpty()) return;
  // The extra pixel covers the right and bottom edges: Left 5 and Width 10 repaint columns 5 to
  // 15, eleven in all.
  DrawArea->update(QRect(rect.Left, rect.Top, rect.Width + 1, rect.Height + 1));
}

void TPicEdit::InvalidateAll() { DrawArea->update(); }

void TPicEdit::ViewChanged() {
  const TPicEditView& view = Core->View;
  // The size goes first, because the scroll bars limit their values to a range that follows from
  // it. At least one pixel is kept in each direction, so the draw area does not collapse.
  DrawArea->setFixedSize(std::max(1, view.DrawWidth), std::max(1, view.DrawHeight));
  ScrollBox1->horizontalScrollBar()->setValue(view.ScrollX);
  ScrollBox1->verticalScrollBar()->setValue(view.ScrollY);
}

void TPicEdit::ControlsChanged() {
  UpdateControls();
  UpdateStatusBar();
}

// Applies to the select tool alone, as the other tools have their own cursors from
// `UpdateControls`. Grips whose numbers differ by four share a cursor, such as 2 and 6 on one
// diagonal; any other number brings back the ordinary cursor.
void TPicEdit::SetGripCursor(int32_t grip) {
  if (Core->Tool != TPicEditCore::toolSelect) return;
  switch (grip) {
    case 2: case 6: DrawArea->setCursor(Qt::SizeFDiagCursor); break;
    case 3: case 7: DrawArea->setCursor(Qt::SizeVerCursor); break;
    case 4: case 8: DrawArea->setCursor(Qt::SizeBDiagCursor); break;
    case 5: case 9: DrawArea->setCursor(Qt::SizeHorCursor); break;
    default: DrawArea->unsetCursor(); break;
  }
}

bool TPicEdit::AskYesNo(const char* key, const char16_t* defaultText) {
  // The box is titled with the menu text of `FromContainer`, which is already translated. The
  // string is held in a variable so that the pointer passed on stays valid during the call.
  const std::u16string caption = FromContainer->text().toStdU16String();
  return MessageBoxByKey(key, defaultText, caption.c_str(), kMbYesNo | kMbIconQuestion) == kIdYes;
}

// An empty array means that the clipboard holds no picture items in the editor's own format.
QByteArray TPicEdit::ClipboardPictureBlock() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(kPicEditClipboardMime)) return QByteArray();
  return data->data(kPicEditClipboardMime);
}

bool TPicEdit::ClipboardHasImage() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

QImage TPicEdit::ClipboardImage() { return QGuiApplication::clipboard()->image(); }

bool TPicEdit::SetClipboardPictureBlock(const QByteArray& block) {
  auto* data = new QMimeData;
  data->setData(kPicEditClipboardMime, block);
  // The clipboard takes ownership of the data object, so it must not be deleted here. Its previous
  // contents are replaced.
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

void TPicEdit::ClipboardError() { ClipboardErrorMsg(); }

// Takes draw area coordinates. The point is stored first because preparing the menu reads it, and
// it has to stay in place afterwards: `popup` returns at once, and the zoom entries use the point
// when one of them is chosen later.
void TPicEdit::OpenPopup(int32_t x, int32_t y) {
  Core->LastX = x;
  Core->LastY = y;
  ContextPopup1Popup();
  ContextPopup1->popup(DrawArea->mapToGlobal(QPoint(x, y)));
}

void TPicEdit::CloseWindow() { done(kIdOk); }

// Reports the position with the window frame and the size without it, the same measures that
// `move` and `resize` take in `ApplyWindowPlacement`, so the window does not creep from one run to
// the next.
void TPicEdit::WindowPlacement(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                               bool& maximized) {
  left = x();
  top = y();
  width = this->width();
  height = this->height();
  maximized = isMaximized();
}

// Runs a child editor one level deeper in place of this one and returns whether it changed the
// nested picture. The child shares the caption and the placeholder block and has this editor as
// both owner and parent.
bool TPicEdit::EditNestedPicture(TGraphContainer* nested, TGraphContainer** ref) {
  // Out of sight while the child takes its place, but still running: a
  // dialog's own hide would end its modal loop, so that this editor closed
  // with the child, its edits dropped, and its caller's loop lost its way.
  QWidget::setVisible(false);
  bool modified = false;
  {
    TPicEdit child(this, ref, Core->Level + 1, CaptionText, nested, this, Core->DummyBlock);
    ShowModalForm(&child);
    // Copied out before the block ends, because the child and its core are destroyed there, ahead
    // of the parent showing itself again.
    modified = child.Core->Modified;
  }
  show();
  return modified;
}

// --- Events ---

bool TPicEdit::eventFilter(QObject* watched, QEvent* event) {
  const bool onStatusBar =
      watched == StatusBar1 || std::find(std::begin(StatusPanels), std::end(StatusPanels),
                                         watched) != std::end(StatusPanels);
  if (onStatusBar && (event->type() == QEvent::MouseButtonPress ||
                      event->type() == QEvent::MouseButtonDblClick)) {
    // A press scrolls the picture to the selection, and a double click also opens the properties.
    // The scroll bars are read first, as the user may have moved them since the last call.
    SyncView();
    Core->ScrollToSelection();
    if (event->type() == QEvent::MouseButtonDblClick) Core->Properties();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TPicEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The centring is done once. `EditNestedPicture` hides and shows this window again, and the
  // user's scroll position should survive that. It waits for the first showing because the
  // viewport has its real size only then.
  if (!CenterOnActivate) return;
  CenterOnActivate = false;
  SyncView();
  Core->FitWorkArea();
  ViewChanged();
  // Read again because the new size of the draw area may have made scroll bars appear and so
  // changed the viewport.
  SyncView();
  // Puts the origin in the middle of the view: at 800 in a viewport 600 wide the bar goes to 500.
  // At 200 the result would be -100, so it stays at 0.
  ScrollBox1->horizontalScrollBar()->setValue(
      std::max(0, Core->View.OriginX - Core->View.ClientWidth / 2));
  ScrollBox1->verticalScrollBar()->setValue(
      std::max(0, Core->View.OriginY - Core->View.ClientHeight / 2));
  UpdateControls();
  DrawArea->setFocus();
}

// The core gets the key first, so it can use Escape for itself; what it leaves is handled here or
// by the dialog.
void TPicEdit::keyPressEvent(QKeyEvent* event) {
  if (FormKeyDown(event)) return;
  // The window has no cancel button: Escape does not close it (the close
  // box and "Выйти из системы координат" do).
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TPicEdit::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A minimised editor is brought back at once, to the normal state even if it was maximized
  // before.
  if (windowState() & Qt::WindowMinimized) setWindowState(Qt::WindowNoState);
}

// Accepting, rejecting and the close box of a dialog all end up here, which makes it the one place
// to finish the editing. The core is closed before the base class hides the window and ends the
// modal loop.
void TPicEdit::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TPicEdit::FormClose() {
  if (closed_) return;
  // Set before the work starts, so that `done` followed by the destructor saves and closes just
  // once. The settings are written while the core is still open.
  closed_ = true;
  Core->SaveSettings(AppIni);
  Core->Close();
}

// --- Dialogs of other parts ---

bool TPicEdit::EditGroupParams() {
  return ShowGroupDrawParDialog(this, PicEditDrawDefaultsOf(Core->Settings), Core->Picture);
}

bool TPicEdit::EditDefaultParams() {
  // The dialog works on this local set, and the settings are written after OK alone. Items already
  // in the picture are not changed here.
  TPicEditDrawDefaults defaults = PicEditDrawDefaultsOf(Core->Settings);
  if (!ShowDefDrawParamDialog(this, defaults)) return false;
  Core->Settings.DefaultPen = defaults.DefaultPen;
  Core->Settings.DefaultBrush = defaults.DefaultBrush;
  Core->Settings.DefaultFont = defaults.DefaultFont;
  return true;
}

// Copies the settings into the dialog's structure and back after OK, so a new field has to be
// added in both lists. The work area size comes from the view instead of the settings and returns
// through `SetAreaSize`. The undo capacity is not in the structure at all: it goes through the
// callback.
bool TPicEdit::EditSetup() {
  TPicEditSettings& s = Core->Settings;
  TPicEditSetup setup;
  setup.GridDx = s.GridDx;
  setup.GridDy = s.GridDy;
  setup.GridColor = s.GridColor;
  setup.ShowGrid = s.ShowGrid;
  setup.SnapToGrid = s.SnapToGrid;
  setup.AxesColor = s.AxesColor;
  setup.ShowAxes = s.ShowAxes;
  setup.CenterColor = s.CenterColor;
  setup.ShowCenters = s.ShowCenters;
  setup.BackgroundColor = s.BackgroundColor;
  setup.AreaWidth = Core->View.AreaWidth;
  setup.AreaHeight = Core->View.AreaHeight;
  if (!ShowPicEditSetupDialog(this, setup, Core->Picture, Core->Undo.GetCapacity(),
                              [this](int32_t capacity) { Core->SetUndoCapacity(capacity); }))
    return false;
  s.GridDx = setup.GridDx;
  s.GridDy = setup.GridDy;
  s.GridColor = setup.GridColor;
  s.ShowGrid = setup.ShowGrid;
  s.SnapToGrid = setup.SnapToGrid;
  s.AxesColor = setup.AxesColor;
  s.ShowAxes = setup.ShowAxes;
  s.CenterColor = setup.CenterColor;
  s.ShowCenters = setup.ShowCenters;
  s.BackgroundColor = setup.BackgroundColor;
  Core->SetAreaSize(setup.AreaWidth, setup.AreaHeight);
  return true;
}
// The two answers are written only when the form ends with 1; otherwise the caller's values stay
// as they were.
bool TPicEdit::AskMirrorObjects(bool hasSelection, bool& horizontal, bool& allObjects) {
  TMirrorObjectsForm form(this, false, hasSelection);
  if (ShowModalForm(&form) != 1) return false;
  form.GetChoice(&horizontal, &allObjects, nullptr);
  return true;
}
// Adds to the core's picture directly and records no undo step; the menu handler does that
// afterwards.
bool TPicEdit::AddRegularPolygon() { return ShowRegularPolygonDialog(this, Core->Picture); }
void TPicEdit::SaveAsBitmap() {
  TSaveAsBmp form(this, Core->Picture);
  ShowModalForm(&form);
}

// Opens the outermost editor and runs it until it is closed. It has level 0 and no parent, so it
// loads its own settings and window placement. The caller's pointer is passed by address as well
// as by value, so it must stay valid for the whole call. Returns whether the picture was modified,
// and false without opening a window when there is none.
bool EditBlockPicture(QWidget* owner, TGraphContainer*& picture, TBlock* dummyBlock,
                      const std::string& caption) {
  if (!picture) return false;
  TPicEdit editor(owner, &picture, 0, caption, picture, nullptr, dummyBlock);
  ShowModalForm(&editor);
  return editor.Core->Modified;
}
