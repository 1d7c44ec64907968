#pragma once
// What the operation thread and the uninstall operation ask of the
// program's main window. The library cannot see the window; the window
// installs itself here when it is built and removes itself when it goes.
// Every call runs on the main thread.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace uninstaller {

class TGeneralThreadOperation;
class TGlobalParams;
class TZpxCopyInterface;

class TOperationHost {
 public:
  virtual ~TOperationHost() = default;

  // An operation has ended (`operation` may be null). The window takes
  // ownership of `copier` (may be null) and decides whether it closes.
  virtual void OperationFinished(TGeneralThreadOperation* operation,
                                 TZpxCopyInterface* copier) = 0;

  // After a full uninstall: the completion notice when files were left in
  // one of the folders or the run did not do its whole job, the plain
  // completion message otherwise. `filesLeftForLater`: the copier deletes
  // files once the uninstaller has ended (the notice says so only then).
  // `notDone`: after a run that is not complete, its result line's text,
  // then why (its error and warning lines with their paths); empty after
  // a complete run.
  virtual void ShowUninstallCompletion(const TGlobalParams& params, bool installFolderNotEmpty,
                                       bool dataFolderNotEmpty, bool filesLeftForLater,
                                       const QStringList& notDone) = 0;

  // The elevation warning for `reason`; `offerNeverShow` shows its
  // never-show option. True when the user agreed (`text` emptied), false
  // with the refusal text in `text`.
  virtual bool ConfirmElevationPrompt(int32_t reason, bool offerNeverShow, QString* text) = 0;
};

// The installed host; null while no window has installed one.
TOperationHost* OperationHost();
void SetOperationHost(TOperationHost* host);

}  // namespace uninstaller
