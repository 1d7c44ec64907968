#pragma once
// The program's compiler modules: their descriptions ("*.acm") and the
// modules loaded from them, each counted by the blocks and other holders
// that use it. Compiling the scheme's models runs here: libraries of models
// to rebuild are detached from every block that uses them, the modules
// compile, and the blocks get their model functions back.

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scheme/dll_function.h"
#include "service_api/available_methods.h"

class TAutoCompModule;
class TAutoCompModel;
class TBlock;

class TAutoCompHolder : public TAvailableMethodsHolder {
 public:
  TAutoCompHolder();
  ~TAutoCompHolder() override;  // FreeAllModules; the gone modules' objects too

  TAutoCompModule* AcquireModule(const TDllFunction& function);
  void ReleaseModule(TAutoCompModule* module);
  // The first loaded module for the format, else the first usable
  // description whose module answers SETUPISOK (`acquired` then tells the
  // caller to release it).
  TAutoCompModule* FindModuleByFormat(const std::string& format, bool* acquired,
                                      bool requireByFormat);
  TAutoCompModel* FindModel(const QString& file, const std::string& functionWithOptions,
                            const std::string& modelName) const;
  void ListModules(QStringList* names, std::vector<TAutoCompModule*>* modules) const;
  const std::vector<TAutoCompModule*>& Modules() const { return modules_; }
  bool OwnsModule(const TAutoCompModule* module) const;
  bool OwnsModel(const TAutoCompModel* model) const;

  // Rebuilds the invalid models; nothing while a calculation runs, without
  // modules or without an open scheme.
  void Compile(bool rebuild);
  // PrepareAll, then Compile when any model needs it (with rebuild: all).
  // True when the compile procedure ran.
  bool CheckAndCompile(bool rebuild);
  void SetAllValid(bool valid);
  bool PrepareAll(bool rebuild);

  void NotifyStructChange(const std::string& oldName, const std::string& newName);
  void NotifySave(bool before, const std::string& fileName, const std::string* oldFileName);
  void NotifyPaste(bool begin);
  void NotifyBlockFromFile(TBlock* block);
  void NotifyAfterLoad();
  void BroadcastMode20();
  // Asks the modules to close their windows until none is left open or
  // 10,000 messages were processed; `processMessages` runs the event loop
  // once (null: QCoreApplication::processEvents).
  void CloseAllWindows(const std::function<void()>& processMessages = nullptr);
  // Unloads every module (CLEANUP) and empties the list. A module that a
  // block outside the scheme (or another holder) still counts is gone for
  // the program all the same: no call reaches it and no lookup finds it;
  // only its object, with the models that block names, stays until the
  // last holder releases it, so that the release reads nothing freed.
  void FreeAllModules();
  // Modules gone from the list that still have holders.
  int32_t GoneModulesHeld() const { return static_cast<int32_t>(gone_.size()); }

 private:
  void Broadcast(int32_t mode, void* data);
  std::vector<TAutoCompModule*> modules_;  // owned
  std::vector<TAutoCompModule*> gone_;     // owned; unloaded, still counted
};

// The program's holder. It is never destroyed: the program frees its
// modules at its end (ReleaseProgramObjects), while the model-library
// manager and the module call state still exist, and nothing at exit
// reaches a module afterwards.
TAutoCompHolder& AutoCompHolder();
// Installs (or removes) the holder's answers to the blocks' questions about
// auto-compiled models; the program calls it once at start-up. Gives back
// whether they were installed, so a scope (TInstallScope) can put that back.
bool InstallAutoCompModelHooks(bool install = true);
