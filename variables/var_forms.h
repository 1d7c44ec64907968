#pragma once
// Helpers that every variable kind's text and binary forms share: the
// nesting bound of recursive records and type texts, and the checks that
// keep counts read from a stream from driving allocations.
//
// The writers (TVar::SaveBin, SaveText, AttributeText) are members of
// TVar, and the kinds add their tails; the readers of both forms are the
// scheme readers' (scheme_files/var_text_reader.h, var_binary_reader.h).

#include <cstddef>
#include <cstdint>
#include <string>

class TBaseIO;
class TVar;

// Levels of matrices, structures and run-time values one record, value or
// type text may nest. Deeper input is refused as a failed read instead of
// exhausting the stack.
inline constexpr int32_t MaxVarNesting = 256;

// Counts the nesting of recursive reads on this thread for as long as it
// lives. A reader that recurses (a matrix element, a structure field, the
// value inside a run-time value) makes one at its start and fails when Ok()
// is false.
class TVarNestingGuard {
 public:
  // `levels`: how many levels the reader adds (a run-time value counts the
  // levels of its type as well, whose readers do not count themselves).
  explicit TVarNestingGuard(int32_t levels = 1);
  ~TVarNestingGuard();
  TVarNestingGuard(const TVarNestingGuard&) = delete;
  TVarNestingGuard& operator=(const TVarNestingGuard&) = delete;
  bool Ok() const { return ok_; }

 private:
  int32_t levels_;
  bool ok_;
};

// True when the type-letter string from `position` on nests at most
// MaxVarNesting levels of 'M' and '{' (VarFromTypeString recurses once per
// level).
bool TypeStringNestingOk(const std::string& text, size_t position = 0);
// The levels of 'M' and '{' that the type from `position` on nests (1 for a
// single letter); MaxVarNesting + 1 for anything deeper.
int32_t TypeStringNesting(const std::string& text, size_t position = 0);

// The fewest bytes the stored value form (SaveValueBin) of a value of the
// variable's kind takes: a plain kind its cell size, a string or run-time
// value 8 (two counts), a matrix 16 (four ints), a structure 8 (two ints).
int32_t MinStoredValueSize(const TVar* var);

// True when `count` items of at least `bytesEach` bytes can still be read
// from the stream: count >= 0 and, when the stream can tell what it holds,
// count * bytesEach fits in it. Readers ask before they allocate for
// `count` items.
bool StreamHoldsItems(TBaseIO* stream, int64_t count, int64_t bytesEach);
