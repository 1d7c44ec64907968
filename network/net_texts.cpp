/*
 * Supplies the networking code with interface strings by key, from two layers: a constant table of
 * built-in texts and a map filled from the current language. NetText asks the map first and falls
 * back to the table, so it gives usable texts before LoadNetTexts has run. LoadNetTexts walks the
 * same table, so a key must stand there to be loaded at all. It also passes the two channel mode
 * texts on to the channel list, which therefore changes language together with the map.
 */
#include "network/net_texts.h"

#include <cstring>
#include <map>

#include "interface_texts/interface_group_holder.h"
#include "network/net_channel_list.h"

namespace {

struct TNetTextDefault {
  const char* Key;
  const char* Text;
};

// Placeholders such as %HOST and %d are stored as they stand; the lookups here do not fill them
// in. Keep each key unique: NetTextDefault returns the first match, while loading would let the
// last one win.
constexpr TNetTextDefault kNetTextDefaults[] = {
    {"ServerTab", "Сервер: %PORT"},
    {"NoConnections", "Нет сетевых соединений"},
    {"NetworkDisabled", "Обмен данными по сети запрещен в настройках ZPX"},
    {"TilteServerAddon", "сервер"},
    {"Milliseconds", "мс"},
    {"ChannelState_SendReceive", "прием/передача"},
    {"ChannelState_Send", "только передача"},
    {"TooManyChannels", "Слишком много каналов..."},
    {"Message_Connected", "Установлено соединение: %HOST:%PORT"},
    {"Message_Disconnected", "Соединение разорвано: %HOST:%PORT"},
    {"Message_WaitingForConnection", "Ожидание соединения..."},
    {"Message_ErrorConnectionToServer", "Ошибка подключения к серверу"},
    {"Message_ServerReplyReceived", "Получен ответ от сервера"},
    {"Message_ServerDelay", "Задержка ответа от сервера: %d мс"},
    {"Message_ClientDelay", "Задержка ответа от клиента %HOST:%PORT: %d мс"},
    {"Message_CalculatingDelay", "Определяется задержка"},
    {"Message_ChannelRequest", "Запрос канала: %NAME (%STATE)"},
    {"Message_ServerReady", "Сервер готов к работе"},
    {"Message_ConnectionDenied", "Отказано в соединении: %HOST:%PORT"},
    {"Message_NotAllowedClient", "Клиент %s отсутствует в списке разрешенных"},
    {"Message_CantSetParameters", "Ошибка: невозможно установить параметры соединения"},
    {"Message_Timeout", "Превышено время ожидания"},
    {"Message_SendQueueFull", "Переполнена очередь передачи"},
    {"Message_ErrorGeneral", "Ошибка сети"},
    {"Message_ErrorSend", "Ошибка передачи"},
    {"Message_ErrorReceive", "Ошибка приема"},
    {"Message_ErrorConnect", "Ошибка при установке связи"},
    {"Message_ErrorDisconnect", "Ошибка при попытке разорвать связь"},
    {"Message_ErrorAccept", "Ошибка при установке соединения с клиентом"},
    {"Message_ReceiveError", "*** Ошибка приема"},
    {"Message_ErrorInRcvData", "Ошибка в принятых данных канала"},
    {"Message_ErrorInReceivedBlockData", "Ошибка в принятых данных блока"},
    {"Message_ErrorInUDPReceivedBlockData", "Ошибка в принятых по UDP данных блока"},
    {"Message_UnknownPacketType", "*** Ошибка - неизвестный тип пакета"},
    {"Message_BadDataFromClient", "Ошибка - неверные данные от клиента"},
    {"Message_BadDataFromServer", "Ошибка - неверные данные от сервера"},
    {"Message_ClientAckReceived", "Получено подтверждение от клиента"},
    {"Message_TestPacketError", "Ошибка в тестовом пакете"},
    {"Message_NagleOn", "Алгоритм Nagle включен"},
    {"Message_NagleOff", "Алгоритм Nagle выключен"},
    {"Message_ServerReceivesUDP", "Сервер принимает UDP: порт %d"},
    {"Message_ServerDoesntReceiveUDP", "Сервер не принимает UDP"},
    {"Message_ClientReceivesUDP", "Клиент принимает UDP: порт %d"},
    {"Message_ClientDoesntReceiveUDP", "Клиент не принимает UDP"},
    {"Message_UDPChannelChecked", "Канал UDP проверен"},
    {"Message_ErrorServerInit", "Ошибка открытия порта сервера"},
    {"MessageUDP_ChannelOk", "Канал OK: %HOST:%PORT - %SERVPORT"},
    // Both begin with a Latin capital C, as the translation files have it.
    {"MessageUDP_ServerStarted", "Cервер UDP запущен"},
    {"MessageUDP_ServerStopped", "Cервер UDP остановлен"},
    {"MessageUDP_ServerStartError", "Ошибка запуска сервера UDP"},
};

// Made on the first call and never deleted, so static objects destroyed at exit can still ask for
// a text.
std::map<std::string, std::string>& LoadedNetTexts() {
  static auto* texts = new std::map<std::string, std::string>;
  return *texts;
}

}  // namespace

// Searches the table from the top with a case-sensitive comparison. The result points to a string
// literal, so it stays valid for the whole run and must not be freed.
const char* NetTextDefault(const char* key) {
  if (!key) return nullptr;
  for (const TNetTextDefault& d : kNetTextDefaults)
    if (std::strcmp(d.Key, key) == 0) return d.Text;
  return nullptr;
}

std::string NetText(const char* key) {
  const auto& loaded = LoadedNetTexts();
  // A null key must not reach the std::string constructor, so an empty one is searched instead;
  // NetTextDefault then turns the null key into null.
  if (auto found = loaded.find(key ? key : ""); found != loaded.end()) return found->second;
  const char* text = NetTextDefault(key);
  return text ? text : std::string();
}

void LoadNetTexts() {
  auto& loaded = LoadedNetTexts();
  loaded.clear();
  for (const TNetTextDefault& d : kNetTextDefaults)
    loaded[d.Key] = LoadInterfaceText("TNetManagerForm", d.Key, kTextMessage, d.Text);
  // Has to follow the loop: on an unfilled map, operator[] would insert empty texts for these two
  // keys, and NetText would return those instead of the defaults.
  SetNetChannelModeTexts(loaded["ChannelState_SendReceive"], loaded["ChannelState_Send"]);
}
