// What the scheme windows forward to the main window: the run controls and
// mode switches with the permission options, clicks on the main menu's
// items, the main window's activation and its menu for a window whose main
// window is hidden, help, and the settings of the windows' own commands.

#include "shell/ui/main_form_sys_win_host.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <memory>
#include <string>

#include "editor/scheme_templates.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/scheme_arrange_dialogs.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/menu_shortcuts.h"
#include "foundation/ui/window_activation.h"
#include "interface_texts/general_words.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/ui/mirror_objects_form.h"
#include "scheme_services/ui/select_form.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/text_message_form.h"
#include "shell/ui/main_form_parts.h"

namespace {

class TMainSysWinShellHost : public TSysWinShellHost {
 public:
  explicit TMainSysWinShellHost(TMainForm* form) : form_(form) {}
  bool RunControlAllowed() override { return ProgramOptions.RunInterface; }
  bool EditModeAllowed() override { return ProgramOptions.EnableEdit; }
  bool CalcModeAllowed() override { return ProgramOptions.EnableCalc; }
  bool CalcMenuAllowed() override { return ProgramOptions.EnableStart; }
  void EnterEditMode(bool ask) override { form_->Scheme().Modes.EnterEditMode(ask); }
  void EnterCalcMode() override { form_->Scheme().Modes.EnterCalcModeChecked(); }
  void StartClick() override {
    if (ProgramOptions.RunInterface) form_->CalcCommands().StartCalcCommand(true, true);
  }
  void StopClick() override {
    if (ProgramOptions.RunInterface) form_->CalcCommands().StopCalc();
  }
  bool ClickMainMenuItem(const char* name) override {
    QAction* item = form_->Item(name);
    if (!item || !item->isEnabled()) return false;
    item->trigger();
    return true;
  }
  bool ClickMainMenuShortCut(TShortCut shortCut) override {
    if (ModalWindowOpen()) return false;
    return ClickMenuShortCut(form_->MainMenu1, shortCut);
  }
  void BringMainWindowToFront() override { RestoreOrActivateWindow(form_); }
  QString AskSingleBlockSaveName(bool subsystem) override {
    // Beside the open scheme, with no name proposed.
    QString folder = form_->Scheme().SchemeFileFolder();
    if (!folder.endsWith(u'/')) folder += u'/';
    return subsystem ? form_->Scheme().AskSaveName(folder, false)
                     : form_->FileCommands().AskSaveBlockName(folder, nullptr);
  }
  QString AskBlockOrSchemeOpenName() override {
    const QString blk = form_->State().BlockExtension, zpx = form_->State().SchemeExtension;
    const QString filters =
        GeneralWord(gwBlkAndSysFiles) + QStringLiteral(" (*.%1 *.%2);;").arg(blk, zpx) +
        GeneralWord(gwSystemFiles) + QStringLiteral(" (*.%1);;").arg(zpx) +
        GeneralWord(gwBlkFiles) + QStringLiteral(" (*.%1);;").arg(blk) + GeneralWord(gwAllFiles) +
        QStringLiteral(" (*)");
    const QString name =
        AskOpenFileName(form_, QString(), form_->Scheme().SchemeFileFolder(), filters);
    if (!name.isEmpty()) form_->Scheme().Document.LastDialogFolder = QFileInfo(name).absolutePath();
    return name;
  }
  bool RunPrinterSetupDialog(QWidget* owner) override {
    return form_->RunPrinterSetupDialog(owner);
  }
  bool RunSelectionCriteriaDialog(TMacroBlock* subsystem) override {
    // Owned by the application, as the search's is; SelectForm holds it
    // while it runs.
    TSelectForm dialog(nullptr);
    return dialog.Run(subsystem);
  }
  void PopupMainMenuCopy(const QPoint& screenPoint, const QList<QAction*>& windowMenu) override {
    form_->ServiceCommands().PopupMainMenuCopy(screenPoint, windowMenu);
  }
  void SubWindowActivated(TSysWinForm* window) override {
    form_->WindowCommands().RegWinActivated(reinterpret_cast<uintptr_t>(window));
  }
  void MinimizeApplicationFromRoot() override {
    form_->RecordWindowToRestore();
    TMainFormParts::State(form_).MinimisingFromRoot = true;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && !window->isMinimized()) window->showMinimized();
    TMainFormParts::State(form_).MinimisingFromRoot = false;
  }
  bool HelpFileExists() override { return HelpTopicAvailable != 0; }
  void OpenHelpTopic(const std::string& topic) override {
    ::OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, 0);
  }
  bool BlockModelHintsInEditMode() override { return ProgramSettings.BlockModelHintsInEditMode; }
  int32_t ScrollDragBitmapBorder() override { return ProgramSettings.ScrollDragBitmapBorder; }
  bool ScrollDragAutoUpdate() override { return ProgramSettings.ScrollDragAutoUpdate; }

 private:
  TMainForm* form_;
};

// The mirror question of the scheme windows asks with the picture
// editor's form, which also offers to mirror the blocks' pictures.
class TMainSchemeArrangeDialogs : public TSchemeArrangeDialogs {
 public:
  bool AskMirror(QWidget* owner, bool hasSelection, TMirrorChoice& choice) override {
    TMirrorObjectsForm form(owner, true, hasSelection);
    if (ShowModalForm(&form) != 1) return false;
    form.GetChoice(&choice.Horizontal, &choice.AllObjects, &choice.Pictures);
    return true;
  }
};

// The "Создать" submenus offer the files of the scheme template folder
// with the main window's scheme and block extensions, the ones its file
// commands and the library use.
class TMainSchemeTemplateHost : public TSchemeTemplateHost {
 public:
  explicit TMainSchemeTemplateHost(TMainForm* form) : form_(form) {}
  QString TemplateFolder() override {
    const QString folder = form_->Scheme().Document.Options.TemplateFolder;
    if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
    return folder + u'/';
  }
  QString SchemeExtension() override { return form_->State().SchemeExtension; }
  QString BlockExtension() override { return form_->State().BlockExtension; }

 private:
  TMainForm* form_;
};

std::unique_ptr<TMainSysWinShellHost> gMainSysWinShellHost;
std::unique_ptr<TMainSchemeArrangeDialogs> gMainSchemeArrangeDialogs;
std::unique_ptr<TMainSchemeTemplateHost> gMainSchemeTemplateHost;

}  // namespace

void InstallMainSysWinShellHost(TMainForm* form) {
  gMainSysWinShellHost = std::make_unique<TMainSysWinShellHost>(form);
  InstallSysWinShellHost(gMainSysWinShellHost.get());
  gMainSchemeArrangeDialogs = std::make_unique<TMainSchemeArrangeDialogs>();
  InstallSchemeArrangeDialogs(gMainSchemeArrangeDialogs.get());
  gMainSchemeTemplateHost = std::make_unique<TMainSchemeTemplateHost>(form);
  InstallSchemeTemplateHost(gMainSchemeTemplateHost.get());
}

void UninstallMainSysWinShellHost() {
  if (&SysWinShellHost() == gMainSysWinShellHost.get()) InstallSysWinShellHost(nullptr);
  gMainSysWinShellHost.reset();
  if (&SchemeArrangeDialogs() == gMainSchemeArrangeDialogs.get()) InstallSchemeArrangeDialogs(nullptr);
  gMainSchemeArrangeDialogs.reset();
  if (&SchemeTemplateHost() == gMainSchemeTemplateHost.get()) InstallSchemeTemplateHost(nullptr);
  gMainSchemeTemplateHost.reset();
}
