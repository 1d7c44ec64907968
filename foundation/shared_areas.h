#pragma once
// Named shared memory areas through which the program hands a scheme to a
// controlling program or takes one that another process prepared. The area
// is created under a given name or under a name made up here, or an
// existing one is opened, and a writable view of it is mapped.
//
// The caller owns the handle and the view and releases both when done:
// UnmapSharedMemory(view), then CloseSharedMemory(handle). Who removes the
// area's name: the handle that created it, when it is closed (see
// platform/shared_memory.h); so the creator keeps its handle until the
// partner has opened the area. A view stays valid after its handle is
// closed. Failures go to the debug log only.

#include <QString>

#include <cstdint>

#include "platform/shared_memory.h"

// Made-up names: the program's file path with every '\' and ':' made '_',
// then the tick count and the attempt number in decimal; at most this many
// attempts.
constexpr int32_t kSharedAreaNameAttempts = 100000;

// Creates an area of `size` bytes under `name`, or under a made-up name
// when `name` is empty (`name` then receives the name used, or after a total
// failure the last one tried). An area of that name that exists already is
// never reused: false. Both outs are null unless the result is true; a null
// out argument gives false at once.
bool CreateSharedArea(QString& name, uint32_t size, TSharedMemoryHandle** handle, void** view);

// Opens the existing area `name` and maps `size` bytes of it (0: all of it);
// a size larger than the area gives false.
bool OpenSharedArea(const QString& name, uint32_t size, TSharedMemoryHandle** handle,
                    void** view);
