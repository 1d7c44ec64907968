#include "shell/ui/setup_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

#include "execution/calc_run_state.h"
#include "foundation/app_ini_file.h"
#include "foundation/dual_string.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/leading_decimal.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/page_visibility.h"
#include "foundation/ui/typed_combo_text.h"
#include "helper_objects/input_string_dialogs.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/ui/display_folder_frame.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/interface_tools_tab.h"
#include "platform/message_box_flags.h"
#include "service_api/auto_comp_ui_data_host.h"
#include "platform/ui/form_conventions.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"

namespace {

const QString kSetupLanguageSection = QStringLiteral("Language");

int32_t LeadingDecimalOfSetupText(const QString& text) {
  return LeadingDecimalInt32(QStringView(text));
}

QWidget* NewSetupPage(QTabWidget* tabs, const char* name, const char* caption) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  tabs->addTab(page, QString::fromUtf8(caption));
  new QVBoxLayout(page);
  return page;
}

QVBoxLayout* PageLayout(QWidget* page) { return static_cast<QVBoxLayout*>(page->layout()); }

QCheckBox* SetupCheck(QWidget* page, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), page);
  box->setObjectName(QString::fromLatin1(name));
  PageLayout(page)->addWidget(box);
  return box;
}

QLabel* SetupLabel(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// A number box with its arrows: the box carries the arrows' name and its
// text field the name of the edit the arrows are bound to.
QSpinBox* SetupSpin(QWidget* parent, const char* name, const char* editName, int min, int max,
                    int step = 1) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  if (auto* edit = spin->findChild<QLineEdit*>()) edit->setObjectName(QString::fromLatin1(editName));
  spin->setRange(min, max);
  spin->setSingleStep(step);
  return spin;
}

QLineEdit* SetupEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// A row of widgets on the page.
void SetupRow(QWidget* page, std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  row->addStretch(1);
  PageLayout(page)->addLayout(row);
}

void EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
  for (QWidget* w : widgets) w->setEnabled(on);
}

}  // namespace

TSetupForm::TSetupForm(QWidget* owner, bool withLanguageChoice) : QDialog(owner) {
  setObjectName(QStringLiteral("SetupForm"));
  setWindowTitle(QStringLiteral("Настройки ZPX"));
  CentreOnScreenWhenShown(this);
  setFont(FormFont());
  AskClientAddress = [](const QString& caption, const QString& label, QString* address) {
    const std::string c = caption.toStdString(), l = label.toStdString();
    char* text = InputStringUtf8(c.c_str(), l.c_str(), "", 100);
    if (!text) return false;
    *address = QString::fromUtf8(text);
    std::free(text);
    return true;
  };
  BuildPages();

  ShowCreateInterfaceControls(false);
  const bool languageWanted = withLanguageChoice && ProgramOptions.EnableIntModSettings;
  QString defaultLanguageName = QStringLiteral("По умолчанию (русский)");
  if (languageWanted)
    defaultLanguageName = QString::fromStdString(
        TranslatedText("TInitialLanguageSelectForm", "_DefaultLanguageName", kTextCaption,
                       u"По умолчанию (русский)"));

  // The fonts as designed, then the replacements in force.
  ApplyToControlTree(fontStore_, this, TFontTempStorage::ModeRemember, nullptr, false);
  if (WindowFontReplacement.Allowed)
    ApplyToControlTree(fontStore_, this, TFontTempStorage::ModeReplace, &WindowFontReplacement,
                       false);
  const QFont hint = QToolTip::font();
  savedHintFamily_ = hint.family();
  savedHintPixelSize_ = hint.pixelSize();
  savedHintPointSize_ = hint.pointSize();

  {
    TInterfaceGroupHolder holder;
    TranslateForm(holder, this, Button5, HelpButton, Button6);
  }
  Label22->setText(L_sec->text());
  L_HintTest->setToolTip(QStringLiteral("ABCD abcd АБВГ абвг ΑΒΓΔ αβγδ ∫ ∑ ∏"));
  Label1->setText(L_Font->text());

  updating_ = true;
  B_CheckScheme->setEnabled(MainForm && MainForm->State().SchemeRoot);
  currentLanguage_ = CurrentInterfaceLanguage.GetUtf8();
  bool languageListed = false;
  if (languageWanted) {
    QStringList languages;
    int index = -1;
    if (ListInterfaceVariants(QStringLiteral("Language"), &languages, defaultLanguageName, true,
                              &index)) {
      ComboBox1->addItems(languages);
      ComboBox1->setCurrentIndex(index);
      languageListed = true;
    }
  }
  languageListed_ = languageListed;
  ComboBox1->setVisible(languageListed);
  L_UILanguage->setVisible(languageListed);

  HelpButton->setVisible(HelpTopicAvailable != 0);
  if (StartParameters.ServerMode) {
    for (int i = PageControl1->count() - 1; i >= 0; --i)
      if (PageControl1->widget(i) != TCPTab) SetPageShown(PageControl1, i, false);
    PageControl1->setCurrentWidget(TCPTab);
  } else {
    PageControl1->setCurrentWidget(GeneralTab);
    SetPageShown(PageControl1, DebugTab, ProgramOptions.EnableDebugSettings);
    SetPageShown(PageControl1, InterfaceToolsTab, ProgramOptions.EnableIntModSettings);
  }

  AppIni.Open(false);
  lastDatFile_ = AppIni.ReadString(kSetupLanguageSection, QStringLiteral("LastDatFile"), QString());
  lastExportFile_ =
      AppIni.ReadString(kSetupLanguageSection, QStringLiteral("LastExportFile"), QString());
  TSetupValues values = SetupValuesFromSettings(ProgramSettings, ProgramOptions, RunSettings());
  values.LastDatFile = lastDatFile_;
  values.LastExportFile = lastExportFile_;
  ShowValues(values);
  FillFolderFrames();
  InterfaceTools->Tools().LastDatFile = lastDatFile_;
  InterfaceTools->Tools().LastExportFile = lastExportFile_;

  L_UDPnoTCP_Warning->setText(L_UDPnoTCP_Warning->text().replace(
      QStringLiteral("%NAME"), PageControl1->tabText(PageControl1->indexOf(TCPTab))));
  updating_ = false;
  // The data source is the scheme's models when it has auto-compiled ones.
  InterfaceTools->SetModelsHost(&AutoCompUIDataHost());
  auto* dataType = InterfaceTools->findChild<QComboBox*>(QStringLiteral("CB_DataType"));
  if (dataType && AutoCompUIDataHost().SchemeHasAutoCompiledModels()) dataType->setCurrentIndex(1);
  InterfaceTools->FillInterfaceDataList();
  EnableControls();
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpButton(this, HelpButton->isVisible() ? HelpButton : nullptr, key, handled, shift);
  });
}

