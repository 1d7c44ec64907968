#include "shell/instance_control_socket_link.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "platform/copy_data_endpoint.h"
#include "platform/shared_block_file.h"
#include "platform/user_runtime_folder.h"
#include "shell/main_window_messages.h"

namespace {

constexpr uint32_t kInstanceControlMessageBase = 0x1000000u;

// A state query waits for one answer only; an open request waits while
// the master asks every listed copy.
int InstanceControlSendTimeout(uint32_t code) {
  if (code == kIcStateQuery) return 3000;
  if (code == kIcOpenRequest) return 30000;
  return kCopyDataTimeoutMs;
}

}  // namespace

uint32_t OwnInstanceControlWindow() { return static_cast<uint32_t>(::getpid()); }

TInstanceControlSocketLink::TInstanceControlSocketLink(TInstanceControlCopies* copies)
    : copies_(copies),
      block_(std::make_unique<TSharedBlockFile>()),
      endpoint_(std::make_unique<TCopyDataEndpoint>()) {}

TInstanceControlSocketLink::~TInstanceControlSocketLink() { CloseBlock(); }

QString TInstanceControlSocketLink::CopySocketPath(const QString& blockName, uint32_t window) {
  const QString folder = UserRuntimeFolder();
  if (folder.isEmpty()) return QString();
  return folder + u'c' + RuntimeNameKey(blockName) + u'-' + QString::number(window, 16);
}

uint8_t* TInstanceControlSocketLink::OpenBlock(const QString& name, uint32_t ownWindow,
                                               bool* founded, const QByteArray& founderBytes) {
  CloseBlock();
  // The copy listens before the block names it as master: a copy that
  // joins at once may send to it straight away.
  const QString socket = CopySocketPath(name, ownWindow);
  TInstanceControlCopies* copies = copies_;
  const bool listening = endpoint_->Listen(
      socket, [copies](uint32_t dwData, uint32_t, const QByteArray& data) {
        return static_cast<int32_t>(HandleCopyData(
            dwData, data.constData(), static_cast<uint32_t>(data.size()),
            [copies](uint32_t code, const void* bytes, uint32_t size) -> intptr_t {
              return copies->HandleCopyData(
                  code, QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(size)));
            }));
      });
  if (!listening) return nullptr;
  const TSharedBlockFile::TOpenResult opened =
      block_->Open(name, 8, [&founderBytes](void* view) {
        std::memcpy(view, founderBytes.constData(),
                    static_cast<size_t>(std::min<qsizetype>(founderBytes.size(), 8)));
      });
  if (opened == TSharedBlockFile::TOpenResult::Failed) {
    endpoint_->Close();
    return nullptr;
  }
  blockName_ = name;
  *founded = opened == TSharedBlockFile::TOpenResult::Founded;
  return static_cast<uint8_t*>(block_->View());
}

void TInstanceControlSocketLink::CloseBlock() {
  endpoint_->Close();
  block_->Close();
  blockName_.clear();
}

int32_t TInstanceControlSocketLink::Send(uint32_t to, uint32_t from, uint32_t code,
                                         const QByteArray& data) {
  if (blockName_.isEmpty() || to == 0) return 0;
  return SendCopyData(CopySocketPath(blockName_, to), kInstanceControlMessageBase + code, from,
                      data, InstanceControlSendTimeout(code));
}
