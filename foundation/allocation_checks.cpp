#include "foundation/allocation_checks.h"

#include "interface_texts/message_boxes.h"

void AbortIfNull(const void* pointer) {
  if (pointer == nullptr) OutOfMemoryMsg(true);
}