TSetupForm::~TSetupForm() = default;

void TSetupForm::BuildPages() {
  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1);

  QWidget* p = GeneralTab = NewSetupPage(PageControl1, "GeneralTab", "Общие");
  CB_EnableUndo = SetupCheck(p, "CB_EnableUndo", "Разрешить отмену последних действий пользователя:");
  L_UndoSteps = SetupLabel(p, "L_UndoSteps", "число запоминаемых действий:");
  UpDown1 = SetupSpin(p, "UpDown1", "Edit1", 0, 1000);
  SetupRow(p, {L_UndoSteps, UpDown1});
  auto* historyLabel = SetupLabel(p, "L_FileHistorySize",
                                  "Размер предыстории (загружавшихся ранее файлов схем):");
  UpDown2 = SetupSpin(p, "UpDown2", "Edit2", 0, 100);
  SetupRow(p, {historyLabel, UpDown2});
  CB_WarnEditLibraryBlocks = SetupCheck(p, "CB_WarnEditLibraryBlocks",
                                        "Предупреждать об изменении параметров библиотечных блоков");
  CB_MoveConnPointsWithBlocks =
      SetupCheck(p, "CB_MoveConnPointsWithBlocks",
                 "Перемещать конечные точки связей вместе с блоками и шинами");
  CB_MoveConnLines =
      SetupCheck(p, "CB_MoveConnLines", "Разрешить перемещение отдельных отрезков связей");
  CB_AlwaysSaveConfigChanges = SetupCheck(p, "CB_AlwaysSaveConfigChanges",
                                          "Всегда запоминать изменения в конфигурации слоев");
  CB_ReuseZpxExe = SetupCheck(p, "CB_ReuseZpxExe",
                              "Использовать ранее запущенные копии ZPX при загрузке схем");
  CB_CloseWithLastWindow = SetupCheck(
      p, "CB_CloseWithLastWindow", "Завершать ZPX при закрытии последнего окна загруженной схемы");
  PageLayout(p)->addStretch(1);

  p = AppearanceTab = NewSetupPage(PageControl1, "AppearanceTab", "Внешний вид");
  L_UILanguage = SetupLabel(p, "L_UILanguage", "Язык интерфейса пользователя:");
  ComboBox1 = Named(new QComboBox(p), "ComboBox1");
  SetupRow(p, {L_UILanguage, ComboBox1});
  CB_NoSplashScreen = SetupCheck(p, "CB_NoSplashScreen", "Не показывать заставку при запуске ZPX");
  auto* zoomLabel = SetupLabel(p, "L_MouseWheelZoomPercent",
                               "Шаг масштабирования (%) колесом мыши при нажатой клавише Ctrl:");
  UpDown10 = SetupSpin(p, "UpDown10", "Edit26", 1, 1000);
  SetupRow(p, {zoomLabel, UpDown10});
  CB_ChangeWindowFont = SetupCheck(p, "CB_ChangeWindowFont", "Изменить шрифт в окнах");
  L_Font = SetupLabel(p, "L_Font", "Шрифт:");
  ComboBox3 = Named(new QComboBox(p), "ComboBox3");
  KeepTypedComboText(ComboBox3);
  SetupRow(p, {L_Font, ComboBox3});
  CB_ChangeHintFont = SetupCheck(p, "CB_ChangeHintFont", "Изменить шрифт всплывающих подсказок");
  Label1 = SetupLabel(p, "Label1", "Шрифт:");
  ComboBox4 = Named(new QComboBox(p), "ComboBox4");
  KeepTypedComboText(ComboBox4);
  L_FontZoom = SetupLabel(p, "L_FontZoom", "Масштаб:");
  Edit29 = SetupEdit(p, "Edit29");
  SetupRow(p, {Label1, ComboBox4, L_FontZoom, Edit29, SetupLabel(p, "Label4", "%")});
  // The sample field: a framed shape with the label over it, both in one
  // cell so that the label has the shape's bounds.
  Shape1 = Named(new QFrame(p), "Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setMinimumHeight(40);
  L_HintTest = SetupLabel(p, "L_HintTest", "Наведите курсор на это поле для тестирования подсказки");
  L_HintTest->setAlignment(Qt::AlignCenter);
  L_HintTest->setWordWrap(true);
  auto* sample = new QGridLayout;
  sample->addWidget(Shape1, 0, 0);
  sample->addWidget(L_HintTest, 0, 0);
  PageLayout(p)->addLayout(sample);
  PageLayout(p)->addStretch(1);

  p = SaveTab = NewSetupPage(PageControl1, "SaveTab", "Сохранение");
  CB_UseIndentsInSchemeFiles = SetupCheck(p, "CB_UseIndentsInSchemeFiles",
                                          "Использовать отступы в текстовом формате файлов схем");
  CB_MakeBackupFiles =
      SetupCheck(p, "CB_MakeBackupFiles", "Создавать резервные копии схем при сохранении");
  L_BackupFilesCount = SetupLabel(p, "L_BackupFilesCount", "число резервных копий:");
  UpDown9 = SetupSpin(p, "UpDown9", "Edit14", 1, 99);
  SetupRow(p, {L_BackupFilesCount, UpDown9});
  L_BackupFileExt = SetupLabel(p, "L_BackupFileExt", "расширение файла резервной копии:");
  Edit13 = SetupEdit(p, "Edit13");
  SetupRow(p, {L_BackupFileExt, Edit13});
  CB_AutoSaveScheme = SetupCheck(p, "CB_AutoSaveScheme",
                                 "Автоматически сохранять схему с заданным интервалом");
  L_AutoSaveDelay = SetupLabel(p, "L_AutoSaveDelay",
                               "интервал между последним изменением и автосохранением (минут):");
  Edit24 = SetupEdit(p, "Edit24");
  SetupRow(p, {L_AutoSaveDelay, Edit24});
  L_AutoSaveWarning = SetupLabel(
      p, "L_AutoSaveWarning",
      "Автоматическое сохранение записывает схему в её файл; новая схема без имени не сохраняется.");
  L_AutoSaveWarning->setWordWrap(true);
  PageLayout(p)->addWidget(L_AutoSaveWarning);
  PageLayout(p)->addStretch(1);

  p = FoldersTab = NewSetupPage(PageControl1, "FoldersTab", "Папки");
  auto* folders = new QFormLayout;
  PageLayout(p)->addLayout(folders);
  auto folderRow = [&](const char* name, const char* label) {
    auto* frame = Named(new TDisplayFolderFrame(p), name);
    folders->addRow(QString::fromUtf8(label), frame);
    return frame;
  };
  ZpxDir_Frame = folderRow("ZpxDir_Frame", "Главная ($ZPX$):");
  IniDir_Frame = folderRow("IniDir_Frame", "Настройки ($INI$):");
  DllDir_Frame = folderRow("DllDir_Frame", "Стандартные DLL:");
  IncludeDir_Frame = folderRow("IncludeDir_Frame", "Файлы заголовков:");
  DocDir_Frame = folderRow("DocDir_Frame", "Документация:");
  SamplesDir_Frame = folderRow("SamplesDir_Frame", "Примеры схем:");
  PanelDir_Frame = folderRow("PanelDir_Frame", "Панель блоков:");
  BlockLibDir_Frame = folderRow("BlockLibDir_Frame", "Библиотека блоков:");
  ModelsDir_Frame = folderRow("ModelsDir_Frame", "Общие модели:");
  TemplatesDir_Frame = folderRow("TemplatesDir_Frame", "Шаблоны:");
  TempDir_Frame = folderRow("TempDir_Frame", "Временные файлы:");
  PageLayout(p)->addStretch(1);

  p = WinUpdateTab = NewSetupPage(PageControl1, "WinUpdateTab", "Обновление окон");
  CB_AdjustRefreshRate =
      SetupCheck(p, "CB_AdjustRefreshRate",
                 "Уменьшать частоту обновления окон при слишком большой загрузке:");
  L_RefreshCheckInterval = SetupLabel(p, "L_RefreshCheckInterval", "Интервал проверки:");
  UpDown3 = SetupSpin(p, "UpDown3", "Edit3", 100, 32767, 100);
  SetupRow(p, {L_RefreshCheckInterval, UpDown3, SetupLabel(p, "L_ms", "мс")});
  L_MaxRefreshLoad = SetupLabel(p, "L_MaxRefreshLoad", "Верхний предел загрузки:");
  UpDown4 = SetupSpin(p, "UpDown4", "Edit4", 5, 100, 5);
  L_MaxRefreshLoadTip = SetupLabel(
      p, "L_MaxRefreshLoadTip",
      "(доля времени, затрачиваемая на обновление окон, при превышении которой обновление "
      "замедляется)");
  SetupRow(p, {L_MaxRefreshLoad, UpDown4, SetupLabel(p, "Label6", "%"), L_MaxRefreshLoadTip});
  L_MinRefreshLoad = SetupLabel(p, "L_MinRefreshLoad", "Нижний предел загрузки:");
  UpDown5 = SetupSpin(p, "UpDown5", "Edit5", 5, 100, 5);
  L_MinRefreshLoadTip = SetupLabel(
      p, "L_MinRefreshLoadTip",
      "(доля времени, ниже которой замедленное обновление окон снова ускоряется)");
  SetupRow(p, {L_MinRefreshLoad, UpDown5, SetupLabel(p, "Label9", "%"), L_MinRefreshLoadTip});
  PageLayout(p)->addStretch(1);

  p = CompatibilityTab =
      NewSetupPage(PageControl1, "CompatibilityTab", "Совместимость и быстродействие");
  CB_SingleThread =
      SetupCheck(p, "CB_SingleThread", "Производить расчет в главном потоке программы");
  CB_StdCursors = SetupCheck(p, "CB_StdCursors", "Использовать только стандартные курсоры Windows");
  CB_DisableBadScales = SetupCheck(p, "CB_DisableBadScales",
                                   "Запретить масштабы, при которых возможно некорректное отображение");
  CB_CheckSchemeOnLoad = SetupCheck(p, "CB_CheckSchemeOnLoad", "Проверять схему при загрузке");
  CB_RunThreadNoWaitState = SetupCheck(p, "CB_RunThreadNoWaitState",
                                       "Запретить потоку расчета переход в режим ожидания");
  PageLayout(p)->addStretch(1);

  p = DebugTab = NewSetupPage(PageControl1, "DebugTab", "Отладка");
  CB_ThreadSyncType = Named(new QComboBox(p), "CB_ThreadSyncType");
  CB_ThreadSyncType->addItems({QStringLiteral("Обычный"), QStringLiteral("Без синхронизации"),
                               QStringLiteral("Ожидание события")});
  SetupRow(p, {SetupLabel(p, "L_ThreadSync", "Способ синхронизации потоков:"), CB_ThreadSyncType});
  UpDown6 = SetupSpin(p, "UpDown6", "Edit6", -3, 3);
  SetupRow(p, {SetupLabel(p, "L_RunThreadPriority", "Приоритет потока расчета:"), UpDown6});
  B_CheckScheme = Named(new QPushButton(QStringLiteral("Проверить схему"), p), "B_CheckScheme");
  SetupRow(p, {B_CheckScheme});
  PageLayout(p)->addStretch(1);

  p = TCPTab = NewSetupPage(PageControl1, "TCPTab", "Сеть - TCP");
  CB_AllowNetwork = SetupCheck(p, "CB_AllowNetwork",
                               "Разрешить блокам обмениваться данными по сети (протокол TCP)");
  L_DefaultServer = SetupLabel(p, "L_DefaultServer", "Сервер по умолчанию:");
  Edit7 = SetupEdit(p, "Edit7");
  L_DefaultPort = SetupLabel(p, "L_DefaultPort", "Порт:");
  Edit8 = SetupEdit(p, "Edit8");
  SetupRow(p, {L_DefaultServer, Edit7, L_DefaultPort, Edit8});
  CB_AutoOpenNetConnWindow = SetupCheck(p, "CB_AutoOpenNetConnWindow",
                                        "Открывать окно сетевых соединений при установке связи");
  CB_NagleOff = SetupCheck(p, "CB_NagleOff",
                           "Передавать мелкие пакеты немедленно (отключить алгоритм Nagle)");
  L_WaitForServer = SetupLabel(p, "L_WaitForServer", "Ожидать ответа сервера не более");
  UpDown7 = SetupSpin(p, "UpDown7", "Edit9", 1, 3600);
  L_sec = SetupLabel(p, "L_sec", "сек");
  SetupRow(p, {L_WaitForServer, UpDown7, L_sec});
  L_ServerAddress = SetupLabel(p, "L_ServerAddress", "Сервер принимает соединения по адресу:");
  E_ServerAddress = SetupEdit(p, "E_ServerAddress");
  E_ServerAddress->setPlaceholderText(QStringLiteral("все адреса"));
  SetupRow(p, {L_ServerAddress, E_ServerAddress});
  CB_ClientWhiteList = SetupCheck(p, "CB_ClientWhiteList",
                                  "Сервер может устанавливать связь только с указанными клиентами:");
  ListBox1 = Named(new QListWidget(p), "ListBox1");
  B_AddClient = Named(new QPushButton(QStringLiteral("+"), p), "B_AddClient");
  B_AddClient->setToolTip(QStringLiteral("Добавить адрес"));
  B_DelClient = Named(new QPushButton(QStringLiteral("−"), p), "B_DelClient");
  B_DelClient->setToolTip(QStringLiteral("Удалить адрес"));
  SetupRow(p, {ListBox1, B_AddClient, B_DelClient});
  L_AutoRestoreConnection =
      SetupLabel(p, "L_AutoRestoreConnection", "Восстанавливать разорванное соединение через");
  UpDown8 = SetupSpin(p, "UpDown8", "Edit10", 1, 1000);
  Label22 = SetupLabel(p, "Label22", "сек");
  SetupRow(p, {L_AutoRestoreConnection, UpDown8, Label22});
  PageLayout(p)->addStretch(1);

  p = UDPTab = NewSetupPage(PageControl1, "UDPTab", "Сеть - UDP");
  L_UDPnoTCP_Warning = SetupLabel(
      p, "L_UDPnoTCP_Warning",
      "Протокол UDP можно использовать только вместе с TCP: разрешите обмен данными по сети на "
      "странице \"%NAME\".");
  L_UDPnoTCP_Warning->setWordWrap(true);
  PageLayout(p)->addWidget(L_UDPnoTCP_Warning);
  CB_UseUDP =
      SetupCheck(p, "CB_UseUDP", "Разрешить использование протокола UDP в дополнение к TCP");
  CB_FixedUDPPort = new QCheckBox(QStringLiteral("Фиксированный порт UDP:"), p);
  CB_FixedUDPPort->setObjectName(QStringLiteral("CB_FixedUDPPort"));
  Edit11 = SetupEdit(p, "Edit11");
  SetupRow(p, {CB_FixedUDPPort, Edit11});
  L_UDPMaxBlockSize = SetupLabel(p, "L_UDPMaxBlockSize", "Максимальный размер блока:");
  Edit12 = SetupEdit(p, "Edit12");
  SetupRow(p, {L_UDPMaxBlockSize, Edit12});
  PageLayout(p)->addStretch(1);

  InterfaceTools = new TInterfaceToolsTab;
  InterfaceToolsTab = InterfaceTools;
  PageControl1->addTab(InterfaceTools, QStringLiteral("Инструменты интерфейса"));

  p = LegacyLoadTab = NewSetupPage(PageControl1, "LegacyLoadTab", "Загрузка 1.x");
  CB_SymbolFontCorrection = SetupCheck(
      p, "CB_SymbolFontCorrection",
      "Заменять при загрузке схем версий 1.x шрифт \"Symbol\" на символы Unicode");
  L_SymbolReplacementFont = SetupLabel(p, "L_SymbolReplacementFont", "Шрифт замены:");
  ComboBox2 = Named(new QComboBox(p), "ComboBox2");
  KeepTypedComboText(ComboBox2);
  SetupRow(p, {L_SymbolReplacementFont, ComboBox2});
  Edit27 = SetupEdit(p, "Edit27");
  SetupRow(p, {SetupLabel(p, "L_LegacyCodePage",
                          "Кодовая страница для загрузки схем версий 1.x (0 - системная):"),
               Edit27});
  PageLayout(p)->addStretch(1);

  // The installed fonts, sorted, for the three font boxes.
  QStringList fonts = QFontDatabase::families();
  fonts.sort(Qt::CaseInsensitive);
  for (QComboBox* box : {ComboBox2, ComboBox3, ComboBox4}) box->addItems(fonts);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button5 = Named(new QPushButton(QStringLiteral("OK"), this), "Button5");
  Button6 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button6");
  HelpButton = Named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton");
  Button5->setDefault(true);
  buttons->addWidget(Button5);
  buttons->addWidget(Button6);
  buttons->addWidget(HelpButton);
  layout->addLayout(buttons);

  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button6, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
  connect(B_AddClient, &QPushButton::clicked, this, [this] { B_AddClientClick(); });
  connect(B_DelClient, &QPushButton::clicked, this, [this] { B_DelClientClick(); });
  connect(B_CheckScheme, &QPushButton::clicked, this, [this] { B_CheckSchemeClick(); });
  for (QCheckBox* box : {CB_EnableUndo, CB_MakeBackupFiles, CB_AdjustRefreshRate, CB_AllowNetwork,
                         CB_ClientWhiteList, CB_UseUDP, CB_FixedUDPPort, CB_AutoSaveScheme,
                         CB_SymbolFontCorrection})
    connect(box, &QCheckBox::toggled, this, [this] { EnableControls(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { EnableControls(); });
  for (QCheckBox* box : {CB_ChangeWindowFont, CB_ChangeHintFont})
    connect(box, &QCheckBox::toggled, this, [this] { FontParamsChange(); });
  for (QComboBox* box : {ComboBox3, ComboBox4})
    connect(box, &QComboBox::currentTextChanged, this, [this] { FontParamsChange(); });
  connect(Edit29, &QLineEdit::textChanged, this, [this] { FontParamsChange(); });
}

void TSetupForm::FillFolderFrames() {
  const struct {
    TDisplayFolderFrame* Frame;
    QString Folder;
    bool TryIni;
  } rows[] = {
      {ZpxDir_Frame, DualStrToUStr(ProgramFolderPath), false},
      {IniDir_Frame, DualStrToUStr(SettingsFolderPath), false},
      {DllDir_Frame, DualStrToUStr(ProgramFolders.ModelLibraries), false},
      {IncludeDir_Frame, DualStrToUStr(ProgramFolders.Include), false},
      {DocDir_Frame, DualStrToUStr(ProgramFolders.Doc), false},
      {SamplesDir_Frame, DualStrToUStr(ProgramFolders.Samples), true},
      {PanelDir_Frame, DualStrToUStr(ProgramFolders.BlockPanel), true},
      {BlockLibDir_Frame, DualStrToUStr(ProgramFolders.BlockLibrary), true},
      {ModelsDir_Frame, DualStrToUStr(ProgramFolders.Models), true},
      {TemplatesDir_Frame, DualStrToUStr(ProgramFolders.Templates), true},
      {TempDir_Frame, DualStrToUStr(ProgramFolders.Temp), true},
  };
  for (const auto& row : rows) row.Frame->SetFolder(CollapseSettingsOrProgramFolder(row.Folder, true, row.TryIni));
}

void TSetupForm::ShowValues(const TSetupValues& v) {
  CB_MakeBackupFiles->setChecked(v.MakeBackupFiles);
  UpDown9->setValue(v.BackupFilesCount);
  Edit13->setText(v.BackupFileExt);
  CB_EnableUndo->setChecked(v.EnableUndo);
  UpDown1->setValue(v.UndoSteps);
  UpDown2->setValue(v.HistorySize);
  CB_AdjustRefreshRate->setChecked(v.AdjustRefreshRate);
  UpDown3->setValue(v.RefreshCheckInterval);
  UpDown4->setValue(v.MaxRefreshLoad);
  UpDown5->setValue(v.MinRefreshLoad);
  CB_NoSplashScreen->setChecked(v.NoSplashScreen);
  CB_SingleThread->setChecked(v.SingleThread);
  CB_RunThreadNoWaitState->setChecked(v.RunThreadNoWaitState);
  CB_StdCursors->setChecked(v.StdCursors);
  CB_DisableBadScales->setChecked(v.DisableBadScales);
  CB_CheckSchemeOnLoad->setChecked(v.CheckSchemeOnLoad);
  CB_UseIndentsInSchemeFiles->setChecked(v.UseIndentsInSchemeFiles);
  CB_SymbolFontCorrection->setChecked(v.SymbolFontCorrection);
  ComboBox2->setCurrentText(v.SymbolReplacementFont);
  Edit27->setText(v.LegacyCodePage);
  CB_AllowNetwork->setChecked(v.AllowNetwork);
  Edit7->setText(v.DefaultServer);
  Edit8->setText(v.DefaultPort);
  CB_AutoOpenNetConnWindow->setChecked(v.AutoOpenNetConnWindow);
  CB_NagleOff->setChecked(v.NagleOff);
  UpDown7->setValue(v.WaitForServer);
  UpDown8->setValue(v.AutoRestoreConnection);
  E_ServerAddress->setText(v.ServerAddress);
  CB_ClientWhiteList->setChecked(v.ClientWhiteList);
  ListBox1->clear();
  ListBox1->addItems(v.Clients);
  CB_UseUDP->setChecked(v.UseUDP);
  CB_FixedUDPPort->setChecked(v.FixedUDPPort);
  Edit11->setText(v.UDPPort);
  Edit12->setText(v.UDPMaxBlockSize);
  CB_WarnEditLibraryBlocks->setChecked(v.WarnEditLibraryBlocks);
  CB_MoveConnPointsWithBlocks->setChecked(v.MoveConnPointsWithBlocks);
  CB_CloseWithLastWindow->setChecked(v.CloseWithLastWindow);
  CB_MoveConnLines->setChecked(v.MoveConnLines);
  CB_AlwaysSaveConfigChanges->setChecked(v.AlwaysSaveConfigChanges);
  CB_ReuseZpxExe->setChecked(v.ReuseZpxExe);
  UpDown10->setValue(v.MouseWheelZoomPercent);
  CB_ChangeWindowFont->setChecked(v.WindowFont.Allow);
  ComboBox3->setCurrentText(v.WindowFont.FontName);
  CB_ChangeHintFont->setChecked(v.HintFont.Allow);
  ComboBox4->setCurrentText(v.HintFont.FontName);
  Edit29->setText(QString::number(v.HintFont.FontSizePercent));
  CB_ThreadSyncType->setCurrentIndex(v.ThreadSyncType);
  UpDown6->setValue(v.RunThreadPriority);
  CB_AutoSaveScheme->setChecked(v.AutoSaveScheme);
  Edit24->setText(v.AutoSaveDelay);
  lastDatFile_ = v.LastDatFile;
  lastExportFile_ = v.LastExportFile;
}

TSetupValues TSetupForm::ReadControls() const {
  TSetupValues v;
  v.MakeBackupFiles = CB_MakeBackupFiles->isChecked();
  v.BackupFilesCount = UpDown9->value();
  v.BackupFileExt = Edit13->text();
  v.EnableUndo = CB_EnableUndo->isChecked();
  v.UndoSteps = UpDown1->value();
  v.HistorySize = UpDown2->value();
  v.AdjustRefreshRate = CB_AdjustRefreshRate->isChecked();
  v.RefreshCheckInterval = UpDown3->value();
  v.MaxRefreshLoad = UpDown4->value();
  v.MinRefreshLoad = UpDown5->value();
  v.NoSplashScreen = CB_NoSplashScreen->isChecked();
  v.SingleThread = CB_SingleThread->isChecked();
  v.RunThreadNoWaitState = CB_RunThreadNoWaitState->isChecked();
  v.StdCursors = CB_StdCursors->isChecked();
  v.DisableBadScales = CB_DisableBadScales->isChecked();
  v.CheckSchemeOnLoad = CB_CheckSchemeOnLoad->isChecked();
  v.UseIndentsInSchemeFiles = CB_UseIndentsInSchemeFiles->isChecked();
  v.SymbolFontCorrection = CB_SymbolFontCorrection->isChecked();
  v.SymbolReplacementFont = ComboBox2->currentText();
  v.LegacyCodePage = Edit27->text();
  v.AllowNetwork = CB_AllowNetwork->isChecked();
  v.DefaultServer = Edit7->text();
  v.DefaultPort = Edit8->text();
  v.AutoOpenNetConnWindow = CB_AutoOpenNetConnWindow->isChecked();
  v.NagleOff = CB_NagleOff->isChecked();
  v.WaitForServer = UpDown7->value();
  v.AutoRestoreConnection = UpDown8->value();
  v.ServerAddress = E_ServerAddress->text();
  v.ClientWhiteList = CB_ClientWhiteList->isChecked();
  for (int i = 0; i < ListBox1->count(); ++i) v.Clients << ListBox1->item(i)->text();
  v.UseUDP = CB_UseUDP->isChecked();
  v.FixedUDPPort = CB_FixedUDPPort->isChecked();
  v.UDPPort = Edit11->text();
  v.UDPMaxBlockSize = Edit12->text();
  v.WarnEditLibraryBlocks = CB_WarnEditLibraryBlocks->isChecked();
  v.MoveConnPointsWithBlocks = CB_MoveConnPointsWithBlocks->isChecked();
  v.CloseWithLastWindow = CB_CloseWithLastWindow->isChecked();
  v.MoveConnLines = CB_MoveConnLines->isChecked();
  v.AlwaysSaveConfigChanges = CB_AlwaysSaveConfigChanges->isChecked();
  v.ReuseZpxExe = CB_ReuseZpxExe->isChecked();
  v.MouseWheelZoomPercent = UpDown10->value();
  v.WindowFont.Allow = CB_ChangeWindowFont->isChecked();
  v.WindowFont.FontName = ComboBox3->currentText().trimmed();
  v.HintFont.Allow = CB_ChangeHintFont->isChecked();
  v.HintFont.FontName = ComboBox4->currentText().trimmed();
  v.HintFont.FontSizePercent = LeadingDecimalOfSetupText(Edit29->text());
  v.ThreadSyncType = CB_ThreadSyncType->currentIndex();
  v.RunThreadPriority = UpDown6->value();
  v.AutoSaveScheme = CB_AutoSaveScheme->isChecked();
  v.AutoSaveDelay = Edit24->text();
  v.LastDatFile = InterfaceTools->Tools().LastDatFile;
  v.LastExportFile = InterfaceTools->Tools().LastExportFile;
  return v;
}

void TSetupForm::EnableControls() {
  const bool undo = CB_EnableUndo->isChecked();
  EnableAll({L_UndoSteps, UpDown1}, undo);
  EnableAll({L_BackupFileExt, Edit13, L_BackupFilesCount, UpDown9},
            CB_MakeBackupFiles->isChecked());
  const bool refresh = CB_AdjustRefreshRate->isChecked();
  EnableAll({L_RefreshCheckInterval, UpDown3, L_MaxRefreshLoad, UpDown4, L_MaxRefreshLoadTip,
             L_MinRefreshLoad, UpDown5, L_MinRefreshLoadTip},
            refresh);
  for (const char* name : {"L_ms", "Label6", "Label9"})
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(refresh);
  const bool net = CB_AllowNetwork->isChecked();
  EnableAll({Edit7, L_DefaultServer, L_DefaultPort, Edit8, CB_AutoOpenNetConnWindow, CB_NagleOff,
             L_WaitForServer, UpDown7, L_sec, L_ServerAddress, E_ServerAddress, CB_ClientWhiteList,
             L_AutoRestoreConnection, UpDown8, Label22},
            net);
  ListBox1->setEnabled(CB_ClientWhiteList->isEnabled() && CB_ClientWhiteList->isChecked());
  B_AddClient->setEnabled(ListBox1->isEnabled());
  B_DelClient->setEnabled(ListBox1->isEnabled() && ListBox1->currentRow() >= 0);
  L_UDPnoTCP_Warning->setVisible(!net);
  CB_UseUDP->setVisible(net);
  const bool udpShown = net && CB_UseUDP->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(CB_FixedUDPPort), static_cast<QWidget*>(Edit11),
                     static_cast<QWidget*>(L_UDPMaxBlockSize), static_cast<QWidget*>(Edit12)})
    w->setVisible(udpShown);
  CB_FixedUDPPort->setEnabled(CB_UseUDP->isChecked());
  L_UDPMaxBlockSize->setEnabled(CB_UseUDP->isChecked());
  Edit11->setEnabled(CB_FixedUDPPort->isEnabled() && CB_FixedUDPPort->isChecked());
  Edit12->setEnabled(L_UDPMaxBlockSize->isEnabled());
  EnableAll({L_AutoSaveDelay, Edit24, L_AutoSaveWarning}, CB_AutoSaveScheme->isChecked());
  EnableAll({L_SymbolReplacementFont, ComboBox2}, CB_SymbolFontCorrection->isChecked());
  EnableAll({L_Font, ComboBox3}, CB_ChangeWindowFont->isChecked());
  EnableAll({Label1, ComboBox4, Edit29, L_FontZoom, L_HintTest}, CB_ChangeHintFont->isChecked());
}

