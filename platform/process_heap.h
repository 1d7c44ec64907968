#pragma once
// How the process heap hands freed memory back to the system.

// Keeps up to a few tens of megabytes of freed heap for reuse instead of
// returning it at once: closing a large scheme frees millions of small
// objects, and loading the next one would otherwise fault every page back
// in. Call once at start, before the heap grows. False when the C library
// refused a setting.
bool KeepFreedHeapForReuse();
