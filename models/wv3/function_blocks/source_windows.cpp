/*
 * Shows two program dialogs, one for a block's network settings and one for its function, and
 * stores what the user confirms. The network dialog writes the settings into data.Network and
 * connects again when one that affects the connection changed. The function dialog builds a text
 * with FunctionTextOf and hands a new one to TakeEditedFunction, which stores it, declares the
 * block's variables, compiles it and, on success, passes it on. Form values are copied into
 * strings before the form is deleted.
 */
#include "function_blocks/source_windows.h"

#include <QString>
#include <cstdlib>

#include "foundation/utf_codec.h"

#include <QRegularExpression>
#include <QStringList>

#include "text_helpers.h"
#include "userfuncs/user_name_rules.h"
#include "library_messages.h"
#include "service_table.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

// While this is null, ShowSourceWindow falls back to ShowFunctionDialog.
TSourceWindowFn SourceWindowHook = nullptr;

namespace {

enum : int32_t {
  kRoleField = 1, kHostField = 2, kPortField = 3, kChannelField = 4, kDefaultHostField = 100,
  kDefaultPortField = 101, kUdpField = 104, kConstantsField = 2100
};

QString NetText(const char* key, const char* fallback) {
  return LibraryText("Network", key, 1, QString::fromUtf8(fallback));
}

// Runs once by hand before the dialog is shown and is then given to the form as its service
// function. The host can be edited by a client that has the default server switched off; the port
// depends on its own default box alone, whatever the role.
void ZPX_CALL KeepNetworkFieldsEnabled(void* form, ZPX_FORMSERVFUNCDATA*) {
  const bool client = Svc.zpxGetObjectInt(form, kRoleField, 0) == 0;
  const bool defaultHost = Svc.zpxGetObjectInt(form, kDefaultHostField, 0) != 0;
  const bool defaultPort = Svc.zpxGetObjectInt(form, kDefaultPortField, 0) != 0;
  Svc.zpxSetObjectInt(form, kDefaultHostField, 7, client ? 1 : 0);
  Svc.zpxSetObjectInt(form, kHostField, 7, client && !defaultHost ? 1 : 0);
  Svc.zpxSetObjectInt(form, kPortField, 7, defaultPort ? 0 : 1);
}

}  // namespace

