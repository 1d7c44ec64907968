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

bool LoadClassListBin(TObjectClassList& list, TBaseIO* stream) {
  int32_t count = 0;
  if (!IOReadInt(stream, count) || count < 0) return false;
  const int64_t left = IOBytesLeft(stream);
  if (left >= 0 && int64_t(count) * 4 > left) return false;
  TObjectClassList read;
  for (int32_t i = 0; i < count; ++i) {
    int32_t cls = 0;
    if (!IOReadInt(stream, cls)) return false;
    read.Add(cls, false);
  }
  // A negative entry names no class: dropped, as the text form drops it.
  read.Compact();
  list.Assign(&read);
  return true;
}
