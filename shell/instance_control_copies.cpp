#include "shell/instance_control_copies.h"

#include <charconv>
#include <cstring>

#include "foundation/hex_data.h"
#include "foundation/running_copy_names.h"

namespace {

QByteArray InstanceControlWord(uint32_t value) {
  QByteArray bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

uint32_t InstanceControlWordAt(const QByteArray& data, qsizetype offset) {
  uint32_t value = 0;
  std::memcpy(&value, data.constData() + offset, 4);
  return value;
}

QByteArray DecimalText(int32_t value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return QByteArray(digits, static_cast<qsizetype>(end - digits));
}

}  // namespace

std::vector<QByteArray> InstanceControlLines(const QByteArray& text) {
  // Through UTF-16 and back, as every text of the protocol is read.
  const QString wide = QString::fromUtf8(text);
  std::vector<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < wide.size(); ++i) {
    if (wide[i] != u'\r' && wide[i] != u'\n') continue;
    lines.push_back(wide.mid(start, i - start).toUtf8());
    if (wide[i] == u'\r' && i + 1 < wide.size() && wide[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < wide.size()) lines.push_back(wide.mid(start).toUtf8());
  return lines;
}

int32_t LeadingDecimalNumber(const QByteArray& text) {
  int32_t value = 0;
  std::from_chars(text.constData(), text.constData() + text.size(), value);
  return value;
}

uint32_t TInstanceControlCopies::BlockWord(int offset) const {
  uint32_t value = 0;
  if (Block) std::memcpy(&value, Block + offset, 4);
  return value;
}

void TInstanceControlCopies::WriteBlockWord(int offset, uint32_t value) {
  if (Block) std::memcpy(Block + offset, &value, 4);
}

uint32_t TInstanceControlCopies::BlockMaster() const { return BlockWord(4); }

int32_t TInstanceControlCopies::FindCopy(uint32_t window) const {
  for (size_t i = 0; i < Copies.size(); ++i)
    if (Copies[i].Window == window) return static_cast<int32_t>(i);
  return -1;
}

void TInstanceControlCopies::AddCopy(uint32_t window) {
  if (FindCopy(window) < 0) Copies.push_back({window, kIcStateUnknown});
}

void TInstanceControlCopies::RemoveCopy(uint32_t window) {
  const int32_t at = FindCopy(window);
  if (at >= 0) Copies.erase(Copies.begin() + at);
  if (Copies.empty()) Copies.shrink_to_fit();
}

QByteArray TInstanceControlCopies::CopiesToBuffer() const {
  QByteArray buffer = InstanceControlWord(static_cast<uint32_t>(Copies.size()));
  for (const TInstanceControlCopy& copy : Copies) buffer += InstanceControlWord(copy.Window);
  return buffer;
}

bool TInstanceControlCopies::CopiesFromBuffer(const QByteArray& buffer) {
  ClearCopies();
  if (buffer.size() < 4) return false;
  const int32_t count = static_cast<int32_t>(InstanceControlWordAt(buffer, 0));
  if (count < 0 || buffer.size() != 4 + 4 * static_cast<qsizetype>(count)) return false;
  for (int32_t i = 0; i < count; ++i) AddCopy(InstanceControlWordAt(buffer, 4 + 4 * i));
  return true;
}

int32_t TInstanceControlCopies::SendTo(uint32_t window, uint32_t code, const QByteArray& data) {
  if (!Enabled || !link_) return 0;
  return link_->Send(window, OwnWindow, code, data);
}

int32_t TInstanceControlCopies::SendToMaster(uint32_t code, const QByteArray& data) {
  if (!Block) return 0;
  return SendTo(BlockMaster(), code, data);
}

void TInstanceControlCopies::Start(uint32_t ownWindow) {
  if (!Enabled || !link_ || Block) return;
  OwnWindow = ownWindow;
  bool founded = false;
  // A founded block names its size and this copy as master before another
  // copy can read it.
  QByteArray founderBytes(8, '\0');
  const uint32_t founderWords[2] = {8, OwnWindow};
  std::memcpy(founderBytes.data(), founderWords, sizeof founderWords);
  Block = link_->OpenBlock(InstanceControlBlockName(ExecutablePath), ownWindow, &founded,
                           founderBytes);
  if (!Block) {
    OwnWindow = 0;
    return;  // the copy works alone
  }
  if (founded) {
    Master = true;
    return;
  }
  if (BlockWord(0) != 8) {
    Leave();
    return;
  }
  Master = false;
  SendToMaster(kIcRegister, InstanceControlWord(OwnWindow));
}

void TInstanceControlCopies::Leave() {
  if (!Block) return;
  if (Master) {
    // The first listed copy takes over; one that has ended meanwhile does
    // not answer, and the next one is asked.
    while (!Copies.empty()) {
      const uint32_t next = Copies.front().Window;
      RemoveCopy(next);
      if (SendTo(next, kIcTakeOver, CopiesToBuffer()) != 0) break;
    }
  } else {
    SendToMaster(kIcUnregister, InstanceControlWord(OwnWindow));
  }
  if (link_) link_->CloseBlock();
  Block = nullptr;
  OwnWindow = 0;
  Master = false;
}

void TInstanceControlCopies::StopAll() {
  ClearCopies();
  Leave();
}

int32_t TInstanceControlCopies::OwnState() const {
  if (Sending || !host_ || !host_->ReuseAllowed()) return kIcStateBusy;
  if (!host_->SchemeLoaded()) return kIcStateFree;
  if (host_->SchemeModified() || host_->CalcRunning()) return kIcStateBusy;
  return kIcStateIdle;
}

bool TInstanceControlCopies::OpenInMaster(const QString& path, int32_t mode) {
  Acknowledged = false;
  if (!Block || !Enabled) return false;
  Sending = true;
  const uint32_t own = OwnWindow;
  QByteArray text = QByteArray::fromStdString(BytesToHexText(&own, 4));
  text += '\n';
  text += path.toUtf8();
  text += '\n';
  text += DecimalText(mode);
  SendToMaster(kIcOpenRequest, text);
  Sending = false;
  return Acknowledged;
}

void TInstanceControlCopies::OpenHere(const QString& path, int32_t mode) {
  if (!host_) return;
  if (host_->LoadScheme(path)) {
    if (mode == kIcOpenCalcMode)
      host_->EnterCalcMode();
    else if (mode == kIcOpenAndRun)
      host_->StartCalc();
  }
  host_->BringToFront();
}

void TInstanceControlCopies::ChooseCopyForOpen(const QByteArray& text) {
  const std::vector<QByteArray> lines = InstanceControlLines(text);
  if (lines.size() < 3) return;
  uint32_t requester = 0;
  if (HexTextToBytes(lines[0].constData(), &requester, 4) != 4) return;
  // Each answer arrives while its query is sent; the list may change
  // meanwhile, so it is walked as it stands at each step.
  for (size_t i = 0; i < Copies.size(); ++i) SendTo(Copies[i].Window, kIcStateQuery);
  int32_t best = OwnState();
  uint32_t chosen = 0;
  bool anyChosen = false;
  for (const TInstanceControlCopy& copy : Copies) {
    if (copy.State < best) {
      best = copy.State;
      chosen = copy.Window;
      anyChosen = true;
    }
  }
  if (best >= kIcStateBusy) return;  // the requester opens the file itself
  const QString path = QString::fromUtf8(lines[1]);
  if (!anyChosen) {
    const int32_t mode = LeadingDecimalNumber(lines[2]);
    // Opened once the requester has its answer, so that a long load does
    // not run into the requester's time-out.
    if (host_) host_->AfterAnswer([this, path, mode] { OpenHere(path, mode); });
  } else {
    SendTo(chosen, kIcOpenHere, lines[1] + '\n' + lines[2]);
  }
  SendTo(requester, kIcAcknowledge);
}

int32_t TInstanceControlCopies::HandleCopyData(uint32_t code, const QByteArray& data) {
  if (!Enabled) return 0;
  switch (code) {
    case kIcRegister:
      if (!Master || data.size() < 4) return 0;
      AddCopy(InstanceControlWordAt(data, 0));
      return 1;
    case kIcUnregister:
      if (!Master || data.size() < 4) return 0;
      RemoveCopy(InstanceControlWordAt(data, 0));
      return 1;
    case kIcTakeOver:
      if (Master || !Block || !CopiesFromBuffer(data)) return 0;
      Master = true;
      WriteBlockWord(4, OwnWindow);
      return 1;
    case kIcOpenRequest:
      if (Master) ChooseCopyForOpen(data);
      return 0;
    case kIcStateQuery: {
      if (!Block) return 0;
      QByteArray reply = InstanceControlWord(static_cast<uint32_t>(OwnState()));
      reply += InstanceControlWord(OwnWindow);
      SendToMaster(kIcStateReply, reply);
      return 1;
    }
    case kIcStateReply: {
      if (!Master || data.size() < 8) return 0;
      const int32_t at = FindCopy(InstanceControlWordAt(data, 4));
      if (at >= 0) Copies[at].State = static_cast<int32_t>(InstanceControlWordAt(data, 0));
      return 1;
    }
    case kIcAcknowledge:
      Acknowledged = true;
      return 1;
    case kIcOpenHere: {
      if (Master) return 0;
      const std::vector<QByteArray> lines = InstanceControlLines(data);
      if (lines.size() < 2) return 0;
      const QString path = QString::fromUtf8(lines[0]);
      const int32_t mode = LeadingDecimalNumber(lines[1]);
      if (host_) host_->AfterAnswer([this, path, mode] { OpenHere(path, mode); });
      return 1;
    }
    case kIcMasterLeaves:
      Leave();
      return 1;
    default:
      return 0;
  }
}
