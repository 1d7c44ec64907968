/*
 * Drives the interface tools tab through its child widgets, found by object name, over a temporary
 * program and settings tree. SetUp points the two global folder paths at that tree and sends
 * message boxes to a recorder, so a tab has to be built after it to find the prepared files. One
 * test follows the data list as it switches between description files and scheme models; the other
 * clicks buttons and reads the recorded box texts. TearDown restores the paths and removes the
 * recorder.
 */
#include "interface_texts/ui/interface_tools_tab.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <vector>

#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "tests/interface_texts/fake_mod_tools_host.h"

namespace {

// Outlives the single test, so SetUp clears it before the recorder is installed.
std::vector<QString> gTabBoxes;

// Answers every box at once with 2, so a button handler under test never blocks on a real dialog.
int TabTestPresenter(const QString& text, const QString&, int) {
  gTabBoxes.push_back(text);
  return 2;
}

class InterfaceToolsTab : public ::testing::Test {
 protected:
  void SetUp() override {
    // The paths are process-wide, so they are saved before anything in SetUp can fail.
    savedSettings_ = SettingsFolderPath.GetUnicode();
    savedProgram_ = ProgramFolderPath.GetUnicode();
    SettingsFolderPath.SetUnicode(dir_.path() + QStringLiteral("/settings/"));
    ProgramFolderPath.SetUnicode(dir_.path() + QStringLiteral("/program/"));
    QDir().mkpath(dir_.path() + QStringLiteral("/program/Description"));
    QDir().mkpath(dir_.path() + QStringLiteral("/settings/Interface/Language/English"));
    // notes.txt is a decoy: only the .dat files may reach the data list.
    for (const char* name : {"Main.dat", "Blocks.dat", "notes.txt"}) {
      QFile f(dir_.path() + QStringLiteral("/program/Description/") + QLatin1String(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A description file of a sub-folder is listed by its path there.
    QDir().mkpath(dir_.path() + QStringLiteral("/program/Description/Extra"));
    QFile sub(dir_.path() + QStringLiteral("/program/Description/Extra/Sub.dat"));
    ASSERT_TRUE(sub.open(QIODevice::WriteOnly));
    gTabBoxes.clear();
    SetMessageBoxPresenter(TabTestPresenter);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    SettingsFolderPath.SetUnicode(savedSettings_);
    ProgramFolderPath.SetUnicode(savedProgram_);
  }
  template <class T>
  static T* Child(QWidget& tab, const char* name) {
    // Matches both type and name, so a control of another class counts as missing. The failure is
    // recorded with EXPECT because ASSERT cannot be used in a function that returns a value.
    T* child = tab.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Deletes the tree when the fixture is destroyed, which is after TearDown has put the old paths
  // back.
  QTemporaryDir dir_;
  QString savedSettings_, savedProgram_;
};

TEST_F(InterfaceToolsTab, ControlsAndLists) {
  TInterfaceToolsTab tab;
  EXPECT_EQ(tab.objectName(), QStringLiteral("InterfaceToolsTab"));
  for (const char* name : {"CB_OwnPanelLib", "CB_OwnTemplates", "CB_OwnDocs", "CB_OwnStruct",
                           "CB_OwnStyles", "CB_OwnTools", "CB_OwnAutocomp", "CB_OwnSamples",
                           "CB_ExportOnlyNew", "CB_JoinSimilar"})
    Child<QCheckBox>(tab, name);
  for (const char* name : {"Btn_InterfaceExport", "Btn_InterfaceImport", "Btn_CreateInterface"})
    Child<QPushButton>(tab, name);
  Child<QLineEdit>(tab, "E_InterfaceModName");
  auto* mods = Child<QComboBox>(tab, "CB_InterfaceMod");
  EXPECT_EQ(mods->count(), 1);
  EXPECT_EQ(mods->currentText(), QStringLiteral("English"));
  EXPECT_TRUE(mods->isEnabled());
  auto* data = Child<QComboBox>(tab, "CB_InterfaceFile");
  // Two files at the top and one in Extra make three; sorted by path they are Blocks.dat,
  // Extra/Sub.dat, Main.dat.
  ASSERT_EQ(data->count(), 3);
  EXPECT_EQ(data->itemText(0), QStringLiteral("Blocks.dat"));
  EXPECT_EQ(data->itemText(1), QStringLiteral("Extra/Sub.dat"));
  EXPECT_EQ(Child<QComboBox>(tab, "CB_InterfaceTypes")->currentText(), QStringLiteral("Язык"));

  // Choosing a data file remembers it; the models list does not.
  data->setCurrentIndex(2);
  EXPECT_EQ(tab.Tools().LastDatFile, QStringLiteral("Main.dat"));
  TFakeToolsHost models;
  models.modules = {QStringLiteral("ctrl"), QStringLiteral("plant")};
  tab.SetModelsHost(&models);
  // Index 1 switches the list to scheme models: one entry for all modules, then one for each of
  // the two, which puts "plant" at index 2.
  Child<QComboBox>(tab, "CB_DataType")->setCurrentIndex(1);
  ASSERT_EQ(data->count(), 3);
  EXPECT_EQ(data->itemText(0), QStringLiteral("Все модули автокомпиляции"));
  EXPECT_EQ(data->itemText(2), QStringLiteral("Модуль: \"plant\""));
  // Refilling the list changes its current item too, and that must not overwrite the remembered
  // file.
  EXPECT_EQ(tab.Tools().LastDatFile, QStringLiteral("Main.dat"));
}

TEST_F(InterfaceToolsTab, ButtonsRunTheHandlers) {
  TInterfaceToolsTab tab;
  // Written in capitals to show that the reserved name is refused in any case.
  Child<QLineEdit>(tab, "E_InterfaceModName")->setText(QStringLiteral("DEFAULT"));
  Child<QPushButton>(tab, "Btn_CreateInterface")->click();
  ASSERT_EQ(gTabBoxes.size(), 1u);
  EXPECT_TRUE(gTabBoxes[0].startsWith(QStringLiteral("\"Default\" нельзя использовать")));

  // Scheme models as the source, with a scheme that has none.
  Child<QComboBox>(tab, "CB_DataType")->setCurrentIndex(1);
  // No models host is set in this test, so the export has no models to offer and stops at a
  // message.
  Child<QPushButton>(tab, "Btn_InterfaceExport")->click();
  ASSERT_EQ(gTabBoxes.size(), 2u);
  EXPECT_EQ(gTabBoxes[1], QStringLiteral("В схеме нет автокомпилируемых моделей"));
}

}  // namespace
