#pragma once
// What the scheme model asks of remote control: whether a controlling
// program has forbidden scheme windows. The network code installs it; with
// nothing installed windows are allowed.

class TSchemeNetworkHooks {
 public:
  virtual ~TSchemeNetworkHooks();
  virtual bool SchemeWindowsForbidden() = 0;
};

TSchemeNetworkHooks* InstallSchemeNetworkHooks(TSchemeNetworkHooks* hooks);
TSchemeNetworkHooks* SchemeNetworkHooks();
bool SchemeWindowsForbidden();
