#pragma once
// The kinds of main-thread actions that the engine and the service functions
// queue. Each keeps what it needs to run later, says whether it would do the
// same as another action of its kind (for de-duplicated adds) and which
// object it refers to (a deleted object makes it invalid).

#include <QString>

#include <cstdint>
#include <string>

#include "execution/sync_actions.h"
#include "model_api/zpx_program_call_records.h"

class TMacroBlock;

enum : int32_t {
  skWinRefreshDelayed = 1,
  skRefreshWindow = 2,
  skDeleteBlock = 3,
  skDeleteConn = 4,
  skResetCalc = 5,
  skSetBlockACModel = 6,
  skOpenBlockACEditor = 7,
  skShowMessage = 8,
  skSetBlockAltNameText = 9,
  skShowException = 10,
  skBlockMenuCommand = 11,
  skOpenSysWindow = 12,
  skBlkMoveInform = 13,
  skBlkChangeModel = 14,
  skCallTool = 15,
  skChangeSysWinParams = 16,
  skSetLayerConfig = 17,
  skBlockSetup = 18,
  // The program's own: a start of the calculation asked for from another
  // thread.
  skStartCalc = 19,
  // The program's own: window work asked for off the main thread
  // (main_thread_window_work.h).
  skWindowWork = 20,
};

// A base for the kinds that work on one block (or subsystem).
class TSyncBlockAction : public TSyncAction {
 public:
  explicit TSyncBlockAction(TBlock* block) : Block(block) {}
  bool RefersToBlock(const TBlock* block) const override { return block == Block; }
  TBlock* Block;
};

// Refreshes the block's windows once for each of its refresh timers; waits
// while a run-without-events section of a running calculation lasts.
class TSyncWinRefreshDelayed : public TSyncBlockAction {
 public:
  using TSyncBlockAction::TSyncBlockAction;
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return skWinRefreshDelayed; }
};

// Deletes the block; its subsystem is redrawn and relinked, and the
// calculation arrays are rebuilt. Waits while the block, or a block inside
// it, is on the block-call stack.
class TSyncDeleteBlock : public TSyncBlockAction {
 public:
  using TSyncBlockAction::TSyncBlockAction;
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return skDeleteBlock; }
};

class TSyncDeleteConn : public TSyncAction {
 public:
  explicit TSyncDeleteConn(TConnection* connection) : Connection(connection) {}
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return skDeleteConn; }
  bool RefersToConn(const TConnection* connection) const override {
    return connection == Connection;
  }
  TConnection* Connection;
};

// Resets the block's or subsystem's calculation once the calculation has
// stopped.
class TSyncResetCalc : public TSyncBlockAction {
 public:
  using TSyncBlockAction::TSyncBlockAction;
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return skResetCalc; }
};

class TSyncSetBlockAltNameText : public TSyncBlockAction {
 public:
  TSyncSetBlockAltNameText(TBlock* block, const std::string& text, uint8_t flag)
      : TSyncBlockAction(block), Text(text), Flag(flag) {}
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  // Any later name of the block replaces an earlier one.
  bool Replaces(const TSyncAction& other) const override;
  int32_t KindId() const override { return skSetBlockAltNameText; }
  std::string Text;
  uint8_t Flag;
};

// A message box a model asked for while the calculation ran: shown later on
// the main thread with an OK button only (the model was answered 2 at once).
// A missing caption is the main window's title.
class TSyncShowMessage : public TSyncAction {
 public:
  TSyncShowMessage(const QString* caption, const QString& text, int32_t flags, bool longText)
      : Caption(caption ? *caption : QString()),
        HasCaption(caption != nullptr),
        Text(text),
        Flags(flags & ~0x7),
        LongText(longText) {}
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return skShowMessage; }
  QString Caption;
  bool HasCaption;
  QString Text;
  int32_t Flags;  // the button bits cleared
  bool LongText;
};

// A menu command for the block's model; every command runs (never equal).
class TSyncBlockMenuCommand : public TSyncBlockAction {
 public:
  TSyncBlockMenuCommand(TBlock* block, int32_t command, int32_t data, bool refresh)
      : TSyncBlockAction(block), Command(command), Data(data), Refresh(refresh) {}
  bool Execute(bool atStop) override;
  int32_t KindId() const override { return skBlockMenuCommand; }
  int32_t Command;
  int32_t Data;
  bool Refresh;
};

// Tells the block's model that the block moved; every notice runs.
class TSyncBlkMoveInform : public TSyncBlockAction {
 public:
  TSyncBlkMoveInform(TBlock* block, const ZPX_MOVEDATA& record)
      : TSyncBlockAction(block), Record(record) {}
  bool Execute(bool atStop) override;
  int32_t KindId() const override { return skBlkMoveInform; }
  ZPX_MOVEDATA Record;
};

// Switches a subsystem to the layer configuration of that name, or of that
// index when the index is not -1; nothing when there is none.
class TSetLayerConfig : public TSyncAction {
 public:
  TSetLayerConfig(TMacroBlock* subsystem, const std::string& name, int32_t index)
      : Subsystem(subsystem), Name(name), Index(index) {}
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  // Any later configuration of the subsystem replaces an earlier one.
  bool Replaces(const TSyncAction& other) const override;
  int32_t KindId() const override { return skSetLayerConfig; }
  bool RefersToBlock(const TBlock* block) const override;
  TMacroBlock* Subsystem;
  std::string Name;
  int32_t Index;
};

// The block's setup dialog, after the calculation has stopped.
class TSyncBlockSetup : public TSyncBlockAction {
 public:
  using TSyncBlockAction::TSyncBlockAction;
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return skBlockSetup; }
};
