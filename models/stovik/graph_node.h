#pragma once
// The position block: one state of a subsystem's state graph. It carries
// the state's number (automatic or fixed), its initial value and, as its
// output, the value the graph computes; arcs of the graph are connections
// between the H variables of two positions.

#include <cstdint>

#include "linked_block.h"
#include "service_api/zpx_model_api.h"
#include "str.h"

namespace stovik {

// The structure a position block's signature must begin with, and the
// offsets of its variables in the value area.
extern const char* const kGraphNodeSignature;
namespace graph_node_var {
constexpr int32_t Start = 0, Ready = 1, ArcIn = 2, ArcOut = 4, Initial = 6, Current = 14;
constexpr int32_t IndexInitial = 4, IndexCurrent = 5;
}  // namespace graph_node_var

class TGraphNode : public TGlobalLinkedBlock {
 public:
  explicit TGraphNode(ZPX_BLOCKDATA* blockData) : TGlobalLinkedBlock(blockData) {}
  ~TGraphNode() override;

  bool FunctionCall(const ZPX_FUNCTIONCALLDATA* data, int32_t* answer) override;
  int32_t Draw(const ZPX_DRAWDATA* data) override;
  int32_t Setup() override;
  void SaveText() override;
  void LoadText(const char* text) override;
  void ResetCalc() override;

  void Model();
  // The intensity window of an arc: 1 when confirmed.
  int32_t EditArcIntensity(void* connection);

  void* Area() const { return BlockData ? BlockData->VarTreeData : nullptr; }

  bool AutoNum = true;
  int32_t PosNum = -1;
  TStr Label;
};

// The position's setup window callback: preview, the general settings
// button and repainting on a number change.
void GraphNodeSetupCallback(void* form, ZPX_FORMSERVFUNCDATA* data);

}  // namespace stovik

extern "C" __attribute__((visibility("default"))) int32_t GraphNode(int32_t mode,
                                                                    ZPX_BLOCKDATA* data,
                                                                    void* extra);
