#pragma once
// The dynamic variables a state graph's leader owns: the intensity
// matrix, the probabilities, time and probabilities, the calculation state
// and the ring buffers, all matrices of doubles; and its subscription to
// the subsystem's model time "DynTime".

#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace stovik {

class TGlobalData;

struct TDynVarSlot {
  ZPX_DYNVARLINK* Link = nullptr;
  // The name came from the settings: a variable of the subsystem; else
  // the default name, a variable of the leader block itself.
  bool Named = true;

  // Keeps the variable when it already has this name, type and owner;
  // an empty name takes the default, and both empty drop the variable.
  void Set(const char* name, const char* defaultName, const char* type);
  void Drop();
  // The first element of the variable's matrix with its dimensions, null
  // without a variable or matrix.
  double* Matrix(int32_t* rows, int32_t* cols) const;
  // The matrix resized to rows × cols (contents kept only when the size
  // did not change); null when it has no variable or the resize failed.
  double* Resize(int32_t rows, int32_t cols);
  void Notify() const;
};

class TLeaderDynVars {
 public:
  TLeaderDynVars();
  ~TLeaderDynVars() { Destroy(); }
  TLeaderDynVars(const TLeaderDynVars&) = delete;
  TLeaderDynVars& operator=(const TLeaderDynVars&) = delete;

  // The five variables as the settings name them; null settings drop them.
  void Recreate(const TGlobalData* settings);
  void Destroy();
  bool HasTime() const { return TimeLink && TimeLink->Data; }
  // The model time, 0 while it has no value.
  double Time() const;

  TDynVarSlot A, P, TP, Calc, RingBuffers;
  ZPX_DYNVARLINK* TimeLink = nullptr;
  bool Destroyed = false;
};

}  // namespace stovik
