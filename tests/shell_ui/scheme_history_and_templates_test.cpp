// The scheme commands as a user meets them: the scheme already open chosen
// again from the history, a template listed as soon as it is saved, and
// where the scheme file dialogs start.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "interface_texts/message_boxes.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/program_hosts_ui.h"
#include "menu_click.h"

namespace {

class SchemeHistoryAndTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    savedSettings = SettingsFolderPath;
    savedTemplates = ProgramFolders.Templates;
    SettingsFolderPath.SetUnicode(dir.filePath(QStringLiteral("settings")) + u'/');
    ProgramFolders.Templates.SetUnicode(dir.filePath(QStringLiteral("templates")) + u'/');
    QDir().mkpath(dir.filePath(QStringLiteral("settings")));
    QDir().mkpath(dir.filePath(QStringLiteral("templates")));
    ProgramOptions.EnableEdit = true;
    InstallProgramHosts();
    form = std::make_unique<TMainForm>();
    InstallSchemeWindowHosts();
    form->show();
    form->FileCommands().NewScheme(false, 0);
    ASSERT_NE(form->State().SchemeRoot, nullptr);
  }
  void TearDown() override {
    form.reset();
    InstallSubsystemWindowHooks(nullptr);
    SettingsFolderPath = savedSettings;
    ProgramFolders.Templates = savedTemplates;
    ProgramOptions = savedOptions;
  }
  QStringList MenuTexts(const char* name) {
    QStringList texts;
    if (QMenu* menu = form->Menu(name))
      for (QAction* item : menu->actions()) texts << item->text();
    return texts;
  }

  QTemporaryDir dir;
  TDualString savedSettings;
  TDualString savedTemplates;
  TProgramOptions savedOptions = ProgramOptions;
  std::unique_ptr<TMainForm> form;
};

// Chosen again from the history, the open scheme is not read anew (no
// second set of windows): its window comes back, one window all along.
TEST_F(SchemeHistoryAndTemplates, TheOpenSchemeChosenFromTheHistoryComesToTheFront) {
  const QString file = dir.filePath(QStringLiteral("first.zpx"));
  ASSERT_TRUE(form->Scheme().Document.SaveAs(false, file, false));
  TMacroBlock* root = form->State().SchemeRoot;
  QAction* entry = nullptr;
  for (QAction* item : form->State().HistoryPopupMenu->actions())
    if (item->text() == QDir::toNativeSeparators(file)) entry = item;
  ASSERT_NE(entry, nullptr);
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    entry->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form->State().SchemeRoot, root);
    ASSERT_NE(root->Window, nullptr);
    EXPECT_TRUE(root->Window->isVisible());
    EXPECT_EQ(form->State().Windows.Count(), 1);
  }
}

// Only a named file that exists is loaded; a missing one leaves the scheme
// as it was and shows nothing (no modal window comes up).
TEST_F(SchemeHistoryAndTemplates, OpenSchemeFileIfExistsLoadsOnlyAnExistingFile) {
  const QString file = dir.filePath(QStringLiteral("kept.zpx"));
  ASSERT_TRUE(form->Scheme().Document.SaveAs(false, file, false));
  form->FileCommands().NewScheme(false, 0);
  TMacroBlock* fresh = form->State().SchemeRoot;
  const struct {
    QString name;
    bool loaded;
  } cases[] = {{QString(), false}, {dir.filePath(QStringLiteral("missing.zpx")), false},
               {dir.path(), false}, {file, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(form->FileCommands().OpenSchemeFileIfExists(c.name), c.loaded);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (!c.loaded) EXPECT_EQ(form->State().SchemeRoot, fresh);
  }
  EXPECT_EQ(QDir::cleanPath(form->Scheme().Document.FileName()), QDir::cleanPath(file));
}

// A template saved by the window is offered under "По шаблону" at once.
TEST_F(SchemeHistoryAndTemplates, ASavedTemplateIsListedAtOnce) {
  form->Scheme().ReadOptions();
  form->Scheme().RebuildTemplateMenus();
  EXPECT_FALSE(MenuTexts("M_Templates").contains(QStringLiteral("Mine")));
  ASSERT_TRUE(form->Scheme().Document.SaveAs(
      false, ProgramFolders.Templates.GetUnicode() + QStringLiteral("Mine.zpx"), true));
  EXPECT_TRUE(MenuTexts("M_Templates").contains(QStringLiteral("Mine")));
  EXPECT_FALSE(MenuTexts("M_Templates").contains(QStringLiteral("(пусто)")));
}

// A subsystem saved from a scheme window as a scheme file into the folder
// of templates is offered under "По шаблону" at once, like a template the
// main window saves.
TEST_F(SchemeHistoryAndTemplates, ASubsystemSavedIntoTheTemplatesIsListedAtOnce) {
  form->Scheme().ReadOptions();
  form->Scheme().RebuildTemplateMenus();
  auto* part = new TMacroBlock(form->State().SchemeRoot, "Part", false);
  form->State().SchemeRoot->ShowWindow();
  ASSERT_NE(form->State().SchemeRoot->Window, nullptr);
  part->SetSelected(1);
  const QString file = ProgramFolders.Templates.GetUnicode() + QStringLiteral("Part.zpx");
  bool answered = false;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      answered = true;
      dialog->selectFile(file);
      QMetaObject::invokeMethod(dialog, "accept");
    }
  });
  form->State().SchemeRoot->Window->M_SaveSingleBlockClick();
  ASSERT_TRUE(answered);
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_TRUE(MenuTexts("M_Templates").contains(QStringLiteral("Part")));
  EXPECT_FALSE(MenuTexts("M_Templates").contains(QStringLiteral("(пусто)")));
}

