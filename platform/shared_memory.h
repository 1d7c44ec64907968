#pragma once
// Named shared memory areas between processes, over POSIX shared memory
// objects (shm_open + mmap).
//
// Names: the object name is "/" followed by the area's name (UTF-8) with
// every '/' and '\' replaced by '_'. A name longer than the system allows
// for one file name (255 bytes) becomes its first bytes (cut at a character
// boundary), '~' and 32 hex digits of the SHA-256 of the whole object name,
// so areas named after long paths still work and stay distinct.
//
// Lifetime: the object's name is removed (shm_unlink) when the handle that
// created the area is closed; handles that opened an existing area never
// remove it. The memory itself lives on while any process still has the
// area open or mapped, so a partner that opened and mapped the area before
// the creator closed its handle keeps a valid view; opening the name after
// that fails. An area whose creator ended without closing its handle keeps
// its name until RemoveSharedMemoryName (or a restart of the system).

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/private_object.h"

class TSharedMemoryHandle;

// CannotOpen: a name is there but cannot be opened (errno tells why: a
// symbolic link in its place is ELOOP, another user's block EACCES).
enum class TSharedMemoryStatus { Ok, AlreadyExists, NotFound, CannotCreate, CannotMap, CannotOpen };

// The longest object name, the leading '/' included.
inline constexpr size_t kMaxSharedMemoryObjectName = 255;

std::string SharedMemoryObjectName(const QString& name);

// Creates a new area of `size` bytes (above 0) with owner-only access; a
// name already in use gives AlreadyExists and leaves that area untouched.
TSharedMemoryHandle* CreateSharedMemory(const QString& name, uint32_t size,
                                        TSharedMemoryStatus* status);
// Opens an existing area for reading and writing; a failure leaves errno
// as the system gave it.
TSharedMemoryHandle* OpenSharedMemory(const QString& name, TSharedMemoryStatus* status);
// The area's present size in bytes (0 when it cannot be read).
uint64_t SharedMemorySize(const TSharedMemoryHandle* handle);
// Whether the area is this user's own and closed to others, read from the
// opened object itself (platform/private_object.h; `trustedOwners` are
// taken besides the effective user); `refusal` gets why not.
TPrivateObjectVerdict SharedMemoryPrivacy(const TSharedMemoryHandle* handle,
                                          const std::vector<uint32_t>& trustedOwners = {},
                                          std::string* refusal = nullptr);

// Maps a writable view of `size` bytes from offset 0 (0: the whole area).
// A size larger than the area gives null.
void* MapSharedMemory(TSharedMemoryHandle* handle, uint32_t size);
// Unmaps a view that MapSharedMemory gave; false for anything else. A view
// stays valid after its handle is closed.
bool UnmapSharedMemory(void* view);

// Closes the handle (and removes the name when this handle created it).
void CloseSharedMemory(TSharedMemoryHandle* handle);

// Removes a name left behind; false when there was none.
bool RemoveSharedMemoryName(const QString& name);
