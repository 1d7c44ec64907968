// The main window's menus and tool bars, built from tables: every item is a
// QAction whose objectName is the item's name, so that the state rules,
// translations and tests reach it by name.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <iterator>
#include <utility>

#include "editor/ui/control_bar.h"
#include "execution/ui/run_tool_bar_form.h"
#include "foundation/ui/command_icons.h"
#include "foundation/ui/menu_group_index.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_paths.h"
#include "library/library_host.h"
#include "shell/main_image_lists.h"
#include "shell/ui/main_form.h"
#include "shell/unbuilt_commands.h"
#include "variables/ui/var_grid_images.h"

namespace {

// The pictures of the main and the disabled image lists the tool bars name,
// by the commands whose pictures they are; models draw them by their icon
// codes too.
constexpr struct {
  int32_t Index;
  const char* Command;
} kMainListCommands[] = {
    {4, "B_Undo"},    {5, "B_Redo"},         {14, "B_LayerEditor"}, {16, "B_Save"},
    {21, "B_Load"},   {22, "B_New"},         {23, "RunButton"},     {24, "StopButton"},
    {25, "ResetButton"}, {26, "StepButton"}, {27, "CalcModeButton"}, {28, "EditModeButton"}};
constexpr int32_t kShowNameHeaderImage = 18;
constexpr int32_t kLibraryIconKinds = 4;

void PutListImage(TStdImageList& list, int32_t index, const QPixmap& picture) {
  if (picture.isNull()) return;
  if (list.Images.size() <= size_t(index)) list.Images.resize(size_t(index) + 1);
  list.Images[size_t(index)] = picture;
}

void FillCommandImageLists(TMainImageLists& lists) {
  const QSize size(lists.MainImageList.Width, lists.MainImageList.Height);
  for (const auto& row : kMainListCommands) {
    const QIcon icon = CommandIcon(QString::fromLatin1(row.Command));
    if (icon.isNull()) continue;
    PutListImage(lists.MainImageList, row.Index, icon.pixmap(size));
    PutListImage(lists.DisImageList, row.Index, icon.pixmap(size, QIcon::Disabled));
  }
  const QPixmap header = VarGridImage(TVarGridImage::ShowNameHeader);
  PutListImage(lists.MainImageList, kShowNameHeaderImage, header);
  // The library's pictures of its object kinds, as its windows show them:
  // 0 a folder, 1 a block, 2 a subsystem, 3 several objects.
  for (int32_t kind = 0; kind < kLibraryIconKinds; ++kind) {
    PutListImage(lists.LargeLibIcons, kind,
                 QPixmap::fromImage(LibraryHost().LibIcon(kind, lists.LargeLibIcons.Width)));
    PutListImage(lists.SmallLibIcons, kind,
                 QPixmap::fromImage(LibraryHost().LibIcon(kind, lists.SmallLibIcons.Width)));
  }
}

}  // namespace

