// The service function that gives a model access to a block's picture; the
// editing itself goes through the generic commands.

#include "helper_objects/block_picture_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

extern "C" {

void* zpxPICCreate(void* block) {
  try {
    // A null handle stands for the calling block; a block of the base kind
    // (or no block at all) gets nothing.
    TBlock* target = ServiceBlockOrCaller(block);
    if (!target) return nullptr;
    return LinkNewHelperObject(new TBlockPictureHelper(target));
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
