// Window configurations saved and applied through the Windows menu with the
// scheme's real windows: subsystem windows with their zoom, the windows of
// models and the layer window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

#include "helper_objects/ui/helper_object_form.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/font_replacement.h"
#include "foundation/interface_binary_file.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/window_configs.h"
#include "scheme_files/workspace_state.h"
#include "scheme_services/ui/layer_form.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/program_hosts_ui.h"
#include "tests/scheme/block_services_support.h"

namespace {

// Gives each test a main window with the real scheme window hosts and a new scheme. The order in
// SetUp matters: the program hosts are installed before the form is built, and the scheme is
// created when the window hosts are in place. Settings folder, options and window hooks are
// process-wide and are reset in TearDown.
class WinConfigCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    savedSettings = SettingsFolderPath;
    // Settings are looked for in the temporary folder from here on, apart from those of the
    // machine's user.
    SettingsFolderPath.SetUnicode(dir.path() + u'/');
    ProgramOptions.EnableEdit = true;
    ProgramOptions.EnableLayerEdit = true;
    InstallProgramHosts();
    form = std::make_unique<TMainForm>();
    InstallSchemeWindowHosts();
    form->show();
    form->FileCommands().NewScheme(false, 0);
    ASSERT_NE(form->State().SchemeRoot, nullptr);
  }
  void TearDown() override {
    // Closed scheme windows go with the main window that hears of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The form goes only after the windows waiting for deletion, and the pass after it deletes
    // what its own destruction has queued.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The hooks are taken out last, when the form and the queued deletions are done with.
    InstallSubsystemWindowHooks(nullptr);
    SettingsFolderPath = savedSettings;
    ProgramOptions = savedOptions;
  }
  // The name question answers `name` (when it comes): typed into a field
  // that takes free text, chosen with the arrow keys in a list; its caption
  // is kept.
  void AnswerName(const QString& name) {
    // Must be called just before the command that asks: the command blocks in a modal dialog, and
    // this timer fires inside its loop. One call answers one question. The name is captured by
    // value because this function has returned by then.
    QTimer::singleShot(0, form.get(), [this, name] {
      // The cast gives null when no dialog or another kind of window is modal, and the check then
      // ends the lambda.
      auto* dialog = dynamic_cast<THelperObjectForm*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      askedCaption = dialog->windowTitle();
      askedFont = dialog->OK_Button->font().family();
      auto* combo = dialog->findChild<QComboBox*>();
      if (!combo) {
        // The dialog is closed before the failure is reported, because FAIL leaves the lambda and
        // the modal loop would otherwise go on waiting.
        dialog->reject();
        FAIL() << "no name field";
      }
      if (combo->isEditable()) {
        combo->lineEdit()->setFocus();
        for (QChar c : name) {
          QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
          QApplication::sendEvent(combo->lineEdit(), &key);
        }
      } else {
        // Each Down key moves the choice by one entry. The bound on i ends the loop when the name
        // is not in the list: with three entries at most three keys are sent.
        for (int i = 0; i < combo->count() && combo->currentText() != name; ++i) {
          QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
          QApplication::sendEvent(combo, &down);
        }
      }
      const QPoint at = dialog->OK_Button->rect().center();
      QMouseEvent press(QEvent::MouseButtonPress, at, dialog->OK_Button->mapToGlobal(at),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(dialog->OK_Button, &press);
      QMouseEvent release(QEvent::MouseButtonRelease, at, dialog->OK_Button->mapToGlobal(at),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(dialog->OK_Button, &release);
    });
  }
  double ZoomOf(TMacroBlock* subsystem) {
    // Reads the zoom in percent from the data the subsystem gives for its window, or -1 when it
    // gives none.
    TWinConfigEntry entry;
    return subsystem->MakeWindowData(true, entry) ? entry.ZoomPercent : -1;
  }

  QTemporaryDir dir;
  TDualString savedSettings;
  // Copied when the fixture is constructed, before SetUp switches the editing options on.
  TProgramOptions savedOptions = ProgramOptions;
  std::unique_ptr<TMainForm> form;
  // Filled by the timer of AnswerName, so it is of use only after the command that asked has
  // returned. The font below works the same way.
  QString askedCaption;
  QString askedFont;
};

}  // namespace

