#pragma once
// Collects the records of one translation of scheme texts into one set,
// so that the whole translation is undone in one step: the texts of each
// block, subsystem layers and connection as the tree's translation passes
// them, the scheme's global parameters as their pass reports them, and the
// records of line styles, window configurations, classes and structure
// types that are appended directly. With the undo store off nothing is
// collected.

#include <memory>

#include "scheme/translation_table.h"

class TBlock;
class TConnection;
class TMacroBlock;
class TUndoChangeLayerData;
class TUndoEditBlock;
class TUndoEditConnection;
class TUndoOperationSet;
class TUndoSchemeGlobalEdit;

class TTranslationDataUndo : public TTranslationUndo {
 public:
  TTranslationDataUndo();
  ~TTranslationDataUndo() override;

  void BeginBlock(TBlock* block) override;
  void EndBlock(TBlock* block) override;
  void BeginLayers(TMacroBlock* subsystem) override;
  void BeginConnection(TConnection* connection) override;
  void EndConnection(TConnection* connection) override;
  void BeginSchemeGlobals() override;
  void EndSchemeGlobals() override;
  // Hands the set to the store when it holds a record, else drops it.
  void Commit();
  // Drops what was not committed.
  void Release();

  std::unique_ptr<TUndoOperationSet> Set;
  TBlock* Block = nullptr;
  std::unique_ptr<TUndoEditBlock> BlockRec;
  TMacroBlock* LayersSystem = nullptr;
  std::unique_ptr<TUndoChangeLayerData> LayersRec;
  TConnection* Conn = nullptr;
  std::unique_ptr<TUndoEditConnection> ConnRec;
  std::unique_ptr<TUndoSchemeGlobalEdit> GlobalsRec;
};
