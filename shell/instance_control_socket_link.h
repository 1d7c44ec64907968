#pragma once
// The program's link between running copies: the control block is a
// shared block file of the user (platform/shared_block_file.h), and each
// copy in the control receives its messages on a local socket named after
// the block and its window id (platform/copy_data_endpoint.h). The window
// id of a copy is its process id. Messages travel with the main window's
// copy-data word (the code plus 0x1000000).

#include <QString>

#include <cstdint>
#include <memory>

#include "shell/instance_control_copies.h"

class TCopyDataEndpoint;
class TSharedBlockFile;

class TInstanceControlSocketLink : public TInstanceControlLink {
 public:
  // Messages received go to `copies`.
  explicit TInstanceControlSocketLink(TInstanceControlCopies* copies);
  ~TInstanceControlSocketLink() override;

  uint8_t* OpenBlock(const QString& name, uint32_t ownWindow, bool* founded,
                     const QByteArray& founderBytes) override;
  void CloseBlock() override;
  int32_t Send(uint32_t to, uint32_t from, uint32_t code, const QByteArray& data) override;

  // The socket of copy `window` of the block `blockName`.
  static QString CopySocketPath(const QString& blockName, uint32_t window);

 private:
  TInstanceControlCopies* copies_;
  std::unique_ptr<TSharedBlockFile> block_;
  std::unique_ptr<TCopyDataEndpoint> endpoint_;
  QString blockName_;
};

// This process's window id in the control.
uint32_t OwnInstanceControlWindow();
