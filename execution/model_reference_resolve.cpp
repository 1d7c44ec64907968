// TDllFunction: binding a model reference to a loaded library.

#include <dlfcn.h>

#include "execution/dll_manager.h"
#include "platform/native_file_names.h"
#include "scheme/dll_function.h"

namespace {

// An exported name loses a calling-convention decoration ("Model@12").
std::string UndecoratedFunctionName(const std::string& name) {
  const size_t at = name.rfind('@');
  if (at == std::string::npos || at == 0 || at + 1 == name.size()) return name;
  for (size_t i = at + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return name;
  }
  return name.substr(0, at);
}

// Completes an empty native slot from the manager's substitution list.
bool SubstituteNativeSlot(const TDllFunction& reference, TDualString& file,
                          TDualString& function) {
  TDLLManager& manager = DLLManager();
  manager.LoadSubstitutions();
  return manager.Substitutions().Substitute(reference, TDllFunction::NativeSlot, file, function);
}

}  // namespace

void* TDllFunction::Resolve(const TDllFunction& reference, void*& module, bool* incompatible,
                            std::string* libraryPath) {
  // The file a call used so far, upper-cased, against the new one as
  // stored: a name not stored in upper case always counts as changed.
  const QString previous = FileNameInUpperCase(NativeFile());
  *this = reference;
  TDllFunctionPair& native = Slot(NativeSlot);
  if (!native.IsSet() && IsDefined()) {
    TDualString file, function;
    if (SubstituteNativeSlot(*this, file, function)) {
      native.File = file;
      native.Func = function;
    }
  }
  const std::string function = DualStringText(CallSlot().Func).toStdString();
  const QString path = ExpandModelLibraryPath(NativeFile());
  if (libraryPath) *libraryPath = path.toStdString();
  if (incompatible) *incompatible = false;
  const bool present = ModelLibraryIsFile(path);
  if (previous != NativeFile() || !module) {
    ReleaseModelLibrary(module);
    module = nullptr;
    if (present) {
      module = LoadModelLibrary(path, incompatible, nullptr);
      if (!module) return nullptr;
    }
  }
  if (!module || function.empty()) return nullptr;
  return dlsym(module, UndecoratedFunctionName(function).c_str());
}

bool TDllFunction::NativeNames(QString& file, std::string& function) const {
  const TDllFunctionPair& native = Slot(NativeSlot);
  if (!native.IsSet() && IsDefined()) {
    TDualString substFile, substFunction;
    if (SubstituteNativeSlot(*this, substFile, substFunction)) {
      file = ExpandModelLibraryPath(DualStringText(substFile));
      function = DualStringText(substFunction).toStdString();
      return true;
    }
  }
  const TDllFunctionPair& slot = CallSlot();
  if (!slot.IsSet()) return false;
  file = ExpandModelLibraryPath(DualStringText(slot.File));
  function = DualStringText(slot.Func).toStdString();
  return true;
}
