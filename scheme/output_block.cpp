/*
 * Ties an output block's parent connector, links and transfers to the life of its port variable.
 */
#include "scheme/output_block.h"

#include "scheme/macro_block.h"

// The port is released here and not in the base destructor, where MirrorDropped would no longer
// reach this class's override.
TOutputBlock::~TOutputBlock() {
  // A subsystem being destroyed keeps its variables as they are.
  if (Parent && !(Parent->Options & boDestroying)) ReleasePortVar();
  PortTransfers.reset();
  ParentConnector.Reset();
  PortLinks.Clear();
}

void TOutputBlock::BindParentConnector() {
  ParentConnector.Reset();
  ParentConnector.Mode = 1;
  if (Parent) Parent->BindVarConnector(PortName.GetUtf8(), ParentConnector);
}

TBlock* TOutputBlock::PortHolderIn(TMacroBlock& subsystem, const std::string& name) {
  return subsystem.GetPortBlockByVarName(name);
}

void TOutputBlock::BinaryBodyRead(TLoadParameters& params) {
  TPortBlock::BinaryBodyRead(params);
  ClearTransfers();
}