void TSetupForm::ShowCreateInterfaceControls(bool show) {
  InterfaceTools->ShowCreateInterfaceControls(show);
}

void TSetupForm::FontParamsChange() {
  EnableControls();
  if (updating_) return;
  hintPreviewed_ = true;
  PreviewFonts();
}

void TSetupForm::PreviewFonts() {
  TFontTempStorageParams windowChoice(false);
  windowChoice.Set(CB_ChangeWindowFont->isChecked(), ComboBox3->currentText().trimmed(), -1);
  ApplyToControlTree(fontStore_, this, TFontTempStorage::ModeRestore, nullptr, false);
  if (windowChoice.Allowed)
    ApplyToControlTree(fontStore_, this, TFontTempStorage::ModeReplace, &windowChoice, false);
  RestoreHintFont();
  if (CB_ChangeHintFont->isChecked()) {
    TFontTempStorageParams hintChoice(true);
    hintChoice.Set(true, ComboBox4->currentText().trimmed(),
                   LeadingDecimalOfSetupText(Edit29->text()));
    TFontTempStorage store;
    ApplyToHintFont(store, TFontTempStorage::ModeReplace, &hintChoice);
  }
}

void TSetupForm::RestoreHintFont() {
  QFont font = QToolTip::font();
  font.setFamily(savedHintFamily_);
  if (savedHintPixelSize_ > 0) font.setPixelSize(savedHintPixelSize_);
  else if (savedHintPointSize_ > 0) font.setPointSize(savedHintPointSize_);
  QToolTip::setFont(font);
}

