#pragma once
// One loaded compiler module: the library function it was loaded from, its
// guarded call in numbered modes, the link by which it may hand its calls
// to another module, and the models built by it. The object's address is
// its record's (the module handle the zpxcomp functions take).

#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scheme/dll_function.h"
#include "service_api/auto_comp_state.h"
#include "service_api/zpx_model_api.h"

class TAutoCompModel;
class TBlock;

class TAutoCompModule {
 public:
  ZPX_COMPMODULEDATA Record{};  // first: the module handle

  TAutoCompModule();
  ~TAutoCompModule();  // Unload; the models go without module calls
  TAutoCompModule(const TAutoCompModule&) = delete;
  TAutoCompModule& operator=(const TAutoCompModule&) = delete;

  // The module behind a handle a module passes back, or null.
  static TAutoCompModule* FromHandle(void* handle);

  bool Load(const TDllFunction& function);
  void Unload();
  // The guarded call; 0 without a function.
  int32_t CallModule(int32_t mode, void* data, bool useLink = true);
  // Why the module has no function; empty when it has one.
  std::string LoadErrorText() const;
  bool LinkAvailableModule(const std::string& format);
  // The fatal report of an exception in `mode`; the program ends.
  void ReportException(int32_t mode);
  // "function/options@file" (" @ " when spaced).
  std::string IdentityText(bool spaced) const;
  std::string LinkedFunctionText() const { return linkFunc_.Utf8(); }
  const std::string& LinkedLibraryFile() const { return linkFile_.Utf8(); }
  bool Working() const { return function_ != nullptr; }
  bool Linked() const { return linkFunction_ != nullptr; }

  // --- Models ---
  TAutoCompModel* AttachModel(bool partOfLoad, const std::string& modelName,
                              QStringList* loadErrors, int32_t reason, TBlock* block,
                              const std::string& altName);
  void DetachBlock(const std::string& modelName, TBlock* block);
  void DetachBlock(TAutoCompModel* model, TBlock* block);
  TAutoCompModel* FindModel(const std::string& name) const;
  bool RenameModel(const std::string& oldName, const std::string& newName, bool force);
  TAutoCompModel* GetModel(int32_t index) const;
  int32_t ModelCount() const { return static_cast<int32_t>(models_.size()); }
  int32_t IndexOfModel(const TAutoCompModel* model) const;
  void DeleteModel(TAutoCompModel* model);
  void CompileModels(bool rebuild);
  int32_t ExportImportUIData(bool exportData, const std::string& category,
                             const std::string& modification, bool onlyNew, void* storage,
                             const std::string& file, int32_t format);

  // --- What it was loaded as ---
  const TDllFunction& Source() const { return source_; }
  const std::string& FunctionWithOptions() const { return funcWithOptions_.Utf8(); }
  const std::string& LibraryFile() const { return libraryFile_.Utf8(); }
  const QString& LibraryPathUC() const { return libraryPathUC_; }
  const std::string& Options() const { return options_; }
  int32_t LoadErrors() const { return loadErrors_; }
  int32_t OptionBits() const { return optionBits_; }

  TCompText DataFile;
  TCompText Format;
  int32_t RefCount = 0;

 private:
  void RefreshRecord(bool useLink);
  void DropLink(bool cleanup);

  ZPX_COMPMODULEFUNC function_ = nullptr;
  void* library_ = nullptr;
  TCompText libraryFile_;
  QString libraryPath_;  // expanded
  QString libraryPathUC_;
  TCompText funcName_;
  TCompText funcWithOptions_;
  std::string options_;
  int32_t loadErrors_ = 0;  // 1 library not loaded, 2 no such function
  TDllFunction source_;
  std::string describedAs_;  // the reference as TDllFunction::Describe gives it
  int32_t optionBits_ = 0;
  std::vector<std::unique_ptr<TAutoCompModel>> models_;
  // The link.
  void* linkLibrary_ = nullptr;
  ZPX_COMPMODULEFUNC linkFunction_ = nullptr;
  TCompText linkFile_;
  TCompText linkFunc_;
  TCompText linkDataFile_;
  bool linkInitialised_ = false;
};