TEST_F(WinConfigCommands, ASavedConfigurationBringsBackZoomModelWindowsAndTheLayerWindow) {
  TRecordingModelGate gate;
  TModelScript script;
  TMacroBlock* root = form->State().SchemeRoot;
  auto* sub = new TMacroBlock(root, "Sub", false);
  auto* model = new TBlock(root, "M");
  AttachFakeModel(*model);
  std::vector<ZPX_BFM_WINCONFIGDATA> applied;
  // Plays the model's part. When a configuration is saved it reports a window with the id 5 and
  // the size 130 by 140; when one is applied it copies the record it is given, so that the test
  // can look at it afterwards.
  script.Answers["M"] = [&](int32_t mode, void* record) -> int32_t {
    if (mode == kModeSaveWindowConfig)
      SaveModelWindowConfig(model, 5, TDualString(), 11, 12, 130, 140, false, true);
    if (mode == kModeApplyWindowConfig)
      applied.push_back(*static_cast<ZPX_BFM_WINCONFIGDATA*>(record));
    return 0;
  };
  root->ShowWindow();
  sub->ShowWindow();
  ASSERT_TRUE(root->Window && sub->Window);
  // The zoom is set in percent here, while the saved entry holds a factor: 200 becomes 2.0.
  SubsystemEditorHooks().SetZoom(sub->Window, 200.0, 0, 0);
  form->ShowLayerEditor();
  ASSERT_NE(form->State().LayerForm, nullptr);
  ASSERT_TRUE(form->State().LayerForm->isVisible());
  form->State().LayerForm->setGeometry(40, 50, 230, 340);

  AnswerName(QStringLiteral("Work"));
  form->Item("M_SaveWinConfig")->trigger();
  EXPECT_EQ(askedCaption, QStringLiteral("Сохранить конфигурацию"));
  TMainFormScheme& scheme = form->Scheme();
  ASSERT_EQ(scheme.WindowConfigs.Items.size(), 1u);
  const std::vector<TWindowConfigEntry>& entries = scheme.WindowConfigs.Items[0].Entries;
  // Kind 1 is a subsystem's window, 0 a model's and 2 the layer window, for which the name is
  // ignored. The result is entries.end() when nothing matches.
  const auto find = [&](int32_t kind, const std::string& name) {
    return std::find_if(entries.begin(), entries.end(), [&](const TWindowConfigEntry& e) {
      return e.Kind == kind && (kind == 2 || e.Name == name);
    });
  };
  ASSERT_NE(find(1, root->GetFullName()), entries.end());
  ASSERT_NE(find(1, sub->GetFullName()), entries.end());
  EXPECT_DOUBLE_EQ(find(1, sub->GetFullName())->Zoom, 2.0);
  ASSERT_NE(find(0, model->GetFullName()), entries.end());
  EXPECT_EQ(find(0, model->GetFullName())->Id, 5);
  ASSERT_NE(find(2, ""), entries.end());
  EXPECT_TRUE(find(2, "")->Open);

  // Everything changes; applying the configuration puts it back.
  SubsystemEditorHooks().SetZoom(sub->Window, 100.0, 0, 0);
  sub->CloseOwnWindow();
  form->State().LayerForm->hide();
  form->State().LayerForm->setGeometry(400, 300, 260, 380);
  QAction* item = nullptr;
  // The configuration is applied as a user would do it, through the menu item that carries its
  // name.
  for (QAction* action : form->Menu("M_WinConfigs")->actions())
    if (action->text() == QStringLiteral("Work")) item = action;
  ASSERT_NE(item, nullptr);
  item->trigger();
  // The window closed before is deleted now; the reopened one stays its subsystem's.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(sub->Window, nullptr);
  EXPECT_DOUBLE_EQ(ZoomOf(sub), 200.0);
  // One saved model window means exactly one call to the model, with the id and size it reported
  // itself.
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].PrivateId, 5);
  EXPECT_EQ(applied[0].Width, 130);
  EXPECT_TRUE(form->State().LayerForm->isVisible());
  // The layer window stands where it stood, not moved by its frame.
  EXPECT_EQ(form->State().LayerForm->geometry(), QRect(40, 50, 230, 340));
  // The block stays in the scheme until TearDown, when the script and the lambda's captured locals
  // are gone, so its function is detached here.
  model->ModelFunc = nullptr;
}

