#pragma once
// The events a session records for its controller instead of posting them:
// calculation started or stopped, a block's call to the controller, file
// changes, mode switches, save and load requests. They are kept in arrival
// order, at most MaxCount of them (the oldest go first), and each answered
// command file takes the oldest ones into its result ("Save" at a time;
// negative: all).
//
// Events are recorded on the main thread and, for block calls, on the
// calculation thread inside model calls; the holder's own lock serialises
// every add, write and clear.

#include <QStringList>

#include <bitset>
#include <cstdint>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class TUTF8MemIniFile;

// The moment an event was made, in UTC.
struct TSessionEventTime {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  int32_t Hour = 0;
  int32_t Minute = 0;
  int32_t Second = 0;
  int32_t Millisecond = 0;
  // The system clock now.
  static TSessionEventTime Now();
};

class TSessionEvent {
 public:
  explicit TSessionEvent(const TSessionEventTime& time) : Time(time) {}
  virtual ~TSessionEvent();
  virtual int32_t GetType() const = 0;
  // Appends the header ("Time=", "Type=") and the event's own lines.
  void WriteTo(QStringList& lines, bool convert) const;

  TSessionEventTime Time;

 protected:
  virtual void WriteData(QStringList& lines, bool convert) const;
};

// Event types and the keys of [Events] that switch them.
enum : int32_t {
  kSessionEventStart = 10,
  kSessionEventStop = 11,
  kSessionEventBlock = 12,
  kSessionEventNewFile = 13,
  kSessionEventEditMode = 14,
  kSessionEventCalcMode = 15,
  kSessionEventSave = 16,
  kSessionEventLoad = 17,
};

class TSessionEventsHolder {
 public:
  TSessionEventsHolder();
  ~TSessionEventsHolder();
  TSessionEventsHolder(const TSessionEventsHolder&) = delete;
  TSessionEventsHolder& operator=(const TSessionEventsHolder&) = delete;

  // Each records one event and gives true, or false (nothing recorded)
  // while MaxCount is 0 or less or the type is off.
  bool AddEvent(int32_t type);
  bool AddIntStrEvent(int32_t type, int32_t number, const std::string& text);
  bool AddBlockEvent(const std::string& blockName, int32_t blockId, const std::string& text,
                     int32_t number);
  // The type is recorded (false outside 0 to 254).
  bool IsEnabled(int32_t type) const;

  // [Events] of the session file: "MaxCount", "Save" (defaults: the
  // current values) and "Flags" (character i "1": type i is recorded; all
  // others off).
  void ReadSessionSettings(const TUTF8MemIniFile& ini);
  // [Events] of a command file: "MaxCount", "Save" and a flag key per
  // named type ("Save" is also the flag of save requests). True when
  // anything changed; the session file (when given) then keeps "MaxCount",
  // "Save" and "Flags".
  bool ReadSettings(const TUTF8MemIniFile& commandIni, TUTF8MemIniFile* sessionIni);
  // Appends "[Events]", "Count=", "Left=" and the oldest events, each under
  // "[Event_<k>]", and forgets them; nothing without events.
  void WriteEvents(QStringList& lines, bool convert);
  void Clear();
  int32_t Count() const;

  int32_t MaxCount() const;
  int32_t Save() const;
  void SetLimits(int32_t maxCount, int32_t save);
  void SetEnabled(int32_t type, bool on);
  // The flags as the session file keeps them: 255 characters "0" or "1".
  QString FlagsText() const;

  // The clock events are stamped with (tests set it).
  TSessionEventTime (*Clock)() = &TSessionEventTime::Now;

 private:
  bool Add(std::unique_ptr<TSessionEvent> event);

  mutable std::mutex lock_;
  std::deque<std::unique_ptr<TSessionEvent>> events_;
  int32_t maxCount_ = 0;
  int32_t save_ = 0;
  std::bitset<255> flags_;
};
