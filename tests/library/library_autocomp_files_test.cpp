// What the compiler modules hear when the library moves or renames a block
// file whose blocks have autocompiled models.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/text_keywords.h"
#include "library/library_object_operations.h"
#include "library_fixture.h"
#include "tests/service_api/comp_module_test_support.h"

namespace {

// Runs library operations on blocks that use the test compiler module and reads back what the
// module was told. Calls gather in the shared CompCalls() log, so it is emptied around every test,
// and Operations() picks the library-operation entries out of it.
class LibraryAutocompFiles : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    ASSERT_TRUE(work_.isValid());
    qputenv("ZPX_TEST_COMP_DIR", work_.path().toUtf8());
    CompCalls().clear();
    CompScript() = nullptr;
  }
  // The modules are freed before the log is cleared, so entries made during the freeing go as
  // well. The base class comes last because it takes down the folders set up first.
  void TearDown() override {
    AutoCompHolder().FreeAllModules();
    AutoCompHolder().Clear();
    CompCalls().clear();
    LibraryFixture::TearDown();
  }
  // A block file whose block takes the model `model` of the test module.
  QString AutocompBlock(const QString& relative, const char* model) {
    // The library path goes through EscapeTextValue because it may hold characters special to the
    // text format; the model is inserted as it is, so it must need no escaping.
    return Lib(relative, "block \"A\"\nautocomp file " +
                             EscapeTextValue(TestCompLibrary().toStdString(), true) +
                             " func \"CompModule\" model \"" + model + "\"\nend\n");
  }
  // The library-operation calls: operation/status/model.
  static std::vector<std::string> Operations() {
    std::vector<std::string> calls;
    for (const TCompCall& call : CompCalls())
      if (call.Mode == ZPX_COMPM_BLOCKLIBRARYOP)
        calls.push_back(std::to_string(call.Reason) + "/" + std::to_string(call.Status) + "/" +
                        call.Model);
    return calls;
  }
  // Destroyed with the fixture, after TearDown, so the directory still exists while the modules
  // are being freed.
  QTemporaryDir work_;
};

TEST_F(LibraryAutocompFiles, AMovedBlockIsCopiedThenDeletedAndARenamedOneMoved) {
  QDir().mkpath(lib_ + QStringLiteral("b"));
  const QString source = AutocompBlock(QStringLiteral("a/Gain.blk"), "Gain");
  // Starts as true so that the check below proves the call sets it to false for a file.
  bool isFolder = true;
  ASSERT_TRUE(CopyLibraryObject(source, lib_ + QStringLiteral("b/Gain.blk"), true, &isFolder));
  EXPECT_FALSE(isFolder);
  EXPECT_FALSE(QFileInfo::exists(source));
  // A move is reported as two full groups, 3 for the copy and then 5 for the deletion. In each
  // group the call naming the model stands between two calls without one.
  EXPECT_EQ(Operations(), (std::vector<std::string>{"3/1/", "3/3/Gain", "3/2/", "5/1/",
                                                    "5/3/Gain", "5/2/"}));
  CompCalls().clear();
  // The new name is given without an extension and the file keeps .blk. The model is still
  // reported as "Gain", since it comes from the block's text and not from the file name.
  ASSERT_TRUE(RenameLibraryObject(lib_ + QStringLiteral("b/Gain.blk"), QStringLiteral("Gain2")));
  EXPECT_TRUE(QFileInfo::exists(lib_ + QStringLiteral("b/Gain2.blk")));
  EXPECT_EQ(Operations(), (std::vector<std::string>{"4/1/", "4/3/Gain", "4/2/"}));
}

}  // namespace
