#pragma once
// The notice a subsystem receives when the ends of one of its connections
// changed (the link state was updated). The subsystem side installs the
// receiver; without one the notice goes nowhere. Notices sent while a
// subsystem binds all its connections at once are gathered and reach the
// receiver together when that ends (scheme/gathered_conn_notices.h).

#include "scheme/gathered_conn_notices.h"

class TMacroBlock;
class TPlainConnection;

class TConnChangeReceiver {
 public:
  virtual ~TConnChangeReceiver();
  virtual void ConnChanged(TMacroBlock* parent, TPlainConnection* connection) = 0;
  // Gathered notices (each connection a TPlainConnection), in the order
  // they came; by default each goes to ConnChanged.
  virtual void ConnsChanged(const TGatheredConnNotices& notices);
};

// Not owned; null removes it.
TConnChangeReceiver* InstallConnChangeReceiver(TConnChangeReceiver* receiver);
TConnChangeReceiver* ConnChangeReceiver();
void NotifyConnChanged(TMacroBlock* parent, TPlainConnection* connection);
