// The module setup form offscreen: its lines, greyed entries, the buttons'
// states, renaming, Cancel and OK.

#include "foundation/installed_slot.h"
#include "service_api/ui/auto_comp_setup_form.h"

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "service_api/available_methods.h"
#include "service_api/module_setup_holders.h"
#include "tests/common/fake_document_opener.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

namespace {

// Derives the other fields from the title: "A" gives format "fmt.A", data file "/d/A" and function
// "A" in lib.so. An empty title gives the function name "fn", so the entry can still be told
// apart. Enabled and OtherName keep their defaults.
TModuleSetupEntry FormEntry(const char* title, bool usable = true, bool hidden = false) {
  TModuleSetupEntry entry;
  entry.Title = title;
  entry.Usable = usable;
  entry.Hidden = hidden;
  entry.FormatName = std::string("fmt.") + title;
  entry.DataFile = std::string("/d/") + title;
  entry.Function.Pair64.File.SetUtf8("lib.so");
  entry.Function.Pair64.Func.SetUtf8(title[0] ? title : "fn");
  return entry;
}

// Returns the rows in display order. Hidden entries have no row, so a row number need not equal
// the index in the source vector.
std::vector<std::string> FormLines(const TAutoCompSetupForm& form) {
  std::vector<std::string> lines;
  for (int i = 0; i < form.CheckListBox1->count(); ++i)
    lines.push_back(form.CheckListBox1->item(i)->text().toStdString());
  return lines;
}

}  // namespace

