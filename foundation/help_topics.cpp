#include "foundation/help_topics.h"

#include <QFileInfo>

#include "foundation/document_opening.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"

bool FindMainHelpFile(QString helpFolder) {
  if (helpFolder.isEmpty()) helpFolder = ProgramFolders.DocLanguage.GetUnicode();
  if (!helpFolder.isEmpty() && !helpFolder.endsWith(u'/')) helpFolder += u'/';
  if (HelpTopicFile.GetUnicode().isEmpty()) HelpTopicFile.SetUtf8(kMainHelpTopicFile);
  const QString helpFile = HelpTopicFile.GetUnicode();
  const bool found =
      !helpFolder.isEmpty() && !helpFile.isEmpty() &&
      QFileInfo(ExpandPathMacros(helpFile, helpFolder, true, nullptr, nullptr, true)).isFile();
  HelpTopicAvailable = found ? 1 : 0;
  return found;
}

int32_t OpenHelpTopic(const QString& topicFile, const std::string& topic, int32_t flags) {
  return OpenHelpTopicIn(topicFile, topic, ProgramFolders.DocLanguage.GetUnicode(), flags);
}

int32_t OpenExampleHelpTopic(const QString& topicFile, const std::string& topic, int32_t flags) {
  return OpenHelpTopicIn(topicFile, topic, ProgramFolders.SamplesLanguage.GetUnicode(), flags);
}

std::string HelpTopicKey(const QString& name) { return "m_" + UStrToUtf8(name); }
