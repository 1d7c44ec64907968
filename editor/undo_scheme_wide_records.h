#pragma once
// Undo steps of data that belongs to the whole scheme or program rather
// than to one object; each keeps whole copies before and after:
//  - TUndoLineStylesEdit: the scheme's line styles; undo and redo pass a
//    style on to the connections that follow it only when its appearance
//    differs between the two copies;
//  - TUndoWinConfigListEdit: the saved window configurations;
//  - TUndoSchemeGlobalRecord: the scheme's global parameters.

#include <memory>
#include <utility>

#include "connections/conn_edit_undo.h"
#include "connections/line_styles.h"
#include "editor/undo_operation.h"
#include "scheme/global_params_undo.h"
#include "scheme_files/workspace_state.h"

class TUndoLineStylesEdit : public TUndoOperation, public TConnEditUndo {
 public:
  // `styles`: the holder being edited (the scheme's when null).
  explicit TUndoLineStylesEdit(TLineStyleHolder* styles = nullptr);
  void SaveBefore();
  void SaveAfter();
  void StoreAfter() override { SaveAfter(); }
  void Undo(bool redraw) override { Apply(StylesBefore, StylesAfter); }
  void Redo(bool redraw) override { Apply(StylesAfter, StylesBefore); }

  TLineStyleHolder StylesBefore;
  TLineStyleHolder StylesAfter;

 private:
  void Apply(const TLineStyleHolder& wanted, const TLineStyleHolder& other);
  TLineStyleHolder* styles_;
};

class TUndoWinConfigListEdit : public TUndoOperation {
 public:
  void SaveBefore();
  void SaveAfter();
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  TWindowConfigList ListBefore;
  TWindowConfigList ListAfter;
};

class TUndoSchemeGlobalRecord : public TUndoOperation {
 public:
  explicit TUndoSchemeGlobalRecord(std::unique_ptr<TUndoSchemeGlobalEdit> edit)
      : edit_(std::move(edit)) {}
  void Undo(bool) override { edit_->Undo(); }
  void Redo(bool) override { edit_->Redo(); }

 private:
  std::unique_ptr<TUndoSchemeGlobalEdit> edit_;
};