void TSetupForm::B_AddClientClick() {
  const QString caption = QString::fromStdString(
      TranslatedText("TSetupForm", "IPAddressWin", kTextMessage, u"Разрешение связи"));
  const QString label = QString::fromStdString(
      TranslatedText("TSetupForm", "IPAddressLabel", kTextMessage, u"Адрес клиента"));
  QString typed;
  if (!AskClientAddress || !AskClientAddress(caption, label, &typed)) return;
  QString address;
  if (!NormalizeClientAddress(typed, &address)) {
    const std::u16string title = windowTitle().toStdU16String();
    MessageBoxByKey(
        "BadIPAddressSpecified",
        u"Недопустимый адрес. Нужно указывать IP-адреса клиентов (четыре числа, разделенные точками).",
        title.c_str(), kMbIconWarning);
    return;
  }
  if (!ListBox1->findItems(address, Qt::MatchExactly).isEmpty()) return;
  ListBox1->addItem(address);
  ListBox1->setCurrentRow(ListBox1->count() - 1);
  EnableControls();
}

void TSetupForm::B_DelClientClick() {
  const int row = ListBox1->currentRow();
  if (row >= 0) delete ListBox1->takeItem(row);
  EnableControls();
}

void TSetupForm::B_CheckSchemeClick() {
  if (MainForm && MainForm->ServiceCommands().CheckSchemeIds()) {
    MessageBoxByKey("SchemeCheckChanges", u"В схеме найдены и исправлены ошибки", nullptr,
                    kMbIconInformation);
  }
}

