#pragma once
// Help topics of the program's windows: names beginning with "m_" in the
// help topic file of the interface language (HelpTopicFile, found by the
// main window in the language's documentation folder; HelpTopicAvailable
// tells whether it was).

#include <QString>

#include <cstdint>
#include <string>

// The program's main help-topic file, relative to the documentation folder
// of the interface language.
inline constexpr char kMainHelpTopicFile[] = "ZpxHelp\\ZpxHelp.ui";

// OpenHelpTopicIn with the documentation folder of the interface language
// as base folder, or the examples folder of the interface language.
int32_t OpenHelpTopic(const QString& topicFile, const std::string& topic, int32_t flags);
int32_t OpenExampleHelpTopic(const QString& topicFile, const std::string& topic, int32_t flags);

// Looks for the program's help file (HelpTopicFile, the main one when none
// was named) in `helpFolder` (a trailing delimiter is added; empty: the
// documentation folder of the interface language) and sets
// HelpTopicAvailable from what it found; gives the same answer. The
// program's start asks it, so that a run without windows knows it too.
bool FindMainHelpFile(QString helpFolder = QString());

// "m_" + the name in UTF-8.
std::string HelpTopicKey(const QString& name);
