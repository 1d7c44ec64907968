/*
 * Derives the extension folders and order files from the program and settings folders, then loads
 * the compiler modules and after them the tool modules.
 */
#include "shell/module_descriptions.h"

#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/tool_module_descriptions.h"

TModuleDescriptionFiles LoadModuleDescriptions() {
  const QString program = ProgramFolderPath.GetUnicode();
  const QString settings = SettingsFolderPath.GetUnicode();
  // An empty base stays empty, since "Extensions/" alone would be a path relative to the working
  // folder. The base must end in a separator, as none is added.
  const QString standard = program.isEmpty() ? QString() : program + QStringLiteral("Extensions/");
  const QString user = settings.isEmpty() ? QString() : settings + QStringLiteral("UserExtensions/");
  // The settings files follow the interface language; without a settings
  // folder there are none (never files of the working folder).
  TModuleDescriptionFiles files;
  if (!settings.isEmpty()) {
    files.CompilerModules = CurrentLanguageFilePath(QStringLiteral("AutoComp.dat"));
    files.ToolModules = CurrentLanguageFilePath(QStringLiteral("Tools.dat"));
  }
  AutoCompHolder().LoadAll(standard, user, QStringLiteral("*.acm"), "autocomp",
                           files.CompilerModules);
  LoadToolModuleDescriptions(standard, user, files.ToolModules);
  return files;
}
