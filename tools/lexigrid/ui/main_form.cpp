/*
 * Connects the main window's menu to the table frame and its document. The constructor depends on
 * its order: widgets with default texts, then language, fonts and translation, then the data, the
 * saved settings, and last the file from the command line. Menu handlers pass the work to the
 * frame or the document and report failures or show the new file name; many then refresh which
 * commands are enabled. The form holds the table data and the frame only points at it, which also
 * fixes the order of destruction.
 */
#include "tools/lexigrid/ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QTableView>

#include "platform/native_file_names.h"
#include "platform/qt_dialog_language.h"
#include "tools/lexigrid/command_line.h"
#include "tools/lexigrid/frame_texts.h"
#include "tools/lexigrid/interface_translation.h"
#include "tools/lexigrid/message_boxes.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"
#include "tools/lexigrid/window_settings.h"
#include "tools/lexigrid/ui/form_fonts.h"
#include "tools/lexigrid/ui/form_translation.h"
#include "tools/lexigrid/ui/table_edit_frame.h"

namespace lexigrid {

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("MainForm"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  setFont(font);
  TableEditFrame1 = new TTableEditFrame(this);
  setCentralWidget(TableEditFrame1);
  TTableEditFrame* frame = TableEditFrame1;

  // Creates a menu command owned by the form. Its object name is the key by which TranslateForm
  // later replaces the Russian default text.
  auto item = [this](QMenu* menu, const char* name, const QString& text, auto handler,
                     QKeySequence key = {}) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, handler);
    menu->addAction(action);
    return action;
  };
  // Wraps a handler so that the menu is refreshed after it, since a command may show or hide the
  // grid on which the enabled states depend.
  auto updating = [this](auto call) {
    return [this, call] {
      call();
      UpdateMenuItems();
    };
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
  file->setObjectName(QStringLiteral("M_File"));
  M_New = item(file, "M_New", QStringLiteral("Новый"), updating([this] { NewTable(); }),
               QKeySequence(Qt::CTRL | Qt::Key_N));
  M_Load = item(file, "M_Load", QStringLiteral("Загрузить..."), updating([this] { M_LoadClick(); }),
                QKeySequence(Qt::CTRL | Qt::Key_O));
  M_Save = item(file, "M_Save", QStringLiteral("Сохранить"), updating([this] { M_SaveClick(); }),
                QKeySequence(Qt::CTRL | Qt::Key_S));
  M_SaveAs = item(file, "M_SaveAs", QStringLiteral("Сохранить как..."), updating([this] { M_SaveAsClick(); }));
  file->addSeparator();
  M_ImportCSV = item(file, "M_ImportCSV", QStringLiteral("Импорт CSV..."), updating([this] { M_ImportCSVClick(); }),
                     QKeySequence(Qt::CTRL | Qt::Key_I));
  M_ExportCSV = item(file, "M_ExportCSV", QStringLiteral("Экспорт CSV..."), [] {});
  file->addSeparator();
  M_CreateTable = item(file, "M_CreateTable", QStringLiteral("Создать интерполяционную таблицу"),
                       [this] { M_CreateTableClick(); });
  QMenu* record = menuBar()->addMenu(QStringLiteral("Запись"));
  record->setObjectName(QStringLiteral("M_Record"));
  M_AddRecord = item(record, "M_AddRecord", QStringLiteral("Добавить запись"),
                     updating([this] { M_AddRecordClick(); }), QKeySequence(Qt::Key_Insert));
  record->addSeparator();
  M_DeleteRecord = item(record, "M_DeleteRecord", QStringLiteral("Удалить запись"),
                        updating([this] { M_DeleteRecordClick(); }));
  QMenu* column = menuBar()->addMenu(QStringLiteral("Колонка"));
  column->setObjectName(QStringLiteral("M_Column"));
  M_AddArgumentCol = item(column, "M_AddArgumentCol", QStringLiteral("Добавить аргумент"),
                          updating([this] { M_AddArgumentColClick(); }));
  M_AddValueCol = item(column, "M_AddValueCol", QStringLiteral("Добавить значение"),
                       updating([this] { M_AddValueColClick(); }));
  column->addSeparator();
  M_SortByArgs = item(column, "M_SortByArgs", QStringLiteral("Сортировать по аргументам"),
                      updating([this] { M_SortByArgsClick(); }));
  column->addSeparator();
  M_DeleteColumn = item(column, "M_DeleteColumn", QStringLiteral("Удалить колонку"),
                        updating([this] { M_DeleteColumnClick(); }));
  QMenu* view = menuBar()->addMenu(QStringLiteral("Вид"));
  view->setObjectName(QStringLiteral("M_View"));
  // A checkable action has flipped its mark before its handler runs; the
  // frame's toggles flip it themselves.
  M_ColParams = item(view, "M_ColParams", QStringLiteral("Параметры колонки"), updating([this] {
                       M_ColParams->setChecked(!M_ColParams->isChecked());
                       M_ColParamsClick();
                     }));
  M_Info = item(view, "M_Info", QStringLiteral("Информация"), updating([this] {
                  M_Info->setChecked(!M_Info->isChecked());
                  M_InfoClick();
                }));
  QMenu* check = menuBar()->addMenu(QStringLiteral("Проверка"));
  check->setObjectName(QStringLiteral("M_Check"));
  M_MarkEqualArgs = item(check, "M_MarkEqualArgs", QStringLiteral("Пометить одинаковые аргументы"),
                         [this] { M_MarkEqualArgsClick(); });
  check->addSeparator();
  M_FindEmptyArg = item(check, "M_FindEmptyArg", QStringLiteral("Найти отдельное пустое поле"),
                        [this] { M_FindEmptyArgClick(); });
  M_FindNextEqArgs = item(check, "M_FindNextEqArgs", QStringLiteral("Найти следующую помеченную запись"),
                          [this] { M_FindNextEqArgsClick(); });
  // Place and size for a start without saved settings. The menu bar lies inside the window's area,
  // so its height is added to the 421 pixels meant for the rest.
  resize(680, 421 + menuBar()->sizeHint().height());
  move(192, 121);

  // Interface: folders, language, fonts, texts.
  const QString program = arguments.isEmpty() ? QCoreApplication::applicationFilePath() : arguments[0];
  // Has to come before Qt's translations are installed and before any group is read, as both
  // depend on the language.
  SetupInterfaceLanguage(program);
  // Qt's own parts (the file dialogs, the buttons of message boxes) speak
  // the interface language too.
  InstallQtDialogTranslations(InterfaceLanguage.toStdString());
  ApplyHintFontReplacement();
  ApplyFontReplacement(this);
  TInterfaceGroupHolder holder;
  holder.ReadGroup("General");
  // Selects an entry of the group just read and offers its caption as a replacement for the
  // variable's present text, which is the default.
  auto replace = [&holder](const char* key, QString& text) {
    holder.SelectObject(key);
    holder.ReplaceText(itkCaption, text);
  };
  // These two texts are shared: each later TranslateForm call puts them on the buttons it is
  // given, so they are set before any dialog is opened.
  replace("_OKButton", CommonOkText);
  replace("_CancelButton", CommonCancelText);
  Title = QStringLiteral("Таблица интерполяции");
  replace("_Title", Title);
  LoadFrameTexts(holder);
  TInterfaceGroupHolder formHolder;
  TranslateForm(formHolder, this, "TMainForm", nullptr, nullptr);
  // The frame is translated with a group of its own, named after its class, which replaces the
  // form's group in the holder.
  TranslateForm(formHolder, frame, "TTableEditFrame", nullptr, nullptr);
  // With an empty display name Qt adds no program name to the window titles.
  QApplication::setApplicationDisplayName(QString());
  // The translated title doubles as the application name, which the start code uses as the caption
  // when it reports an uncaught error.
  QApplication::setApplicationName(Title);
  DefaultCaption = Title;
  setWindowTitle(Title);

  // The document works on the form's own objects from here on, so this precedes the settings and
  // the loading of a file.
  frame->SetData(&Source, &Table, &DefectMap);
  frame->TopLineBevel->show();
  // The frame's panel toggles flip the marks of these two items themselves, so it needs the
  // actions.
  frame->ColParamsItem = M_ColParams;
  frame->InfoItem = M_Info;
  // Comes before the setChecked calls below, because an action that is not checkable shows no
  // mark.
  M_ColParams->setCheckable(true);
  M_Info->setCheckable(true);

  settingsPath_ = WindowSettingsPath(program);
  TUTF8MemIniFile ini;
  if (ini.LoadFromFile(settingsPath_)) {
    TWindowSettings settings;
    // The present state goes in first, as the defaults that reading the file may overwrite.
    settings.Left = x();
    settings.Top = y();
    settings.Width = width();
    settings.Height = height();
    settings.ColParams = M_ColParams->isChecked();
    settings.Info = M_Info->isChecked();
    settings.LastDir = frame->Document.LastDir;
    ReadWindowSettings(ini, settings);
    move(settings.Left, settings.Top);
    resize(settings.Width, settings.Height);
    // Maximized only after the move and resize, so that the window has the saved normal size to
    // return to.
    if (settings.Max) setWindowState(windowState() | Qt::WindowMaximized);
    M_ColParams->setChecked(settings.ColParams);
    // setChecked does not emit triggered, so no menu handler runs and the panel has to be brought
    // in line by hand; the same holds for the information panel.
    frame->UpdateColParamsPanel();
    M_Info->setChecked(settings.Info);
    frame->UpdateInfoPanel();
    frame->Document.LastDir = settings.LastDir;
  }
  M_ExportCSV->setVisible(false);

  const TCommandLine command = ProcessCommandLine(arguments);
  // The command line can switch the warning on but not off.
  frame->Document.GenerationWarning = frame->Document.GenerationWarning || command.GenerationWarning;
  if (!command.FileName.isEmpty()) {
    // A failed load shows its error and the constructor goes on, so the window still opens.
    if (frame->Document.LoadFromFile(command.FileName, true))
      ShowFileInCaption();
    else
      ShowLoadError(command.FileName);
  }
  UpdateMenuItems();
}

