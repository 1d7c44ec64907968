// The service functions of info boxes: creation and placement. Texts, icon,
// font and showing go through the generic accessors.

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/info_box_helper.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

TInfoBoxHelper* LiveInfoBox(void* handle) {
  return HelperObjectAs<TInfoBoxHelper>(handle, hocInfoBox);
}

}  // namespace

extern "C" {

void* zpxINFOCreate(void) {
  try {
    return LinkNewHelperObject(new TInfoBoxHelper());
  } catch (...) {
    return nullptr;
  }
}

void zpxINFOSetSize(void* box, int32_t width, int32_t height) {
  try {
    if (TInfoBoxHelper* b = LiveInfoBox(box)) b->SetSize(width, height);
  } catch (...) {
  }
}

void zpxINFOSetPos(void* box, int32_t absolute, int32_t x, int32_t y, int32_t horizontal,
                   int32_t vertical) {
  try {
    if (TInfoBoxHelper* b = LiveInfoBox(box)) b->SetPos(absolute != 0, x, y, horizontal, vertical);
  } catch (...) {
  }
}

void zpxINFOSetRelPosBySys(void* box, void* block, int32_t horizontal, int32_t vertical) {
  try {
    TInfoBoxHelper* b = LiveInfoBox(box);
    TMacroBlock* root = ServiceRootSystem();
    if (!b || !root) return;
    // A handle that is no live block counts as none: the root.
    b->SetRelPosBySystem(InfoBoxReferenceSystem(ServiceBlock(block), root), horizontal,
                         vertical);
  } catch (...) {
  }
}

void zpxINFOSetRelPosPrimary(void* box, int32_t horizontal, int32_t vertical) {
  try {
    if (TInfoBoxHelper* b = LiveInfoBox(box)) b->SetRelPosPrimary(horizontal, vertical);
  } catch (...) {
  }
}

}  // extern "C"
