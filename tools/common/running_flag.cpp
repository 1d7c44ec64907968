/*
 * Turns the results of a one-byte shared block into flag answers: opening the block raises the
 * flag, while a test only probes the block by its name.
 */
#include "tools/common/running_flag.h"

#include "platform/shared_block_file.h"

TRunningFlag::TRunningFlag() : block_(std::make_unique<TSharedBlockFile>()) {}

// Defined here because the header only declares TSharedBlockFile, and the unique_ptr needs the
// complete type to delete it.
TRunningFlag::~TRunningFlag() = default;

TRunningFlagOpen TRunningFlag::Open(const QString& name) {
  switch (block_->Open(name, 1)) {
    case TSharedBlockFile::TOpenResult::Founded:
      return TRunningFlagOpen::Created;
    case TSharedBlockFile::TOpenResult::Joined:
      return TRunningFlagOpen::Existed;
    case TSharedBlockFile::TOpenResult::Failed:
      break;
  }
  return TRunningFlagOpen::Failed;
}

void TRunningFlag::Close() { block_->Close(); }

bool TRunningFlag::IsOpen() const { return block_->IsOpen(); }

TRunningFlagState TRunningFlag::Test(const QString& name) {
  switch (TSharedBlockFile::Probe(name)) {
    case TSharedBlockFile::TUse::Free:
      return TRunningFlagState::NotHeld;
    case TSharedBlockFile::TUse::Held:
      return TRunningFlagState::Held;
    case TSharedBlockFile::TUse::Unknown:
      break;
  }
  return TRunningFlagState::Unknown;
}
