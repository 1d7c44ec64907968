#pragma once
// The main window as the uninstaller's operations see it, for the tests: it
// records what it is told and ends the test's event loop when the operation
// has finished; an elevation prompt is answered Agree, on whichever thread
// asked.

#include <QEventLoop>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <thread>

#include "tools/uninstaller/action_thread.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/operation_host.h"
#include "tools/uninstaller/zpx_copy_interface.h"

namespace uninstaller {

class TFakeOperationHost : public TOperationHost {
 public:
  void OperationFinished(TGeneralThreadOperation* operation, TZpxCopyInterface* copier) override {
    ++Finished;
    FinishedOperation = operation;
    Copier.reset(copier);
    if (copier) {
      CopierCallbackLeft = copier->ElevationCallback != nullptr || copier->CallbackData != nullptr ||
                           static_cast<bool>(copier->Writer.CancelSource);
    }
    RunningWhenFinished = OperationRunning;
    if (Loop) Loop->quit();
  }
  void ShowUninstallCompletion(const TGlobalParams& params, bool installFolderNotEmpty,
                               bool dataFolderNotEmpty, bool filesLeftForLater,
                               const QStringList& notDone) override {
    ++Shown;
    NotDone = notDone;
    LeftForLater = filesLeftForLater;
    InstallDir = params.InstallDir;
    InstallLeft = installFolderNotEmpty;
    DataLeft = dataFolderNotEmpty;
  }
  // Without Agree, refused with the text "refused".
  bool ConfirmElevationPrompt(int32_t reason, bool offerNeverShow, QString* text) override {
    ++Prompts;
    PromptReason = reason;
    PromptOfferedNeverShow = offerNeverShow;
    PromptOnMainThread = std::this_thread::get_id() == MainThread;
    if (Agree) text->clear();
    else *text = QStringLiteral("refused");
    return Agree;
  }

  QEventLoop* Loop = nullptr;
  bool Agree = true;
  int Finished = 0;
  TGeneralThreadOperation* FinishedOperation = nullptr;
  std::unique_ptr<TZpxCopyInterface> Copier;
  bool CopierCallbackLeft = false;
  bool RunningWhenFinished = true;
  int Prompts = 0;
  int32_t PromptReason = -1;
  bool PromptOfferedNeverShow = false;
  bool PromptOnMainThread = false;
  std::thread::id MainThread = std::this_thread::get_id();
  int Shown = 0;
  QString InstallDir;
  bool InstallLeft = false;
  bool DataLeft = false;
  bool LeftForLater = false;
  QStringList NotDone;
};

}  // namespace uninstaller
