// The library as the program loads it: found by its stored name, bound to
// every service function it lists and reporting its version.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QString>

#include "execution/dll_manager.h"
#include "foundation/program_folders.h"

TEST(Wv3Load, TheManagerLoadsTheLibraryAndRecordsItsReport) {
  const TDualString saved = ProgramFolders.ModelLibraries;
  ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral(ZPX_WV3_DIR) + u'/');
  DLLManager().FreeAll();
  const QString path = ExpandModelLibraryPath(QStringLiteral("$DLL$\\Wv3.dll"));
  EXPECT_TRUE(path.endsWith(QStringLiteral("/Wv3.so"))) << path.toStdString();
  ASSERT_TRUE(ModelLibraryIsFile(path)) << path.toStdString();

  bool incompatible = true;
  TDLLInfo* record = nullptr;
  void* handle = DLLManager().Load(path, &incompatible, &record);
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(record, nullptr);
  // Every listed service function was found: the library did not declare
  // itself incompatible, and its report reached the manager's record.
  EXPECT_FALSE(incompatible);
  EXPECT_FALSE(record->Incompatible);
  EXPECT_EQ(record->Version, 0x02000002);
  EXPECT_EQ(record->VersionDate, 0x0632E000);
  // Its helpers stay inside the library.
  EXPECT_EQ(dlsym(handle, "_ZN3wv33SvcE"), nullptr);
  EXPECT_EQ(dlsym(handle, "_ZN3wv37LibraryE"), nullptr);

  DLLManager().Release(handle);
  EXPECT_EQ(DLLManager().Count(), 0);
  ProgramFolders.ModelLibraries = saved;
}
