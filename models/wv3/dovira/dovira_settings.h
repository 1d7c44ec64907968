#pragma once
// What a DovIra block keeps of itself: the settings of its setup window and
// the parameter list, saved as sections of keys ("Main", "Param0", ...).

#include <cstdint>

#include "dovira/dovira_parameter.h"

namespace wv3 {

// The sections and keys of a settings text, as the program's ini holder
// or a test's stand-in keeps them.
class TDovIraIni {
 public:
  virtual ~TDovIraIni() = default;
  virtual void BeginSection(const char* name) = 0;
  virtual bool OpenSection(const char* name) = 0;
  virtual void WriteInt(const char* key, int32_t value) = 0;
  virtual void WriteDouble(const char* key, double value) = 0;
  virtual int32_t ReadInt(const char* key, int32_t defaultValue) = 0;
  virtual double ReadDouble(const char* key, double defaultValue) = 0;
};

struct TDovIraSettings {
  TDovIraDataParameters SetupParams;
  double ChunkMb = 4;
  bool Func1d = true, Func2d = true, RecalcFunc = true;
  double EqualMaxDelta = 0.001;
  bool DeepSearch = false;
  int32_t Prec_Size = 0;  // 0: pattern of +-2 half steps, 1: +-1 half step
  bool EndStepsOn = false, DfOn = false;
  double Df = 0.001;
  int32_t CyclesInDf = 10;
  int32_t CritReadyCycles = 10;
  bool CritReadyAuto = false;
  bool ByCommandOnly = false;
  bool NoPlateau = true;
  bool LastPassWithOpt = true;
  bool SurfaceSendEveryRow = true, SurfaceSendDelay = false;
  double SurfaceSendTime = 2;

  void Save(TDovIraIni& ini) const;
  // Missing keys keep the present values; loading replaces SetupParams.
  void Load(TDovIraIni& ini);
};

}  // namespace wv3
