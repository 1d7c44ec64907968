// The library window.

#include "library/ui/lib_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <utility>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "editor/ui/sys_win_form.h"
#include "foundation/library_links.h"
#include "foundation/program_folders.h"
#include "foundation/ui/command_icons.h"
#include "foundation/ui/form_fonts.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/message_boxes.h"
#include "library/block_drag_data.h"
#include "library/block_panel_configs.h"
#include "library/block_panel_link.h"
#include "library/library_display_names.h"
#include "library/library_host.h"
#include "library/library_object_pictures.h"
#include "library/library_order_lists.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "library/list_view_data.h"
#include "library/object_description.h"
#include "library/object_visibility.h"
#include "scheme_files/clipboard_content.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// Library trees are walked no deeper than this (outside input).
constexpr int kLibTreeDepthLimit = 64;
// Default images of the list: folder, block, other, several; their hidden
// variants this many places after them.
constexpr int32_t kListHiddenOffset = 4;
// Index of the default picture that ListView1StartDrag shows when more than one object is dragged.
// It counts from the start of LargeIcons and SmallIcons, where ClearList puts the default images.
constexpr int32_t kSeveralObjectsImage = 3;
// Pixels the mouse may move with a button down before a drag starts. The move must exceed this on
// one axis: 5 is still a click, 6 is a drag.
constexpr int kDragThreshold = 5;

// The tool buttons whose hints name the menu items that do the same.
constexpr const char* kLibHintsToCaptions[][2] = {
    {"TB_Cut", "M_Cut"},       {"TB_Copy", "M_Copy"},
    {"TB_Paste", "M_Paste"},   {"TB_Delete", "M_Delete"},
    {"TB_List", "M_List"},     {"TB_LargeIcons", "M_LargeIcons"},
    {"TB_SmallIcons", "M_SmallIcons"}, {"TB_ReadOnly", "M_ReadOnly"},
    {"TB_Tree", "M_Tree"},     {"TB_NewWin", "M_NewLibWindow"},
    {"TB_Up", "M_ParentFolder"}};
// Context-menu items whose captions serve the main menu's twins.
constexpr const char* kLibCaptionTwins[][2] = {
    {"M_AboutStdBlocks1", "M_AboutStdBlocks"}, {"M_Cut1", "M_Cut"},
    {"M_Copy1", "M_Copy"},                     {"M_Paste1", "M_Paste"},
    {"M_Replace1", "M_Replace"},               {"M_Delete1", "M_Delete"},
    {"M_SelectAll1", "M_SelectAll"},           {"M_CreateLibrary1", "M_CreateLibrary"},
    {"M_CopyBlock1", "M_CopyBlock"},           {"M_Open1", "M_Open"},
    {"M_Properties1", "M_Properties"}};

// A list entry that owns the record behind it.
class TLibListItem : public QTreeWidgetItem {
 public:
  // ItemData hands out the address of this record, and BlockDragData.Items keeps such addresses
  // during a drag. They hold as long as the item does, so refilling the list makes them invalid.
  TListViewData Data;
  // One index for both LargeIcons and SmallIcons, which is why the two lists must grow in step. An
  // index outside the list leaves the item's icon unchanged.
  int32_t ImageIndex = 0;
};

// A name beginning with ">" opens a submenu of that name and caption, "<"
// closes it, "-" is a separator.
struct TLibActionRow {
  // Becomes the action's object name, by which Action finds it. It has to be unique within the
  // window, or the lookup would return another action.
  const char* Name;
  // UTF-8 text shown until TranslateTexts replaces it.
  const char* Caption;
};

constexpr TLibActionRow kLibToolButtons[] = {
    {"TB_NewWin", "Новое окно библиотеки"}, {"TB_Tree", "Показывать дерево"},
    {"TB_ReadOnly", "Заблокировать изменения"}, {"TB_Up", "Наверх"},
    {"TB_Cut", "Вырезать"}, {"TB_Copy", "Копировать"}, {"TB_Paste", "Вставить"},
    {"TB_Delete", "Удалить"}, {"TB_Prop", "Параметры"}, {"TB_LargeIcons", "Крупные значки"},
    {"TB_SmallIcons", "Мелкие значки"}, {"TB_List", "Список"}, {"TB_MoveUp", "Выше по списку"},
    {"TB_MoveDown", "Ниже по списку"}, {"TB_Configs", "Конфигурации библиотек блоков"}};

// Names here and in the context menu differ by a trailing digit, with the digit sometimes on this
// side: the submenu is M_Create1 here and M_Create there. Check both tables before using a name in
// Action.
constexpr TLibActionRow kLibEditItems[] = {
    {"M_Cut", "Вырезать"}, {"M_Copy", "Копировать"}, {"M_Paste", "Вставить"},
    {"M_Replace", "Заменить блок"}, {"M_Delete", "Удалить"}, {"-", ""},
    {"M_MoveUp", "Выше по списку"}, {"M_MoveDown", "Ниже по списку"}, {"-", ""},
    {"M_RestoreDefOrder", "Восстановить исходный порядок"},
    {"M_HideInCurrentConfig", "Скрыть в текущей конфигурации"},
    {"M_MakeStandard1", "Сделать стандартным"}, {"-", ""}, {"M_SelectAll", "Выделить все"},
    {"-", ""}, {">M_Create1", "Создать"}, {"M_CreateLibrary", "Библиотеку"},
    {"M_InsertLink", "Ссылку на файл..."}, {"-", ""}, {"M_CopyBlock", "Копировать блок из файла..."},
    {"<", ""}, {"M_Properties", "Параметры..."},
    {"M_Open", "Открыть"}, {"M_AboutStdBlocks", "О стандартных блоках и библиотеках..."}};

constexpr TLibActionRow kLibLibraryItems[] = {
    {"M_ParentFolder", "Наверх"}, {"M_NewLibWindow", "Новое окно библиотеки"}, {"-", ""},
    {"M_ReadOnly", "Заблокировать изменения"}, {"M_Tree", "Показывать дерево"},
    {"M_SaveDefault", "Сохранить по умолчанию..."}, {"-", ""}, {"M_LargeIcons", "Крупные значки"},
    {"M_SmallIcons", "Мелкие значки"}, {"M_List", "Список"}};

constexpr TLibActionRow kLibContextItems[] = {
    {"M_Cut1", "Вырезать"}, {"M_Copy1", "Копировать"}, {"M_Paste1", "Вставить"},
    {"M_Replace1", "Заменить блок"}, {"M_ReplaceWithLink", "Заменить на ссылку..."},
    {"M_Delete1", "Удалить"}, {"-", ""}, {"M_SelectAll1", "Выделить все"},
    {">M_Create", "Создать"}, {"M_CreateLibrary1", "Библиотеку"},
    {"M_CopyBlock1", "Копировать блок из файла..."}, {"<", ""},
    {"-", ""}, {"M_Help", "Справка"}, {"M_Example", "Пример схемы"}, {"-", ""},
    {"M_Rename1", "Переименовать"}, {"M_HideInCurrentConfig1", "Скрыть в текущей конфигурации"},
    {"M_MakeStandard", "Сделать стандартным"}, {"M_Properties1", "Параметры..."},
    {"M_Open1", "Открыть"}, {"M_AboutStdBlocks1", "О стандартных блоках и библиотеках..."}};

// Index 1 is the block panel and other values give the library. Trailing slashes are cut because
// GetFolderPath adds its own separator; a lone "/" is kept, as cutting it would leave an empty
// path.
QString RootFolderOf(int32_t rootIndex) {
  QString folder = rootIndex == 1 ? ProgramFolders.BlockPanel.GetUnicode()
                                  : ProgramFolders.BlockLibrary.GetUnicode();
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  return folder;
}

// A folder is a service folder when it holds a file "service.def". The tree and the list leave
// such folders out unless editing of the standard library objects is allowed.
bool IsServiceFolder(const QString& folder) {
  return !ExistingLibraryPath(QDir(folder).filePath(QStringLiteral("service.def"))).isEmpty();
}

QIcon IconOfImage(const QImage& image) { return QIcon(QPixmap::fromImage(image)); }

// The state picture of a standard object in the report view: a small dark
// blue padlock, as its files are kept from editing.
const QImage& StandardObjectMark() {
  // Painted once, at the first call, and shared by the library windows from then on. Its 16x16
  // size matches the left half of the 32x16 picture made in ShowListItemIcon.
  static const QImage mark = [] {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QColor blue(0, 0, 160);
    painter.fillRect(3, 7, 10, 7, blue);
    painter.setPen(QPen(blue, 2));
    painter.drawLine(5, 7, 5, 4);
    painter.drawLine(11, 7, 11, 4);
    painter.drawLine(5, 3, 11, 3);
    painter.fillRect(7, 9, 2, 3, Qt::white);
    return image;
  }();
  return mark;
}

