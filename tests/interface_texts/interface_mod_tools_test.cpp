/*
 * Drives TInterfaceModTools without a window: a fake host supplies file names and module answers,
 * and a message box presenter records each box and gives scripted answers. A typical test sets
 * public fields, calls a click or change method, then checks the recorded boxes, the files under
 * the program and settings folders and the fields that changed. The presenter is a plain function,
 * so its records and answers are globals, which SetUp empties before every test. The tests of the
 * model source build on a second fixture, which fills the module and modification lists by hand
 * instead of having them read from folders.
 */
#include "interface_texts/interface_mod_tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/interface_binary_file.h"
#include "foundation/program_folders.h"
#include "foundation/utf8_ini_file.h"
#include "interface_texts/interface_description.h"
#include "interface_texts/message_boxes.h"
#include "language_fixture.h"
#include "tests/interface_texts/fake_mod_tools_host.h"

namespace {

struct TToolsBox {
  QString Text;
  QString Caption;
  int Flags;
};
// Boxes in the order they were shown. A test that runs several cases clears it itself, since SetUp
// does so only once per test.
std::vector<TToolsBox> gToolsBoxes;
// Taken from the front, one per box, so a test lists its answers in the order of the questions.
std::deque<int> gToolsAnswers;  // answers to give, then 1

// An empty queue answers 1, so plain notices need no scripted answer. With {6, 7} queued, the
// first box gets 6, the second 7 and every later one 1.
int ToolsTestPresenter(const QString& text, const QString& caption, int flags) {
  gToolsBoxes.push_back({text, caption, flags});
  if (gToolsAnswers.empty()) return 1;
  const int answer = gToolsAnswers.front();
  gToolsAnswers.pop_front();
  return answer;
}

// Makes the parent folders first, because opening a file for writing does not create them, and
// replaces earlier contents. A failed ASSERT leaves only this helper; the calling test goes on.
void WriteToolsFile(const QString& path, const std::string& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The "<missing>" text keeps an absent file apart from an empty one and shows up readably in a
// failed comparison.
std::string ReadToolsFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

class InterfaceModTools : public TLanguageFixture {
 protected:
  void SetUp() override {
    TLanguageFixture::SetUp();
    gToolsBoxes.clear();
    gToolsAnswers.clear();
    SetMessageBoxPresenter(ToolsTestPresenter);
    // The source for the export test: form TForm with one text for Label and one for Edit. The
    // import test later looks for "default caption", so the two must stay in step.
    WriteToolsFile(ProgramFolder() + QStringLiteral("Description/Main.dat"),
                   "[$Types]\r\nLanguage=Caption\r\n[$Params]\r\nCaption=1\r\n"
                   "[TForm]\r\nLabel.Caption=default caption\r\nEdit.Caption=edit\r\n");
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    // The folders are a global that a test may have pointed at its own Panel and Library, so the
    // next test must start from an empty set.
    ProgramFolders = TProgramFolders();
    TLanguageFixture::TearDown();
  }
  // Joins without adding a separator, so it relies on SettingsFolder() ending in a slash and on
  // rel starting without one.
  QString Settings(const QString& rel) const { return SettingsFolder() + rel; }
  // With no box recorded this gives an empty string, so a text check fails normally instead of
  // calling back() on an empty vector.
  QString LastBox() const { return gToolsBoxes.empty() ? QString() : gToolsBoxes.back().Text; }

  TFakeToolsHost host;
};

TEST_F(InterfaceModTools, DefaultNameAndExistingFolderAreRefused) {
  TInterfaceModTools tools(host);
  // The spaces and the lower case matter: the name has to be trimmed and compared without regard
  // to case to be recognised as "Default".
  tools.NewModName = QStringLiteral("  default ");
  tools.CreateInterfaceClick();
  ASSERT_EQ(gToolsBoxes.size(), 1u);
  EXPECT_TRUE(LastBox().startsWith(QStringLiteral("\"Default\" нельзя использовать"))) << LastBox().toStdString();
  EXPECT_EQ(gToolsBoxes[0].Caption, QStringLiteral("Инструменты интерфейса"));
  EXPECT_FALSE(QFileInfo::exists(Settings(QStringLiteral("Interface/Language/default"))));

  // An existing folder must be left exactly as it was. OwnPanelLib is set so that a run going too
  // far would add folders, and the listing would then hold more than keep.txt.
  const QString existing = Settings(QStringLiteral("Interface/Language/English"));
  WriteToolsFile(existing + QStringLiteral("/keep.txt"), "kept");
  tools.NewModName = QStringLiteral("English");
  tools.OwnPanelLib = true;
  tools.CreateInterfaceClick();
  EXPECT_EQ(LastBox(), QStringLiteral("Папка для этой модификации уже существует:\n") + existing);
  EXPECT_EQ(QDir(existing).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("keep.txt")});
}

TEST_F(InterfaceModTools, CreatingAModificationWritesItsSwitchesAndCopiesOnYes) {
  WriteToolsFile(Settings(QStringLiteral("Panel/p.txt")), "panel");
  WriteToolsFile(Settings(QStringLiteral("Library/l.txt")), "library");
  // These two folders are the sources of the copy, so they are set before the click. TearDown
  // clears them again.
  ProgramFolders.BlockPanel.SetUnicode(Settings(QStringLiteral("Panel/")));
  ProgramFolders.BlockLibrary.SetUnicode(Settings(QStringLiteral("Library/")));
  TInterfaceModTools tools(host);
  tools.NewModName = QStringLiteral("German");
  tools.OwnPanelLib = true;
  tools.OwnTemplates = true;
  // One question covers panel and library together, the next the templates. The closing notice
  // finds the queue empty and gets 1.
  gToolsAnswers = {6, 7};  // copy the panel and library; not the templates
  tools.CreateInterfaceClick();
  const QString folder = Settings(QStringLiteral("Interface/Language/German"));
  ASSERT_FALSE(gToolsBoxes.empty());
  EXPECT_EQ(LastBox(), QStringLiteral("Создана папка модификации интерфейса:\n") + folder +
                           QStringLiteral("\nТип: Язык\nДля модификации: German"));
  EXPECT_EQ(ReadToolsFile(folder + QStringLiteral("/Panel/p.txt")), "panel");
  EXPECT_EQ(ReadToolsFile(folder + QStringLiteral("/Library/l.txt")), "library");
  // Answering No to copying still leaves a Template folder, because the modification was asked to
  // have its own templates.
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Template")).isDir());
  // Two files named params.ini are written. The one in the settings folder holds the folder paths,
  // stored relative to $INI$ with backslashes; the one in the program folder holds the switches.
  TUTF8MemIniFile dirs;
  ASSERT_TRUE(dirs.LoadFromFile(folder + QStringLiteral("/params.ini")));
  EXPECT_EQ(dirs.ReadString(QStringLiteral("Dir"), QStringLiteral("Panel"), QString()),
            QStringLiteral("$INI$\\Interface\\Language\\German\\Panel\\"));
  TUTF8MemIniFile main;
  ASSERT_TRUE(main.LoadFromFile(ProgramFolder() + QStringLiteral("Interface/Language/German/params.ini")));
  // The default of -1 tells a missing key from a stored 0, so the next check proves that a switch
  // that is off is written as 0 and not left out.
  EXPECT_EQ(main.ReadInteger(QStringLiteral("Main"), QStringLiteral("PanelAndLibrary"), -1), 1);
  EXPECT_EQ(main.ReadInteger(QStringLiteral("Main"), QStringLiteral("Types"), -1), 0);
  // The list of modifications was rebuilt and holds the new one.
  EXPECT_TRUE(tools.Modifications.contains(QStringLiteral("German")));
  EXPECT_TRUE(tools.ModificationsEnabled);
}

TEST_F(InterfaceModTools, NamesThatLeaveTheTypesFolderAreRefused) {
  TInterfaceModTools tools(host);
  // From Interface/Language this name resolves to Interface/Outside, which is the folder checked
  // below. It has to be refused before anything is made there.
  tools.NewModName = QStringLiteral("../Outside");
  tools.CreateInterfaceClick();
  EXPECT_TRUE(LastBox().startsWith(QStringLiteral("Произошла ошибка при создании папки")));
  EXPECT_FALSE(QFileInfo::exists(Settings(QStringLiteral("Interface/Outside"))));
}

TEST_F(InterfaceModTools, OwnStructuresCopyTypesDatOnlyWhenMissing) {
  // The current language decides where Types.dat is copied from, so it is set before the tools are
  // used.
  UseLanguage("English");
  WriteToolsFile(Settings(QStringLiteral("Interface/Language/English/Types.dat")), "english types");
  TInterfaceModTools tools(host);
  tools.OwnStruct = true;
  // This No concerns the other files only: Types.dat still arrives in the German folder, because a
  // modification with its own structures needs one.
  gToolsAnswers = {7};  // do not copy the current modification's files
  tools.NewModName = QStringLiteral("German");
  tools.CreateInterfaceClick();
  EXPECT_EQ(ReadToolsFile(Settings(QStringLiteral("Interface/Language/German/Types.dat"))), "english types");

  // An existing target counts as success and is not overwritten: French keeps "own" although
  // English, the current language, has a different Types.dat.
  WriteToolsFile(Settings(QStringLiteral("Interface/Language/French/Types.dat")), "own");
  EXPECT_TRUE(CopyLanguageFileIfMissing(QStringLiteral("Types.dat"), QStringLiteral("French")));
  EXPECT_EQ(ReadToolsFile(Settings(QStringLiteral("Interface/Language/French/Types.dat"))), "own");
  // A missing source is success too, and no file is made. A true result therefore does not mean
  // that the target exists.
  EXPECT_TRUE(CopyLanguageFileIfMissing(QStringLiteral("Missing.dat"), QStringLiteral("French")));
  EXPECT_FALSE(QFileInfo::exists(Settings(QStringLiteral("Interface/Language/French/Missing.dat"))));
}

// The extension is compared without case: 0 stands for .ini and 1 for .csv. A .txt name gives 1
// for export but -1 for import, where the name alone does not settle the format; a name without an
// extension gives -1 as well.
TEST_F(InterfaceModTools, FormatFromTheFileName) {
  const struct {
    const char* file;
    bool isExport;
    int32_t format;
  } cases[] = {
      {"a.ini", true, 0}, {"a.INI", false, 0}, {"a.csv", true, 1}, {"a.txt", true, 1},
      {"a.Csv", false, 1}, {"a.txt", false, -1}, {"a", false, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TInterfaceModTools::ExchangeFormatOf(QString::fromUtf8(c.file), c.isExport), c.format) << c.file;
}

TEST_F(InterfaceModTools, ExportToTxtWritesCsvAndImportsItBack) {
  // The folder has to exist before InterfaceTypesChange, which fills Modifications from the
  // folders it finds.
  QDir().mkpath(Settings(QStringLiteral("Interface/Language/English")));
  TInterfaceModTools tools(host);
  tools.InterfaceTypesChange();
  ASSERT_EQ(tools.Modifications, QStringList{QStringLiteral("English")});
  tools.DataName = QStringLiteral("Main.dat");
  host.file = Settings(QStringLiteral("out.txt"));
  tools.ExportImportClick(true);
  EXPECT_EQ(tools.LastExportFile, host.file);
  // Searching backwards from position 0 can only match at the very start, so this is a "starts
  // with" test. It shows that a .txt export is written as CSV.
  EXPECT_EQ(ReadToolsFile(host.file).rfind("\"ZPXINTERFACEDESCRIPTION\",", 0), 0u);
  EXPECT_EQ(LastBox(), QStringLiteral("Файл записан:\n") + host.file +
                           QStringLiteral("\nТип: Язык\nДля модификации: English"));
  // The host's busy count must be back at zero once the export is over.
  EXPECT_EQ(host.busy, 0);

  // Edit one text and import (the ".txt" file is read by the automatic choice).
  std::string csv = ReadToolsFile(host.file);
  // 15 is the length of "default caption". If the export lacked that text, find would give npos
  // and replace would throw, so the test cannot pass on an unchanged file.
  csv.replace(csv.find("default caption"), 15, "edited caption");
  WriteToolsFile(host.file, csv);
  tools.ExportImportClick(false);
  EXPECT_EQ(LastBox(), QStringLiteral("Файл считан:\n") + host.file +
                           QStringLiteral("\nТип: Язык\nДля модификации: English"));
  // The import stores its result as Main.bin in the English folder. Reading that back needs the
  // parameter declared with the same number as in Main.dat, where Caption=1.
  TInterfaceParamTable names;
  names.Declare("Caption", 1, 'S');
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceBinaryFile(back, Settings(QStringLiteral("Interface/Language/English/Main.bin")),
                                      &names, false));
  EXPECT_EQ(back.FindGroup("TForm")->FindObject("Label")->FindParamByName("Caption")->ValueText(),
            "edited caption");
}

TEST_F(InterfaceModTools, ImportAsksAndRefuses) {
  QDir().mkpath(Settings(QStringLiteral("Interface/Language/English")));
  const std::string coding = "CODING\\\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94";
  // The file a completed import would write. No case below may create it.
  const QString target = Settings(QStringLiteral("Interface/Language/English/Main.bin"));
  TInterfaceModTools tools(host);
  tools.DataName = QStringLiteral("Main.dat");
  host.file = Settings(QStringLiteral("in.csv"));
  // The header is put behind the coding mark and names type, modification and data file.
  // "Other.dat" differs from the chosen file, so a question comes and 7 declines it. "main.DAT"
  // equals "Main.dat" apart from case, so only the usual confirmation comes, and 2 cancels it. The
  // name ".." is refused although such a path exists on disk.
  const struct {
    const char* name;
    std::string header;
    std::deque<int> answers;
    const char* box;  // start of the last box
  } cases[] = {
      {"another data file, No", "\\TYPE\\Language\\MOD\\English\\DAT\\Other.dat", {7},
       "Указанное в файле описание интерфейса (\"Other.dat\") не соответствует выбранному (\"Main.dat\"). "
       "Все равно импортировать это описание для \"Main.dat\"?"},
      {"another type", "\\TYPE\\Main\\MOD\\English", {},
       "Тип модификации интерфейса в файле (\"Main\") не соответствует выбранному (\"Language\")"},
      {"no such modification", "\\TYPE\\Language\\MOD\\Klingon", {},
       "Модификация интерфейса (\"Klingon\") не существует"},
      {"a name leaving the folder", "\\TYPE\\Language\\MOD\\..", {},
       "Модификация интерфейса (\"..\") не существует"},
      {"cancelled", "\\TYPE\\Language\\MOD\\English\\DAT\\main.DAT", {2}, "Будет импортирован файл:"},
  };
  for (const auto& c : cases) {
    // The row after the header is a usable text, so an import that was wrongly let through would
    // have something to write.
    WriteToolsFile(host.file, "\"ZPXINTERFACEDESCRIPTION\",\"" + coding + c.header +
                                  "\"\r\n\"TForm.Label.Caption\",\"x\"\r\n");
    // Both are replaced for each case, so neither an old box nor an unused answer can carry over
    // to the next one.
    gToolsBoxes.clear();
    gToolsAnswers = c.answers;
    tools.ExportImportClick(false);
    EXPECT_TRUE(LastBox().startsWith(QString::fromUtf8(c.box))) << c.name << ": " << LastBox().toStdString();
    EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
  }
  // Cancelling the file dialog does nothing at all.
  host.file.clear();
  gToolsBoxes.clear();
  tools.ExportImportClick(false);
  EXPECT_TRUE(gToolsBoxes.empty());
}

TEST_F(InterfaceModTools, DialogsStartFromTheLastExportFile) {
  TInterfaceModTools tools(host);
  // Without an earlier export the dialogs start in the program folder. cleanPath on both sides
  // makes a trailing slash irrelevant to the comparison.
  TIntfDialogSetup setup = tools.PrepareIntfDialogs();
  EXPECT_EQ(QDir::cleanPath(setup.Folder), QDir::cleanPath(ProgramFolder()));
  EXPECT_EQ(setup.Filter, QStringLiteral("Файлы CSV и INI (*.csv,*.ini)|*.csv;*.ini|Файлы CSV (*.csv)|*.csv|"
                                         "Файлы INI (*.ini)|*.ini|Все файлы|*.*"));
  // The test does not create this file: the start folder is worked out from the path alone, so
  // "sub/last.csv" gives "sub".
  tools.LastExportFile = Settings(QStringLiteral("sub/last.csv"));
  setup = tools.PrepareIntfDialogs();
  EXPECT_EQ(QDir::cleanPath(setup.Folder), QDir::cleanPath(Settings(QStringLiteral("sub"))));
  EXPECT_EQ(setup.FileName, tools.LastExportFile);
  EXPECT_EQ(setup.FilterIndex, 1);

  // While Filling is set, a change of the data file is not remembered. DataName is the same for
  // both calls, so the flag alone makes the difference.
  tools.Filling = true;
  tools.DataName = QStringLiteral("Main.dat");
  tools.InterfaceFileChange();
  EXPECT_TRUE(tools.LastDatFile.isEmpty());
  tools.Filling = false;
  tools.InterfaceFileChange();
  EXPECT_EQ(tools.LastDatFile, QStringLiteral("Main.dat"));
}

// Sets the tools to work on the texts of model modules, which are asked through the host, instead
// of on the .dat files.
class InterfaceModelsTools : public InterfaceModTools {
 protected:
  void SetUp() override {
    InterfaceModTools::SetUp();
    QDir().mkpath(Settings(QStringLiteral("Interface/Language/English")));
    tools = std::make_unique<TInterfaceModTools>(host);
    tools->DataSource = 1;
    // The empty first entry stands for all modules. With DataIndex 0 the walk asks a, b and c, and
    // the empty name itself is not passed to the host.
    tools->Modules = {QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    tools->DataIndex = 0;
    tools->Modifications = {QStringLiteral("English")};
    tools->ModIndex = 0;
    host.file = Settings(QStringLiteral("models.csv"));
  }
  // Writes a small valid CSV description to the file the host will name, so an import gets past
  // reading and reaches the modules.
  void WriteModelsDescription() {
    TInterfaceGroups groups;
    groups.FindOrAddGroup("M")->FindOrAddObject("o")->SetTextByName("p", "t", false);
    ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrCsv, host.file, false, nullptr, false,
                                          QString(), "English", "Language"));
  }
  // Belongs to the derived class, so it is destroyed before the host in the base class with which
  // it was built.
  std::unique_ptr<TInterfaceModTools> tools;
};

