// Calls the main window's installed hosts answer that used to keep their
// interface's stand-in: the scheme file's counter of long ids, and whether
// a scheme window is the application's active one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "connections/line_styles.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/long_uid.h"
#include "foundation/unique_names.h"
#include "scheme/files/scheme_file_reader.h"
#include "scheme/files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "variables/struct_holder.h"

namespace {

std::unique_ptr<TBlock> LoadSchemeForHostTest(const QString& path, bool wholeScheme,
                                              TStructHolder& types, TLineStyleHolder& styles) {
  TFileLoadParameters params;
  params.FileName = path;
  params.ShowMessages = false;
  params.WholeScheme = wholeScheme;
  params.Structs = &types;
  params.LineStyles = &styles;
  std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
  EXPECT_FALSE(params.Failed);
  return root;
}

TEST(MainFormHostAnswersTest, AWholeSchemeCarriesTheCounterOfLongIds) {
  InstallProgramHosts();
  TMainForm form;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TStructHolder types;
  TLineStyleHolder styles;
  TMacroBlock root(nullptr, "root", false);
  const QString path = dir.filePath(QStringLiteral("ids.zpx"));

  LongUidFromHex(ProgramLongUidCounter(), "0102A0");
  ASSERT_TRUE(SaveSchemeText(true, &root, 0, &types, path, nullptr, false, false, &styles));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("\r\ntransid 0102A0\r\n\r\n"));
  file.close();

  // A block file or a scheme read into another leaves the counter alone;
  // a whole scheme sets it, so ids given later never repeat the scheme's.
  LongUidFromHex(ProgramLongUidCounter(), "0105");
  LoadSchemeForHostTest(path, false, types, styles);
  EXPECT_EQ(LongUidToHex(ProgramLongUidCounter()), "0105");
  LoadSchemeForHostTest(path, true, types, styles);
  EXPECT_EQ(LongUidToHex(ProgramLongUidCounter()), "0102A0");
  TLongUID next;
  EnsureLongUID(next, nullptr);
  EXPECT_EQ(LongUidToHex(next), "0103A0");  // the first byte counts first

  // No counter: no line, and reading such a scheme keeps the live counter.
  LongUidFree(ProgramLongUidCounter());
  ASSERT_TRUE(SaveSchemeText(true, &root, 0, &types, path, nullptr, false, false, &styles));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("transid"));
  file.close();
  LongUidFromHex(ProgramLongUidCounter(), "0107");
  LoadSchemeForHostTest(path, true, types, styles);
  EXPECT_EQ(LongUidToHex(ProgramLongUidCounter()), "0107");
  LongUidFree(ProgramLongUidCounter());
}

TEST(MainFormHostAnswersTest, OnlyTheWindowWithTheFocusIsTheActiveForm) {
  TMainForm form;
  TMacroBlock firstRoot(nullptr, "first", false);
  TMacroBlock secondRoot(nullptr, "second", false);
  bool ok = true;
  TSysWinForm first(nullptr, ok, &firstRoot);
  TSysWinForm second(nullptr, ok, &secondRoot);
  ASSERT_TRUE(ok);
  first.show();
  second.show();
  QApplication::setActiveWindow(&second);
  EXPECT_TRUE(SchemeWindowHost().IsActiveForm(&second));
  EXPECT_FALSE(SchemeWindowHost().IsActiveForm(&first));
  QApplication::setActiveWindow(&first);
  EXPECT_TRUE(SchemeWindowHost().IsActiveForm(&first));
  EXPECT_FALSE(SchemeWindowHost().IsActiveForm(&second));
  EXPECT_FALSE(SchemeWindowHost().IsActiveForm(nullptr));
}

}  // namespace
