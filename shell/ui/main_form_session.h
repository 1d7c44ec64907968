#pragma once
// The main window's side of a session: the host the session runs against
// (the window's scheme, modes and closing, the remote-control state a
// session file sets) and the session itself.

#include <string>

#include "remote/session.h"
#include "remote/session_host.h"

class TMainForm;

class TMainFormSessionHost : public TSessionHost {
 public:
  explicit TMainFormSessionHost(TMainForm* form) : form_(form) {}
  TMacroBlock* Root() override;
  bool LoadSchemeFile(const QString& fileName) override;
  void EnterCalcMode() override;
  int32_t CalcState() override;
  bool InResetState() override;
  bool Closing() override;
  void Quit() override;
  void LockWindows() override;
  void SetProgressInterval(int32_t milliseconds) override;
  void SetControllerName(const std::string& name) override;

  std::string ControllerName;

 private:
  TMainForm* form_;
};

struct TMainFormSession {
  explicit TMainFormSession(TMainForm* form);
  ~TMainFormSession();
  TMainFormSessionHost Host;
  TSession Session;
};
