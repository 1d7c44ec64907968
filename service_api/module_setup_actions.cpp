// The module dialog's setup button.

#include "service_api/module_setup_actions.h"

#include <QString>

#include "foundation/message_services.h"
#include "interface_texts/translated_texts.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_module.h"
#include "service_api/auto_comp_state.h"
#include "service_api/tool_modules.h"

// Both functions ignore an undefined function reference. A compiler module is borrowed from the
// shared holder, called or its load error shown, and given back, with linking switched off in the
// shared call state meanwhile. A tool module is called through a temporary description, and a
// window appears only when it reported some text.
void RunCompilerModuleSetup(const TDllFunction& function) {
  if (!function.IsDefined()) return;
  TAutoCompCallState& state = AutoCompState();
  // The earlier value is kept rather than assumed true, so linking that was already off stays off
  // afterwards.
  const bool linkAllowed = state.LinkAllowed;
  state.LinkAllowed = false;
  TAutoCompHolder& holder = AutoCompHolder();
  TAutoCompModule* module = holder.AcquireModule(function);
  // Without a module nothing is shown or released, but the flag below is still restored.
  if (module) {
    if (!module->Working())
      MessageServices()->ShowText(QString::fromStdString(module->LoadErrorText()), nullptr, 16);
    else
      module->CallModule(ZPX_COMPM_SETUP, nullptr);
    holder.ReleaseModule(module);
  }
  state.LinkAllowed = linkAllowed;
}

void ShowToolModuleAbout(const TDllFunction& function, const std::string& title,
                         const std::string& serviceName) {
  if (!function.IsDefined()) return;
  TToolModuleDescription description;
  description.Function = function;
  description.Title = title;
  description.ServiceName = serviceName;
  // The module keeps the data file its description names.
  for (const TToolModuleDescription& known : ToolModuleDescriptions())
    if (known.Function.SameAs(function)) {
      // The first known description with the same function wins; without one the data file stays
      // empty.
      description.DataFile = known.DataFile;
      break;
    }
  std::string info;
  ServiceExtensions().CallByDescription(&description, ZPX_TOOLM_SETUP, &info, nullptr);
  if (info.empty()) return;
  const std::string caption = TranslatedText(nullptr, "ToolModuleAbout", 2, u"О модуле");
  if (TToolInfoWindowFn window = ToolModuleInfoWindow())
    window(caption, info);
  else
    MessageServices()->ShowText(QString::fromStdString(info),
                                QString::fromStdString(caption).toStdU16String().c_str(), 64);
}
