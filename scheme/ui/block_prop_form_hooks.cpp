#include "scheme/ui/block_prop_form_hooks.h"

#include "foundation/app_ini_file.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"

namespace {

TBlockPropFormHooks* InstalledBlockPropFormHooks = nullptr;

const QString kPropFormMainWindowSection = QStringLiteral("MainWindow");
const QString kPropFormOpenSysWinKey = QStringLiteral("OpenSysWinOnExtInOutCreation");

}  // namespace

TBlockModelPages::~TBlockModelPages() = default;

TBlockPropFormHooks::~TBlockPropFormHooks() = default;

bool TBlockPropFormHooks::OpenSysWinOnExtInOutCreation() {
  return AppIni.ReadBool(kPropFormMainWindowSection, kPropFormOpenSysWinKey, false);
}

void TBlockPropFormHooks::SetOpenSysWinOnExtInOutCreation(bool on) {
  AppIni.WriteBool(kPropFormMainWindowSection, kPropFormOpenSysWinKey, on);
}

void TBlockPropFormHooks::OpenHelp(const std::string& topic) {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), topic, 2);
}

void InstallBlockPropFormHooks(TBlockPropFormHooks* hooks) { InstalledBlockPropFormHooks = hooks; }

TBlockPropFormHooks& BlockPropFormHooks() {
  static TBlockPropFormHooks defaults;
  return InstalledBlockPropFormHooks ? *InstalledBlockPropFormHooks : defaults;
}
