#include "variables/var_connector.h"

#include <algorithm>

#include <new>

#include "interface_texts/message_boxes.h"
#include "variables/struct_var.h"

TVarConnector::~TVarConnector() { FreePath(); }

void TVarConnector::FreePath() {
  if (Path != inlinePath_) delete[] Path;
  Path = nullptr;
  PathLength = 0;
}

void TVarConnector::Reset() {
  // Every link compilation resets both connectors of every end, mostly
  // holding no path or an inline one: nothing is called for those.
  if (Path && Path != inlinePath_) delete[] Path;
  Path = nullptr;
  PathLength = 0;
  Target = nullptr;
}

void TVarConnector::SetPathLength(int32_t n) {
  FreePath();
  ClearCache();
  if (n <= 0) return;
  if (n <= kInlinePath) {
    std::fill(inlinePath_, inlinePath_ + kInlinePath, 0);
    Path = inlinePath_;
    PathLength = n;
    return;
  }
  Path = new (std::nothrow) int32_t[static_cast<size_t>(n)]();
  if (!Path) {
    OutOfMemoryMsg(false);
    return;
  }
  PathLength = n;
}

std::string VarConnectorText(TStructVar* root, const TVarConnector* connector, bool noDot) {
  std::string text;
  if (root && connector) root->PathTextFrom(connector->Path, connector->PathLength, noDot, text);
  return text;
}