// Answer 0 means loaded, 1 not supported and 3 a read error; 7 stands for an unknown answer. Only
// 0 and 1 let the walk go on, so with a=0, b=3, c=0 module c is not asked. One 0 is enough for the
// success box: a=1, b=0, c=1 reports the file as loaded. A module without a listed answer counts
// as not supported.
TEST_F(InterfaceModelsTools, ImportWalkStopsAtTheFirstError) {
  WriteModelsDescription();
  const struct {
    const char* name;
    QHash<QString, int32_t> answers;
    QStringList asked;
    QString box;
    int flags;
  } cases[] = {
      {"a read error stops the walk", {{"a", 0}, {"b", 3}, {"c", 0}}, {"a", "b"},
       QStringLiteral("Ошибка чтения\n") + host.file, 48},
      {"not supported is passed over", {{"a", 1}, {"b", 0}, {"c", 1}}, {"a", "b", "c"},
       QStringLiteral("Файл загружен\n") + host.file, 64},
      {"all not supported", {}, {"a", "b", "c"},
       QStringLiteral("Функция не поддерживается модулем автокомпиляции"), 48},
      {"another answer", {{"a", 7}}, {"a"}, QStringLiteral("Неизвестная ошибка"), 48},
  };
  for (const auto& c : cases) {
    host.answers = c.answers;
    // The host lives through all the cases, so the names asked earlier must go before the order is
    // compared.
    host.asked.clear();
    gToolsBoxes.clear();
    tools->ExportImportClick(false);
    EXPECT_EQ(host.asked, c.asked) << c.name;
    // Must be an ASSERT, because the lines below index the second box.
    ASSERT_EQ(gToolsBoxes.size(), 2u) << c.name;  // the question, then the result
    EXPECT_EQ(gToolsBoxes[1].Text, c.box) << c.name;
    EXPECT_EQ(gToolsBoxes[1].Flags, c.flags) << c.name;
  }
  // One module: its answer; an exception is a read error.
  tools->Modules.append(QStringLiteral("throws"));
  // The list is now empty, a, b, c, throws, so index 4 picks only the last one. Its exception has
  // to be turned into the read error box and not leave the click.
  tools->DataIndex = 4;
  gToolsBoxes.clear();
  tools->ExportImportClick(false);
  EXPECT_EQ(LastBox(), QStringLiteral("Ошибка чтения\n") + host.file);
}