namespace {

struct TMainMenuItemRow {
  const char* Parent;  // the menu's object name
  const char* Name;
  const char* Caption;
  const char* Shortcut;  // empty: none
  bool Submenu;
  bool Hidden;
};

// Top-level menus and their items, in their order.
constexpr TMainMenuItemRow kMainMenuRows[] = {
    {"MainMenu1", "M_File1", "&Файл", "", true, false},
    {"M_File1", "M_NewSystem", "&Новый", "", false, false},
    {"M_File1", "M_Templates", "По &шаблону", "", true, false},
    {"M_Templates", "TemplateItem1", "TemplateItem1", "", false, true},
    {"M_File1", "M_LoadSystem", "&Загрузить...", "Ctrl+O", false, false},
    {"M_File1", "M_LoadInCopy", "Загрузить, не закрывая...", "", false, false},
    {"M_File1", "M_SaveSystem", "&Сохранить", "Ctrl+S", false, false},
    {"M_File1", "M_SaveAs", "Сохранить &как...", "", false, false},
    {"M_File1", "M_SaveTemplate", "Сохранить шаблон...", "", false, false},
    {"M_File1", "M_PrintSetup", "&Настройка принтера...", "", false, false},
    {"M_File1", "M_Print", "&Печать...", "", false, false},
    {"M_File1", "M_Quit", "Вы&ход", "", false, false},
    {"M_File1", "M_HistoryItem", "M_HistoryItem", "", false, true},
    {"MainMenu1", "M_System1", "&Система", "", true, false},
    {"M_System1", "M_Undo1", "&Отмена", "Ctrl+Z", false, false},
    {"M_System1", "M_Redo1", "&Возврат", "Ctrl+R", false, false},
    {"M_System1", "M_EditMode", "Режим редактирования", "F2", false, false},
    {"M_System1", "M_CalcMode", "Режим моделирования", "F3", false, false},
    {"M_System1", "M_Search", "Поиск...", "Ctrl+F", false, false},
    {"M_System1", "M_GlobalStruct", "&Структуры...", "", false, false},
    {"M_System1", "M_ConnectionStyles", "Ст&или связей и шин...", "", false, false},
    {"M_System1", "M_Classes", "Классы блоков и связей...", "", false, false},
    {"M_System1", "M_ClassFilters", "Фильтры по классам...", "", false, false},
    {"M_System1", "M_SchemeGlobal", "Глобальные параметры...", "", false, false},
    {"M_System1", "M_Stat", "Информация...", "", false, false},
    {"M_System1", "M_CompileModels", "Компилировать модели", "Ctrl+F9", false, false},
    {"M_System1", "M_RebuildModels", "Перекомпилировать все модели", "", false, false},
    {"M_System1", "M_Translation", "Перевод", "", true, false},
    {"M_Translation", "M_TranslLanguages", "Языки схемы...", "", false, false},
    {"M_Translation", "M_SaveTransl", "Сохранить файл перевода...", "", false, false},
    {"M_Translation", "M_TranslDivider", "", "", false, false},
    {"M_Translation", "M_LoadTranslations", "Загрузить перевод...", "", false, false},
    {"M_System1", "M_BatchProcess", "Пакетная обработка...", "", false, false},
    {"M_System1", "M_RegBlockFunctions", "Дополнительно", "", true, true},
    {"M_RegBlockFunctions", "FunctionItem1", "FunctionItem1", "", false, true},
    {"M_System1", "M_SystemLastDivider", "", "", false, false},
    {"MainMenu1", "M_CalcSubMenu", "&Расчет", "", true, false},
    {"M_CalcSubMenu", "M_Start", "Старт", "F9", false, false},
    {"M_CalcSubMenu", "M_Step", "Один такт", "F8", false, false},
    {"M_CalcSubMenu", "M_Stop", "Стоп", "F7", false, false},
    {"M_CalcSubMenu", "M_Reset", "Сброс", "Ctrl+F2", false, false},
    {"MainMenu1", "M_Service", "С&ервис", "", true, false},
    {"M_Service", "M_ZPX1", "Настройки ZPX...", "", false, false},
    {"M_Service", "M_AutoCompSetup", "Автокомпиляция...", "", false, false},
    {"M_Service", "M_Tools", "Расширения...", "", false, false},
    {"M_Service", "M_UTF8CCoding", "Кодирование UTF8 для Си", "", false, false},
    {"M_Service", "M_ExamplesListEdit", "Редактирование списка примеров...", "", false, false},
    {"M_Service", "M_BlockPanelConfigs", "Конфигурации библиотек блоков", "", true, false},
    {"M_BlockPanelConfigs", "M_EditBlockPanelConfigs", "Редактировать...", "", false, false},
    {"M_BlockPanelConfigs", "M_BlockPanelConfigsDivider", "", "", false, false},
    {"M_BlockPanelConfigs", "M_NoBlockPanelConfigs", "Все блоки", "", false, false},
    {"M_Service", "M_CheckForUpdates", "Проверить наличие обновлений...", "", false, false},
    {"M_Service", "M_ZpxGet", "Установка/удаление модулей...", "", false, false},
    {"M_Service", "M_Uninstall", "Полностью удалить ZPX...", "", false, false},
    {"M_Service", "M_InterfaceLanguage", "Язык интерфейса...", "", false, false},
    {"MainMenu1", "M_Windows1", "&Окна", "", true, false},
    {"M_Windows1", "M_Panels", "Панели", "", true, false},
    {"M_Panels", "M_GeneralButtons", "Общие", "", false, false},
    {"M_Panels", "M_RunButtons", "Расчет", "", false, false},
    {"M_Panels", "M_WinButtons", "Открытые окна", "", false, false},
    {"M_Panels", "M_BlockPanel", "Панель блоков", "", false, false},
    {"M_Panels", "M_PanelsToDefault", "В исходное состояние", "", false, false},
    {"M_Windows1", "M_NextWindow", "Следующее окно", "Ctrl+Tab", false, false},
    {"M_Windows1", "M_AllWindowsToCenter", "Все окна в центр монитора", "Ctrl+Shift+F10", false,
     false},
    {"M_Windows1", "M_WinConfigs", "Конфигурации", "", true, false},
    {"M_WinConfigs", "M_SaveWinConfig", "Сохранить...", "", false, false},
    {"M_WinConfigs", "M_DeleteWinConfig", "Удалить...", "", false, false},
    {"M_WinConfigs", "M_WinConfigsDivider", "", "", false, false},
    {"M_WinConfigs", "M_NoSavedWinConfigs", "(нет сохраненных)", "", false, false},
    {"M_Windows1", "M_RefreshWindows", "Обновить", "F5", false, false},
    {"M_Windows1", "M_MainWindow", "&Главное окно", "F10", false, false},
    {"M_Windows1", "M_LayerEditor", "Редактор &слоев", "F11", false, false},
    {"M_Windows1", "M_MainSystemWin", "Окно системы", "F12", false, false},
    {"M_Windows1", "M_LibWindow", "Окно библиотеки", "", false, false},
    {"M_Windows1", "M_NetworkConn", "Сетевые соединения", "", false, false},
    {"M_Windows1", "M_WinDivider", "", "", false, true},
    // The hidden item whose click every window item shares; the window
    // items follow it.
    {"M_Windows1", "M_Template1", "M_Template1", "", false, true},
    {"MainMenu1", "M_HelpSubMenu", "?", "", true, false},
    {"M_HelpSubMenu", "M_LoadExample", "Загрузить пример...", "", false, false},
    {"M_HelpSubMenu", "M_ChangeLog", "Список изменений", "", false, false},
    {"M_HelpSubMenu", "M_About", "О программе...", "", false, false},
};

struct TToolButtonRow {
  const char* Name;
  const char* Hint;
  const char* ShortcutOf;  // the menu item whose shortcut the hint names
};

constexpr TToolButtonRow kGeneralButtons[] = {
    {"B_New", "Создать новую систему", ""},
    {"B_Load", "Загрузить систему", "M_LoadSystem"},
    {"B_Save", "Сохранить систему", "M_SaveSystem"},
    {"B_Undo", "Отмена", "M_Undo1"},
    {"B_Redo", "Возврат", "M_Redo1"},
    {"B_LayerEditor", "Редактор слоев", ""},
};

// A row with an empty name is a separator.
constexpr TToolButtonRow kRunButtons[] = {
    {"EditModeButton", "Режим редактирования", "M_EditMode"},
    {"CalcModeButton", "Режим моделирования", "M_CalcMode"},
    {"", "", ""},
    {"RunButton", "Старт", "M_Start"},
    {"StepButton", "Один такт", "M_Step"},
    {"", "", ""},
    {"StopButton", "Стоп", "M_Stop"},
    {"", "", ""},
    {"ResetButton", "Сброс", "M_Reset"},
};

}  // namespace

