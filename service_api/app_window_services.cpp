// The application's and the main window's handles as models receive them:
// the window objects the shell installed, opaque to models.

#include "service_api/service_window_hooks.h"
#include "service_api/zpx_model_api.h"

extern "C" {

void* zpxGetAppWindowHandle(void) { return ServiceWindowHooks()->AppWindowHandle(); }

void* zpxGetMainWindow(void) { return ServiceWindowHooks()->MainWindowHandle(); }

}  // extern "C"
