#pragma once
// Undo steps of connections and buses, each finding its subsystem by full
// name and its connection by runtime id:
//  - TUndoEditConnection: one connection or bus changed (the image also
//    holds the connections attached to a bus);
//  - TUndoChangeConnData: all connections of a subsystem changed at once;
//  - TUndoAddConnection: one was created (redo appends it at the end);
//  - TUndoDelConnection: one was deleted (undo puts it back behind its
//    former predecessor, keeping its id unless another took it).

#include <cstdint>
#include <string>

#include "connections/conn_edit_undo.h"
#include "editor/model_undo_operation.h"

class TConnection;
class TMacroBlock;

class TUndoEditConnection : public TModelUndoOperation, public TConnEditUndo {
 public:
  // Without a subsystem the record stays empty.
  TUndoEditConnection(TMacroBlock* subsystem, int32_t connectionId);

  void SaveBefore(TConnection* connection);
  void SaveAfter(TConnection* connection);
  // The edits of a model or of a connection's own setup: the connection is
  // looked up by its id.
  void SaveAfter() override;
  void StoreAfter() override { SaveAfter(); }
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  int32_t Id = 0;
  bool HasBefore = false;
  bool HasAfter = false;
  std::string ImageBefore;
  std::string ImageAfter;

 private:
  bool Save(TConnection* connection, std::string& image);
  void Apply(const std::string& image, bool present, bool redraw);
};

class TUndoChangeConnData : public TModelUndoOperation {
 public:
  explicit TUndoChangeConnData(TMacroBlock* subsystem);

  void SaveBefore(TMacroBlock* subsystem);
  void SaveAfter(TMacroBlock* subsystem);
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  bool HasBefore = false;
  bool HasAfter = false;
  std::string ImageBefore;
  std::string ImageAfter;

 private:
  void Apply(const std::string& image, bool present, bool redraw);
};

class TUndoAddConnection : public TModelUndoOperation {
 public:
  // Called after the connection was created.
  TUndoAddConnection(TMacroBlock* subsystem, TConnection* connection);

  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  bool HasImage = false;
  std::string Image;
  int32_t Id = 0;
  uint8_t ConnKind = 1;
};

class TUndoDelConnection : public TModelUndoOperation {
 public:
  // Called before the connection is deleted.
  TUndoDelConnection(TMacroBlock* subsystem, TConnection* connection);

  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  bool HasImage = false;
  std::string Image;
  int32_t Id = 0;
  int32_t PrevId = 0;  // its own id when it was first
  uint8_t ConnKind = 1;
};
