// The standard dialogs for models: font, colour, open and save file and
// folder, run through the dialog hooks on the caller's (main) thread.
// Cancelling leaves every record and out value as it was. Windows belong to
// the main thread: called from a step on the calculation thread, the dialog
// shows there while the step waits (calc_thread_modal.h), and a stop of the
// run closes it as cancelled; called from any other thread, a dialog is not
// shown and the call answers as cancelled.

#include <QString>
#include <QStringList>

#include <cstdint>

#include "execution/engine_host.h"
#include "foundation/custom_colors.h"
#include "foundation/shell_services.h"
#include "service_api/model_dialog_thread.h"
#include "service_api/model_text_results.h"
#include "service_api/std_dialog_requests.h"
#include "service_api/zpx_model_api.h"

namespace {

// Raises the modal-service flag for the dialog's lifetime, also when the
// dialog fails.
class TModalServiceMark {
 public:
  TModalServiceMark() : saved_(ModalBoxMark) { ModalBoxMark = 1; }
  ~TModalServiceMark() { ModalBoxMark = saved_; }
  TModalServiceMark(const TModalServiceMark&) = delete;
  TModalServiceMark& operator=(const TModalServiceMark&) = delete;

 private:
  uint8_t saved_;
};

QString RunModelFileDialog(const QString& initialPath, int32_t options, const QString& filter,
                           const QString& defaultExt, const QString& title) {
  QString chosen;
  RunModelDialogOnMainThread([&] {
    const TFileDialogRequest request =
        FileDialogRequest(initialPath, options, filter, defaultExt, title);
    chosen = ChosenPathResult(StdDialogHooks()->RunFileDialog(request), (options & fdFullPath) != 0);
  });
  return chosen;
}

QString RunModelDirDialog(const QString& initialFolder, const QString& title, int32_t keepFull) {
  QString chosen;
  RunModelDialogOnMainThread([&] {
    chosen = ChosenPathResult(StdDialogHooks()->RunDirDialog(DirDialogStart(initialFolder), title),
                              keepFull != 0);
  });
  return chosen;
}

int32_t FontDialogOnMainThread(ZPX_SERVFONTPARAMS* font, int32_t options, uint32_t background) {
  try {
    TFontDialogRequest request = FontRequestOfRecord(*font, options, background);
    if (!StdDialogHooks()->RunFontDialog(request)) return 0;
    WriteFontChoice(request, font);
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t ColorDialogOnMainThread(uint32_t* color) {
  try {
    QStringList lines;
    FillColorDialogCustomColors(&lines);
    uint32_t chosen = *color;
    bool confirmed = false;
    {
      TModalServiceMark mark;
      confirmed = StdDialogHooks()->RunColorDialog(chosen, lines);
    }
    if (!confirmed) return 0;
    *color = ResolveSystemColor(chosen);
    TakeColorDialogCustomColors(&lines);
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace

extern "C" {

uint32_t* ZPX_CALL zpxGetCustomColors(void) { return CustomColors; }

int32_t ZPX_CALL zpxCallFontDialogEx(struct ZPX_SERVFONTPARAMS* font, int32_t options,
                                     uint32_t background) {
  if (!font) return 0;
  int32_t result = 0;
  RunModelDialogOnMainThread([&] { result = FontDialogOnMainThread(font, options, background); });
  return result;
}

int32_t ZPX_CALL zpxCallFontDialog(struct ZPX_SERVFONTPARAMS* font) {
  return zpxCallFontDialogEx(font, 0, 0);
}

int32_t ZPX_CALL zpxCallColorDialog(uint32_t* color) {
  if (!color) return 0;
  int32_t result = 0;
  RunModelDialogOnMainThread([&] { result = ColorDialogOnMainThread(color); });
  return result;
}

char* ZPX_CALL zpxCallFileDialogA(const char* initialPath, int32_t options, const char* filter,
                                  const char* defaultExt, const char* title) {
  try {
    return AllocModelTextA(RunModelFileDialog(ModelTextA(initialPath), options, ModelTextA(filter),
                                              ModelTextA(defaultExt), ModelTextA(title)),
                           true, nullptr);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* ZPX_CALL zpxCallFileDialogW(const ZPX_WCHAR* initialPath, int32_t options,
                                       const ZPX_WCHAR* filter, const ZPX_WCHAR* defaultExt,
                                       const ZPX_WCHAR* title) {
  try {
    return AllocModelTextW(RunModelFileDialog(ModelTextW(initialPath), options, ModelTextW(filter),
                                              ModelTextW(defaultExt), ModelTextW(title)),
                           true, nullptr);
  } catch (...) {
    return nullptr;
  }
}

char* ZPX_CALL zpxCallDirDialogA(const char* initialFolder, const char* title, int32_t keepFull) {
  try {
    return AllocModelTextA(RunModelDirDialog(ModelTextA(initialFolder), ModelTextA(title), keepFull),
                           true, nullptr);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* ZPX_CALL zpxCallDirDialogW(const ZPX_WCHAR* initialFolder, const ZPX_WCHAR* title,
                                      int32_t keepFull) {
  try {
    return AllocModelTextW(RunModelDirDialog(ModelTextW(initialFolder), ModelTextW(title), keepFull),
                           true, nullptr);
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
