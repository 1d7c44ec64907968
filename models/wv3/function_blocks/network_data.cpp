/*
 * Keeps a block's network settings and turns them into one open connection. Connect resolves the
 * channel name, asking a constants provider when NameConstants is set, and opens a server or
 * client connection, which Send uses and Disconnect closes. A Connection below zero means closed.
 * ResolvedChannel holds the name last resolved for connecting, so that ConstsChanged can tell
 * whether the name really differs.
 */
#include "function_blocks/network_data.h"

#include <QString>
#include <QStringList>
#include <cstdlib>

#include "block_helpers.h"
#include "foundation/utf_codec.h"
#include "service_table.h"
#include "text_helpers.h"

namespace wv3 {

TNetConstFunctionIds NetConstFunctions;

namespace {

// The provider's call record: its size, the text, the result it sets.
struct TReplaceNetConstData {
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_PTR(const char*, Text);
  ZPX_SLOT_PTR(char*, Result);
};
static_assert(sizeof(TReplaceNetConstData) == 24, "record size");

const char kChannelPrefix[] = "Wv3.VT.";

}  // namespace

std::string NetworkChannelOf(const std::string& resolved) { return kChannelPrefix + resolved; }

TNetworkData::TNetworkData() {
  // The ids are shared by all objects: the first constructor to find 0 here registers both names,
  // and later ones reuse them.
  if (!NetConstFunctions.ReplaceNetConst) {
    NetConstFunctions.ReplaceNetConst = Svc.zpxRegisterFunctionA("Common.RepalceNetConst");
    NetConstFunctions.NetConstsChanged = Svc.zpxRegisterFunctionA("Common.NetConstsChanged");
  }
}

TNetworkData::~TNetworkData() {
  Disconnect();
  if (Subscription) Svc.zpxUnsubscribeFromFuncProvider(NetConstFunctions.ReplaceNetConst);
}

std::string TNetworkData::ResolveChannelName() {
  if (!NameConstants) return Channel;
  // The subscription is made on first need and kept for later calls; the destructor ends it.
  if (!Subscription) Subscription = Svc.zpxSubscribeToFuncProvider(NetConstFunctions.ReplaceNetConst);
  TReplaceNetConstData record{};
  record.Size = sizeof record;
  record.Text = Channel.c_str();
  record.Result = nullptr;
  const int32_t answered = CallFunctionOfLinkedBlock(Subscription, &record);
  std::string name;
  if (answered && record.Result) name = record.Result;
  // The result text is the caller's to free, so it is copied into `name` first and freed even when
  // the answer was 0.
  if (record.Result) Svc.zpxFree(record.Result);
  return name;
}

void TNetworkData::Connect(const std::string* name) {
  // Disconnect clears ResolvedChannel, so `name` must not point at it; ConstsChanged passes a
  // local string.
  if (Connection >= 0) Disconnect();
  if (Channel.empty()) return;
  ResolvedChannel = name ? *name : ResolveChannelName();
  if (ResolvedChannel.empty()) return;
  const std::string channel = NetworkChannelOf(ResolvedChannel);
  const int32_t port = Port < 0 ? -1 : Port;
  Connection = Server ? Svc.zpxNetServerA(port, channel.c_str(), 1)
                      : Svc.zpxNetConnectA(Host.empty() ? nullptr : Host.c_str(), port,
                                           channel.c_str(), 1);
}

void TNetworkData::Disconnect() {
  ResolvedChannel.clear();
  if (Connection >= 0) Svc.zpxNetCloseConnection(Connection);
  Connection = -1;
}

void TNetworkData::Send(int32_t kind, const char* text, const void* data, int32_t size) const {
  if (Connection < 0) return;
  Svc.zpxNetBroadcastDataA(Connection, SendFlags(), kind, text, data, size);
}

void TNetworkData::ConstsChanged() {
  if (!NameConstants) return;
  const std::string name = ResolveChannelName();
  if (name != ResolvedChannel) Connect(&name);
}

// A client with channel "a" and otherwise default settings gives Server=0, Port=-1, Channel=a,
// Delay=-1, UDP=0 and NameConst=0; the empty host has no line.
std::string TNetworkData::SettingsText() const {
  std::string text;
  auto pair = [&](const char* key, const std::string& value) {
    if (value.empty()) return;
    text += key;
    text += '=';
    text += value;
    text += "\r\n";
  };
  pair("Server", Server ? "1" : "0");
  if (!Server) pair("Host", Host);
  pair("Port", std::to_string(Port));
  pair("Channel", Channel);
  pair("Delay", std::to_string(Delay));
  pair("UDP", Udp ? "1" : "0");
  pair("NameConst", NameConstants ? "1" : "0");
  return text;
}

void TNetworkData::ParseSettings(const std::string& text) {
  // Split by characters: a pattern split finds no break at all in a text
  // whose invalid bytes decoded to lone surrogates, and the whole rest of
  // the text would then read as the first key's value.
  const QStringList lines = TextToLines(Utf8ToUStr(text));
  auto value = [&](const char* key) {
    const QString prefix = QString::fromLatin1(key) + u'=';
    for (const QString& line : lines)
      if (line.startsWith(prefix)) return line.mid(prefix.size());
    return QString();
  };
  // Text that is no number reads as 0, as does a missing key: without a Port line the port becomes
  // 0, not -1.
  auto number = [&](const char* key) { return value(key).trimmed().toInt(); };
  Server = number("Server") != 0;
  Host = UStrToUtf8(value("Host"));
  Port = number("Port");
  Channel = UStrToUtf8(value("Channel"));
  Delay = number("Delay");
  Udp = number("UDP") != 0;
  NameConstants = number("NameConst") != 0;
}

}  // namespace wv3