TMainForm::~TMainForm() {
  // The frame goes before the data it shows.
  TableEditFrame1->SetData(nullptr, nullptr, nullptr);
  // Left to Qt, the frame would be deleted by the base class destructor, which runs after the
  // form's members are gone. Taking it out of the window passes its ownership here, so it can be
  // deleted while the data still exists.
  delete takeCentralWidget();
  DefectMap.Clear();
  Table.Clear();
}

void TMainForm::M_LoadClick() {
  if (TableEditFrame1->Document.Load())
    ShowFileInCaption();
  else
    ShowLoadError(TableEditFrame1->Document.LastPath);
}

void TMainForm::M_SaveClick() {
  if (!TableEditFrame1->Document.Save()) ShowWriteError(TableEditFrame1->Document.LastPath);
}

void TMainForm::M_SaveAsClick() {
  if (TableEditFrame1->Document.SaveAs())
    ShowFileInCaption();
  else
    ShowWriteError(TableEditFrame1->Document.LastPath);
}

void TMainForm::M_ImportCSVClick() {
  if (!TableEditFrame1->Document.ImportCSV())
    MessageBoxByKey("NotImported", QStringLiteral("Импорт не выполнен"), nullptr, 16);
}

void TMainForm::M_CreateTableClick() {
  // Override cursors form a stack, so the call needs its matching restore, or the whole program
  // would keep the wait cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TableEditFrame1->CreateTable(nullptr);
  QApplication::restoreOverrideCursor();
}

