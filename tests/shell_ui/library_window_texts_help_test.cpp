// The library window and the library object dialog as the program opens
// them: their texts come from the interface language, and F1 and the help
// commands open the object's help or the window's topic through the main
// window's library host.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>

#include "../library_ui/library_ui_fixture.h"
#include "foundation/document_opening.h"
#include "foundation/interface_binary_file.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "library/lib_forms_list.h"
#include "library/list_view_data.h"
#include "library/ui/lib_form.h"
#include "library/ui/lib_form_texts.h"
#include "library/ui/lib_object_prop_form.h"
#include "shell/ui/main_form.h"
#include "tests/common/fake_document_opener.h"

namespace {

// One text of a test language. UseLanguage files it under the object named here, inside the group
// it was called with.
struct TLibTestText {
  const char* Object;
  int32_t Kind;
  const char* Text;
};

// The question whether to show the general help instead, answered as set.
int gLibHelpAnswer = 0;
// Counts the questions, so a case can tell "nobody asked" from "asked and declined"; both may end
// with no document opened.
int gLibHelpQuestions = 0;
// Ignores the text and flags and returns whatever the running case has put in gLibHelpAnswer. It
// is a free function, so its answer and count have to live in globals, which each case sets again
// before the key is pressed.
int AnswerLibHelpQuestion(const QString&, const QString&, int) {
  ++gLibHelpQuestions;
  return gLibHelpAnswer;
}

// sendEvent delivers at once, so everything the key opens has been recorded when this returns. A
// key event the widget does not accept goes on to its parents, which lets a window answer a key
// sent to its list or edit field.
void LibWindowKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &release);
}