std::string TSetupForm::HelpTopic() const {
  const QWidget* page = PageControl1->currentWidget();
  const char* suffix = "";
  if (page == FoldersTab) suffix = "Folders";
  else if (page == WinUpdateTab) suffix = "Refresh";
  else if (page == CompatibilityTab) suffix = "Compat";
  else if (page == TCPTab) suffix = "TCP";
  else if (page == UDPTab) suffix = "UDP";
  else if (page == SaveTab) suffix = "Save";
  else if (page == LegacyLoadTab) suffix = "Load1x";
  return std::string("m_Setup") + suffix;
}

void TSetupForm::HelpButtonClick() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), HelpTopic(), kOpenDocShowMessages);
  FocusButtonFallback(HelpButton, Button6);
}

void TSetupForm::Button5Click() {
  if (languageListed_) {
    const int index = ComboBox1->currentIndex();
    ChosenLanguage = index > 0 ? ComboBox1->currentText().toStdString() : std::string();
    LanguageChanged = !SameLanguageName(ChosenLanguage, currentLanguage_);
  }
  AppIni.Close(true);
  AppIni.Open(false);
  const bool debugShown = PageControl1->isTabVisible(PageControl1->indexOf(DebugTab)) &&
                          !StartParameters.ServerMode;
  StoreResult = StoreSetupValues(ReadControls(), AppIni, ProgramSettings, ProgramOptions,
                                 debugShown ? &RunSettings() : nullptr);
  if (StoreResult.FontsChanged) {
    WindowFontReplacement.Set(ProgramSettings.WindowFont.Allow, ProgramSettings.WindowFont.FontName,
                              -1);
    HintFontReplacement.Set(ProgramSettings.HintFont.Allow, ProgramSettings.HintFont.FontName,
                            ProgramSettings.HintFont.FontSizePercent);
    const std::u16string title = windowTitle().toStdU16String();
    MessageBoxByKey("SetupFontsChanged",
                    u"Выбранные шрифты будут установлены при следующем запуске ZPX", title.c_str(),
                    kMbIconWarning);
  }
  AppIni.Close(true);
  accept();
}

void TSetupForm::done(int result) {
  // The hint font previewed here goes back, after OK as after Cancel.
  if (hintPreviewed_) RestoreHintFont();
  QDialog::done(result);
}
