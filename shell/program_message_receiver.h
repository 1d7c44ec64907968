#pragma once
// The program's receiver of the private messages that other threads and the
// lower layers post to the main thread: the engine's own (block timers,
// synchronised actions, delayed calls, main-thread calls such as the UDP
// receive thread's hand-overs), a model's message box asked for during the
// run (12) and a request to close the program (13). The main window's post
// office derives from it; a run without windows installs it as it is, so
// that whatever a lower layer hands to the main thread is served the same
// way with windows or without.

#include <functional>

#include "execution/engine_messages.h"

class TProgramMessageReceiver : public TEngineMessageReceiver {
 public:
  // `closeProgram` answers message 13 (a model or a controlling program
  // asked the program to close).
  TProgramMessageReceiver(QObject* parent, std::function<void()> closeProgram);

 protected:
  bool OtherMessage(TUserMessageEvent* message) override;

 private:
  std::function<void()> closeProgram_;
};