// Builds a small library and a main window for each test, and puts back the program-wide titles,
// help state and message box switch that the tests change.
class LibraryWindowTextsAndHelp : public LibraryUiFixture {
 protected:
  void SetUp() override {
    LibraryUiFixture::SetUp();
    savedLibRoot_ = LibraryRootTitle();
    savedPanelRoot_ = PanelRootTitle();
    savedTopics_ = HelpTopicFile.GetUnicode();
    savedHelpAvailable_ = HelpTopicAvailable;
    savedNoBoxes_ = NoMessageBoxes;
    // No message box may wait for a user during a test. The help key test sets this back to 0 once
    // its own presenter is to answer.
    NoMessageBoxes = 1;
    // Sources thus lists three items: the blocks Step and Ramp and the folder Sub. The "Selected:
    // 3" check counts on exactly these.
    Lib(QStringLiteral("Sources/Step.blk"));
    Lib(QStringLiteral("Sources/Ramp.blk"));
    Lib(QStringLiteral("Sources/Sub/Deep.blk"));
    form_ = std::make_unique<TMainForm>();
  }
  // The window goes first, while the opener and the globals it was built with are still in place;
  // the base fixture is torn down last.
  void TearDown() override {
    form_.reset();
    // Objects released with deleteLater are only destroyed when this event is delivered, and no
    // event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The installed opener is a member of this fixture, so the pointer has to be withdrawn before
    // the fixture dies.
    InstallDocumentOpener(nullptr);
    HelpTopicFile.SetUnicode(savedTopics_);
    HelpTopicAvailable = savedHelpAvailable_;
    NoMessageBoxes = savedNoBoxes_;
    LibraryRootTitle() = savedLibRoot_;
    PanelRootTitle() = savedPanelRoot_;
    LibraryUiFixture::TearDown();
  }
  // The interface language "XX" with these texts of the library window's
  // and the object dialog's groups.
  void UseLanguage(const char* group, std::initializer_list<TLibTestText> texts) {
    TInterfaceGroups groups;
    for (const TLibTestText& t : texts) {
      // Objects are found or added by name, so entries that share an Object become parameters of
      // one object.
      TInterfaceObjectParam* p = groups.FindOrAddGroup(group)->FindOrAddObject(t.Object)->AddParam();
      p->Kind = t.Kind;
      p->SetText(t.Text);
    }
    // The path is joined without a slash, so settings_ has to end with one.
    const QString folder = settings_ + QStringLiteral("Interface/Language/XX");
    QDir().mkpath(folder);
    // A failed ASSERT leaves only this helper, not the test; the language is then not switched.
    ASSERT_TRUE(WriteInterfaceBinaryFile(groups, folder + QStringLiteral("/zpx.bin")));
    // Switched only after the file is written. Tests call UseLanguage before they open the library
    // window, whose captions are then expected in this language.
    CurrentInterfaceLanguage.SetUtf8("XX");
  }
  // The program's help topics in the documentation folder and a help file
  // of the block Step.
  void WriteHelp() {
    ASSERT_TRUE(docs_.isValid());
    const QString folder = docs_.path() + u'/';
    // The targets are relative to the topic file's own folder: ../lib.pdf from ZpxHelp/ is lib.pdf
    // directly in the documentation folder.
    ASSERT_TRUE(WriteFile(folder + QStringLiteral("ZpxHelp/ZpxHelp.ui"),
                          "[Topics]\r\nm_LibWindow=../lib.pdf\r\nm_LibObjectProp=../prop.pdf\r\n"));
    ASSERT_TRUE(WriteFile(folder + QStringLiteral("step.ui"), "[Topics]\r\nStep=step.pdf\r\n"));
    for (const char* document : {"lib.pdf", "prop.pdf", "step.pdf"})
      ASSERT_TRUE(WriteFile(folder + QString::fromLatin1(document), "%PDF"));
    // The text file beside Step.blk links the block to its help: topic file, a bar, then the
    // topic. Ramp gets no such file and serves as the block without help.
    Lib(QStringLiteral("Sources/Step.txt"),
        ("Step block\r\n$HELP=" + folder + "step.ui|Step\r\n").toStdString());
    ProgramFolders.DocLanguage.SetUnicode(folder);
    HelpTopicFile.SetUnicode(QString());
    // After the main window's own opener.
    InstallDocumentOpener(&opener_);
  }
  // The main window looks for its help file again (at start and after the
  // settings or the language changed); without it there is no help.
  void FindHelp(bool present) {
    const QString file = docs_.path() + QStringLiteral("/ZpxHelp/ZpxHelp.ui");
    const QString away = file + QStringLiteral(".away");
    // The file is renamed rather than deleted, so help can come back. The exists checks make
    // repeated calls with the same value harmless: the first FindHelp(true) finds no ".away" file
    // and renames nothing.
    if (present && QFileInfo::exists(away)) QFile::rename(away, file);
    if (!present && QFileInfo::exists(file)) QFile::rename(file, away);
    form_->ToolHelpMenus().BuildHelpMenu();
    // The window's own flag and the program-wide one must agree after the menu is rebuilt, or the
    // cases that follow would test the wrong state.
    ASSERT_EQ(form_->State().HelpAvailable, present);
    ASSERT_EQ(HelpTopicAvailable != 0, present);
  }
  // ASSERT cannot be used in a function that returns a value, so a null window is only reported
  // here and callers must check it themselves.
  TLibForm* OpenSources() {
    TLibForm* window = form_->LibraryWindows().OpenLibraryWindow(0, QStringLiteral("Sources"));
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Looks at top-level rows and their first column only; null when no row has the caption.
  static QTreeWidgetItem* ListItem(TLibForm* window, const QString& caption) {
    for (int i = 0; i < window->ListView1->topLevelItemCount(); ++i)
      if (window->ListView1->topLevelItem(i)->text(0) == caption)
        return window->ListView1->topLevelItem(i);
    return nullptr;
  }
  // When the caption is missing, the old selection is already cleared and the test continues after
  // the reported failure.
  static void SelectOnly(TLibForm* window, const QString& caption) {
    window->ListView1->clearSelection();
    QTreeWidgetItem* item = ListItem(window, caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    item->setSelected(true);
  }
  // The documents opened, by file name.
  QStringList OpenedNames() const {
    QStringList names;
    // Strips quotes and folders: a target ending in ZpxHelp/../lib.pdf gives lib.pdf. Order and
    // repeats are kept, so comparing lists also catches a document opened twice.
    for (const QString& target : opener_.Opened)
      names << QString(target).remove(u'"').section(u'/', -1);
    return names;
  }

  // Reset by hand in TearDown: members are destroyed in reverse order, so opener_ and docs_ would
  // otherwise be gone before the window.
  std::unique_ptr<TMainForm> form_;
  TFakeDocumentOpener opener_;
  QTemporaryDir docs_;
  QString savedLibRoot_, savedPanelRoot_, savedTopics_;
  uint8_t savedNoBoxes_ = 0;
  uint8_t savedHelpAvailable_ = 0;
};

TEST_F(LibraryWindowTextsAndHelp, TheWindowTakesItsCaptionsAndRunTimeTextsFromTheLanguage) {
  UseLanguage("TLibForm", {{"M_Edit", 1, "Edit"},
                           {"M_Cut1", 1, "Cut out"},
                           {"TB_Up", 3, "Up one level"},
                           {"M_HideInCurrentConfig", 1, "Hide here"},
                           {"Status_Selected", 2, "Selected: %d"},
                           {"Status_Block", 2, "block item"},
                           {"Col_Name", 2, "Name"},
                           {"M_CreateFolder", 1, "Subfolder"},
                           {"_LibRoot", 1, "Libraries"},
                           {"_PanelRoot", 1, "Block panel"},
                           {"_TooManyFolders", 2, "(too deep)"}});
  // A library tree deeper than the window reads.
  QString deep = QStringLiteral("Deep");
  // Deep plus 70 levels of d makes 71 nested folders. They must exist before the window opens and
  // reads the tree.
  for (int level = 0; level < 70; ++level) deep += QStringLiteral("/d");
  ASSERT_TRUE(QDir().mkpath(lib_ + deep));
  Panel(QStringLiteral("Math/Gain.blk"));
  TLibForm* window = OpenSources();
  ASSERT_NE(window, nullptr);

  EXPECT_EQ(window->M_Edit->title(), QStringLiteral("Edit"));
  // The context menu's caption serves its twin in the main menu, a tool
  // button's hint the menu item that does the same.
  EXPECT_EQ(window->Action("M_Cut")->text(), QStringLiteral("Cut out"));
  EXPECT_EQ(window->Action("M_ParentFolder")->text(), QStringLiteral("Up one level"));
  EXPECT_EQ(window->Action("TB_Up")->toolTip(), QStringLiteral("Up one level"));
  // The root's caption is _LibRoot, a space and _TooManyFolders. The panel tree is shallow, so its
  // root below stays without the suffix.
  EXPECT_EQ(window->TreeView1->topLevelItem(0)->text(0), QStringLiteral("Libraries (too deep)"));
  EXPECT_EQ(window->TreeView1->topLevelItem(1)->text(0), QStringLiteral("Block panel"));

  SelectOnly(window, QStringLiteral("Step"));
  window->UpdateStatusBar();
  // A single selected item shows its name with Status_Block in brackets; several show the
  // Status_Selected text with %d replaced by their number.
  EXPECT_EQ(window->StatusBar1->text(), QStringLiteral("Step (block item)"));
  window->M_SelectAllClick();
  EXPECT_EQ(window->StatusBar1->text(), QStringLiteral("Selected: 3"));

  // The panel tree: its column header; below a page the create command
  // makes a sub-folder.
  ASSERT_TRUE(window->GoTo(1, QString(), false));
  EXPECT_EQ(window->ListView1->headerItem()->text(0), QStringLiteral("Name"));
  ASSERT_TRUE(window->GoTo(1, QStringLiteral("Math"), false));
  EXPECT_EQ(window->Action("M_CreateLibrary")->text(), QStringLiteral("Subfolder"));
  ASSERT_TRUE(window->GoTo(0, QString(), false));
  // The test language has no text for this command, so the built-in caption is expected. It also
  // shows that leaving the panel page undoes "Subfolder".
  EXPECT_EQ(window->Action("M_CreateLibrary")->text(), QStringLiteral("Библиотеку"));
}

TEST_F(LibraryWindowTextsAndHelp, HelpKeyOpensTheObjectsHelpOrTheWindowsTopic) {
  WriteHelp();
  TLibForm* window = OpenSources();
  ASSERT_NE(window, nullptr);
  struct THelpKeyCase {
    const char* Name;
    bool HelpAvailable;
    const char* Selected;  // null: none
    bool ListFocused;
    Qt::KeyboardModifiers Modifiers;
    int Answer;          // to the question about the general help; 0: none asked
    const char* Opened;  // null: nothing
  };
  // Ramp covers both answers: 6 leads to the window's topic lib.pdf, 7 opens nothing. The case
  // without the help file comes last, so help has to be restored after the loop.
  const THelpKeyCase cases[] = {
      {"the block's help", true, "Step", true, Qt::NoModifier, 0, "step.pdf"},
      {"a block without help, general help wanted", true, "Ramp", true, Qt::NoModifier, 6,
       "lib.pdf"},
      {"a block without help, no general help", true, "Ramp", true, Qt::NoModifier, 7, nullptr},
      {"a folder", true, "Sub", true, Qt::NoModifier, 0, "lib.pdf"},
      {"nothing selected", true, nullptr, true, Qt::NoModifier, 0, "lib.pdf"},
      {"the tree has the focus", true, "Step", false, Qt::NoModifier, 0, "lib.pdf"},
      {"with Ctrl", true, "Step", true, Qt::ControlModifier, 0, nullptr},
      {"no help file", false, "Step", true, Qt::NoModifier, 0, nullptr},
  };
  // With boxes suppressed the question would not reach the presenter installed next.
  NoMessageBoxes = 0;
  SetMessageBoxPresenter(&AnswerLibHelpQuestion);
  for (const THelpKeyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FindHelp(c.HelpAvailable);
    window->ListView1->clearSelection();
    if (c.Selected) SelectOnly(window, QString::fromLatin1(c.Selected));
    QWidget* focused = c.ListFocused ? static_cast<QWidget*>(window->ListView1)
                                     : static_cast<QWidget*>(window->TreeView1);
    // Qt reports a focus widget only in the active window. Where activation does not take effect,
    // the key below goes straight to the intended widget.
    QApplication::setActiveWindow(window);
    focused->setFocus();
    opener_.Opened.clear();
    gLibHelpAnswer = c.Answer;
    gLibHelpQuestions = 0;
    LibWindowKey(QApplication::focusWidget() ? QApplication::focusWidget() : focused, Qt::Key_F1,
                 c.Modifiers);
    // Answer doubles as the expected count: 6 or 7 means one question, 0 means none.
    EXPECT_EQ(gLibHelpQuestions, c.Answer ? 1 : 0);
    EXPECT_EQ(OpenedNames(), c.Opened ? QStringList{QString::fromLatin1(c.Opened)} : QStringList());
  }

  // The context menu's help item: offered for an object with help only.
  FindHelp(true);
  SelectOnly(window, QStringLiteral("Step"));
  // The item's visibility follows the selection only once the controls are updated, so this is
  // called after each change.
  window->UpdateControls();
  ASSERT_TRUE(window->Action("M_Help")->isVisible());
  opener_.Opened.clear();
  window->Action("M_Help")->trigger();
  EXPECT_EQ(OpenedNames(), QStringList{QStringLiteral("step.pdf")});
  SelectOnly(window, QStringLiteral("Ramp"));
  window->UpdateControls();
  EXPECT_FALSE(window->Action("M_Help")->isVisible());
  SetMessageBoxPresenter(nullptr);
}

TEST_F(LibraryWindowTextsAndHelp, TheObjectDialogIsTranslatedAndItsHelpFollowsTheProgramsHelp) {
  UseLanguage("TLibObjectPropForm", {{"Title_Block", 2, "Block: %NAME"},
                                     {"L_File", 1, "File:"},
                                     {"L_HelpFile", 1, "Help file:"},
                                     {"L_HelpTopic", 1, "Topic:"},
                                     {"GB_Help", 1, "Help"},
                                     {"Filter_UI", 6, "ZPX help"}});
  WriteHelp();
  TLibForm* window = OpenSources();
  ASSERT_NE(window, nullptr);
  // The button toggles, so it is pressed only when the library is locked; pressing it otherwise
  // would lock it.
  if (LibFormsList()->Locked) window->Action("TB_ReadOnly")->trigger();
  ASSERT_FALSE(LibFormsList()->Locked);
  for (const bool helpAvailable : {true, false}) {
    SCOPED_TRACE(helpAvailable);
    FindHelp(helpAvailable);
    int runs = 0;
    // Called in place of running the dialog, so the checks happen inside M_PropertiesClick. It
    // refers to this round's locals, hence a new one is set each round.
    window->PropertiesRunner = [&](TLibObjectPropForm* dialog) {
      ++runs;
      // Button5 can only report itself visible while its dialog is shown.
      dialog->show();
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Block: Step"));
      EXPECT_EQ(dialog->L_Folder->text(), QStringLiteral("File:"));
      EXPECT_EQ(dialog->GB_Help->title().trimmed(), QStringLiteral("Help"));
      // The example's labels repeat the help's.
      EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Help file:"));
      EXPECT_EQ(dialog->Label2->text(), QStringLiteral("Topic:"));
      // The language supplies just the name "ZPX help"; the pattern part is added to it.
      EXPECT_TRUE(dialog->HelpFileFilter.startsWith(QStringLiteral("ZPX help (*.ui)|*.ui|")))
          << dialog->HelpFileFilter.toStdString();
      EXPECT_EQ(dialog->Button5->isVisible(), helpAvailable);
      opener_.Opened.clear();
      QApplication::setActiveWindow(dialog);
      dialog->Edit1->setFocus();
      LibWindowKey(dialog->Edit1, Qt::Key_F1, Qt::NoModifier);
      EXPECT_EQ(OpenedNames(), helpAvailable ? QStringList{QStringLiteral("prop.pdf")} : QStringList());
      if (helpAvailable) {
        opener_.Opened.clear();
        LibUiClick(dialog->Button5);
        EXPECT_EQ(OpenedNames(), QStringList{QStringLiteral("prop.pdf")});
      }
      return 0;
    };
    SelectOnly(window, QStringLiteral("Step"));
    window->M_PropertiesClick();
    // Without this count, a dialog that never opened would skip every check in the runner and the
    // test would still pass.
    EXPECT_EQ(runs, 1);
  }
}

}  // namespace
