/*
 * Builds the entries of the connection end menus as plain data. Small helpers make one entry each,
 * for a separator, a command or a variable, and the three builders append them in display order:
 * commands first, then sources and destinations, or the ports. Listing strings pass through
 * SplitConnMenuEntry, which parts the key a choice connects to from the caption shown. Nothing is
 * kept between calls.
 */
#include "editor/conn_end_menu.h"

#include "editor/sys_win_texts.h"
#include "foundation/text_split.h"

namespace {

TConnEndMenuEntry ConnMenuSeparator() {
  TConnEndMenuEntry e;
  e.Separator = true;
  return e;
}

TConnEndMenuEntry ConnMenuCommand(const QString& caption, int32_t tag) {
  TConnEndMenuEntry e;
  e.Caption = caption;
  e.Tag = tag;
  return e;
}

TConnEndMenuEntry ConnMenuMoreEntry() { return ConnMenuCommand(QStringLiteral("..."), cemChooser); }

TConnEndMenuEntry ConnMenuVariable(const QString& listed, int32_t tag) {
  TConnEndMenuEntry e;
  e.Tag = tag;
  // Command entries leave Value at -1, so 0 and 1 mark an entry that ties to a variable.
  e.Value = tag == cemSource ? 1 : 0;
  SplitConnMenuEntry(listed.toStdString(), e.Key, e.Caption);
  return e;
}

}  // namespace

void SplitConnMenuEntry(const std::string& entry, std::string& key, QString& caption) {
  std::string rest;
  // With "a=Speed" the caption is "Speed", with "a+rpm" it is "a rpm", and a plain "a" serves as
  // both key and caption.
  const char separator = SplitKeyValue(entry, key, rest, "+=");
  if (separator == '=') {
    caption = QString::fromStdString(rest);
  } else if (separator == '+') {
    caption = QString::fromStdString(key + " " + rest);
  } else {
    caption = QString::fromStdString(key);
  }
}

std::vector<TConnEndMenuEntry> BlockVarMenuEntries(const QStringList& sources,
                                                   const QStringList& destinations,
                                                   bool subsystem, bool hasSource,
                                                   int32_t limit) {
  std::vector<TConnEndMenuEntry> out;
  const QStringList noSources;
  const QStringList& listedSources = hasSource ? noSources : sources;
  // The sum of both lists counts here: with a limit of 10, 6 sources and 5 destinations put the
  // destinations into a new column though neither list is cut.
  bool limited = limit > 0 && limit < listedSources.size() + destinations.size();
  out.push_back(ConnMenuCommand(SysWinText(TSysWinText::kConnVarList), cemChooser));
  if (subsystem) {
    out.push_back(ConnMenuCommand(SysWinText(TSysWinText::kConnExtInAdd), cemNewExtInput));
    if (!hasSource)
      out.push_back(ConnMenuCommand(SysWinText(TSysWinText::kConnExtOutAdd), cemNewExtOutput));
  }
  out.push_back(ConnMenuSeparator());
  for (qsizetype i = 0; i < listedSources.size(); ++i) {
    // With a limit of 3 and 5 sources, three are listed and "..." takes the place of the rest.
    if (limit > 0 && i >= limit) {
      out.push_back(ConnMenuMoreEntry());
      limited = true;
      break;
    }
    out.push_back(ConnMenuVariable(listedSources[i], cemSource));
  }
  out.push_back(ConnMenuSeparator());
  for (qsizetype i = 0; i < destinations.size(); ++i) {
    if (limit > 0 && i >= limit) {
      out.push_back(ConnMenuMoreEntry());
      limited = true;
      break;
    }
    out.push_back(ConnMenuVariable(destinations[i], cemDestination));
    if (i == 0) out.back().NewColumn = limited;
  }
  return out;
}

std::vector<TConnEndMenuEntry> BusChannelMenuEntries(const QStringList& sources,
                                                     const QStringList& destinations,
                                                     bool withNewChannel, int32_t limit) {
  std::vector<TConnEndMenuEntry> out;
  out.push_back(ConnMenuCommand(SysWinText(TSysWinText::kConnVarList), cemChooser));
  if (withNewChannel)
    out.push_back(ConnMenuCommand(SysWinText(TSysWinText::kConnChannelAdd), cemAddNew));
  out.push_back(ConnMenuSeparator());
  const qsizetype total = sources.size() + destinations.size();
  // The cast widens before doubling, so a large limit can't overflow 32 bits. With a limit of 10,
  // 15 sources and 5 destinations make 20 and nothing is cut; a sixteenth source leaves 10 sources
  // and "...".
  const bool cut = limit > 0 && total > 2 * qsizetype(limit);
  const bool column = limit > 0 && total > limit;
  for (qsizetype i = 0; i < sources.size(); ++i) {
    if (cut && i >= limit) {
      out.push_back(ConnMenuMoreEntry());
      break;
    }
    out.push_back(ConnMenuVariable(sources[i], cemSource));
  }
  out.push_back(ConnMenuSeparator());
  for (qsizetype i = 0; limit > 0 && i < destinations.size() && i < limit; ++i) {
    out.push_back(ConnMenuVariable(destinations[i], cemDestination));
    if (i == 0) out.back().NewColumn = column;
  }
  return out;
}

std::vector<TConnEndMenuEntry> BusPortMenuEntries(const std::vector<std::string>& ports,
                                                  bool withNewPort) {
  std::vector<TConnEndMenuEntry> out;
  if (withNewPort) out.push_back(ConnMenuCommand(SysWinText(TSysWinText::kConnPortAdd), cemAddNew));
  out.push_back(ConnMenuSeparator());
  // Key stays empty for a port; its block name is carried in the caption alone.
  for (const std::string& port : ports)
    out.push_back(ConnMenuCommand(QString::fromStdString(port), cemBusPort));
  return out;
}
