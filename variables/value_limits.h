#pragma once
// Bounds on what outside input (files, streams, typed texts) may make one
// variable hold. A size is checked against them before anything is
// allocated or initialised, so a few bytes of input can neither exhaust
// memory nor keep the program busy for hours; a refusal is a load error or
// a message, never the fatal out-of-memory path.

#include <cstdint>
#include <string>

// The most bytes one variable's value may take: its cell and everything the
// cell owns (matrix blocks, structure blocks), counted for its default.
inline constexpr int64_t MaxVarValueBytes = int64_t{256} << 20;  // 256 MiB

// The most variables one structure may hold once every field of a
// structure type is expanded (each structure, matrix and field counts once
// per copy).
inline constexpr int64_t MaxExpandedStructVars = 1'000'000;

// a + b and a * b for values of 0 or more, held at INT64_MAX instead of
// overflowing.
int64_t SaturatingAdd(int64_t a, int64_t b);
int64_t SaturatingMul(int64_t a, int64_t b);

// A default text that asks for more than MaxVarValueBytes is refused (the
// old default stays) and counted on the calling thread, so that a loader
// that hands texts to ParseDefaultText can tell that one was refused.
void NoteValueLimitRefusal();
uint64_t ValueLimitRefusals();

// What one heap block asked for `requested` bytes takes from memory: the
// allocator's own word and its rounding to 16 bytes, at least 32 bytes.
// Values made of many small blocks (text elements) count that, not only
// their characters.
int64_t HeapBlockBytes(int64_t requested);

class TVar;

// The bytes the value in `cell` takes now: the cell, matrix and structure
// blocks and what their cells own (texts count by their cells). Walks the
// value's matrices and structures, never their plain elements one by one.
int64_t VarValueBytes(TVar* var, const void* cell);

// The bytes a value of `var` would take once `text` (a size-and-fill or
// default text) were read into it (TVar::DefaultTextBytes).
int64_t TextValueBytes(TVar* var, const std::string& text);

// Tells the user that a typed value would exceed MaxVarValueBytes.
void ValueTooLargeMsg();
