#pragma once
// Switching a block to another model function, now or later. A model may
// switch itself (or any block while the calculation runs) only through the
// main-thread queue: the switch detaches the model that is being called.

#include <QString>

#include <cstdint>
#include <string>

#include "execution/sync_action_kinds.h"

class TBlock;

// Switches the block to (file, function) now: either name empty detaches
// the model. With `keepData` the old model's private data is handed to the
// new one. True when the block has a model function afterwards.
bool ChangeBlockModelNow(TBlock* block, const QString& file, const std::string& function,
                         bool keepData);

// True when the library loads, is not marked incompatible and exports the
// function (the library is released again).
bool ModelLibraryExports(const QString& file, const std::string& function);

class TSyncBlkChangeModel : public TSyncBlockAction {
 public:
  // A name equal to "0" stands for "no model": both names are then empty.
  TSyncBlkChangeModel(TBlock* block, const QString& file, const std::string& function,
                      bool keepData);
  bool Execute(bool atStop) override;
  // The same block, the same file (case ignored) and function; the
  // keep-data flag is not compared.
  bool SameAs(const TSyncAction& other) const override;
  // Any later model of the block replaces an earlier one.
  bool Replaces(const TSyncAction& other) const override;
  int32_t KindId() const override { return skBlkChangeModel; }
  QString File;
  std::string Function;
  bool KeepData;
};
