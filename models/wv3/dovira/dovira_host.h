#pragma once
// What the DovIra search asks of the program: stopping the calculation,
// its message boxes (the block's name as caption), the size of the scheme
// and a millisecond clock.

#include <cstdint>

namespace wv3 {

class TDovIraHost {
 public:
  virtual ~TDovIraHost() = default;
  virtual void StopCalc() = 0;
  // A fixed text (flags 16).
  virtual void ShowError(const char* text) = 0;
  // A library message by key with its built-in text.
  virtual void ShowKeyedError(const char* key, const char* text) = 0;
  virtual int32_t CountSchemeBlocks() = 0;
  virtual uint32_t TickMs() = 0;
};

}  // namespace wv3
