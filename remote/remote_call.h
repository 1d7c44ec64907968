#pragma once
// One command's reads and writes on the streams: every read and write is
// attempted only while the ones before it succeeded, and the first failure
// reports the link error once.

#include <cstdint>
#include <string>

#include "remote/remote_commands.h"

class TRemoteCommandHost;
class TRemoteLink;
class TRemoteStream;

class TRemoteCommands::TCall {
 public:
  TCall(TRemoteLink& link, TRemoteCommandHost& host);

  bool Ok() const { return ok_; }
  // Marks the command as failed (a bad argument counts as a failed read).
  void Fail();
  // A read or write of `stream` outside this call's own failed.
  void StreamFailed(const TRemoteStream& stream) { Step(false, stream); }

  bool ReadInt32(int32_t& value);
  bool ReadUInt32(uint32_t& value);
  bool ReadBool(bool& value);
  bool ReadDouble(double& value);
  bool ReadText(std::string& text);

  // Posts the reply-ready message.
  void Ready();
  void ReplyInt32(int32_t value);
  void ReplyUInt32(uint32_t value);
  void ReplyBool(bool value);
  void ReplyDouble(double value);
  void ReplyText(const std::string& text);

 private:
  bool Step(bool done, const TRemoteStream& stream);

  TRemoteLink& link_;
  TRemoteCommandHost& host_;
  bool ok_ = true;
};
