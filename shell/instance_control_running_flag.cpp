#include "shell/instance_control_running_flag.h"

#include "platform/shared_block_file.h"
#include "foundation/running_copy_names.h"

TInstanceControlRunningFlag::TInstanceControlRunningFlag()
    : flag_(std::make_unique<TSharedBlockFile>()) {}

TInstanceControlRunningFlag::~TInstanceControlRunningFlag() { Close(); }

bool TInstanceControlRunningFlag::Create(const QString& executablePath) {
  return flag_->Open(RunningFlagName(executablePath), 1) != TSharedBlockFile::TOpenResult::Joined;
}

void TInstanceControlRunningFlag::Close() { flag_->Close(); }

bool TInstanceControlRunningFlag::Held() const { return flag_->IsOpen(); }

bool TInstanceControlRunningFlag::IsRaised(const QString& executablePath) {
  return TSharedBlockFile::InUse(RunningFlagName(executablePath));
}
