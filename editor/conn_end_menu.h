#pragma once
// The pop-up menus that tie a connection end to something: the variables
// of a block, the channels of a bus and the bus ports of a subsystem
// block. Built here as plain entry lists (what each item shows, its tag,
// the variable it stands for); the window turns them into menu items.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

// Tags of the entries: the value the choice passes on.
enum : int32_t {
  cemChooser = 2,        // the full chooser ("Список..." or "...")
  cemAddNew = 3,         // a new bus channel, or a new bus port
  cemBusPort = 5,        // an existing bus port block
  cemNewExtInput = 100,  // a new external input of a subsystem block
  cemNewExtOutput = 101, // a new external output
  cemSource = 102,       // the end reads from the variable (value 1)
  cemDestination = 103,  // the end writes into it (value 0)
};

struct TConnEndMenuEntry {
  bool Separator = false;
  QString Caption;
  int32_t Tag = 0;
  // Source and destination entries: the variable the choice connects to
  // and its direction value (1 source, 0 destination).
  std::string Key;
  int32_t Value = -1;
  // The entry starts a new column of the menu.
  bool NewColumn = false;
};

// A listing entry is a key, a key "=" caption, or a key "+" rest: the
// key is what a choice connects to; the caption shows the part after "=",
// or the key, one space and the part after "+".
void SplitConnMenuEntry(const std::string& entry, std::string& key, QString& caption);

// The variable menu of a block: the chooser, for a subsystem block the new
// external input (and the new external output when the end has no source
// yet), then the sources (only listed when the end has no source) and the
// destinations, each list cut at `limit` with a "..." entry; a limit
// below 1 cuts nothing.
std::vector<TConnEndMenuEntry> BlockVarMenuEntries(const QStringList& sources,
                                                   const QStringList& destinations,
                                                   bool subsystem, bool hasSource,
                                                   int32_t limit);
// The channel menu of a bus. A limit below 1 lists every source and no
// destination; otherwise sources are cut at the limit (with "...") only
// when there are more than twice the limit entries, destinations stop at
// the limit, and they start a new column when there are more entries than
// the limit.
std::vector<TConnEndMenuEntry> BusChannelMenuEntries(const QStringList& sources,
                                                     const QStringList& destinations,
                                                     bool withNewChannel, int32_t limit);
// The bus ports of a subsystem block (their block names).
std::vector<TConnEndMenuEntry> BusPortMenuEntries(const std::vector<std::string>& ports,
                                                  bool withNewPort);
