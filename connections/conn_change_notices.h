#pragma once
// The notice a subsystem receives when the ends of one of its connections
// changed (the link state was updated). The subsystem side installs the
// receiver; without one the notice goes nowhere.

class TMacroBlock;
class TPlainConnection;

class TConnChangeReceiver {
 public:
  virtual ~TConnChangeReceiver();
  virtual void ConnChanged(TMacroBlock* parent, TPlainConnection* connection) = 0;
};

// Not owned; null removes it.
void InstallConnChangeReceiver(TConnChangeReceiver* receiver);
TConnChangeReceiver* ConnChangeReceiver();
void NotifyConnChanged(TMacroBlock* parent, TPlainConnection* connection);