// A tri-state aggregate: -2 nothing, 0 all false, 1 all true, -1 mixed.
void TriStateAdd(int& state, bool value) {
  // Adding true, true, false takes the state from -2 to 1, then 1, then -1. Once mixed it stays
  // mixed, because -1 equals neither 0 nor 1.
  if (state == -2) {
    state = value ? 1 : 0;
  } else if (state != (value ? 1 : 0)) {
    state = -1;
  }
}

void CopyTreeItemChildren(const QTreeWidgetItem* from, QTreeWidgetItem* to) {
  // clone copies a node with its whole subtree, so one pass over the direct children is enough and
  // the two trees share no items.
  for (int i = 0; i < from->childCount(); ++i) to->addChild(from->child(i)->clone());
}

// The edit keys belong to the window's edit commands, which act on the
// selected objects; while one is disabled its key reaches the view, whose
// own answer (Ctrl+C copies the current item's caption as text) would
// replace the objects on the clipboard. The views do not get them.
class TLibEditKeysFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true ends the event here. Shortcuts are matched before a KeyPress is delivered, so
    // an enabled command has already taken its key and is not hindered by this.
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
           key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Delete);
  }
};

// The report view has a column of state pictures while library changes
// may be made: the standard objects' mark stands left of their pictures.
bool ListHasStateColumn(const TLibForm& form) {
  // With no shared list the changes count as unlocked, so the column is there. ShowListItemIcon
  // and ShowListIcons both ask this function, which keeps the pixmap width and the view's icon
  // size in agreement.
  return form.IsReportView() && !(LibFormsList() && LibFormsList()->Locked);
}

void ShowListItemIcon(const TLibForm& form, TLibListItem* item) {
  const TLibImageList& icons = form.ViewStyle == lvsLargeIcons ? form.LargeIcons : form.SmallIcons;
  // The index comes from LoadObjectIcons and is not taken on trust: a negative or too large one
  // leaves the item without a new icon.
  if (item->ImageIndex < 0 || item->ImageIndex >= icons.Count()) return;
  if (!ListHasStateColumn(form)) {
    item->setIcon(0, IconOfImage(icons.Image(item->ImageIndex)));
    return;
  }
  // The mark takes x 0 to 15 and the object's picture 16 to 31. For an object that is not standard
  // the left half stays transparent, so the pictures still line up in one column.
  QPixmap both(32, 16);
  both.fill(Qt::transparent);
  QPainter painter(&both);
  if (item->Data.Standard) painter.drawImage(0, 0, StandardObjectMark());
  painter.drawImage(QRect(16, 0, 16, 16), icons.Image(item->ImageIndex));
  // The painter has to let go of the pixmap before an icon is made from it.
  painter.end();
  item->setIcon(0, QIcon(both));
}

void ShowListIcons(TLibForm& form) {
  // The size must match what ShowListItemIcon draws: 32x32 for large icons, 32x16 with the state
  // column, 16x16 otherwise. A smaller size would shrink the combined picture.
  QSize size(16, 16);
  if (form.ViewStyle == lvsLargeIcons) size = QSize(32, 32);
  else if (ListHasStateColumn(form)) size = QSize(32, 16);
  form.ListView1->setIconSize(size);
  // The cast relies on the top-level rows being TLibListItem objects, as AddItem creates them. A
  // plain QTreeWidgetItem put in this list would be read as something it is not.
  for (int i = 0; i < form.ListView1->topLevelItemCount(); ++i)
    ShowListItemIcon(form, static_cast<TLibListItem*>(form.ListView1->topLevelItem(i)));
}

}  // namespace

TLibForm::TLibForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LibForm"));
  // Closing the window only hides it; deleting it is left to its owner.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // While Updating is set, the tree and selection handlers return at once. The window is built,
  // translated and filled under it, so they do not run on half-made controls; it is cleared as the
  // last step.
  Updating = true;
  // Comes before TranslateTexts and the command connections, since these look the actions up by
  // name and Action would find nothing to return.
  CreateActions();
  // The tool bar shows pictures, its captions become the buttons' hints.
  ApplyCommandIcons(ToolBar1);
  TreeView1 = new QTreeWidget;
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setIconSize(QSize(16, 16));
  ListView1 = new QTreeWidget;
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setHeaderHidden(true);
  ListView1->setColumnCount(1);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // Mouse and drag events of an item view arrive at its viewport, so the filter for dragging sits
  // there. Key events go to the view itself, and the key filter below is therefore installed on
  // the views.
  ListView1->viewport()->installEventFilter(this);
  auto* editKeys = new TLibEditKeysFilter(this);
  TreeView1->installEventFilter(editKeys);
  ListView1->installEventFilter(editKeys);
  Splitter1 = new QSplitter(Qt::Horizontal);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->addWidget(TreeView1);
  Splitter1->addWidget(ListView1);
  Splitter1->setSizes({209, 400});
  // The tree keeps its width when the window is resized: the list takes the
  // change.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  StatusBar1 = new QLabel;
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar1);
  layout->addWidget(Splitter1, 1);
  layout->addWidget(StatusBar1);
  resize(620, 400);
  TranslateTexts();
  ConnectEditingCommands();
  ListView1->viewport()->setAcceptDrops(true);
  LoadDefaultSettings();

  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
  // Code that changes the selection under Updating has to refresh the commands and the status bar
  // itself, as M_SelectAllClick does.
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (Updating) return;
    UpdateControls();
    UpdateStatusBar();
  });
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { ListView1DblClick(item); });
  // Serves the context menu opened from the keyboard. The one asked for by the mouse is held back
  // in eventFilter, which opens the popup at the button's release.
  connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    UpdateControls();
    ContextPopup->popup(ListView1->viewport()->mapToGlobal(at));
  });

  // The window joins before RebuildTree runs, because the tree's pictures are kept in the shared
  // list and nodes get no icons without it.
  TLibFormsList& shared = JoinLibFormsList(this);
  (void)shared;
  // The notice receives the general window type and casts it without a check, so it counts on the
  // windows reported to it being TLibForm objects.
  SetDragEndedNotice([](TLibraryWindowLink* window) { static_cast<TLibForm*>(window)->Dragging = false; });
  RegisterWithMainWindow();
  RebuildTree(true, false);
  SetViewStyle(ListStyle);
  Updating = false;
}

TLibForm::~TLibForm() {
  // Clearing the views below changes the current item and the selection; with Updating set their
  // handlers do not act on a window that is going away.
  Updating = true;
  // The drag record outlives the window, so its pointer to this window is dropped before the
  // window is gone.
  if (BlockDragData.SourceWindow == this) BlockDragData.SourceWindow = nullptr;
  LibraryHost().UnregisterLibraryWindow(this);
  LeaveLibFormsList(this);
  TreeView1->clear();
  ListView1->clear();
}

void TLibForm::RegisterWithMainWindow() { LibraryHost().RegisterLibraryWindow(this, LibraryRootTitle()); }

void TLibForm::TranslateTexts() {
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  ApplyFormFonts(this, false);
  // A tool button's caption and hint are its action's.
  for (QAction* button : ToolBar1->actions())
    if (!button->objectName().isEmpty()) TranslateControlByKey(holder, button, button->objectName());
  Texts.Load(holder);
  TranslateLibraryRootTitles(holder);
  // Runs after the loop that translates the tool buttons, because the menu items take over the
  // buttons' hints. An action without a hint of its own answers toolTip with its text.
  for (const auto& pair : kLibHintsToCaptions) Action(pair[1])->setText(Action(pair[0])->toolTip());
  // Works from the context menu to the main menu, so the context items must already carry their
  // translation here.
  for (const auto& pair : kLibCaptionTwins) Action(pair[1])->setText(Action(pair[0])->text());
  // UpdateControls later overwrites the captions of these actions according to the selection, so
  // the translated texts are kept aside now. M_CreateLibrary has just received its own from its
  // twin, which is why this comes after the loops.
  Texts.CreateLibrary = Action("M_CreateLibrary")->text();
  Texts.HideInCurrentConfig = Action("M_HideInCurrentConfig")->text();
  Texts.MakeStdBlock = Action("M_MakeStandard")->text();
}

