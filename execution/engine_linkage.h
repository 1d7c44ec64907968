#pragma once
// The engine links into programs only, never into a shared object, so the
// data its cycle reads on every step is reached directly: position-
// independent code otherwise takes the address from a table first (two or
// three instructions for each access instead of one).

// A global of the engine (not visible to shared objects, which never see
// it: model libraries reach the engine only through the service API).
#define ZPX_ENGINE_DATA [[gnu::visibility("hidden")]]
// A thread-local of the engine, at its fixed offset in the program's own
// thread block.
#define ZPX_ENGINE_THREAD_DATA [[gnu::tls_model("local-exec")]]
