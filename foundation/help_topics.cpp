#include "foundation/help_topics.h"

#include "foundation/document_opening.h"
#include "foundation/program_folders.h"
#include "foundation/utf_codec.h"

int32_t OpenHelpTopic(const QString& topicFile, const std::string& topic, int32_t flags) {
  return OpenHelpTopicIn(topicFile, topic, ProgramFolders.DocLanguage.GetUnicode(), flags);
}

int32_t OpenExampleHelpTopic(const QString& topicFile, const std::string& topic, int32_t flags) {
  return OpenHelpTopicIn(topicFile, topic, ProgramFolders.SamplesLanguage.GetUnicode(), flags);
}

std::string HelpTopicKey(const QString& name) { return "m_" + UStrToUtf8(name); }