int32_t ShowNetworkDialog(TInputFuncData& data) {
  if (!data.Network) return 0;
  TNetworkData& net = *data.Network;
  void* form = Svc.zpxFORMCreateW(0, -1, -1, nullptr);
  if (!form) return 0;
  auto add = [&](int32_t id, int32_t kind, const char* key, const char* fallback) {
    const QString caption = NetText(key, fallback);
    Svc.zpxFORMAddEditW(form, -1, id, kind, UStrChars(caption), -1);
  };
  add(kRoleField, 0x102, "NetMode", "Роль этого блока:");
  const QString roles = NetText("NetMode_Items", "Клиент\nСервер");
  Svc.zpxSetObjectStrW(form, kRoleField, 1, UStrChars(roles));
  Svc.zpxSetObjectInt(form, kRoleField, 0, net.Server ? 1 : 0);
  add(kDefaultHostField, 3, "NetDefaultHost", "Подключиться к серверу по умолчанию");
  Svc.zpxSetObjectInt(form, kDefaultHostField, 0, !net.Server && net.Host.empty() ? 1 : 0);
  add(kHostField, 0x900, "NetHostAddress", "Адрес сервера:");
  const char* defaultHost = Svc.zpxGetSystemPathA(11);
  Svc.zpxSetObjectStrA(form, kHostField, 0,
                       net.Host.empty() ? (defaultHost ? defaultHost : "") : net.Host.c_str());
  add(kDefaultPortField, 3, "NetDefaultPort", "Использовать порт по умолчанию");
  Svc.zpxSetObjectInt(form, kDefaultPortField, 0, net.Port < 0 ? 1 : 0);
  add(kPortField, 0x900, "NetServerPort", "Порт сервера:");
  // With no port set, the field shows a value taken from the program, while -1 stays stored unless
  // the default box is cleared.
  const int32_t port = net.Port < 0 ? Svc.zpxGetSystemInt(5) : net.Port;
  Svc.zpxSetObjectStrA(form, kPortField, 0, std::to_string(port).c_str());
  add(kChannelField, 0x800, "NetChannelName", "Имя канала:");
  Svc.zpxSetObjectStrA(form, kChannelField, 0, net.Channel.c_str());
  add(kConstantsField, 0x103, "NetProcessConst", "Обрабатывать символьные константы в имени");
  Svc.zpxSetObjectInt(form, kConstantsField, 0, net.NameConstants ? 1 : 0);
  add(kUdpField, 3, "NetUseUDP", "Использовать протокол UDP");
  Svc.zpxSetObjectInt(form, kUdpField, 0, net.Udp ? 1 : 0);
  KeepNetworkFieldsEnabled(form, nullptr);

  const int32_t confirmed = Svc.zpxFORMShowModalServ(form, &KeepNetworkFieldsEnabled) ? 1 : 0;
  if (confirmed) {
    const bool server = Svc.zpxGetObjectInt(form, kRoleField, 0) != 0;
    std::string host;
    // A ticked default box leaves the host empty and, below, the port at -1, which Connect passes
    // on as null and -1. A typed port goes through atoi, so "80x" gives 80 and a text without a
    // leading number gives 0.
    if (!Svc.zpxGetObjectInt(form, kDefaultHostField, 0)) {
      const char* text = Svc.zpxGetObjectStrA(form, kHostField, 0);
      host = text ? text : "";
    }
    int32_t newPort = -1;
    if (!Svc.zpxGetObjectInt(form, kDefaultPortField, 0)) {
      const char* text = Svc.zpxGetObjectStrA(form, kPortField, 0);
      newPort = text ? std::atoi(text) : 0;
    }
    const char* channelText = Svc.zpxGetObjectStrA(form, kChannelField, 0);
    const std::string channel = channelText ? channelText : "";
    const bool constants = Svc.zpxGetObjectInt(form, kConstantsField, 0) != 0;
    const std::string oldHost = net.Server ? std::string() : net.Host;
    // UDP takes no part here: Send works out its flags from Udp at each call, so that change needs
    // no new connection.
    const bool changed = server != net.Server || newPort != net.Port || channel != net.Channel ||
                         constants != net.NameConstants || host != oldHost;
    net.Server = server;
    net.Host = host;
    net.Port = newPort;
    net.Channel = channel;
    // The dialog has no field for the delay, so confirming puts it back to -1.
    net.Delay = -1;
    net.Udp = Svc.zpxGetObjectInt(form, kUdpField, 0) != 0;
    net.NameConstants = constants;
    // Connect reads the members, so they must all be stored before this.
    if (changed) net.Connect();
  }
  Svc.zpxDeleteObject(form);
  return confirmed;
}

int32_t ShowSourceWindow(ZPX_BLOCKDATA* bd, TInputFuncData& data) {
  return SourceWindowHook ? SourceWindowHook(bd, data) : ShowFunctionDialog(bd, data);
}

namespace {

enum : int32_t { kTitleField = 1, kArgumentsField = 2, kBodyField = 3 };

QString SourceText(const char* key, const char* fallback) {
  return LibraryText("InputFunc", key, 1, QString::fromUtf8(fallback));
}

}  // namespace

// Builds a fresh set with the arguments as variables and one function at index 0, then writes that
// function as text. Arguments "x, y;z" become the three names x, y and z, in that order; runs of
// separators leave no empty names. "x, x" fails at the second x, because the first is already in
// the set, and the result is then empty.
std::string FunctionTextOf(const std::string& title, const std::string& arguments,
                           const std::string& body, bool* namesValid) {
  TWv3UserVarsAndFuncs set;
  *namesValid = true;
  for (const QString& name :
       Utf8ToUStr(arguments).split(QRegularExpression(QStringLiteral("[,;\\s]+")),
                                   Qt::SkipEmptyParts)) {
    if (!CheckUserNameRules(name, QString(), true, 0, false) ||
        set.SimpleVars.FindNameIndex(UStrToUtf8(name)) >= 0) {
      *namesValid = false;
      return std::string();
    }
    set.SimpleVars.AddNewVar()->Name = UStrToUtf8(name);
  }
  TWv3UserFunction* function = set.UserFunctions.GetOrCreate(0);
  function->Title = title;
  function->Body = body;
  QStringList lines;
  set.SaveFunctionToText(0, &lines, false);
  return ListTextToUtf8(lines);
}

