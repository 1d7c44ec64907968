/*
 * Connects the block properties dialog to services installed from outside. Each service has its
 * own slot, and the default hook methods look into that slot at the time of the call, so a hooks
 * object that doesn't override them still reaches the installed dialogs and pages. With an empty
 * slot the methods return null or false. BlockPropFormHooks gives the installed object or a
 * built-in default one.
 */
#include "scheme/ui/block_prop_form_hooks.h"

#include "foundation/app_ini_file.h"
#include "foundation/help_topics.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"

namespace {

TInstalledSlot<TBlockPropFormHooks*> InstalledBlockPropFormHooks;
TInstalledSlot<TBlockModelPagesFactory> InstalledBlockModelPagesFactory;
TInstalledSlot<TSimpleDispFrameFactory> InstalledSimpleDispFrameFactory;
TInstalledSlot<TModelSizeDialogRunner> InstalledModelSizeDialogRunner;
TInstalledSlot<TBlockFontDialogRunner> InstalledBlockFontDialogRunner;

// Reading and writing the option share this section and key, so a change here loses the value
// users have saved under the old name.
const QString kPropFormMainWindowSection = QStringLiteral("MainWindow");
const QString kPropFormOpenSysWinKey = QStringLiteral("OpenSysWinOnExtInOutCreation");

}  // namespace

TBlockModelPages::~TBlockModelPages() = default;

TBlockPropFormHooks::~TBlockPropFormHooks() = default;

bool TBlockPropFormHooks::OpenSysWinOnExtInOutCreation() {
  // A setting not yet in the file reads as off.
  return AppIni.ReadBool(kPropFormMainWindowSection, kPropFormOpenSysWinKey, false);
}

void TBlockPropFormHooks::SetOpenSysWinOnExtInOutCreation(bool on) {
  AppIni.WriteBool(kPropFormMainWindowSection, kPropFormOpenSysWinKey, on);
}

std::unique_ptr<TBlockModelPages> TBlockPropFormHooks::CreateModelPages(QWidget* parent,
                                                                       TBlock* block) {
  // The dialog must accept null here; otherwise it owns the pages through the returned pointer.
  if (!InstalledBlockModelPagesFactory) return nullptr;
  return InstalledBlockModelPagesFactory(parent, block);
}

bool TBlockPropFormHooks::EditModelSize(QWidget* owner, int32_t& width, int32_t& height) {
  // Without a runner the result is false, the same as a cancelled dialog, and width and height
  // stay as they were.
  return InstalledModelSizeDialogRunner && InstalledModelSizeDialogRunner(owner, width, height);
}

bool TBlockPropFormHooks::EditFont(QWidget* owner, QFont& font, uint32_t* color) {
  return InstalledBlockFontDialogRunner && InstalledBlockFontDialogRunner(owner, font, color);
}

void TBlockPropFormHooks::OpenHelp(const std::string& topic) {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, 2);
}

TBlockModelPagesFactory InstallBlockModelPagesFactory(TBlockModelPagesFactory factory) {
  return InstalledBlockModelPagesFactory.Install(factory);
}

TModelSizeDialogRunner InstallModelSizeDialogRunner(TModelSizeDialogRunner runner) {
  return InstalledModelSizeDialogRunner.Install(runner);
}

TBlockPropFormHooks* InstallBlockPropFormHooks(TBlockPropFormHooks* hooks) {
  // The slot holds a bare pointer, so the object must stay alive for as long as it is installed.
  return InstalledBlockPropFormHooks.Install(hooks);
}

TBlockPropFormHooks& BlockPropFormHooks() {
  static TBlockPropFormHooks defaults;
  // Chosen anew at each call: a reference kept from before an installation still means the earlier
  // object.
  return InstalledBlockPropFormHooks ? *InstalledBlockPropFormHooks : defaults;
}

QWidget* TBlockPropFormHooks::CreateSimpleDispFrame(QWidget* parent, TBlock* block,
                                                   TBlockSimpleDispParams* params) {
  return InstalledSimpleDispFrameFactory ? InstalledSimpleDispFrameFactory(parent, block, params)
                                         : nullptr;
}

TSimpleDispFrameFactory InstallSimpleDispFrameFactory(TSimpleDispFrameFactory factory) {
  return InstalledSimpleDispFrameFactory.Install(factory);
}

TBlockFontDialogRunner InstallBlockFontDialogRunner(TBlockFontDialogRunner runner) {
  return InstalledBlockFontDialogRunner.Install(runner);
}