// The question comes even though the header could not be read, with an empty modification name in
// it. After the read error no module is asked.
TEST_F(InterfaceModelsTools, UnreadableFileStillAsksThenReportsAReadError) {
  WriteToolsFile(host.file, "not a description");
  host.file = Settings(QStringLiteral("models.csv"));
  tools->ExportImportClick(false);
  ASSERT_EQ(gToolsBoxes.size(), 2u);
  EXPECT_TRUE(gToolsBoxes[0].Text.endsWith(QStringLiteral("Для модификации: \nПродолжать?")));
  EXPECT_EQ(gToolsBoxes[1].Text, QStringLiteral("Ошибка чтения\n") + host.file);
  EXPECT_TRUE(host.asked.isEmpty());
}

TEST_F(InterfaceModelsTools, ExportWritesWhatTheModulesGave) {
  // With all modules chosen, one that gives texts is enough for the file to be written; the one
  // that gives nothing does not spoil the export.
  tools->Modules = {QString(), QStringLiteral("none"), QStringLiteral("texts")};
  tools->ExportImportClick(true);
  EXPECT_EQ(LastBox(), QStringLiteral("Файл записан\n") + host.file);
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceDescription(back, InterfaceDescrCsv, host.file, nullptr, nullptr, nullptr, false));
  EXPECT_EQ(back.FindGroup("M")->FindObject("o")->FindParamByName("p")->ValueText(), "model text");

  tools->DataIndex = 1;  // a module that gives nothing
  tools->ExportImportClick(true);
  EXPECT_EQ(LastBox(), QStringLiteral("В файл ничего не записано (нет данных для экспорта)\n") + host.file);
  EXPECT_EQ(gToolsBoxes.back().Flags, 64);

  // The lack of models is noticed before the user is asked for a file, so the dialog list, emptied
  // here, must stay empty.
  host.hasModels = false;
  host.dialogs.clear();
  tools->ExportImportClick(true);
  EXPECT_EQ(LastBox(), QStringLiteral("В схеме нет автокомпилируемых моделей"));
  EXPECT_TRUE(host.dialogs.empty());
}

}  // namespace
