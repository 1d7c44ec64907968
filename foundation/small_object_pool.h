#pragma once
// The objects a scheme holds by the thousand (variables, connection ends,
// connections and their segments) are taken from size classes 8 bytes
// apart instead of the heap: no heap header and no rounding to 16 bytes per
// object, and objects made together lie together. A freed piece serves the
// next object of its size class; the chunks stay with the program. Large
// objects, and every object in sanitizer builds (so that the sanitizer sees
// each one), come from the heap. Any thread may take and give pieces.
//
// A class takes part with a class-level pair of operators:
//   static void* operator new(std::size_t bytes) { return TakeSmallObject(bytes); }
//   static void operator delete(void* piece, std::size_t bytes) noexcept {
//     GiveSmallObject(piece, bytes);
//   }
// (its destructor virtual when objects are deleted through a base).

#include <cstddef>
#include <cstdint>

// A piece for an object of `bytes`; throws std::bad_alloc when memory ran
// out.
void* TakeSmallObject(std::size_t bytes);
// Gives back a piece TakeSmallObject made for `bytes`; null is ignored.
void GiveSmallObject(void* piece, std::size_t bytes) noexcept;

// Pieces taken and not given back (for tests; 0 in builds that leave the
// objects to the heap).
int64_t LiveSmallObjects();
