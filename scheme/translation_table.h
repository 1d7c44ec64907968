#pragma once
// What a block needs of the scheme's translation table and of a translation
// run: the table registers (collects) and looks up texts by owner and text
// kind; the run may carry an undo record of the texts that change and a
// list for the texts that have no translation. The scheme-wide services
// implement the table.

#include <cstdint>
#include <string>

#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"

class TBlock;
class TMacroBlock;
class TConnection;
class TLongUID;
class TTextLines;

// Text kinds blocks register.
enum : int32_t {
  tkBlockName = -1,
  tkSimpleDispText = -2,
  tkLayerName = -4,
  tkLayerConfigName = -5,
  tkWindowCaption = -6,
  tkBlockRemark = -9,
  tkSetupText = -10,
};

class TTranslTextList {
 public:
  virtual ~TTranslTextList();
  // Registers the text of an owner (the owner's id, or null: the text alone
  // is the key).
  virtual void CollectText(bool multiLine, const std::string& text, const TLongUID* owner,
                           int32_t kind, const std::string& ownerData) = 0;
  // True with the translation of the current language. Else `row` is -1
  // (nothing to report), -2 (the text is not in the table) or the row whose
  // translation is empty.
  virtual bool TranslateText(bool multiLine, const std::string& text, const TLongUID* owner,
                             int32_t kind, const std::string& ownerData,
                             std::string& translation, int32_t& row) = 0;
  // The table's change callback, called once per block and pass.
  virtual void NotifyChanged() {}
  // Whether empty translations count as problems.
  virtual bool EmptyIsError() const { return false; }
};

// The undo record of a translation pass: a block's texts are recorded
// before the first of them changes.
class TTranslationUndo {
 public:
  virtual ~TTranslationUndo();
  virtual void BeginBlock(TBlock* block) = 0;
  virtual void EndBlock(TBlock* block) = 0;
  // A subsystem's layers and configurations are recorded before the first
  // of their names or translation ids changes; EndBlock closes the record.
  virtual void BeginLayers(TMacroBlock* subsystem) {}
  // A connection's or bus's texts are recorded before the first of them
  // changes; the end closes its record.
  virtual void BeginConnection(TConnection* connection) {}
  virtual void EndConnection(TConnection* connection) {}
  // The scheme's global parameters likewise: recorded before the first of
  // their texts changes, the record closed at the end of their pass.
  virtual void BeginSchemeGlobals() {}
  virtual void EndSchemeGlobals() {}
};

struct TBlockTranslation {
  TTextLines* Errors = nullptr;  // texts without translation; null: not reported
  TTranslationUndo* Undo = nullptr;
};
