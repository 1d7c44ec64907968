// The module setup form's entries against the real description lists:
// what the user changed reaches the list and its order file, and a list
// read again from the files comes back as the user left it.

#include "service_api/module_setup_holders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "service_api/auto_comp_holder.h"
#include "service_api/available_methods.h"
#include "service_api/tool_module_descriptions.h"
#include "service_api/tool_modules.h"

namespace {

class ModuleSetupHoldersTest : public ::testing::TestWithParam<int32_t> {
 protected:
  ~ModuleSetupHoldersTest() override {
    AutoCompHolder().Clear();
    ToolModuleHolder().Clear();
    ToolModuleDescriptions().clear();
  }
  void Write(const QString& relative, const std::string& text) {
    QDir().mkpath(QFileInfo(Dir.path() + "/" + relative).path());
    QFile file(Dir.path() + "/" + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  // Four descriptions of the list's kind (one hidden) and the list read.
  bool LoadList() {
    const bool tools = GetParam() == mskToolModules;
    const std::string header = tools ? "tools\n" : "autocomp\n";
    const QString ext = tools ? ".ext" : ".acm";
    for (const char* name : {"a", "b", "c"})
      Write(QStringLiteral("std/%1%2").arg(name, ext),
            header + "title default \"T" + name + "\"\nfile64 " + name + ".so\nfunc64 F\n");
    Write("std/h" + ext, header + "file64 h.so\nfunc64 F\nhidden\n");
    return ModuleSetupHolder(GetParam())
        ->LoadAll(Dir.path() + "/std", QString(), "*" + ext, tools ? "tools" : "autocomp",
                  OrderFile());
  }
  QString OrderFile() const { return Dir.path() + "/order.dat"; }
  // The list as "name", "name-off" or "name=other" per entry.
  std::vector<std::string> State() const {
    std::vector<std::string> state;
    const TAvailableMethodsHolder& holder = *ModuleSetupHolder(GetParam());
    for (int32_t i = 0; i < holder.Count(); ++i) {
      const TAvailableMethod* e = holder.Get(i);
      std::string item = QFileInfo(e->RelativeFileName).baseName().toStdString();
      if (!e->Enabled) item += "-off";
      if (!e->OtherName.isEmpty()) item += "=" + e->OtherName.toStdString();
      state.push_back(item);
    }
    return state;
  }

  QTemporaryDir Dir;
};

TEST_P(ModuleSetupHoldersTest, ChangesConfirmedReachTheListItsOrderFileAndSurviveAReload) {
  ASSERT_TRUE(LoadList());
  ASSERT_EQ(State(), (std::vector<std::string>{"a", "b", "c", "h"}));

  std::vector<TModuleSetupEntry> entries = ModuleSetupEntries(*ModuleSetupHolder(GetParam()));
  TModuleSetupList list(entries, GetParam(), false);
  ASSERT_EQ(list.Count(), 3);  // the hidden one is not shown
  EXPECT_EQ(list.Entry(0).Title, "Ta");
  list.Select(2);
  ASSERT_TRUE(list.MoveSelectedTo(0));  // c a b
  list.SetSelectedOtherName("Мой C");
  list.Select(2);
  list.SetSelectedEnabled(false);  // b off
  list.Select(1);
  list.SetSelectedOtherName("Ta");  // the title again: no other name
  list.Apply();

  // Nothing changes before the form's result is stored.
  EXPECT_EQ(State(), (std::vector<std::string>{"a", "b", "c", "h"}));
  ASSERT_TRUE(StoreModuleSetup(GetParam(), entries, OrderFile()));
  const std::vector<std::string> expected = {"c=Мой C", "a", "b-off", "h"};
  EXPECT_EQ(State(), expected);

  // Read again from the files: the same list.
  ModuleSetupHolder(GetParam())->Clear();
  ASSERT_TRUE(LoadList());
  EXPECT_EQ(State(), expected);
}

TEST_P(ModuleSetupHoldersTest, AnOrderFileThatCannotBeWrittenIsReportedButTheListChanges) {
  ASSERT_TRUE(LoadList());
  std::vector<TModuleSetupEntry> entries = ModuleSetupEntries(*ModuleSetupHolder(GetParam()));
  std::swap(entries[0], entries[1]);
  EXPECT_FALSE(StoreModuleSetup(GetParam(), entries, Dir.path() + "/no/such/folder/order.dat"));
  EXPECT_EQ(State(), (std::vector<std::string>{"b", "a", "c", "h"}));
}

INSTANTIATE_TEST_SUITE_P(BothLists, ModuleSetupHoldersTest,
                         ::testing::Values(mskCompilerModules, mskToolModules));

TEST(ModuleSetupHolders, ToolModulesAreCalledByTheConfirmedListAtOnce) {
  QTemporaryDir dir;
  for (const char* name : {"a", "b"}) {
    QFile file(dir.path() + "/" + name + ".ext");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("tools\nfile64 %1.so\nfunc64 F\nname %1\n").arg(name).toUtf8());
  }
  ASSERT_TRUE(LoadToolModuleDescriptions(dir.path(), QString(), QString()));
  ASSERT_EQ(ToolModuleDescriptions().size(), 2u);
  std::vector<TModuleSetupEntry> entries = ModuleSetupEntries(ToolModuleHolder());
  entries[0].Enabled = false;
  entries[1].OtherName = "Пункт B";
  ASSERT_TRUE(StoreModuleSetup(mskToolModules, entries, QString()));
  ASSERT_EQ(ToolModuleDescriptions().size(), 1u);
  EXPECT_EQ(ToolModuleDescriptions()[0].Title, "Пункт B");
  EXPECT_EQ(ToolModuleDescriptions()[0].ServiceName, "b");
  EXPECT_EQ(StoreModuleSetup(7, entries, QString()), false);
  ToolModuleHolder().Clear();
  ToolModuleDescriptions().clear();
}

}  // namespace
