#pragma once
// Running-copies control: the copies of the program started from one
// executable find each other through a shared control block of 8 bytes
// (u32 size 8, u32 id of the master copy's main window), and a copy started
// with a scheme file hands the file to a copy that is free to open it.
//
// Copies talk with numbered messages (codes 0 to 8, each answered with an
// int32); the transport and the shared block come from a link, so the
// protocol runs the same over the program's sockets and, in tests, over
// direct calls. A copy is outside the control (no block), the master, or
// one of the master's listed copies.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The messages between copies (the low 24 bits of the message word).
enum TInstanceControlCode : uint32_t {
  kIcRegister = 0,
  kIcUnregister = 1,
  kIcTakeOver = 2,
  kIcOpenRequest = 3,
  kIcStateQuery = 4,
  kIcStateReply = 5,
  kIcAcknowledge = 6,
  kIcOpenHere = 7,
  kIcMasterLeaves = 8,
};

// The modes of an open request: the run action's character code.
inline constexpr int32_t kIcOpenOnly = 32;
inline constexpr int32_t kIcOpenCalcMode = 67;
inline constexpr int32_t kIcOpenAndRun = 82;

// A copy's state as it reports it; lower is a better candidate.
inline constexpr int32_t kIcStateFree = 0;
inline constexpr int32_t kIcStateIdle = 1;
inline constexpr int32_t kIcStateBusy = 2;
inline constexpr int32_t kIcStateUnknown = 10000;

// How a copy reaches the others and the shared block.
class TInstanceControlLink {
 public:
  virtual ~TInstanceControlLink() = default;
  // Opens the control block of `name` (8 bytes) for the copy `ownWindow`,
  // which from then on receives messages; `founded` tells whether nobody
  // held the block before, and a founded block holds `founderBytes` before
  // any other copy can see it. Null when there is none to be had.
  virtual uint8_t* OpenBlock(const QString& name, uint32_t ownWindow, bool* founded,
                             const QByteArray& founderBytes) = 0;
  // Gives the block up; the copy receives no more messages.
  virtual void CloseBlock() = 0;
  // Sends message `code` with `data` from `from` to the copy `to` and
  // returns its answer (0 when it does not answer).
  virtual int32_t Send(uint32_t to, uint32_t from, uint32_t code, const QByteArray& data) = 0;
};

// What the control asks of the main window.
class TInstanceControlHost {
 public:
  virtual ~TInstanceControlHost() = default;
  virtual bool ReuseAllowed() = 0;  // the start parameters allow reuse
  virtual bool SchemeLoaded() = 0;
  virtual bool SchemeModified() = 0;
  virtual bool CalcRunning() = 0;
  // True when the scheme was loaded.
  virtual bool LoadScheme(const QString& path) = 0;
  virtual void EnterCalcMode() = 0;
  virtual void StartCalc() = 0;
  // Brings the program to the front as the settings choose.
  virtual void BringToFront() = 0;
  // Runs `work` once the message being handled has been answered (the
  // sender waits for that answer with a time-out).
  virtual void AfterAnswer(std::function<void()> work) = 0;
};

struct TInstanceControlCopy {
  uint32_t Window = 0;
  int32_t State = kIcStateUnknown;
};

class TInstanceControlCopies {
 public:
  std::vector<TInstanceControlCopy> Copies;
  uint32_t OwnWindow = 0;
  bool Sending = false;
  bool Acknowledged = false;
  bool Enabled = false;   // the ReuseApp option
  uint8_t* Block = nullptr;
  bool Master = false;
  // The running executable's path, which names the block.
  QString ExecutablePath;

  void SetLink(TInstanceControlLink* link) { link_ = link; }
  void SetHost(TInstanceControlHost* host) { host_ = host; }

  // Joins or founds the control (only while enabled).
  void Start(uint32_t ownWindow);
  // Leaves the control: a master hands its list to its first copy, a
  // listed copy unregisters. A second call does nothing.
  void Leave();
  // Forgets the list, then leaves without telling anyone (the enabled flag
  // is already off when the settings switch the option off).
  void StopAll();
  // Asks the master to open the file; true when a master acknowledged.
  bool OpenInMaster(const QString& path, int32_t mode);
  // The receiving side of every message; its answer.
  int32_t HandleCopyData(uint32_t code, const QByteArray& data);
  // Opens a scheme in this copy, then enters the mode and comes to front.
  void OpenHere(const QString& path, int32_t mode);
  int32_t OwnState() const;

  int32_t FindCopy(uint32_t window) const;
  void AddCopy(uint32_t window);
  void RemoveCopy(uint32_t window);
  void ClearCopies() { Copies.clear(); }
  // i32 count, then the windows in list order.
  QByteArray CopiesToBuffer() const;
  // Empties the list, then reads one written by CopiesToBuffer; false (and
  // an empty list) for a size under 4, a negative count or a size other
  // than 4 + 4 * count.
  bool CopiesFromBuffer(const QByteArray& buffer);
  int32_t SendTo(uint32_t window, uint32_t code, const QByteArray& data = QByteArray());
  int32_t SendToMaster(uint32_t code, const QByteArray& data = QByteArray());
  // The master's window as the block names it; 0 without a block.
  uint32_t BlockMaster() const;

 private:
  void ChooseCopyForOpen(const QByteArray& text);
  void WriteBlockWord(int offset, uint32_t value);
  uint32_t BlockWord(int offset) const;

  TInstanceControlLink* link_ = nullptr;
  TInstanceControlHost* host_ = nullptr;
};

// The lines of a UTF-8 message text, split at CR, LF or CR LF.
std::vector<QByteArray> InstanceControlLines(const QByteArray& text);
// The leading decimal digits of a text (none: 0).
int32_t LeadingDecimalNumber(const QByteArray& text);