TEST(AutoCompSetupForm, ListsVisibleEntriesAndGreysThoseThisBuildCannotCall) {
  // One entry of each kind: callable, not usable by this build, and hidden. Only the first two get
  // a row.
  std::vector<TModuleSetupEntry> source = {FormEntry("A"), FormEntry("W32", false),
                                           FormEntry("H", true, true)};
  source[0].Enabled = false;
  std::vector<std::string> called;
  // The callback holds a reference to the call list, and OK writes to the source vector, so both
  // are declared before the form and outlive it.
  TAutoCompSetupForm form(
      nullptr, mskToolModules,
      [&](const TDllFunction&, const std::string& name, const std::string& format) {
        called.push_back(name + "|" + format);
      },
      source);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Модули расширения"));
  EXPECT_EQ(form.L_Title->text(), QStringLiteral("Пункт меню:"));
  EXPECT_EQ(FormLines(form), (std::vector<std::string>{"A", "W32"}));
  EXPECT_EQ(form.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(form.CheckListBox1->item(1)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_EQ(form.E_Extension->text(), QStringLiteral("fmt.A"));
  EXPECT_EQ(form.E_DescrFile->text(), QStringLiteral("/d/A"));
  // Row 0 is current without any selection by the test, so Up has nowhere to go while Down can
  // swap with W32.
  EXPECT_FALSE(form.B_Up->isEnabled());
  EXPECT_TRUE(form.B_Down->isEnabled());
  EXPECT_TRUE(form.B_Properties->isEnabled());
  // The properties call gets the entry's title and format name, and works even though entry A is
  // switched off.
  form.B_Properties->click();
  EXPECT_EQ(called, std::vector<std::string>{"A|fmt.A"});

  // W32 is the last visible row. The hidden H follows it in the source but does not count as a
  // neighbour, so Down is off.
  form.CheckListBox1->setCurrentRow(1);
  EXPECT_FALSE(form.B_Properties->isEnabled());
  EXPECT_TRUE(form.B_Up->isEnabled());
  EXPECT_FALSE(form.B_Down->isEnabled());
}

TEST(AutoCompSetupForm, ClearingTheOtherNameShowsTheTitleAgain) {
  std::vector<TModuleSetupEntry> source = {FormEntry("A"), FormEntry("")};
  // With no title, the line falls back to the function and library, here "fn @ lib.so".
  source[1].Title.clear();
  TAutoCompSetupForm form(nullptr, mskCompilerModules, nullptr, source);
  EXPECT_TRUE(form.E_Extension->isHidden());
  form.CheckListBox1->setCurrentRow(1);
  EXPECT_EQ(FormLines(form)[1], "fn @ lib.so");
  form.E_Title->setText(QStringLiteral("Мой"));
  form.E_TitleChange();
  EXPECT_EQ(FormLines(form)[1], "Мой");
  // An empty other name means that none is given, so the line returns to the fallback instead of
  // going blank.
  form.E_Title->clear();
  form.E_TitleChange();
  EXPECT_EQ(FormLines(form)[1], "fn @ lib.so");
}

TEST(AutoCompSetupForm, CancelLeavesTheSourceAndOkWritesItBack) {
  // The hidden entry comes first on purpose of the index check: rows 0 and 1 show source entries 1
  // and 2.
  std::vector<TModuleSetupEntry> source = {FormEntry("H", true, true), FormEntry("A"),
                                           FormEntry("B")};
  {
    TAutoCompSetupForm form(nullptr, mskToolModules, nullptr, source);
    form.CheckListBox1->setCurrentRow(1);
    // B moves from row 1 to row 0 and stays selected, so the name typed next goes to B and the
    // lines read X, A.
    form.B_Up->click();
    form.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    form.E_Title->setText(QStringLiteral("X"));
    form.E_TitleChange();
    EXPECT_EQ(FormLines(form), (std::vector<std::string>{"X", "A"}));
    form.Button1->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  ASSERT_EQ(source.size(), 3u);
  // The source still holds H, A, B, and B is still enabled and has no other name: the move, the
  // tick and the name lived only in the form.
  EXPECT_EQ(source[1].Title, "A");
  EXPECT_TRUE(source[2].Enabled);
  EXPECT_TRUE(source[2].OtherName.empty());

  TAutoCompSetupForm form(nullptr, mskToolModules, nullptr, source);
  form.CheckListBox1->setCurrentRow(1);
  form.B_Up->click();
  form.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
  // OK writes the rows back in shown order and puts the hidden entry after them: H, A, B with B
  // moved up becomes B, A, H. No entry is lost, though the list showed only two.
  form.Button2->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_EQ(source.size(), 3u);
  EXPECT_EQ(source[0].Title, "B");
  EXPECT_FALSE(source[0].Enabled);
  EXPECT_EQ(source[1].Title, "A");
  EXPECT_EQ(source[2].Title, "H");
}

TEST(AutoCompSetupForm, AnEmptyListShowsOnlyTheNotice) {
  // The vector is not empty, but its single entry is hidden, so the form treats the list as empty.
  std::vector<TModuleSetupEntry> source = {FormEntry("H", true, true)};
  TAutoCompSetupForm form(nullptr, mskCompilerModules, nullptr, source);
  EXPECT_EQ(form.CheckListBox1->count(), 0);
  EXPECT_FALSE(form.CheckListBox1->isEnabled());
  EXPECT_FALSE(form.NoModulesLabel->isHidden());
  EXPECT_TRUE(form.E_Title->isHidden());
  EXPECT_FALSE(form.B_Properties->isEnabled());
  EXPECT_FALSE(form.B_Up->isEnabled());
  EXPECT_FALSE(form.B_Down->isEnabled());
}

// The tool modules that ship with the Wv3 library, read from their
// descriptions: each line and its "Пункт меню" show the module's menu item
// (greyed while the user has given no other name).
TEST(AutoCompSetupForm, TheShippedToolModulesShowTheirMenuItems) {
  // The interface language is global, so it is changed only for the load and put back before the
  // form is built.
  const QString language = CurrentInterfaceLanguage.GetUnicode();
  CurrentInterfaceLanguage.SetUnicode(QString());
  TAvailableMethodsHolder holder;
  // ZPX_SOURCE_ROOT must expand to a string literal, since it is joined to the path at compile
  // time.
  ASSERT_TRUE(holder.LoadFolder(true, QStringLiteral(ZPX_SOURCE_ROOT "/models/wv3/extensions"),
                                false, QStringLiteral("*.ext"), "tools", false));
  CurrentInterfaceLanguage.SetUnicode(language);
  std::vector<TModuleSetupEntry> source = ModuleSetupEntries(holder);
  // The count comes from the shipped folder, so adding or removing a tool module there means
  // changing both sixes.
  ASSERT_EQ(source.size(), 6u);
  TAutoCompSetupForm form(nullptr, mskToolModules, nullptr, source);
  ASSERT_EQ(form.CheckListBox1->count(), 6);
  for (int i = 0; i < form.CheckListBox1->count(); ++i) {
    // Selecting a row refills the name fields that the checks read. The loop ends with the last
    // row current, and the renaming below relies on that.
    form.CheckListBox1->setCurrentRow(i);
    const QString line = form.CheckListBox1->item(i)->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Wv3|"))) << line.toStdString();
    EXPECT_TRUE(form.E_Title->text().isEmpty());
    EXPECT_EQ(form.E_Title->placeholderText(), line);
    EXPECT_EQ(form.E_StdTitle->text(), line);
  }
  // Another name replaces the line; the greyed text stays the standard one.
  form.E_Title->setText(QStringLiteral("Обновить"));
  form.E_TitleChange();
  EXPECT_EQ(form.CheckListBox1->item(form.CheckListBox1->count() - 1)->text(),
            QStringLiteral("Обновить"));
  EXPECT_TRUE(form.E_Title->placeholderText().startsWith(QStringLiteral("Wv3|")));
}

// F1 opens the list's help topic only while help is available, as its
// help button does.
TEST(AutoCompSetupForm, F1OpensTheHelpOnlyWhileHelpIsAvailable) {
  TFakeDocumentOpener opener;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString doc = dir.path() + QStringLiteral("/Doc/");
  QDir().mkpath(doc);
  {
    // The inner block closes both files at its end, so the topic list is on disk before a form
    // looks for it. The page itself stays empty.
    QFile topics(doc + QStringLiteral("topics.ui"));
    ASSERT_TRUE(topics.open(QIODevice::WriteOnly));
    topics.write("[Topics]\r\nm_ToolsModList=tools.html\r\n");
    QFile page(doc + QStringLiteral("tools.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  }
  const QString savedDoc = ProgramFolders.DocLanguage.GetUnicode();
  ProgramFolders.DocLanguage.SetUnicode(doc);
  // Declared after the opener, so it is destroyed first and the installed pointer never outlives
  // the object it points to.
  const TInstallScope<TDocumentOpener*> installedDocumentOpener(InstallDocumentOpener, &opener);
  HelpTopicFile.SetUnicode(QStringLiteral("topics.ui"));
  std::vector<TModuleSetupEntry> source = {FormEntry("A")};
  for (const int32_t available : {0, 1}) {
    SCOPED_TRACE(available);
    HelpTopicAvailable = available;
    opener.Opened.clear();
    // A new form for each pass, built after the flag is set, so the result holds whether the flag
    // is read at construction or at the key press.
    TAutoCompSetupForm form(nullptr, mskToolModules, nullptr, source);
    QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key straight to the form and returns when it is handled, so no focus
    // or visible window is needed and the opener can be checked at once.
    QApplication::sendEvent(&form, &help);
    // Stops the test on a wrong count, which also guards the access to the first element below.
    ASSERT_EQ(opener.Opened.size(), available ? 1 : 0);
    if (available) {
      EXPECT_TRUE(opener.Opened[0].contains(QStringLiteral("/tools.html")));
    }
  }
  // These settings are global, so they are reset for the tests that follow; the document opener is
  // put back by its scope object.
  HelpTopicFile.SetUnicode(QString());
  HelpTopicAvailable = 0;
  ProgramFolders.DocLanguage.SetUnicode(savedDoc);
}