void TLibForm::CreateActions() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  for (const TLibActionRow& row : kLibToolButtons) {
    QAction* action = ToolBar1->addAction(QString::fromUtf8(row.Caption));
    action->setObjectName(QString::fromUtf8(row.Name));
  }
  // The configuration button edits the configurations; its drop-down part
  // offers the main window's choice of them, as it stands when it opens.
  if (auto* configs = qobject_cast<QToolButton*>(
          ToolBar1->widgetForAction(ToolBar1->findChild<QAction*>(QStringLiteral("TB_Configs"))))) {
    auto* dropDown = new QMenu(configs);
    dropDown->setObjectName(QStringLiteral("TB_ConfigsMenu"));
    // The entries belong to the main window's menu and are only shown here. Clearing takes them
    // out of the drop-down without deleting them, since a menu deletes just the actions it owns.
    // Without a menu from the host the drop-down stays empty.
    connect(dropDown, &QMenu::aboutToShow, dropDown, [dropDown] {
      dropDown->clear();
      if (QMenu* choice = LibraryHost().BlockPanelConfigMenu()) dropDown->addActions(choice->actions());
    });
    configs->setMenu(dropDown);
    configs->setPopupMode(QToolButton::MenuButtonPopup);
  }
  // Turns a row table into menu entries. Submenus go one level deep: ">" adds to the top menu and
  // "<" returns to it, so a ">" inside another submenu would still land in the top menu.
  auto fillMenu = [this](QMenu* top, const auto& rows) {
    QMenu* menu = top;
    for (const TLibActionRow& row : rows) {
      if (row.Name[0] == '-') {
        menu->addSeparator();
        continue;
      }
      if (row.Name[0] == '>') {
        menu = top->addMenu(QString::fromUtf8(row.Caption));
        // The row name without its marker names the submenu's action, and "Menu" is added for the
        // menu: ">M_Create" gives the menu M_CreateMenu and the action M_Create. Through that
        // action UpdateControls hides the whole submenu.
        menu->setObjectName(QString::fromUtf8(row.Name + 1) + QStringLiteral("Menu"));
        menu->menuAction()->setObjectName(QString::fromUtf8(row.Name + 1));
        continue;
      }
      if (row.Name[0] == '<') {
        menu = top;
        continue;
      }
      QAction* action = menu->addAction(QString::fromUtf8(row.Caption));
      action->setObjectName(QString::fromUtf8(row.Name));
    }
  };
  M_Edit = new QMenu(QStringLiteral("Редактирование"), this);
  M_Edit->setObjectName(QStringLiteral("M_Edit"));
  fillMenu(M_Edit, kLibEditItems);
  // The clipboard may have changed since: "Вставить" follows it when the
  // menu opens.
  connect(M_Edit, &QMenu::aboutToShow, this, [this] { UpdatePasteCommand(); });
  M_Library = new QMenu(QStringLiteral("Библиотека"), this);
  M_Library->setObjectName(QStringLiteral("M_Library"));
  fillMenu(M_Library, kLibLibraryItems);
  ContextPopup = new QMenu(this);
  ContextPopup->setObjectName(QStringLiteral("ContextPopup"));
  fillMenu(ContextPopup, kLibContextItems);
  for (const char* name : {"TB_Tree", "TB_ReadOnly", "TB_LargeIcons", "TB_SmallIcons", "TB_List",
                           "M_ReadOnly", "M_Tree", "M_LargeIcons", "M_SmallIcons", "M_List"})
    Action(name)->setCheckable(true);
  // The view styles are one choice: the menu shows them as radio items.
  for (const auto& names : {std::array{"TB_LargeIcons", "TB_SmallIcons", "TB_List"},
                            std::array{"M_LargeIcons", "M_SmallIcons", "M_List"}}) {
    // The tool bar and the menu get a group each. In one common group, checking a button would
    // uncheck the menu item of the same style.
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (const char* name : names) group->addAction(Action(name));
  }
  Action("TB_Tree")->setChecked(true);
  Action("M_Tree")->setChecked(true);
  Action("M_Cut")->setShortcut(QKeySequence::Cut);
  Action("M_Copy")->setShortcut(QKeySequence::Copy);
  Action("M_Paste")->setShortcut(QKeySequence::Paste);
  // The context menu shows the edit menu's keys; they act from the window's
  // own items, so the copies answer them only while the menu has the focus.
  const std::pair<const char*, QKeySequence> contextKeys[] = {
      {"M_Cut1", QKeySequence::Cut},
      {"M_Copy1", QKeySequence::Copy},
      {"M_Paste1", QKeySequence::Paste},
      {"M_Delete1", QKeySequence(Qt::Key_Delete)}};
  for (const auto& [name, key] : contextKeys) {
    Action(name)->setShortcut(key);
    Action(name)->setShortcutContext(Qt::WidgetShortcut);
  }
  // Shown in the menu; the window's own key handling opens the help.
  Action("M_Help")->setShortcut(QKeySequence(Qt::Key_F1));
  Action("M_Help")->setShortcutContext(Qt::WidgetShortcut);
  // A shortcut works when its action belongs to a widget of the active window. Adding the menu's
  // actions to the window itself makes the keys work while the menu is closed.
  addActions(M_Edit->actions());
  addActions(M_Library->actions());

  // Uses triggered, which is sent when the user picks an action but not when setChecked changes
  // it. UpdateControls can therefore set the check marks without starting commands.
  auto on = [this](const char* name, auto handler) {
    connect(Action(name), &QAction::triggered, this, handler);
  };
  on("TB_Up", [this] { TB_UpClick(); });
  on("M_ParentFolder", [this] { TB_UpClick(); });
  on("TB_Tree", [this] { M_TreeClick(); });
  on("M_Tree", [this] { M_TreeClick(); });
  on("TB_ReadOnly", [this] { M_ReadOnlyClick(); });
  on("M_ReadOnly", [this] { M_ReadOnlyClick(); });
  on("M_Open", [this] { M_OpenClick(); });
  on("M_Open1", [this] { M_OpenClick(); });
  on("M_Help", [this] { M_HelpClick(); });
  // The menu item is shown when UpdateControls finds an example for the object; the false here
  // opens it, while the true there just asks.
  on("M_Example", [this] {
    const QList<QTreeWidgetItem*> selected = SelectedItems();
    if (selected.size() == 1) ShowObjectExample(ItemPath(selected.first()), false);
  });
  on("M_SelectAll", [this] { M_SelectAllClick(); });
  on("M_SelectAll1", [this] { M_SelectAllClick(); });
  on("M_AboutStdBlocks", [this] { M_AboutStdBlocksClick(); });
  on("M_AboutStdBlocks1", [this] { M_AboutStdBlocksClick(); });
  on("TB_Configs", [] { LibraryHost().EditBlockPanelConfigs(); });
  on("TB_Copy", [this] { CopyToClipboard(false); });
  on("M_Copy", [this] { CopyToClipboard(false); });
  on("M_Copy1", [this] { CopyToClipboard(false); });
  on("M_Properties", [this] { M_PropertiesClick(); });
  on("M_Properties1", [this] { M_PropertiesClick(); });
  on("TB_Prop", [this] { M_PropertiesClick(); });
  // The row number is the style passed to SetViewStyle, and UpdateControls compares ListStyle with
  // the same numbering. The two tables must keep the same order.
  const char* styles[][2] = {{"TB_LargeIcons", "M_LargeIcons"}, {"TB_SmallIcons", "M_SmallIcons"},
                             {"TB_List", "M_List"}};
  for (int32_t style = 0; style < 3; ++style)
    for (const char* name : styles[style])
      on(name, [this, style] {
        if (Updating) return;
        SetViewStyle(style);
        UpdateControls();
      });
}

QAction* TLibForm::Action(const char* name) const {
  // Searches the window's children at all depths, so items in submenus are found too. The callers
  // use the result without a test: a misspelt name gives a null pointer.
  return findChild<QAction*>(QString::fromUtf8(name));
}

// RelPath uses backslashes between folders, the file system path uses slashes. With the root
// "/lib" and RelPath "Math\Filters" the result is "/lib/Math/Filters". The replacement is done on
// a copy, so RelPath keeps its form.
QString TLibForm::GetFolderPath() const {
  const QString root = RootFolderOf(RootIndex);
  if (RelPath.isEmpty()) return root;
  return root + u'/' + QString(RelPath).replace(u'\\', u'/');
}

// --- The folder tree ---

void TLibForm::RebuildTree(bool navigate, bool keepSelection) {
  const bool savedUpdating = Updating;
  // Root and path are noted before the tree is cleared, so that GoTo can return to the same folder
  // among the new nodes.
  const int32_t root = RootIndex;
  const QString path = RelPath;
  Updating = true;
  if (TLibFormsList* shared = LibFormsList()) {
    // The list begins with two default images: 0 for a folder, 1 for a hidden folder. FillTreeNode
    // passes these numbers to LoadObjectIcons, so the order of the two Add calls matters. Nodes
    // hold icons of their own, and clearing the list does not blank the trees of other windows.
    shared->TreeImages.Clear();
    const QImage stdLib = LibraryHost().LibIcon(0, 16);
    shared->TreeImages.Add(stdLib);
    QImage hidden = stdLib;
    {
      QPainter painter(&hidden);
      painter.drawImage(0, 0, LibraryHost().HiddenMark());
    }
    shared->TreeImages.Add(hidden);
  }
  TreeView1->clear();
  const bool hadLibrary = true;
  (void)hadLibrary;
  const struct {
    const QString* Title;
    int32_t Root;
    bool DisplayNames;
  } roots[] = {{&LibraryRootTitle(), 0, false}, {&PanelRootTitle(), 1, true}};
  // The position in this table becomes the node's top-level index, which GoTo and GetTreeSelection
  // use as RootIndex: 0 is the library, 1 the panel. Adding a root in front would shift both.
  for (const auto& r : roots) {
    auto* node = new QTreeWidgetItem(TreeView1, QStringList{*r.Title});
    if (TLibFormsList* shared = LibFormsList()) node->setIcon(0, IconOfImage(shared->TreeImages.Image(0)));
    // The note about too many folders goes on the root's caption. Root captions are not used to
    // build paths, so the extra text cannot spoil navigation.
    if (!FillTreeNode(node, RootFolderOf(r.Root), r.DisplayNames, 0))
      node->setText(0, node->text(0) + u' ' + Texts.TooManyFolders);
  }
  if (navigate) GoTo(root, path, keepSelection);
  Updating = savedUpdating;
}