void TMainForm::CreateMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(MainMenu1);
  for (const TMainMenuItemRow& row : kMainMenuRows) {
    const QString name = QString::fromUtf8(row.Name);
    QAction* action = nullptr;
    if (row.Submenu) {
      auto* menu = new QMenu(QString::fromUtf8(row.Caption), this);
      menu->setObjectName(name);
      action = menu->menuAction();
      if (QLatin1String(row.Parent) == QLatin1String("MainMenu1"))
        MainMenu1->addMenu(menu);
      else
        Menu(row.Parent)->addMenu(menu);
    } else {
      QMenu* parent = Menu(row.Parent);
      action = row.Caption[0] == '\0' ? parent->addSeparator()
                                       : parent->addAction(QString::fromUtf8(row.Caption));
      action->setParent(this);
      if (row.Caption[0] != '\0') parent->addAction(action);
    }
    action->setObjectName(name);
    if (row.Shortcut[0] != '\0') action->setShortcut(QKeySequence(QString::fromUtf8(row.Shortcut)));
    if (row.Hidden) action->setVisible(false);
  }
  // Redo answers the key most editors use for it too; the menu shows its own.
  Item("M_Redo1")->setShortcuts({Item("M_Redo1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  for (const char* name : {"M_HistoryItem", "M_SystemLastDivider", "M_WinDivider",
                           "M_NoBlockPanelConfigs", "M_SaveWinConfig", "M_DeleteWinConfig",
                           "M_WinConfigsDivider", "M_NoSavedWinConfigs"})
    Item(name)->setData(-1);
  Item("M_NoSavedWinConfigs")->setEnabled(false);
  for (const char* name : {"M_GeneralButtons", "M_RunButtons", "M_WinButtons", "M_BlockPanel",
                           "M_EditMode", "M_CalcMode"})
    Item(name)->setCheckable(true);
  // The groups a scheme window's menus merge by into the main menu's pop-up
  // copy: its "Редактирование" (1) and "Подсистема" (2) go after "Расчет".
  for (const auto& [name, group] : {std::pair{"M_File1", 0}, {"M_System1", 0},
                                    {"M_CalcSubMenu", 0}, {"M_Service", 8},
                                    {"M_Windows1", 9}, {"M_HelpSubMenu", 9}})
    SetMenuGroupIndex(Item(name), group);
}

