#pragma once
// Undo steps of a subsystem's layers:
//  - TUndoSetLayerId: the selected objects were put on a layer (their
//    former layers are kept per object);
//  - TUndoChangeLayerData: the layers and layer configurations changed
//    (images of both);
//  - TUndoCompressLayers: layers were merged into one: the objects'
//    layers and the layer data come back in one step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/undo_operation.h"

class TMacroBlock;

class TUndoSetLayerId : public TUndoOperation {
 public:
  // Records the selected objects and their layers.
  TUndoSetLayerId(TMacroBlock* subsystem, int32_t newLayer);
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  int32_t NewLayer = 0;
  std::string Path;
  int32_t BlockCount = 0;
  std::vector<std::string> BlockNames;
  std::vector<int32_t> BlockLayers;
  int32_t ConnCount = 0;
  std::vector<int32_t> ConnIds;
  std::vector<int32_t> ConnLayers;

  // Without window updates or notices (for the merge record).
  void Assign(TMacroBlock* subsystem, bool before) const;

 private:
  void Apply(bool before, bool redraw);
};

class TUndoChangeLayerData : public TUndoOperation {
 public:
  explicit TUndoChangeLayerData(TMacroBlock* subsystem);
  void SaveBefore(TMacroBlock* subsystem);
  void SaveAfter(TMacroBlock* subsystem);
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  bool HasBefore = false;
  bool HasAfter = false;
  std::string ImageBefore;
  std::string ImageAfter;

  // Reads the image back without window updates or notices.
  bool Load(TMacroBlock* subsystem, bool before) const;

 private:
  void Apply(bool before, bool redraw);
};

class TUndoCompressLayers : public TUndoOperation {
 public:
  // Records the objects on the merged layers and the layer data before;
  // the caller moves the objects, removes the layers and calls SaveAfter.
  TUndoCompressLayers(TMacroBlock* subsystem, int32_t targetLayer, const int32_t* layerIds,
                      int32_t count);
  void SaveAfter(TMacroBlock* subsystem);
  void Undo(bool redraw) override;
  void Redo(bool redraw) override;

  std::string Path;
  std::unique_ptr<TUndoSetLayerId> LayerIds;
  std::unique_ptr<TUndoChangeLayerData> LayerData;
  int32_t NewLayer = 0;

 private:
  void Finish(TMacroBlock* subsystem, bool redraw);
};