TEST_F(WinConfigCommands, TheNameQuestionsTakeTheInterfaceLanguageAndTheStoredFont) {
  TInterfaceGroups groups;
  for (const auto& [object, text] : {std::pair{"SaveConfigWin", "Save layout"},
                                     std::pair{"DelConfigWin", "Delete layout"}}) {
    // These texts are in a group of their own, with one object for each question, and not under a
    // form's class name.
    TInterfaceObjectParam* p = groups.FindOrAddGroup("WinConfig")->FindOrAddObject(object)->AddParam();
    p->Kind = 2;
    p->SetText(text);
  }
  const QString folder = dir.path() + QStringLiteral("/Interface/Language/XX");
  QDir().mkpath(folder);
  ASSERT_TRUE(WriteInterfaceBinaryFile(groups, folder + QStringLiteral("/zpx.bin")));
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  // Set after the main form was built, so the questions have to fetch their texts when they open.
  CurrentInterfaceLanguage.SetUtf8("XX");
  const bool savedAllowed = WindowFontReplacement.Allowed;
  const QString savedFace = WindowFontReplacement.Face();
  // The replacement covers the first question only. AnswerName notes the font while that dialog is
  // open, so the old setting can return before the check.
  WindowFontReplacement.Set(true, QStringLiteral("Courier New"), -1);
  AnswerName(QStringLiteral("One"));
  form->Item("M_SaveWinConfig")->trigger();
  WindowFontReplacement.Set(savedAllowed, savedFace, -1);
  EXPECT_EQ(askedCaption, QStringLiteral("Save layout"));
  EXPECT_EQ(askedFont, QStringLiteral("Courier New"));
  // Deleting asks for a name as well. "One" is the only configuration, so the list must be empty
  // afterwards.
  AnswerName(QStringLiteral("One"));
  form->Item("M_DeleteWinConfig")->trigger();
  EXPECT_EQ(askedCaption, QStringLiteral("Delete layout"));
  EXPECT_TRUE(form->Scheme().WindowConfigs.Items.empty());
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
}

TEST_F(WinConfigCommands, ApplyingAConfigurationClosesTheWindowsItDoesNotList) {
  TMacroBlock* root = form->State().SchemeRoot;
  auto* sub = new TMacroBlock(root, "Sub", false);
  root->ShowWindow();
  // Saved while the subsystem's window is still closed, so the configuration lists the root's
  // window and not that of "Sub".
  AnswerName(QStringLiteral("Root only"));
  form->Item("M_SaveWinConfig")->trigger();
  // This item stands in the menu while there are no configurations, and hides as soon as one is
  // saved.
  EXPECT_FALSE(form->Item("M_NoSavedWinConfigs")->isVisible());
  sub->ShowWindow();
  ASSERT_NE(sub->Window, nullptr);
  // Index 0 is the configuration just saved, applied here without going through the menu.
  form->Scheme().ApplyWinConfig(0);
  // Events are processed before the pointer is checked, so that closing the window can run to its
  // end.
  QApplication::processEvents();
  EXPECT_EQ(sub->Window, nullptr);
  ASSERT_NE(root->Window, nullptr);
  EXPECT_TRUE(root->Window->isVisible());
  // A new scheme forgets the configurations.
  form->FileCommands().NewScheme(false, 0);
  EXPECT_TRUE(form->Scheme().WindowConfigs.Items.empty());
  EXPECT_TRUE(form->Item("M_NoSavedWinConfigs")->isVisible());
}

