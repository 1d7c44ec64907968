#pragma once
// The fatal check of an allocation whose failure the program cannot go on
// from.

// A null pointer shows the out-of-memory message and ends the program (the
// fatal out-of-memory path throws); anything else returns.
void AbortIfNull(const void* pointer);

#include <new>

#include "foundation/message_services.h"

// Runs `make` (which creates an object, typically a dialog) and hands back
// what it made. Memory running out on the way shows the out-of-memory
// message, ends the program and throws TOutOfMemoryError, so the caller
// does not go on.
template <class TMake>
auto CreateOrAbort(TMake&& make) -> decltype(make()) {
  try {
    return make();
  } catch (const TOutOfMemoryError&) {
    throw;
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
    throw TOutOfMemoryError();
  }
}