// Reads one folder and, through itself, the folders below it, then puts the child nodes in order.
// False means the depth limit was met somewhere below; the nodes read so far stay in the tree.
bool TLibForm::FillTreeNode(QTreeWidgetItem* node, const QString& folder, bool useDisplayNames,
                            int depth) {
  const bool allowStd = LibraryHost().AllowStdLibObjectsEditing();
  // A service folder is passed over as a success, leaving its node without children. The test
  // stands before the depth check, so such a folder does not cause the warning about too many
  // folders.
  if (!allowStd && IsServiceFolder(folder)) return true;
  // The root has depth 0. Folders at depth 64 are still read; one at depth 65 keeps its node but
  // its content is not looked at, which also ends the walk on a folder that leads back to itself.
  if (depth > kLibTreeDepthLimit) return false;
  QStringList order;
  const bool ordered = ReadOrderList(folder, &order);
  const bool locked = LibFormsList() && LibFormsList()->Locked;
  bool ok = true;
  QList<QTreeWidgetItem*> children;
  for (const QString& name : LibraryFolderEntries(folder, true)) {
    const QString path = QDir(folder).filePath(name);
    if (!allowStd && IsServiceFolder(path)) continue;
    const bool visible = IsObjectVisibleInCurrentConfig(path, QString());
    // With changes locked, a folder hidden in the current configuration is left out together with
    // everything below it. Unlocked, it is listed with its hidden picture so that it can be shown
    // again.
    if (locked && !visible) continue;
    // Display names apply to the direct children of the panel root, because the recursive call
    // passes false. The caption must still let FolderNameOfNodeText recover the folder name, since
    // paths are built from it.
    const QString caption =
        useDisplayNames ? MakeDisplayNodeText(name, ReadLibraryDisplayName(path)) : name;
    auto* child = new QTreeWidgetItem(QStringList{caption});
    if (TLibFormsList* shared = LibFormsList()) {
      const int32_t index = LoadObjectIcons(path, QString(), 0, 1, !visible, nullptr, &shared->TreeImages);
      if (index >= 0 && index < shared->TreeImages.Count())
        child->setIcon(0, IconOfImage(shared->TreeImages.Image(index)));
    }
    // The recursive call stands first in the expression. With ok in front, one failed folder would
    // stop the reading of its later neighbours.
    ok = FillTreeNode(child, path, false, depth + 1) && ok;
    children.append(child);
  }
  if (ordered) {
    // Goes through the order list backwards and moves each match to the front. With the list A, B
    // and the children C, B, A, the steps give B, C, A and then A, B, C: listed folders come first
    // in list order, the others keep their order after them.
    for (int i = order.size() - 1; i >= 0; --i) {
      const QString entry = order[i].trimmed();
      for (int j = 0; j < children.size(); ++j)
        if (FolderNameOfNodeText(children[j]->text(0)).compare(entry, Qt::CaseInsensitive) == 0) {
          children.move(j, 0);
          break;
        }
    }
  } else {
    std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
      return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
  }
  node->addChildren(children);
  node->setExpanded(false);
  return ok;
}

void TLibForm::CopyTreeFrom(TLibraryWindowLink* other) {
  // Copies the nodes of another window instead of reading the folders again. The window itself is
  // refused as a source, because clearing its tree would delete the nodes to be copied.
  auto* source = dynamic_cast<TLibForm*>(other);
  if (!source || source == this) return;
  const int32_t root = RootIndex;
  const QString path = RelPath;
  const bool saved = Updating;
  Updating = true;
  TreeView1->clear();
  for (int i = 0; i < source->TreeView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* from = source->TreeView1->topLevelItem(i);
    auto* to = new QTreeWidgetItem(TreeView1, QStringList{from->text(0)});
    to->setIcon(0, from->icon(0));
    CopyTreeItemChildren(from, to);
  }
  GoTo(root, path, true);
  Updating = saved;
}

// Turns the current node into a root index and a path with backslashes. The names are collected
// from the node upwards and each is put in front: Filters, then Math, gives "Math\Filters". With
// no current node the answer is the library root with an empty path.
void TLibForm::GetTreeSelection(int32_t* rootIndex, QString* relativePath) const {
  *rootIndex = 0;
  relativePath->clear();
  QTreeWidgetItem* item = TreeView1->currentItem();
  if (!item) return;
  QStringList parts;
  while (item->parent()) {
    parts.prepend(FolderNameOfNodeText(item->text(0)));
    item = item->parent();
  }
  *rootIndex = TreeView1->indexOfTopLevelItem(item);
  *relativePath = parts.join(u'\\');
}

// The one way to change folders: sets RootIndex and RelPath, selects the tree node, then refreshes
// the title, list and commands. False means that the root does not exist in the tree, or that its
// missing folder was not created.
bool TLibForm::GoTo(int32_t rootIndex, const QString& relativePath, bool keepSelection) {
  QString path = relativePath;
  while (path.endsWith(u'\\') || path.endsWith(u'/')) path.chop(1);
  if (rootIndex < 0 || rootIndex >= TreeView1->topLevelItemCount()) return false;
  QTreeWidgetItem* rootNode = TreeView1->topLevelItem(rootIndex);
  // Compared before RelPath is overwritten. The selection is kept when the same folder is filled
  // again; in another folder the remembered files would mean nothing.
  const bool keep = keepSelection && path.compare(RelPath, Qt::CaseInsensitive) == 0;
  RelPath = path;
  RootIndex = rootIndex;
  const bool saved = Updating;
  // Selecting a node below would otherwise call TreeView1Change and enter this method again. Each
  // return after this point puts the saved value back, so a new exit must do the same.
  Updating = true;
  QString caption;
  if (!path.isEmpty()) {
    QTreeWidgetItem* node = rootNode;
    bool complete = true;
    for (const QString& segment : path.split(u'\\', Qt::SkipEmptyParts)) {
      QTreeWidgetItem* found = nullptr;
      // Compares the folder name inside the node's text, with upper and lower case distinct. A
      // panel caption that also shows a display name is matched by its folder.
      for (int i = 0; i < node->childCount() && !found; ++i)
        if (FolderNameOfNodeText(node->child(i)->text(0)) == segment) found = node->child(i);
      if (!found) {
        complete = false;
        break;
      }
      node = found;
    }
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
    TreeView1->setCurrentItem(node);
    // When part of the path no longer exists, the deepest folder found is selected and the members
    // are read back from the tree. If Old is gone, "Math\Filters\Old" becomes "Math\Filters".
    if (!complete) GetTreeSelection(&RootIndex, &RelPath);
    caption = RelPath;
    // Without a backslash lastIndexOf gives -1, so mid starts at 0 and the whole name is used;
    // "Math\Filters" gives "Filters".
    LibraryHost().SetLibraryWindowCaption(this, RelPath.mid(RelPath.lastIndexOf(u'\\') + 1));
  } else {
    const QString folder = RootFolderOf(rootIndex);
    if (!IsFolderPath(folder)) {
      const std::string question =
          rootIndex == 0 ? "Папка библиотек не существует. Создать ее?"
                         : "Папка панели блоков не существует. Создать ее?";
      // The starting value counts as a refusal. If the same question was the last one asked, it is
      // not put again and the missing folder is taken as declined, so repeated refreshes do not
      // bring up the same message.
      int answer = 7;
      if (question != LastFolderQuestion) {
        LastFolderQuestion = question;
        answer = MessageBoxByKey(rootIndex == 0 ? "Library_RootLibDoesntExist"
                                                : "Library_RootPanelDoesntExist",
                                 reinterpret_cast<const char16_t*>(QString::fromStdString(question).utf16()),
                                 nullptr, 4 | 32);
      }
      if (answer != 6) {
        GetTreeSelection(&RootIndex, &RelPath);
        // Taking the current item away leaves the selection: the root node
        // is deselected itself, and once more after the click or key that
        // chose it, whose handling would select it again.
        rootNode->setSelected(false);
        TreeView1->setCurrentItem(nullptr);
        // The window is given as the context, so the call is dropped if the window is deleted
        // first. The node is looked up again by its index because the tree may have been rebuilt
        // in between, and nothing is done if the folder exists by then.
        QTimer::singleShot(0, this, [this, rootIndex] {
          QTreeWidgetItem* node = TreeView1->topLevelItem(rootIndex);
          if (!node || IsFolderPath(RootFolderOf(rootIndex))) return;
          const bool was = Updating;
          Updating = true;
          node->setSelected(false);
          if (TreeView1->currentItem() == node) TreeView1->setCurrentItem(nullptr);
          Updating = was;
        });
        Updating = saved;
        return false;
      }
      if (!MakeFolderPath(folder)) {
        const std::string name = folder.toUtf8().toStdString();
        const char* const placeholders[] = {"%s", name.c_str(), nullptr};
        MessageBoxByKeyFmt(16, "CantCreateDir", u"Невозможно создать папку\n\"%s\"", placeholders);
        Updating = saved;
        return false;
      }
      // Reported right after the folder is made, before the list is filled from it.
      if (rootIndex == 1) LibraryHost().BlockPanelFolderCreated();
    }
    TreeView1->setCurrentItem(rootNode);
    caption = rootNode->text(0);
    LibraryHost().SetLibraryWindowCaption(this, caption);
  }
  if (RootIndex == 1) {
    if (TBlockPanelLink* panel = BlockPanelLink()) {
      const QString name = panel->GetConfigurationName();
      if (!name.isEmpty()) caption += u' ' + QString(Texts.ConfigInCaption).replace(QStringLiteral("%s"), name);
    }
  }
  setWindowTitle(caption);
  // The list is filled before SetReportView, which sizes the columns to their content and redraws
  // the icons of the rows present. UpdateControls follows explicitly because selection signals are
  // ignored under Updating.
  FillList(keep);
  SetReportView(RootIndex == 1);
  UpdateControls();
  Updating = saved;
  return true;
}

