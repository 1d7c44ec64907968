/*
 * Builds the text lists that structure and bus alerts show. Both functions only read their
 * arguments and, for the first, SchemeStructTypes, so nothing is changed.
 */
#include "variables/struct_alert_lists.h"

#include <QString>

#include "foundation/placeholders.h"
#include "interface_texts/general_words.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"

QStringList TypesUsingStructLines(const std::string& name, const QStringList& typeNames,
                                  const QStringList& blockCounts) {
  QStringList lines;
  for (int i = 0; i < typeNames.size(); ++i) {
    const std::string other = typeNames[i].toStdString();
    // A type counts as using itself in UsesStructType, so the edited type is skipped by name.
    if (other == name) continue;
    TStructVar* type = SchemeStructTypes.FindByName(other);
    if (!type || !type->UsesStructType(name)) continue;
    QString line = typeNames[i];
    bool isNumber = false;
    // A list shorter than typeNames, or a text that is no number, leaves isNumber false and the
    // name stands alone.
    const int count = i < blockCounts.size() ? blockCounts[i].toInt(&isNumber) : 0;
    if (isNumber && count > 0) {
      const std::string pattern = GeneralWord(gwBlocksCount).toStdString();
      const std::string countText = std::to_string(count);
      line += QStringLiteral(" (") +
              QString::fromStdString(ReplacePlaceholdersUtf8(pattern.c_str(), "%d",
                                                             countText.c_str())) +
              QStringLiteral(")");
    }
    lines << line;
  }
  return lines;
}

// A name that stands twice in B is listed twice when A has it.
QStringList SharedChannelNames(const QStringList& channelsA, const QStringList& channelsB) {
  QStringList shared;
  for (const QString& channel : channelsB)
    if (channelsA.contains(channel, Qt::CaseSensitive)) shared << channel;
  return shared;
}
