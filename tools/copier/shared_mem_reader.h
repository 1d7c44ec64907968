#pragma once
// The copier's side of the shared block: it opens the block the writer
// made, publishes its process id, polls the state byte, gathers command
// records chunk by chunk (tools/common/copier_chunks.h), hands data chunks
// to the target writers and answers every chunk. It also watches the
// writer's process and up to 64 more processes the copier must outlive.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/common/copier_block.h"
#include "tools/common/copier_chunks.h"
#include "tools/common/named_block.h"
#include "tools/common/tool_processes.h"
#include "tools/copier/file_writer.h"
#include "tools/copier/poll_pacer.h"
#include "tools/copier/wait_for_processes_close.h"

namespace copier {

class TSharedMemReader {
 public:
  TSharedMemReader() = default;
  ~TSharedMemReader();
  TSharedMemReader(const TSharedMemReader&) = delete;
  TSharedMemReader& operator=(const TSharedMemReader&) = delete;

  // Closes a previous block; on failure `errorText` gets the system's text.
  // Only a block of this user (or of one of `otherOwners`) that nobody
  // else may open is taken: one another user made, or one open to the
  // group or to others, is refused (EPERM).
  bool Open(const QString& name, uint32_t size, QString* errorText, const std::vector<uint32_t>& otherOwners = {});
  void Close();
  bool IsOpened() const { return block_.IsMapped(); }
  TCopierBlock Block() const { return TCopierBlock(block_.View(), block_.Size()); }

  // The writer's process, watched from now on; HasWriterProcess tells
  // whether that worked. An id that names no process is not held: the
  // copier then has no writer whose end ends it, and waits for its stop
  // byte as without one. A writer that was held and then ended counts as
  // ended. False when no such process exists.
  bool WatchWriter(uint32_t pid);
  void CloseWriterProcess();
  bool HasWriterProcess() const { return hasWriter_; }
  // False when 64 are watched already or the process does not exist.
  bool AddWatched(uint32_t pid);
  int WatchedCount() const { return watched_.Count(); }

  // ReaderPid, then PidValid.
  void PublishPid();
  // 0 and StopRequested when not opened, Stop is set or the writer and
  // every watched process have ended; otherwise the state byte.
  uint8_t PollState();
  // Polls until a state arrives (true) or a stop is requested (false).
  bool WaitCommand();
  void Answer(uint32_t result, uint32_t detail, uint32_t extra);

  // The command of a record whose first chunk is in the block (state 1);
  // null after a refusal (answered), a reset (answered, ResetReceived set)
  // or a stop (not answered). A command is not answered yet.
  std::unique_ptr<TSharedMemCommand> ReceiveCommand();
  // A data chunk (state 3) to its target writer; answered.
  void ReadDataChunk();
  // The writer ended and every watched process too.
  bool WriterEnded();

  TFileWritersList& Writers() { return writers_; }

  bool StopRequested = false;
  bool ResetReceived = false;

 private:
  TNamedSharedBlock block_;
  bool hasWriter_ = false;
  std::unique_ptr<TProcessEndWatch> writer_;
  TWaitForProcessesClose watched_;
  TCopierRecordAssembler assembler_;
  TFileWritersList writers_;
  TPollPacer pacer_;
};

}  // namespace copier