// The New button's drop-down offers the same templates as "По шаблону";
// choosing one starts a new scheme from it.
TEST_F(SchemeHistoryAndTemplates, TheNewButtonsDropDownOffersTheTemplates) {
  auto* button =
      qobject_cast<QToolButton*>(form->GeneralToolbar->widgetForAction(form->Item("B_New")));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  ASSERT_NE(form->State().TemplatesPopupMenu, nullptr);
  EXPECT_EQ(button->menu(), form->State().TemplatesPopupMenu);
  ASSERT_EQ(form->State().TemplatesPopupMenu->actions().size(), 1);
  EXPECT_FALSE(form->State().TemplatesPopupMenu->actions().first()->isEnabled());  // the empty list

  // The template "Alpha" holds a subsystem "Inside"; "beta" is empty.
  const QString templates = ProgramFolders.Templates.GetUnicode();
  ASSERT_TRUE(form->Scheme().Document.SaveAs(false, templates + QStringLiteral("beta.zpx"), true));
  auto* inside = new TMacroBlock(form->State().SchemeRoot, "Inside", false);
  ASSERT_TRUE(form->Scheme().Document.SaveAs(false, templates + QStringLiteral("Alpha.zpx"), true));
  delete inside;
  form->FileCommands().NewScheme(false, 0);
  ASSERT_EQ(form->State().SchemeRoot->FindBlockByName("Inside"), nullptr);
  QStringList offered;
  for (QAction* item : form->State().TemplatesPopupMenu->actions()) offered << item->text();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
  QStringList submenu = MenuTexts("M_Templates");
  submenu.removeFirst();  // the hidden first item
  EXPECT_EQ(submenu, offered);

  ClickMenuItem(form->State().TemplatesPopupMenu,
                form->State().TemplatesPopupMenu->actions().first());
  QApplication::processEvents();
  ASSERT_NE(form->State().SchemeRoot, nullptr);
  EXPECT_NE(form->State().SchemeRoot->FindBlockByName("Inside"), nullptr);
  EXPECT_TRUE(form->Scheme().Document.Untitled());
}

// The open dialog starts in the folder last used; before any, in the
// user's documents (their home without one), never in the folder the
// program was started from.
TEST_F(SchemeHistoryAndTemplates, TheOpenDialogStartsInTheLastFolderElseTheDocuments) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString fallback = QDir(documents).exists() ? documents : QDir::homePath();
  const QString last = dir.filePath(QStringLiteral("templates"));
  struct Case {
    const char* name;
    QString lastFolder;
    QString expected;
  } cases[] = {
      {"no folder used yet", QString(), fallback},
      {"a folder used before", last, last},
      {"a folder used before and gone since", dir.filePath(QStringLiteral("gone")), fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->Scheme().Document.LastDialogFolder = c.lastFolder;
    QString shown;
    QTimer::singleShot(0, [&shown] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        shown = dialog->directory().absolutePath();
        dialog->reject();
      }
    });
    // The untitled scheme has no folder of its own.
    EXPECT_TRUE(form->Scheme().AskOpenName(QString()).isEmpty());
    EXPECT_EQ(QDir(shown), QDir(c.expected)) << shown.toStdString();
  }
}

// Records the boxes shown while it lives, as their texts reach the screen.
class TRecordedBoxes {
 public:
  TRecordedBoxes() {
    Boxes().clear();
    SetMessageBoxPresenter(&Record);
  }
  ~TRecordedBoxes() { SetMessageBoxPresenter(nullptr); }
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }

 private:
  static int Record(const QString& text, const QString&, int) {
    Boxes().push_back(text.toStdString());
    return 1;
  }
};

// "Save" of an unchanged scheme in which no subsystem may be edited writes
// nothing and points at "Save as"; once one subsystem may be edited again,
// the same command saves.
TEST_F(SchemeHistoryAndTemplates, SaveOfASchemeLockedEverywhereIsRefusedWithAPointerToSaveAs) {
  const QString file = dir.filePath(QStringLiteral("locked.zpx"));
  auto* inner = new TMacroBlock(form->State().SchemeRoot, "Inner", false);
  ASSERT_TRUE(form->Scheme().Document.SaveAs(false, file, false));
  ASSERT_FALSE(form->Scheme().Document.Modified());
  form->State().SchemeRoot->EditorFlags |= efNoEdit;
  inner->EditorFlags |= efNoEdit;
  const QDateTime written = QFileInfo(file).lastModified();
  {
    TRecordedBoxes boxes;
    form->Item("M_SaveSystem")->setEnabled(true);
    form->Item("M_SaveSystem")->trigger();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0],
              "В схеме сейчас запрещено редактирование всех подсистем, поэтому "
              "сохранение заблокировано. Для сохранения схемы разрешите редактирование в "
              "параметрах хотя бы одной подсистемы или используйте пункт меню \"Сохранить как...\".");
  }
  EXPECT_EQ(QFileInfo(file).lastModified(), written);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("locked.~zpx"))));
  inner->EditorFlags &= ~uint32_t{efNoEdit};
  TRecordedBoxes boxes;
  EXPECT_TRUE(form->Scheme().Document.Save());
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