void TLibForm::TreeView1Change() {
  if (Updating) return;
  int32_t root = 0;
  QString path;
  GetTreeSelection(&root, &path);
  GoTo(root, path, false);
}

void TLibForm::TB_UpClick() {
  if (RelPath.isEmpty()) return;
  // "Math\Filters" is cut at 4 and leads to "Math". "Math" has no separator, so the path becomes
  // empty, which is the root itself; from there the command does nothing.
  const qsizetype cut = RelPath.lastIndexOf(u'\\');
  GoTo(RootIndex, cut < 0 ? QString() : RelPath.left(cut), false);
}

void TLibForm::M_OpenClick() {
  const TListViewData* data = SoleSelectedData();
  if (!data || !data->IsFolder) return;
  // The record belongs to a row that GoTo deletes when it refills the list. GoTo works on its own
  // copy of the path, so the name remains usable there.
  GoTo(RootIndex, RelPath.isEmpty() ? data->FileName : RelPath + u'\\' + data->FileName, false);
}

void TLibForm::M_TreeClick() {
  if (Updating) return;
  // Asks isHidden and not isVisible: a tree in a window that is not on screen is not visible,
  // although it has not been switched off.
  const bool show = TreeView1->isHidden();
  TreeView1->setVisible(show);
  Updating = true;
  Action("TB_Tree")->setChecked(show);
  Action("M_Tree")->setChecked(show);
  Updating = false;
}

void TLibForm::M_ReadOnlyClick() {
  if (Updating) return;
  TLibFormsList* shared = LibFormsList();
  if (!shared) return;
  // The lock is kept in the shared list, not in this window. The clicked action has already
  // toggled its own mark; ShowLockState sets the marks of button and menu item together from the
  // shared value.
  shared->Locked = !shared->Locked;
  shared->ApplyLock();
  setFocus();
}

void TLibForm::ShowLockState(bool locked) {
  const bool saved = Updating;
  Updating = true;
  Action("TB_ReadOnly")->setChecked(locked);
  Action("M_ReadOnly")->setChecked(locked);
  // In the report view the lock decides whether there is a state column, so the icons change
  // between 32x16 and 16x16 and have to be drawn again.
  if (IsReportView()) ShowListIcons(*this);
  Updating = saved;
}

void TLibForm::M_HelpClick() {
  if (!LibraryHost().HelpAvailable()) return;
  const TListViewData* data = SoleSelectedData();
  if (!data || data->IsFolder) return;
  ShowObjectHelp(data->FullPath, false);
}

// Answers plain F1 and returns true when it was used. Shift, Alt and Ctrl are tested, other flags
// such as the keypad's are ignored. Without help the key is left to the normal handling.
bool TLibForm::FormShortCut(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  if (key != Qt::Key_F1 || held != Qt::NoModifier || !LibraryHost().HelpAvailable()) return false;
  // The help of the one selected block is tried first, if the list has the focus. If it cannot be
  // shown, or a folder or several objects are selected, the help of the window opens instead.
  if (ListView1->hasFocus()) {
    const QList<QTreeWidgetItem*> selected = SelectedItems();
    const TListViewData* data = selected.size() == 1 ? ItemData(selected.first()) : nullptr;
    if (data && !data->IsFolder && ShowObjectHelp(data->FullPath, false)) return true;
  }
  LibraryHost().OpenLibraryWindowHelp();
  return true;
}

