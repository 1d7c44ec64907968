#pragma once
// TCriteriaMatcher: selection criteria turned into test data (masks,
// fragments, layer and parameter ids, checked classes, styles) and the
// tests of single blocks, connections and buses against them. The criteria
// must outlive the matcher and stay unchanged while it tests.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_listing.h"
#include "scheme/object_class_list.h"

class TBlock;
class TConnection;
class TConnectionStyle;
class TMacroBlock;
class TSelectionCriteria;
struct TAvailableMethod;

class TCriteriaMatcher {
 public:
  // Prepares the criteria for the criteria's current target (layer ids
  // need one; without a target no layer id is prepared).
  explicit TCriteriaMatcher(const TSelectionCriteria& criteria);
  ~TCriteriaMatcher();

  // The block, connection or bus meets every criterion that is on for it.
  bool MatchObject(TBlock* block) const;
  bool MatchConnection(TConnection* connection) const;
  bool MatchBus(TConnection* bus) const;

  int32_t PreparedParamCount() const { return static_cast<int32_t>(paramIds_.size()); }

 private:
  bool MatchCommon(int32_t layerId, bool hidden, const TObjectClassList& classes) const;
  bool MatchAutoComp(TBlock* block) const;
  bool MatchParams(TConnection* connection) const;

  const TSelectionCriteria& c_;
  QStringList fragments_;
  std::vector<int32_t> layerIds_;
  std::vector<int32_t> paramIds_;
  TObjectClassList classes_;
  bool classesOn_ = false;
  std::unique_ptr<TFileMask> blockMask_;
  std::unique_ptr<TFileMask> dllMask_;
  std::unique_ptr<TFileMask> moduleMask_;
  std::unique_ptr<TFileMask> modelMask_;
  std::unique_ptr<TFileMask> busMask_;
  const TAvailableMethod* module_ = nullptr;
  const TConnectionStyle* connStyle_ = nullptr;
  const TConnectionStyle* busStyle_ = nullptr;
  std::string dllFunc_;
  std::string blockStruct_;
  std::string busStruct_;
  std::string moduleFunc_;
  QString modelName_;
};

// Applies the criteria to their target subsystem: with "RBSelect" every
// block and connection is first deselected; matching objects get mark 1
// (mark 2 with "RBRemoveFromSelection"). The number of objects marked.
// Without prepared parameter ids "CBConnParam" is switched off first.
int32_t ApplyCriteriaToSubsystem(TSelectionCriteria& criteria);
