#include "tools/copier/shared_mem_reader.h"

#include <unistd.h>

#include <cerrno>

#include "tools/common/tool_files.h"

namespace copier {

TSharedMemReader::~TSharedMemReader() {
  Close();
  CloseWriterProcess();
  watched_.Clear();
  writers_.AbandonAll();
}

bool TSharedMemReader::Open(const QString& name, uint32_t size, QString* errorText,
                            const std::vector<uint32_t>& otherOwners) {
  Close();
  if (errorText) errorText->clear();
  if (block_.OpenOwnBlock(name, size, otherOwners) != TNamedBlockStatus::Ok) {
    if (errorText) {
      *errorText = ToolSystemErrorText(static_cast<uint32_t>(block_.Error()));
      // A link planted at the block's name is never followed.
      if (block_.Error() == ELOOP) *errorText = QStringLiteral("the name is a symbolic link (") + *errorText + u')';
    }
    return false;
  }
  StopRequested = false;
  assembler_.Clear();
  return true;
}

void TSharedMemReader::Close() {
  block_.Close();
  StopRequested = false;
}

bool TSharedMemReader::WatchWriter(uint32_t pid) {
  writer_ = std::make_unique<TProcessEndWatch>();
  hasWriter_ = pid != 0 && writer_->Watch(pid);
  // An id that names no process gives no writer to outlive: the copier
  // then ends only by the block's stop byte.
  if (!hasWriter_) writer_.reset();
  return hasWriter_;
}

void TSharedMemReader::CloseWriterProcess() {
  writer_.reset();
  hasWriter_ = false;
}

bool TSharedMemReader::AddWatched(uint32_t pid) { return watched_.Add(pid); }

void TSharedMemReader::PublishPid() {
  if (!IsOpened()) return;
  const TCopierBlock block = Block();
  block.SetWord(kCopierReaderPid, static_cast<uint32_t>(::getpid()));
  block.SetByte(kCopierPidValid, 1);
}

bool TSharedMemReader::WriterEnded() {
  if (!hasWriter_ || !writer_ || !writer_->Ended()) return false;
  return watched_.DropEnded();
}

uint8_t TSharedMemReader::PollState() {
  if (!IsOpened() || Block().Byte(kCopierStop) != 0 || WriterEnded()) {
    StopRequested = true;
    return 0;
  }
  return Block().LoadState();
}

bool TSharedMemReader::WaitCommand() {
  pacer_.Reset();
  while (!StopRequested) {
    if (PollState() != 0) return true;
    pacer_.Idle();
  }
  return false;
}

void TSharedMemReader::Answer(uint32_t result, uint32_t detail, uint32_t extra) {
  if (!IsOpened()) {
    StopRequested = true;
    return;
  }
  const TCopierBlock block = Block();
  if (block.Byte(kCopierStop) != 0) StopRequested = true;
  block.SetWord(kCopierResult, result);
  block.SetWord(kCopierDetail, detail);
  block.SetWord(kCopierExtra, extra);
  block.StoreState(csIdle);
}

std::unique_ptr<TSharedMemCommand> TSharedMemReader::ReceiveCommand() {
  if (!IsOpened()) {
    StopRequested = true;
    return nullptr;
  }
  assembler_.Clear();
  for (;;) {
    switch (assembler_.Take(Block())) {
      case TCopierTake::More:
        Answer(0, 0, 0);
        if (!WaitCommand()) {
          assembler_.Clear();
          return nullptr;
        }
        break;
      case TCopierTake::Reset:
        ResetReceived = true;
        Answer(0, 0, 0);
        return nullptr;
      case TCopierTake::Refused:
        Answer(assembler_.Result(), assembler_.Detail(), 0);
        return nullptr;
      case TCopierTake::Complete:
        return std::make_unique<TSharedMemCommand>(assembler_.Command());
    }
  }
}

void TSharedMemReader::ReadDataChunk() {
  if (!IsOpened()) {
    StopRequested = true;
    return;
  }
  const TCopierBlock block = Block();
  const uint32_t length = block.Word(kCopierLength);
  if (length != block.Word(kCopierLengthCheck)) {
    Answer(crTransferFault, cdDataLengths, 0);
    return;
  }
  // A chunk cannot hold more than the block's data area.
  if (length > block.Size() - kCopierData) {
    Answer(crTransferFault, cdChunkBeyondBlock, 0);
    return;
  }
  uint32_t result = 0;
  uint32_t error = 0;
  writers_.WriteChunk(block.Word(kCopierWriterIndex), block.Word(kCopierSequence), block.Data(), length, &result,
                      &error);
  Answer(result, error, 0);
}

}  // namespace copier