void TMainForm::M_AddRecordClick() { TableEditFrame1->AddRecord(); }
void TMainForm::M_DeleteRecordClick() { TableEditFrame1->DeleteRecord(); }
void TMainForm::M_AddArgumentColClick() { TableEditFrame1->AddArgumentColumn(); }
void TMainForm::M_AddValueColClick() { TableEditFrame1->AddValueColumn(); }
void TMainForm::M_SortByArgsClick() { TableEditFrame1->SortByArguments(); }
void TMainForm::M_DeleteColumnClick() { TableEditFrame1->DeleteColumn(); }
void TMainForm::M_ColParamsClick() { TableEditFrame1->ToggleColParams(); }
void TMainForm::M_InfoClick() { TableEditFrame1->ToggleInfo(); }
void TMainForm::M_MarkEqualArgsClick() { TableEditFrame1->MarkEqualArgs(true); }
void TMainForm::M_FindEmptyArgClick() { TableEditFrame1->FindEmptyArg(false, true); }
void TMainForm::M_FindNextEqArgsClick() { TableEditFrame1->FindNextMarked(false, true); }

void TMainForm::UpdateMenuItems() {
  // isHidden tells whether the grid itself was hidden. isVisible would also be false while the
  // window is not yet on screen, as during the constructor's call, and would disable everything.
  // Commands that work without a grid, such as New, Load, Import and the ones that add records or
  // columns, are not in the list and stay enabled.
  const bool on = !TableEditFrame1->DrawGrid1->isHidden();
  for (QAction* action : {M_ColParams, M_Info, M_DeleteRecord, M_DeleteColumn, M_SortByArgs, M_Save, M_SaveAs,
                          M_FindEmptyArg, M_MarkEqualArgs, M_FindNextEqArgs, M_CreateTable, M_ExportCSV})
    action->setEnabled(on);
}