void TLibForm::keyPressEvent(QKeyEvent* event) {
  if (FormShortCut(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TLibForm::M_AboutStdBlocksClick() {
  MessageBoxByGroupKey(
      "TLibForm", "Msg_AboutStdBlocks",
      u"Стандартные блоки и библиотеки входят в установочный комплект ZPX и в файлы обновлений. "
      u"Если их удалить или переименовать, при очередном обновлении они могут быть "
      u"восстановлены под прежними именами, поэтому удаление и переименование таких блоков или "
      u"библиотек отключено в интерфейсе пользователя. Если необходимо изменить название "
      u"стандартной вкладки панели блоков, видимое пользователю, это можно сделать в ее "
      u"параметрах без переименования библиотеки, соответствующей этой вкладке. Если необходимо "
      u"убрать стандартный блок или стандартную вкладку из панели блоков, их можно скрыть во "
      u"всех конфигурациях панели, не удаляя с диска.",
      64, nullptr);
}

// --- The list ---

TListViewData* TLibForm::ItemData(QTreeWidgetItem* item) {
  // The cast also accepts a null item, so callers may pass what they have and test the result.
  auto* entry = dynamic_cast<TLibListItem*>(item);
  return entry ? &entry->Data : nullptr;
}

QString TLibForm::ItemPath(QTreeWidgetItem* item) {
  const TListViewData* data = ItemData(item);
  return data ? data->FullPath : QString();
}

// Goes through the rows from top to bottom, so the result is in the order of the list.
// UpdateControls relies on this when it takes first and last as the upper and lower ends of the
// selection.
QList<QTreeWidgetItem*> TLibForm::SelectedItems() const {
  QList<QTreeWidgetItem*> selected;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
    if (ListView1->topLevelItem(i)->isSelected()) selected.append(ListView1->topLevelItem(i));
  return selected;
}

const TListViewData* TLibForm::SoleSelectedData() const {
  const QList<QTreeWidgetItem*> selected = SelectedItems();
  return selected.size() == 1 ? ItemData(selected.first()) : nullptr;
}

void TLibForm::ClearList() {
  ListView1->clear();
  LargeIcons.Clear();
  SmallIcons.Clear();
  // Puts the default images in front of the objects' own pictures: 0 to 3 are the normal ones, 4
  // to 7 their hidden variants. A hidden folder therefore has index 0 + 4 = 4. The lists are
  // refilled on each clearing, so these positions hold before AddItem runs.
  for (int32_t hidden = 0; hidden < 2; ++hidden)
    for (int32_t i = 0; i < kListHiddenOffset; ++i) {
      QImage large = LibraryHost().LibIcon(i, 32);
      QImage small = LibraryHost().LibIcon(i, 16);
      if (hidden) {
        QPainter painter(&small);
        painter.drawImage(0, 0, LibraryHost().HiddenMark());
      }
      LargeIcons.Add(large);
      SmallIcons.Add(small);
    }
}

// Returns the default image number: 0 for a folder, 1 for a block, 2 for other files. A link is
// judged by its target, so a link to a block gets the block's picture; a link that cannot be
// resolved counts as other.
int32_t TLibForm::IconKind(const TListViewData& data) const {
  if (data.IsFolder) return 0;
  QString path = data.FullPath;
  if (path.endsWith(QString::fromUtf16(kSideLink), Qt::CaseInsensitive)) {
    const QString target = ResolveLibraryLink(path);
    if (!target.isEmpty()) path = target;
  }
  return path.endsWith(BlockExtensionWithDot(), Qt::CaseInsensitive) ? 1 : 2;
}

void TLibForm::FillList(bool keepSelection) {
  const QString folder = GetFolderPath();
  // With the folder gone the list is emptied, yet it still gets its default images.
  if (!IsFolderPath(folder)) {
    ClearList();
    return;
  }
  // The selected paths are noted before ClearList deletes the rows. They are stored in upper case,
  // as they are compared that way further down.
  QStringList remembered;
  if (keepSelection)
    for (QTreeWidgetItem* item : SelectedItems()) remembered.append(FileNameInUpperCase(ItemPath(item)));
  const bool saved = Updating;
  Updating = true;
  ClearList();
  const bool panelTree = RootIndex == 1;
  PanelOrder.clear();
  // Read before the rows are made, because AddItem looks up their place in PanelOrder.
  if (panelTree) ReadOrderList(folder, &PanelOrder);
  const bool allowStd = LibraryHost().AllowStdLibObjectsEditing();
  QList<QTreeWidgetItem*> added;
  for (const QString& name : LibraryFolderEntries(folder, true)) {
    const QString path = QDir(folder).filePath(name);
    if (!allowStd && IsServiceFolder(path)) continue;
    if (QTreeWidgetItem* item = AddItem(true, path, false, panelTree)) added.append(item);
  }
  QStringList listedBases;
  const QStringList files = LibraryFolderEntries(folder, false);
  const QString extensions[] = {BlockExtensionWithDot(), SchemeExtensionWithDot(),
                                QString::fromUtf16(kSideLink)};
  // Three passes list blocks first, then schemes, then links. The base name is noted in each pass
  // so that the last one can tell which names are taken.
  for (int pass = 0; pass < 3; ++pass) {
    for (const QString& name : files) {
      if (!name.endsWith(extensions[pass], Qt::CaseInsensitive)) continue;
      const QString base = FileNameInUpperCase(LibraryBaseName(name));
      // A link gives way to an object of the same base name: with a block "Pump" in the folder, a
      // link "PUMP" is not listed. The name counts as taken even when AddItem left the block out
      // as hidden.
      if (pass == 2 && listedBases.contains(base)) continue;
      listedBases.append(base);
      if (QTreeWidgetItem* item = AddItem(false, QDir(folder).filePath(name), false, false))
        added.append(item);
    }
  }
  for (QTreeWidgetItem* item : added)
    if (remembered.contains(FileNameInUpperCase(ItemPath(item)))) item->setSelected(true);
  SortList();
  Updating = saved;
}

// Creates a row and puts it at the end of the list; the order is made later by SortList. Null
// means that the path is already listed, if that was to be checked, or that the object is hidden
// while changes are locked.
QTreeWidgetItem* TLibForm::AddItem(bool isFolder, const QString& fullPath, bool checkExisting,
                                   bool useDisplayName) {
  if (checkExisting)
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
      if (ItemPath(ListView1->topLevelItem(i)).compare(fullPath, Qt::CaseInsensitive) == 0) return nullptr;
  const QString target = isFolder ? QString() : ResolveLibraryLink(fullPath);
  const bool visible = IsObjectVisibleInCurrentConfig(fullPath, target);
  if (LibFormsList() && LibFormsList()->Locked && !visible) return nullptr;
  auto* item = new TLibListItem;
  TListViewData& data = item->Data;
  data.IsFolder = isFolder;
  data.FullPath = fullPath;
  data.FileName = QFileInfo(fullPath).fileName();
  QString caption;
  if (isFolder && useDisplayName) {
    caption = MakeDisplayNodeText(data.FileName, ReadLibraryDisplayName(fullPath));
  } else {
    caption = isFolder ? data.FileName : LibraryBaseName(fullPath);
  }
  item->setText(0, caption);
  // An object is standard when its marker file exists. For a file this is the same name with
  // another extension; for a folder ObjectSideFileName gives the place, and the second assignment
  // replaces this one.
  data.Standard = !ExistingLibraryPath(ReplaceLibraryExtension(fullPath, QString::fromUtf16(kSideStandard)))
                       .isEmpty() &&
                  !isFolder;
  if (isFolder)
    data.Standard = !ExistingLibraryPath(ObjectSideFileName(fullPath, true, QString::fromUtf16(kSideStandard)))
                         .isEmpty();
  // IconKind reads IsFolder and FullPath, so both must be filled in by now. The pictures are added
  // to both lists in one call, keeping the single index right for either size.
  item->ImageIndex = LoadObjectIcons(fullPath, target, IconKind(data), kListHiddenOffset, !visible,
                                     &LargeIcons, &SmallIcons);
  data.Visible = visible;
  // The list owns the item from here on. It has to be in the list before its row number is asked
  // for below.
  ListView1->addTopLevelItem(item);
  ShowListItemIcon(*this, item);
  SetItemStatusText(item);
  ReadItemDescription(data, target);
  item->setToolTip(0, QString::fromUtf8(data.Description));
  if (RootIndex == 1) {
    const QString key = FolderNameOfNodeText(caption);
    int32_t index = -1;
    for (int i = 0; i < PanelOrder.size() && index < 0; ++i)
      if (PanelOrder[i].trimmed().compare(key, Qt::CaseInsensitive) == 0) index = i;
    // A listed object takes its position in the order list. The others get numbers behind the list
    // in the order they were added: with 3 entries, an unlisted item in row 5 gets 3 + 5 + 1 = 9.
    data.OrderIndex = index >= 0 ? index
                                 : int32_t(PanelOrder.size()) + ListView1->indexOfTopLevelItem(item) + 1;
  }
  return item;
}

void TLibForm::SetItemStatusText(QTreeWidgetItem* item) {
  // While changes are locked, the text of the second column is left as it is.
  if (LibFormsList() && LibFormsList()->Locked) return;
  const TListViewData* data = ItemData(item);
  if (!data) return;
  QString text;
  if (data->Standard) text = data->IsFolder ? Texts.ColStdFolder : Texts.ColStdBlock;
  if (!data->Visible) {
    // The comma is added when both notes apply, so a standard and hidden object reads as one
    // bracketed text. With neither, an empty text is written, which removes an earlier note.
    if (!text.isEmpty()) text += QStringLiteral(", ");
    text += data->IsFolder ? Texts.ColHiddenFolder : Texts.ColHiddenBlock;
  }
  if (!text.isEmpty()) text = u'(' + text + u')';
  if (ListView1->columnCount() < 2) ListView1->setColumnCount(2);
  item->setText(1, text);
}

void TLibForm::SortList() {
  QList<QTreeWidgetItem*> items;
  // Taking a row out of the view loses its selection, so the selected items are noted first. The
  // items themselves are kept and reinserted, so their records stay valid.
  QList<QTreeWidgetItem*> wasSelected = SelectedItems();
  while (ListView1->topLevelItemCount() > 0) items.append(ListView1->takeTopLevelItem(0));
  std::stable_sort(items.begin(), items.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    const TListViewData* da = ItemData(a);
    const TListViewData* db = ItemData(b);
    if (da && db) {
      // Two rows with an order number are compared by it alone, so in the panel folders and blocks
      // may be mixed as the order list says. Otherwise folders come before files, and names decide
      // within each group.
      if (da->OrderIndex >= 0 && db->OrderIndex >= 0) return da->OrderIndex < db->OrderIndex;
      if (da->IsFolder != db->IsFolder) return da->IsFolder;
    }
    return FolderNameOfNodeText(a->text(0)).compare(FolderNameOfNodeText(b->text(0)),
                                                    Qt::CaseInsensitive) < 0;
  });
  // Selection is kept across the reinsertion.
  ListView1->addTopLevelItems(items);
  for (QTreeWidgetItem* item : wasSelected) item->setSelected(true);
}

void TLibForm::SetViewStyle(int32_t style) {
  ViewStyle = style;
  // The report view is not stored as the user's choice, so SetReportView can return to the earlier
  // style when the panel is left.
  if (style != lvsReport) ListStyle = style;
  ShowListIcons(*this);
}

void TLibForm::SetReportView(bool on) {
  if (!on) {
    // Restores the style when the report view is really being left; otherwise the style in use is
    // kept and its icons need no redrawing.
    if (IsReportView()) SetViewStyle(ListStyle);
    ListView1->setHeaderHidden(true);
    ListView1->setColumnHidden(1, true);
    return;
  }
  // Remembers the style on entry. On a second call the view is already a report, and ListStyle
  // must not be overwritten by it.
  if (!IsReportView()) ListStyle = ViewStyle;
  ViewStyle = lvsReport;
  ListView1->setColumnCount(2);
  ListView1->setHeaderLabels({Texts.ColName, QString()});
  ListView1->setHeaderHidden(false);
  ListView1->setColumnHidden(1, false);
  // The icons are set before the columns are measured, as their width is part of the first column.
  ShowListIcons(*this);
  ListView1->resizeColumnToContents(0);
  ListView1->resizeColumnToContents(1);
}

bool TLibForm::CanPaste() const {
  const QMimeData* data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
  // Objects of a scheme and library blocks are both accepted. A clipboard without data gives
  // false.
  return data && (data->hasFormat(QString::fromLatin1(kClipboardItemsMime)) ||
                  data->hasFormat(QString::fromLatin1(kClipboardLibBlocksMime)));
}

// Covers the two paste actions that can be reached without the context menu; UpdateControls sets
// M_Paste1 just before that menu opens.
void TLibForm::UpdatePasteCommand() {
  const bool can = CanPaste();
  Action("M_Paste")->setEnabled(can);
  Action("TB_Paste")->setEnabled(can);
}

// Brings the actions into line with the selection, the folder, the lock and the clipboard. It sets
// every state anew and keeps none from the last call, so it may be called at any time and in any
// order with the other updates.
void TLibForm::UpdateControls() {
  const bool saved = Updating;
  Updating = true;
  const QList<QTreeWidgetItem*> selected = SelectedItems();
  const bool any = !selected.isEmpty();
  const bool one = selected.size() == 1;
  const bool allowStd = LibraryHost().AllowStdLibObjectsEditing();
  // Each value starts at -2 for an empty selection and is then built up by TriStateAdd, so the
  // tests below can tell none, all and mixed apart.
  int visible = -2, isProtected = -2, standard = -2, folder = -2;
  for (QTreeWidgetItem* item : selected) {
    const TListViewData* data = ItemData(item);
    if (!data) continue;
    TriStateAdd(visible, data->Visible);
    TriStateAdd(isProtected, data->Standard && !allowStd);
    TriStateAdd(standard, data->Standard);
    TriStateAdd(folder, data->IsFolder);
  }
  // True when no selected object is protected. A mixed selection gives -1 and an empty one -2, so
  // neither allows cutting or deleting.
  const bool unprotected = isProtected == 0;
  const bool report = IsReportView();
  const bool panelRoot = RootIndex == 1 && RelPath.isEmpty();
  auto set = [this](const char* name, bool enabled) { Action(name)->setEnabled(enabled); };
  auto show = [this](const char* name, bool shown) { Action(name)->setVisible(shown); };
  for (const char* name : {"M_AboutStdBlocks", "M_AboutStdBlocks1"}) show(name, any && isProtected != 0);
  set("TB_Up", !RelPath.isEmpty());
  set("M_ParentFolder", !RelPath.isEmpty());
  const char* styles[][2] = {{"TB_LargeIcons", "M_LargeIcons"}, {"TB_SmallIcons", "M_SmallIcons"},
                             {"TB_List", "M_List"}};
  for (int32_t style = 0; style < 3; ++style)
    for (const char* name : styles[style]) {
      set(name, !report);
      // The report view is none of the three.
      Action(name)->setChecked(!report && ListStyle == style);
    }
  const QTreeWidgetItem* firstItem = ListView1->topLevelItem(0);
  // For an empty list the index is -1 and the result null; the tests below do not use it then,
  // because nothing is selected.
  const QTreeWidgetItem* lastItem = ListView1->topLevelItem(ListView1->topLevelItemCount() - 1);
  for (const char* name : {"TB_MoveUp", "M_MoveUp", "TB_MoveDown", "M_MoveDown"}) show(name, report);
  set("TB_MoveUp", any && selected.first() != firstItem);
  set("M_MoveUp", any && selected.first() != firstItem);
  set("TB_MoveDown", any && selected.last() != lastItem);
  set("M_MoveDown", any && selected.last() != lastItem);
  show("M_RestoreDefOrder", false);
  for (const char* name : {"TB_Cut", "M_Cut", "TB_Delete", "M_Delete", "M_Cut1", "M_Delete1"})
    set(name, any && unprotected);
  for (const char* name : {"TB_Copy", "M_Copy", "M_Copy1"}) set(name, any);
  set("TB_Paste", CanPaste());
  set("M_Paste", CanPaste());
  set("M_Paste1", CanPaste());
  show("M_Properties", one);
  show("M_Properties1", one);
  set("TB_Prop", one);
  show("M_Rename1", one && unprotected);
  show("M_Open", one && folder == 1);
  show("M_Open1", one && folder == 1);
  // The default entry matches what ListView1DblClick does: a folder is opened, for other objects
  // the properties are shown.
  ContextPopup->setDefaultAction(Action(folder == 1 ? "M_Open1" : "M_Properties1"));
  show("M_SelectAll", ListView1->topLevelItemCount() > 0);
  show("M_SelectAll1", ListView1->topLevelItemCount() > 0);
  // New objects are made in the folder, so the context menu offers them on
  // an empty spot only.
  show("M_Create", !any);
  const bool locked = LibFormsList() && LibFormsList()->Locked;
  Action("TB_ReadOnly")->setChecked(locked);
  Action("M_ReadOnly")->setChecked(locked);
  Action("TB_Tree")->setChecked(!TreeView1->isHidden());
  Action("M_Tree")->setChecked(!TreeView1->isHidden());
  show("M_InsertLink", !(report && panelRoot));
  // Inside a library of the panel the new object is called a folder; at the panel root and in the
  // whole library tree it is a library.
  const QString createCaption =
      RootIndex == 1 && !RelPath.isEmpty() ? Texts.CreateFolder : Texts.CreateLibrary;
  Action("M_CreateLibrary")->setText(createCaption);
  Action("M_CreateLibrary1")->setText(createCaption);
  set("M_CopyBlock", !panelRoot);
  set("M_CopyBlock1", !panelRoot);
  // Needs one unprotected file in the selection and exactly one block on the clipboard, so that it
  // is clear what replaces what.
  const bool replace = one && unprotected && folder == 0 && ClipboardBlockCount() == 1;
  set("M_Replace", replace);
  set("M_Replace1", replace);
  show("M_ReplaceWithLink", allowStd && one && folder == 0);
  // The test for one comes first, as first() must not be called on an empty list. With true as its
  // last argument ShowObjectHelp is used for its answer; M_HelpClick passes false to open the
  // help.
  const bool help = LibraryHost().HelpAvailable() && one && !ItemPath(selected.first()).isEmpty() &&
                    ShowObjectHelp(ItemPath(selected.first()), true);
  show("M_Help", help);
  show("M_Example", one && !ItemPath(selected.first()).isEmpty() &&
                        ShowObjectExample(ItemPath(selected.first()), true));
  const bool configs = BlockPanelConfigs().Count() > 0 && !CurrentPanelConfiguration().isEmpty();
  for (const char* name : {"M_HideInCurrentConfig", "M_HideInCurrentConfig1"}) {
    show(name, configs);
    set(name, any);
    // Offers hiding when the whole selection is visible. A mixed selection gives -1 and offers
    // showing, so the command brings the objects to one state. The action's data carries the same
    // choice: -1 to hide, 1 to show.
    const bool hide = any && visible == 1;
    Action(name)->setText(hide ? Texts.HideInCurrentConfig : Texts.ShowInCurrentConfig);
    Action(name)->setData(hide ? -1 : 1);
  }
  for (const char* name : {"M_MakeStandard1", "M_MakeStandard"}) {
    show(name, allowStd);
    set(name, one);
    // The caption names the change to be made, not the present state: a standard library gets the
    // text for making it non-standard.
    const bool isFolder = folder == 1;
    const bool isStd = standard == 1;
    Action(name)->setText(isFolder ? (isStd ? Texts.MakeNonStdLib : Texts.MakeStdLib)
                                   : (isStd ? Texts.MakeNonStdBlock : Texts.MakeStdBlock));
  }
  Updating = saved;
}

void TLibForm::UpdateStatusBar() {
  const QList<QTreeWidgetItem*> selected = SelectedItems();
  if (selected.isEmpty()) {
    StatusBar1->clear();
    return;
  }
  // For several objects the count replaces the %d in the translated text; a single one is
  // described by its caption and, in brackets, its kind and states.
  if (selected.size() > 1) {
    StatusBar1->setText(QString(Texts.StatusSelected)
                            .replace(QStringLiteral("%d"), QString::number(selected.size())));
    return;
  }
  const TListViewData* data = ItemData(selected.first());
  if (!data) return;
  QString text = selected.first()->text(0) + QStringLiteral(" (") +
                 (data->IsFolder ? Texts.StatusLib : Texts.StatusBlock);
  if (data->Standard)
    text += QStringLiteral(", ") + (data->IsFolder ? Texts.ColStdFolder : Texts.ColStdBlock);
  if (!data->Visible)
    text += QStringLiteral(", ") + (data->IsFolder ? Texts.ColHiddenFolder : Texts.ColHiddenBlock);
  StatusBar1->setText(text + u')');
}

void TLibForm::M_SelectAllClick() {
  // Selecting the rows would otherwise refresh the commands through the selection signal; here
  // this is done once, after the whole list is selected.
  Updating = true;
  ListView1->selectAll();
  Updating = false;
  UpdateControls();
  UpdateStatusBar();
}

void TLibForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // A drag flag left over from before the window lost the focus would keep the right button from
    // opening its menu.
    Dragging = false;
    UpdateStatusBar();
  }
}

