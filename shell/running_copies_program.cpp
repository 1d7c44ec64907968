/*
 * Keeps the single control, flag, link and host pointer in one function-local static that the
 * functions here share. Starting wires the link and host into the control before joining, and
 * ending leaves the control before closing the flag.
 */
#include "shell/running_copies_program.h"

#include <QCoreApplication>

#include <memory>

#include "shell/instance_control_copies.h"
#include "shell/instance_control_running_flag.h"
#include "shell/instance_control_socket_link.h"

namespace {

struct TProgramRunningCopies {
  TInstanceControlCopies Copies;
  TInstanceControlRunningFlag Flag;
  // Destroyed before Copies, whose address the link was given, because members go in reverse order
  // of declaration.
  std::unique_ptr<TInstanceControlSocketLink> Link;
  TInstanceControlHost* Host = nullptr;
};

TProgramRunningCopies& RunningCopiesState() {
  static TProgramRunningCopies state;
  return state;
}

}  // namespace

TInstanceControlCopies& ProgramInstanceControl() { return RunningCopiesState().Copies; }

void StartRunningCopies(TInstanceControlHost* host, bool reuseOption, bool reuseAllowed) {
  TProgramRunningCopies& s = RunningCopiesState();
  const QString executable = QCoreApplication::applicationFilePath();
  // A repeated start reuses the existing link.
  if (!s.Link) s.Link = std::make_unique<TInstanceControlSocketLink>(&s.Copies);
  s.Copies.SetLink(s.Link.get());
  s.Copies.SetHost(host);
  s.Host = host;
  s.Copies.ExecutablePath = executable;
  s.Copies.Enabled = reuseOption;
  if (reuseAllowed) s.Copies.Start(OwnInstanceControlWindow());
  s.Flag.Create(executable);
}

void FollowReuseOption(bool reuseOption, bool reuseAllowed) {
  TInstanceControlCopies& copies = RunningCopiesState().Copies;
  copies.Enabled = reuseOption;
  if (!reuseOption)
    copies.StopAll();
  else if (reuseAllowed)
    copies.Start(OwnInstanceControlWindow());
}

void EndRunningCopies() {
  TProgramRunningCopies& s = RunningCopiesState();
  s.Copies.Leave();
  s.Flag.Close();
}

void DetachRunningCopiesHost(TInstanceControlHost* host) {
  TProgramRunningCopies& s = RunningCopiesState();
  // A host that is no longer the registered one changes nothing, so a late detach cannot cut off
  // its successor.
  if (s.Host != host) return;
  s.Copies.SetHost(nullptr);
  s.Host = nullptr;
}
