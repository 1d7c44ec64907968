#pragma once
// TConnWatcherObject: the handle a model holds for one of its connection
// watchers. The watcher itself lives in the calculation's watcher list
// (execution/conn_watchers.h) and reports to the model under this handle;
// the object passes the generic accessors on to it and defers its deletion
// while the list is busy or the program calculates.

#include <cstdint>
#include <memory>

#include "execution/conn_watchers.h"
#include "helper_objects/helper_object.h"

class TConnWatcherObject : public THelperObject {
 public:
  // As TConnWatcherHelper; a non-null `name` names the variable, whatever
  // `varIndex` says.
  TConnWatcherObject(TBlock* block, const char* name, int32_t varIndex, int32_t id,
                     uint32_t flags, const ZPX_CWCREATEDATA* params);
  ~TConnWatcherObject() override;

  int32_t TypeCode() const override { return hocConnWatcher; }
  int32_t GetInt(int32_t id, int32_t index) override { return watcher_->GetInt(id); }
  void SetInt(int32_t id, int32_t index, int32_t value) override { watcher_->SetInt(id, value); }
  double GetDouble(int32_t id, int32_t index) override { return watcher_->GetDouble(id); }
  void SetDouble(int32_t id, int32_t index, double value) override {
    watcher_->SetDouble(id, value);
  }
  void SetStr(int32_t id, int32_t index, const char* text) override { watcher_->SetStr(id, text); }
  bool CanDeleteNow() override;

  TConnWatcherHelper& Watcher() const { return *watcher_; }
  // A watcher whose block is gone or that is marked deleted serves no copy
  // and no parameter request.
  bool Usable() const { return watcher_->Block && !watcher_->Deleted && !Deleted; }

 private:
  std::unique_ptr<TConnWatcherHelper> watcher_;
};