// Shows the file name without its folder: for data/axis.dat the caption ends in " - axis.dat".
void TMainForm::ShowFileInCaption() {
  setWindowTitle(Title + QStringLiteral(" - ") +
                 ShownFileNameText(QFileInfo(TableEditFrame1->Document.FileName).fileName()));
}

void TMainForm::NewTable() {
  // The caption loses the old file name only when a new document was really made; otherwise the
  // old one is still open.
  if (TableEditFrame1->Document.NewDocument()) setWindowTitle(Title);
}

void TMainForm::WriteSettings() {
  TUTF8MemIniFile ini;
  // The existing file is read first so that its other entries are there when it is written again.
  ini.LoadFromFile(settingsPath_);
  TWindowSettings settings;
  // For a maximized window this is the size it returns to, not the size of the screen; the current
  // geometry serves when Qt has no valid one.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  // The place is the frame's corner, which move() takes at the next start;
  // the size is the client area's, which resize() takes. Both are written
  // only in the normal state, where the frame is the one the window had.
  settings.Left = frameGeometry().x();
  settings.Top = frameGeometry().y();
  settings.Width = normal.width();
  settings.Height = normal.height();
  settings.ColParams = M_ColParams->isChecked();
  settings.Info = M_Info->isChecked();
  settings.LastDir = TableEditFrame1->Document.LastDir;
  // A maximized window that has been minimized carries both states, so testing for minimized first
  // settles which one is reported.
  const TWindowShowState state = isMinimized()   ? TWindowShowState::Minimized
                                 : isMaximized() ? TWindowShowState::Maximized
                                                 : TWindowShowState::Normal;
  WriteWindowSettings(ini, settings, state);
  ini.UpdateFile();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // True means that closing must not go on. The settings are therefore written only for a close
  // that really happens, whether it came from the user or from a termination signal.
  if (TableEditFrame1->Document.QuerySave()) {
    event->ignore();
    return;
  }
  WriteSettings();
  event->accept();
}

}  // namespace lexigrid
