/*
 * Sends null pointers down the fatal out-of-memory path; others just return.
 */
#include "foundation/allocation_checks.h"

#include "foundation/message_services.h"

void AbortIfNull(const void* pointer) {
  if (pointer == nullptr) OutOfMemoryMsg(true);
}