void TMainForm::CreateToolBars() {
  ControlBar1 = new TControlBar(this, 31);
  ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
  auto makeBar = [this](const char* name, const auto& rows) {
    auto* bar = new QToolBar(ControlBar1);
    bar->setObjectName(QString::fromUtf8(name));
    bar->setMovable(false);
    for (const TToolButtonRow& row : rows) {
      if (row.Name[0] == '\0') {
        bar->addSeparator();
        continue;
      }
      QAction* action = bar->addAction(QString::fromUtf8(row.Hint));
      action->setObjectName(QString::fromUtf8(row.Name));
      action->setToolTip(QString::fromUtf8(row.Hint));
    }
    return bar;
  };
  GeneralToolbar = makeBar("GeneralToolbar", kGeneralButtons);
  // The run bar is its own form, docked into the control bar; its buttons
  // give this window's run operations.
  auto* runBar = new TRunToolBarForm(this);
  runBar->setParent(ControlBar1);
  runBar->Commands = {[this] { M_EditModeClick(); }, [this] { M_CalcModeClick(); },
                      [this] { M_StartClick(); },    [this] { M_StepClick(); },
                      [this] { M_StopClick(); },     [this] { M_ResetClick(); }};
  RunToolbar = runBar;
  RunToolBarForm = runBar;
  // The captions of the bars' own windows when they float.
  GeneralToolbar->setWindowTitle(QStringLiteral("Общие"));
  ControlBar1->PlaceBar(GeneralToolbar, 11, 2);
  ControlBar1->PlaceBar(RunToolbar, 11, 33);
  ApplyCommandIcons(ControlBar1);
  if (ImageLists) FillCommandImageLists(*ImageLists);
  ControlBar1->FitHeight();
  setCentralWidget(ControlBar1);
}

QString TMainForm::ToolButtonHint(const char* buttonName) const {
  auto hintOf = [this](const TToolButtonRow& row) {
    const auto own = toolButtonHints_.find(row.Name);
    QString hint = own != toolButtonHints_.end() ? own->second : QString::fromUtf8(row.Hint);
    if (QLatin1String(row.Name) == QLatin1String("B_LayerEditor")) {
      if (inputs_.EnableLayerEdit)
        return hint + QStringLiteral(" (") +
               Item("M_LayerEditor")->shortcut().toString(QKeySequence::NativeText) + u')';
      return hint + u' ' + DisabledBySettingsText;
    }
    if (row.ShortcutOf[0] == '\0') return hint;
    const QKeySequence shortcut = Item(row.ShortcutOf)->shortcut();
    return hint + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + u')';
  };
  // A button whose feature is missing says so on a second line.
  auto withReason = [buttonName](const QString& hint) {
    const QString missing = UnbuiltCommandReason(buttonName);
    return missing.isEmpty() ? hint : hint + u'\n' + missing;
  };
  for (const TToolButtonRow& row : kGeneralButtons)
    if (QLatin1String(row.Name) == QLatin1String(buttonName)) return withReason(hintOf(row));
  for (const TToolButtonRow& row : kRunButtons)
    if (QLatin1String(row.Name) == QLatin1String(buttonName)) return withReason(hintOf(row));
  return {};
}

void TMainForm::LoadToolButtonHints() {
  toolButtonHints_.clear();
  const QString path = GetLanguageFilePath();
  if (path.isEmpty()) return;
  auto load = [&](const char* group, const auto& rows, QWidget* bar, const char* caption) {
    TInterfaceGroupHolder holder;
    if (!holder.LoadGroup(path, group)) return;
    for (const TToolButtonRow& row : rows) {
      const std::u16string builtIn = QString::fromUtf8(row.Hint).toStdU16String();
      toolButtonHints_[row.Name] = QString::fromStdString(
          InterfaceText(holder, QString::fromLatin1(row.Name), 3, builtIn.c_str()));
    }
    // The bar's caption when it floats: its own window's.
    if (bar) bar->setWindowTitle(QString::fromStdString(holder.GetText(group, 1, caption)));
  };
  load("TGeneralToolbarForm", kGeneralButtons, GeneralToolbar, "Общие");
  load("TRunToolBarForm", kRunButtons, RunToolbar, "Расчет");
}

void TMainForm::UpdateToolButtonHints() {
  for (const TToolButtonRow& row : kGeneralButtons)
    Item(row.Name)->setToolTip(ToolButtonHint(row.Name));
  for (const TToolButtonRow& row : kRunButtons)
    if (row.Name[0] != '\0') Item(row.Name)->setToolTip(ToolButtonHint(row.Name));
}
