#include "variables/var_connector.h"

#include <algorithm>

#include <new>

#include "interface_texts/message_boxes.h"
#include "variables/struct_var.h"

TVarConnector::~TVarConnector() { FreePath(); }

void TVarConnector::FreePath() {
  if (place_ == kOnHeap) delete[] heapPath_;
  place_ = kNoPath;
  PathLength = 0;
}

void TVarConnector::Reset() {
  // Every link compilation resets both connectors of every end, mostly
  // holding no path or one in place: nothing is called for those.
  FreePath();
  Target = nullptr;
}

void TVarConnector::SetPathLength(int32_t n) {
  FreePath();
  ClearCache();
  if (n <= 0) return;
  if (n <= kInlinePath) {
    std::fill(inlinePath_, inlinePath_ + kInlinePath, 0);
    place_ = kInPlace;
    PathLength = n;
    return;
  }
  int32_t* path = new (std::nothrow) int32_t[static_cast<size_t>(n)]();
  if (!path) {
    OutOfMemoryMsg(false);
    return;
  }
  heapPath_ = path;
  place_ = kOnHeap;
  PathLength = n;
}

std::string VarConnectorText(TStructVar* root, const TVarConnector* connector, bool noDot) {
  std::string text;
  if (root && connector) root->PathTextFrom(connector->Path(), connector->PathLength, noDot, text);
  return text;
}
