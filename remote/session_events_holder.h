#pragma once
// What a session keeps of the events it records for its controller: how
// many are kept, how many each result takes, and which event codes are
// recorded. Recording and writing the events themselves is the holder's
// derived class's; this base records none.

#include <QStringList>

#include <bitset>
#include <cstdint>

class TUTF8MemIniFile;

class TSessionEventsHolder {
 public:
  virtual ~TSessionEventsHolder();

  // [Events] of the session file: "MaxCount", "Save" (defaults: the
  // current values) and "Flags" (character i "1": event i is recorded).
  void ReadSessionSettings(const TUTF8MemIniFile& ini);
  // [Events] of a command file; true when anything changed (the session
  // file then keeps the new settings).
  virtual bool ReadSettings(const TUTF8MemIniFile& commandIni, TUTF8MemIniFile* sessionIni);
  // Appends the recorded events to a result and forgets them.
  virtual void WriteEvents(QStringList& lines, bool convert);

  int32_t MaxCount = 0;
  int32_t Save = 0;
  std::bitset<255> Flags;
};