int32_t ShowFunctionDialog(ZPX_BLOCKDATA* bd, TInputFuncData& data) {
  void* block = bd ? bd->Block : nullptr;
  // A fed block gets its function over the link, so this one flag picks the caption, disables the
  // three fields and later keeps a confirmation from storing anything.
  const bool fed = IsFedByFunctionSource(block, kSourceInputVar);
  TWv3UserVarsAndFuncs set;
  ParseFunctionText(data.FunctionText(), set);
  const QString caption =
      fed ? SourceText("SetupWinLocked", "Функция и ее аргументы (поступает по связи)")
          : SourceText("SetupWinEdit", "Ввод функции и ее аргументов");
  void* form = Svc.zpxFORMCreateW(0, 600, -1, UStrChars(caption));
  if (!form) return 0;
  Svc.zpxFORMAddEditW(form, -1, kTitleField, 0, u"Название функции:", 80);
  Svc.zpxSetObjectStrA(form, kTitleField, 0, set.FunctionTitle(0).c_str());
  const QString argumentsCaption = SourceText("ArgumentsList", "Аргументы функции");
  Svc.zpxFORMAddEditW(form, -1, kArgumentsField, 0, UStrChars(argumentsCaption + u':'), 80);
  Svc.zpxSetObjectStrA(form, kArgumentsField, 0, set.VarNamesText(0).c_str());
  Svc.zpxFORMAddEditW(form, -1, kBodyField, 10, u"Текст функции:", 80);
  Svc.zpxSetObjectStrA(form, kBodyField, 0, NormalizeLineBreaks(set.FunctionBody(0)).c_str());
  Svc.zpxSetObjectInt(form, kBodyField, 6, 144);
  Svc.zpxSetObjectInt(form, kBodyField, 8, 1);
  if (fed)
    for (int32_t field : {kTitleField, kArgumentsField, kBodyField})
      Svc.zpxSetObjectInt(form, field, 7, 0);
  int32_t confirmed = Svc.zpxFORMShowModalEx(form, nullptr) == 1 ? 1 : 0;
  if (confirmed && !fed) {
    auto text = [&](int32_t field) {
      const char* value = Svc.zpxGetObjectStrA(form, field, 0);
      return std::string(value ? value : "");
    };
    bool valid = false;
    const std::string function =
        FunctionTextOf(text(kTitleField), text(kArgumentsField), text(kBodyField), &valid);
    // A refused argument name discards the edit and makes the dialog count as not confirmed. An
    // unchanged function still counts as confirmed but is not taken again.
    if (!valid) {
      confirmed = 0;
    } else if (function != data.FunctionText()) {
      TakeEditedFunction(bd, data, function);
    }
  }
  Svc.zpxDeleteObject(form);
  return confirmed;
}

bool TakeEditedFunction(ZPX_BLOCKDATA* bd, TInputFuncData& data, const std::string& function) {
  void* block = bd ? bd->Block : nullptr;
  const bool changed = function != data.FunctionText();
  // The text is stored before the variables are declared, and they are declared even for an
  // unchanged text; when the text can't be parsed, null is passed instead of a set.
  if (changed) data.Function.Assign(function.c_str());
  TWv3UserVarsAndFuncs parsed;
  const bool read = ParseFunctionText(function, parsed);
  DeclareSourceVars(block, data, read ? &parsed : nullptr);
  if (!changed) return false;
  data.CompileError = !parsed.TestCompile(QString::fromUtf8(kFunctionCheckTemplate), block);
  // A failed compile sends nothing and leaves LastPassedText as it was, though the new text stays
  // stored.
  if (!data.CompileError) {
    data.LastPassedText = data.FunctionText();
    SendFunctionText(block, kSourceOutputVar, 1, data.LastPassedText.c_str(), nullptr);
    if (data.Network) data.Network->Send(kNetFunctionText, data.LastPassedText.c_str(), nullptr, 0);
  }
  return true;
}

// Unlike ShowFunctionDialog, this needs a non-null `bd`. In `data` it sets CompileError alone: the
// text is neither changed nor sent.
void SilentTestCompile(ZPX_BLOCKDATA* bd, TInputFuncData& data) {
  if (IsFedByFunctionSource(bd->Block, kSourceInputVar)) {
    data.CompileError = false;
    return;
  }
  TWv3UserVarsAndFuncs set;
  ParseFunctionText(data.FunctionText(), set);
  data.CompileError = !set.TestCompile(QString::fromUtf8(kFunctionCheckTemplate), bd->Block);
}

}  // namespace wv3