void TLibForm::ListView1DblClick(QTreeWidgetItem* item) {
  Dragging = false;
  const TListViewData* data = ItemData(item);
  if (!data) return;
  if (data->IsFolder) {
    // With several objects selected M_OpenClick would do nothing, as it needs a single one. The
    // selection is therefore reduced to the clicked folder.
    ListView1->clearSelection();
    item->setSelected(true);
    M_OpenClick();
  } else {
    M_PropertiesClick();
  }
}

// --- Dragging ---

bool TLibForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1->viewport()) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      // Any block drag of this program enters, told by its data: the record
      // may still hold the objects of a right-button drop whose menu has
      // closed. Where it may be dropped is decided as it moves.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Done before the test of Kind below: for a drag from a scheme window it is this call that
      // fills the record.
      if (event->type() == QEvent::DragEnter) TakeSchemeSelectionDrag(drag->mimeData());
      const QMimeData* data = drag->mimeData();
      const bool ours = data && (data->hasFormat(QString::fromLatin1(kLibraryBlockFilesMime)) ||
                                 data->hasFormat(TSysWinForm::SelectionDragMime()));
      // Entering is accepted wherever the pointer is, because Qt sends no move events to a widget
      // that refused the entry. From then on ListView1DragOver decides by position.
      const bool accepted = ours && BlockDragData.Kind != 0 &&
                            (event->type() == QEvent::DragEnter || ListView1DragOver(drag->position().toPoint()));
      drag->setDropAction(Qt::MoveAction);
      drag->setAccepted(accepted);
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      drop->setDropAction(Qt::MoveAction);
      drop->accept();
      // The drop is handled before EndSchemeSelectionDrag, which resets the record that the drop
      // reads.
      ListView1DragDrop(drop->position().toPoint());
      EndSchemeSelectionDrag();
      return true;
    }
    if (event->type() == QEvent::DragLeave) EndSchemeSelectionDrag();
    // The right button may start a drag: its context menu waits for the
    // release, and a drag that started takes the release instead.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
      return true;
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton && !Dragging) {
        // The commands are refreshed first, so the menu opens with entries that fit the present
        // selection and clipboard.
        UpdateControls();
        ContextPopup->popup(ListView1->viewport()->mapToGlobal(mouse->position().toPoint()));
        return true;
      }
    }
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Notes where the button went down and lets the view handle the press as well, so the object
      // is selected before it can be dragged.
      ListView1MouseDown(mouse->position().toPoint(), mouse->button() == Qt::RightButton);
    } else if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      ListView1MouseMove(mouse->position().toPoint(), mouse->buttons());
      // A move with a button held is kept from the view, which would otherwise extend the
      // selection while the pointer travels to the drag threshold.
      if (Dragging || (mouse->buttons() & (Qt::LeftButton | Qt::RightButton))) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TLibForm::ListView1MouseDown(QPoint at, bool right) {
  Dragging = false;
  DownX = at.x();
  DownY = at.y();
  RightDown = right;
}