namespace {

TEST_F(WinConfigCommands, TheMenuSetsTheSavedConfigurationsApartFromItsCommands) {
  form->State().SchemeRoot->ShowWindow();
  AnswerName(QStringLiteral("Wide"));
  form->Item("M_SaveWinConfig")->trigger();
  QStringList shown;
  for (QAction* item : form->Menu("M_WinConfigs")->actions()) {
    // Hidden items are left out, among them the one for an empty list. What remains is the menu as
    // the user sees it: two commands, a separator and the saved name.
    if (!item->isVisible()) continue;
    shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
  }
  EXPECT_EQ(shown, QStringList({"Сохранить...", "Удалить...", "-", "Wide"}));
}

// A loaded scheme's configurations are in the menu at once, before it
// opens.
TEST_F(WinConfigCommands, ALoadedSchemesConfigurationsAreListedInTheMenu) {
  form->State().SchemeRoot->ShowWindow();
  AnswerName(QStringLiteral("Wide"));
  form->Item("M_SaveWinConfig")->trigger();
  const QString path = dir.filePath(QStringLiteral("configs.zpx"));
  ASSERT_TRUE(form->Scheme().Document.SaveAs(false, path, false));
  form->FileCommands().NewScheme(false, 0);
  // Shows that the new scheme has emptied the menu, so an entry found after loading must come from
  // the file.
  ASSERT_TRUE(form->Item("M_NoSavedWinConfigs")->isVisible());
  ASSERT_TRUE(form->FileCommands().OpenSchemeFile(path));
  ASSERT_EQ(form->Scheme().WindowConfigs.Items.size(), 1u);
  EXPECT_FALSE(form->Item("M_NoSavedWinConfigs")->isVisible());
  QStringList listed;
  // The items of configurations carry a Tag property, which sets them apart from the commands and
  // the separator.
  for (QAction* item : form->Menu("M_WinConfigs")->actions())
    if (item->property("Tag").isValid()) listed << item->text();
  EXPECT_EQ(listed, QStringList({"Wide"}));
}

}  // namespace

// A load that may show no messages and leaves no scheme window open takes
// the layer window away too; otherwise it stays.
TEST_F(WinConfigCommands, ASilentLoadWithoutSchemeWindowsHidesTheLayerWindow) {
  const QString path = dir.filePath(QStringLiteral("plain.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The literal is split after the byte mark because the E that follows is a hex digit and would
  // be read as part of the \xBF escape. The scheme is an empty root system with no windows.
  file.write("\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n end\r\n");
  // Closing writes out what is still buffered before the scheme is read from the same path.
  file.close();
  // The layer window is shown anew in each pass, so both loads start from the same state: the
  // first must leave it visible, the second must hide it.
  for (const bool silent : {false, true}) {
    ProgramOptions.SilentMessages = silent;
    form->ShowLayerEditor();
    ASSERT_NE(form->State().LayerForm, nullptr);
    ASSERT_TRUE(form->State().LayerForm->isVisible());
    ASSERT_TRUE(form->FileCommands().OpenSchemeFile(path)) << silent;
    EXPECT_EQ(form->State().LayerForm->isVisible(), !silent) << silent;
  }
}

// A scheme whose workspace keeps the layer window closed still gives its
// place: the window opens there later, whether it existed before the load or
// not, and the next save writes that place.
TEST_F(WinConfigCommands, AClosedLayerWindowOfTheSchemeOpensWhereTheFilePutIt) {
  const QString path = dir.filePath(QStringLiteral("placed.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The additional section gives the layer window the position 30, 40 and the size 210 by 320,
  // without opening it.
  file.write("\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n end\r\n"
             "additional\r\n begin\r\n  window layer pos 30 40 size 210 320\r\n end\r\n");
  file.close();
  // The first pass loads before this test has opened a layer window. In the second the window
  // exists and is given another place, which the file's must replace.
  for (const bool existedBefore : {false, true}) {
    if (existedBefore) {
      form->ShowLayerEditor();
      ASSERT_NE(form->State().LayerForm, nullptr);
      form->State().LayerForm->setGeometry(500, 60, 260, 380);
    }
    ASSERT_TRUE(form->FileCommands().OpenSchemeFile(path)) << existedBefore;
    // Loading need not create the window, but one that exists must be hidden.
    if (form->State().LayerForm) {
      EXPECT_FALSE(form->State().LayerForm->isVisible()) << existedBefore;
    }
    // This is the state that the next save would write. It has to hold the file's place even when
    // there is no window to ask.
    const TLayerWindowState saved = WorkspaceHost()->LayerWindow();
    EXPECT_EQ(QRect(saved.Left, saved.Top, saved.Width, saved.Height), QRect(30, 40, 210, 320))
        << existedBefore;
    EXPECT_FALSE(saved.Visible);
    form->Item("M_LayerEditor")->trigger();
    ASSERT_NE(form->State().LayerForm, nullptr);
    ASSERT_TRUE(form->State().LayerForm->isVisible());
    // Only the size is compared here; the position was checked in the saved state above.
    EXPECT_EQ(form->State().LayerForm->geometry().size(), QSize(210, 320)) << existedBefore;
    form->State().LayerForm->hide();
  }
}
