/*
 * Writes the count, then the numbers in list order; the first failed write returns false, with
 * everything before it already handed to the stream.
 */
#include "scheme/class_list_binary.h"

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/object_class_list.h"

bool SaveClassListBin(const TObjectClassList& list, TBaseIO* stream) {
  if (!IOWriteInt(stream, list.Count())) return false;
  for (int32_t i = 0; i < list.Count(); ++i)
    if (!IOWriteInt(stream, list.At(i))) return false;
  return true;
}