void TLibForm::ListView1MouseMove(QPoint at, Qt::MouseButtons buttons) {
  if (!(buttons & (Qt::LeftButton | Qt::RightButton))) {
    Dragging = false;
    return;
  }
  if (Dragging) return;
  // Pressed at 100,100, a move to 105,95 is still within the threshold, while 106,100 starts the
  // drag.
  if (std::abs(at.x() - DownX) <= kDragThreshold && std::abs(at.y() - DownY) <= kDragThreshold) return;
  // Fills BlockDragData from the selection; MakeMimeData builds its data from that record and so
  // has to come after it.
  ListView1StartDrag();
  QMimeData* data = BlockDragData.MakeMimeData();
  // A set DragRunner takes the place of the real drag. It does not own the data, which is deleted
  // here, whereas a QDrag takes over what setMimeData gives it.
  if (DragRunner) {
    DragRunner(data);
    delete data;
  } else {
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (const TLibImageList* images = BlockDragData.GetDragImages())
      drag->setPixmap(QPixmap::fromImage(images->Image(BlockDragData.DragImageIndex)));
    drag->setHotSpot(QPoint(BlockDragData.HotSpotX, BlockDragData.HotSpotY));
    // exec returns when the drag is over, so the record stays filled for the drop target until the
    // cleanup below.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
  }
  StatusBar1EndDrag();
}

void TLibForm::ListView1StartDrag() {
  // Starts a new record, so nothing that was kept from an earlier right-button drop is mixed with
  // the objects dragged now. Kind 1 stands for library objects, in contrast to the 2 set in
  // TakeSchemeSelectionDrag.
  BlockDragData.Keep = false;
  BlockDragData.Kind = 1;
  BlockDragData.SourceFolder = GetFolderPath();
  BlockDragData.Paths.clear();
  BlockDragData.AnyFolder = false;
  BlockDragData.Items.clear();
  BlockDragData.RightButton = RightDown;
  BlockDragData.SourceWindow = this;
  int32_t firstImage = -1;
  for (QTreeWidgetItem* item : SelectedItems()) {
    TListViewData* data = ItemData(item);
    if (!data) continue;
    if (BlockDragData.Items.empty()) firstImage = static_cast<TLibListItem*>(item)->ImageIndex;
    // Keeps the address of the row's own record, not a copy. The paths are stored separately as
    // text and do not depend on the rows.
    BlockDragData.Items.push_back(data);
    BlockDragData.AnyFolder = BlockDragData.AnyFolder || data->IsFolder;
    BlockDragData.Paths.append(data->FullPath);
  }
  const TLibImageList& images = ViewStyle == lvsLargeIcons ? LargeIcons : SmallIcons;
  // No object gives -1, a single one its own picture, and two or more the common picture with
  // index 3.
  const int32_t index = BlockDragData.Paths.isEmpty()      ? -1
                        : BlockDragData.Paths.size() > 1 ? kSeveralObjectsImage
                                                           : firstImage;
  // The hot spot is the middle of the picture: 16,16 for a width and height of 32.
  BlockDragData.SetDragImage(&images, index, images.Width() / 2, images.Height() / 2);
  Dragging = true;
}

void TLibForm::TakeSchemeSelectionDrag(const QMimeData* data) {
  // A scheme window's drag starts here for the library: as any start of a
  // drag, it takes the record over from a right-button drop that kept it for
  // its menu's command.
  if (!data || !TSysWinForm::DragSource || !data->hasFormat(TSysWinForm::SelectionDragMime())) return;
  BlockDragData.Keep = false;
  BlockDragData.Kind = 2;
  BlockDragData.Items.clear();
  BlockDragData.SourceSubsystem = TSysWinForm::DragSource;
  // Marks that this window filled the record for a scheme's drag, so EndSchemeSelectionDrag knows
  // that it has to clear it.
  SchemeSelectionDrag = true;
}

void TLibForm::EndSchemeSelectionDrag() {
  // A drag of library objects can also leave the list and come back. Its record was not taken
  // here, so it must survive until StatusBar1EndDrag.
  if (!SchemeSelectionDrag) return;
  SchemeSelectionDrag = false;
  BlockDragData.Reset();
}

void TLibForm::StatusBar1EndDrag() {
  BlockDragData.Reset();
  Dragging = false;
}

void TLibForm::CopyToClipboard(bool cut) {
  std::vector<TLibraryClipboardEntry> entries;
  for (QTreeWidgetItem* item : SelectedItems())
    if (const TListViewData* data = ItemData(item)) entries.push_back({data->FullPath, data->IsFolder});
  // With nothing selected the clipboard keeps its content.
  if (entries.empty()) return;
  CopyLibraryObjectsToClipboard(entries, cut);
}

// Gives an existing row a new path without refilling the list, so its place and selection remain.
// The caption follows the same rules as in AddItem, apart from the display name, which the caller
// decides on.
void TLibForm::UpdateItem(QTreeWidgetItem* item, const QString& newPath, bool useDisplayName, bool refreshIcon) {
  TListViewData* data = ItemData(item);
  if (!data) return;
  data->FullPath = newPath;
  data->FileName = QFileInfo(newPath).fileName();
  const QString caption = data->IsFolder ? (useDisplayName ? MakeDisplayNodeText(data->FileName,
                                                                                  ReadLibraryDisplayName(newPath))
                                                           : data->FileName)
                                         : LibraryBaseName(newPath);
  const bool saved = Updating;
  Updating = true;
  item->setText(0, caption);
  // Read after FullPath has changed, since the description belongs to the file under its new name.
  // A folder has no link target.
  ReadItemDescription(*data, data->IsFolder ? QString() : ResolveLibraryLink(newPath));
  item->setToolTip(0, QString::fromUtf8(data->Description));
  Updating = saved;
  if (refreshIcon) RefreshItemIcon(item);
}

// Loads the picture again with the same arguments as AddItem, so both give the same result for an
// object. It uses the Visible and Standard values stored in the record; a caller that changes
// these states has to update the record first.
void TLibForm::RefreshItemIcon(QTreeWidgetItem* item) {
  auto* entry = dynamic_cast<TLibListItem*>(item);
  if (!entry) return;
  const TListViewData& data = entry->Data;
  const QString target = data.IsFolder ? QString() : ResolveLibraryLink(data.FullPath);
  entry->ImageIndex = LoadObjectIcons(data.FullPath, target, IconKind(data), kListHiddenOffset, !data.Visible,
                                      &LargeIcons, &SmallIcons);
  const bool saved = Updating;
  Updating = true;
  ShowListItemIcon(*this, entry);
  SetItemStatusText(item);
  Updating = saved;
}
