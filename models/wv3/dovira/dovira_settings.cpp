/*
 * Writes a settings object out as named sections of keys and reads it back through the same
 * abstract holder. The single values go under "Main", together with the length of the parameter
 * list, and the parameters follow in numbered sections of their own. Loading takes what the object
 * already holds as its defaults, so an incomplete text changes just the settings it names, while
 * the parameter list is rebuilt from nothing.
 */
#include "dovira/dovira_settings.h"

#include <cmath>
#include <string>

namespace wv3 {

namespace {

constexpr int32_t kMaxSavedParams = 4096;

// Save and Load both build the name here, so the two sides agree; numbering starts at 0, so the
// first parameter is "Param0".
std::string ParamSection(int32_t i) { return "Param" + std::to_string(i); }

}  // namespace

void TDovIraSettings::Save(TDovIraIni& ini) const {
  ini.BeginSection("Main");
  ini.WriteDouble("ChunkMb", ChunkMb);
  ini.WriteInt("DeepSearch", DeepSearch);
  ini.WriteInt("Func1d", Func1d);
  ini.WriteInt("Func2d", Func2d);
  ini.WriteInt("RecalcFunc", RecalcFunc);
  // The older key held the count less 5.
  ini.WriteInt("CritReadyCycles", CritReadyCycles);
  ini.WriteInt("CritReadyCycles1", CritReadyCycles);
  ini.WriteInt("CritReadyAuto", CritReadyAuto);
  ini.WriteInt("EndStepsOn", EndStepsOn);
  ini.WriteInt("DfOn", DfOn);
  ini.WriteDouble("Df", Df);
  ini.WriteInt("CyclesInDf", CyclesInDf);
  ini.WriteDouble("EqualMaxDelta", EqualMaxDelta);
  ini.WriteInt("Prec_Size", Prec_Size);
  ini.WriteInt("ByCommandOnly", ByCommandOnly);
  ini.WriteInt("NoPlateau", NoPlateau);
  ini.WriteInt("LastPassWithOpt", LastPassWithOpt);
  ini.WriteInt("SurfaceSendEveryRow", SurfaceSendEveryRow);
  ini.WriteInt("SurfaceSendDelay", SurfaceSendDelay);
  ini.WriteDouble("SurfaceSendTime", SurfaceSendTime);
  // The count must be written before the first BeginSection of the loop, since Load looks for it
  // in "Main".
  ini.WriteInt("Params", SetupParams.Count());
  for (int32_t i = 0; i < SetupParams.Count(); ++i) {
    const TDovIraDataParameter& p = SetupParams[i];
    ini.BeginSection(ParamSection(i).c_str());
    ini.WriteDouble("min", p.min);
    ini.WriteDouble("max", p.max);
    ini.WriteDouble("startstep", p.startstep);
    ini.WriteDouble("endtstep", p.endtstep);
    ini.WriteInt("arg", p.arg);
  }
}

void TDovIraSettings::Load(TDovIraIni& ini) {
  int32_t params = 0;
  // A value written "nan" is no number and keeps what the setting held, as
  // a missing key does: the search compares its settings, and a NaN there
  // would raise the invalid-operation exception, a fault in a model's call.
  auto number = [&ini](const char* key, double value) {
    const double read = ini.ReadDouble(key, value);
    return std::isnan(read) ? value : read;
  };
  if (ini.OpenSection("Main")) {
    // Any non-zero integer reads as true; the present value is the default.
    auto flag = [&ini](const char* key, bool* value) { *value = ini.ReadInt(key, *value) != 0; };
    ChunkMb = number("ChunkMb", ChunkMb);
    // Raises 0.5 to 1, for instance. Being a negated test, it also turns a NaN the setting already
    // held into 1.
    if (!(ChunkMb >= 1)) ChunkMb = 1;
    flag("DeepSearch", &DeepSearch);
    flag("Func1d", &Func1d);
    flag("Func2d", &Func2d);
    flag("RecalcFunc", &RecalcFunc);
    // The default goes in less 5 so that a missing key gives back the present value: 10 is passed
    // as 5 and returns as 10.
    CritReadyCycles = ini.ReadInt("CritReadyCycles", CritReadyCycles - 5) + 5;
    // The default of -1 marks the newer key as absent; a count of 0 or more found there overrides
    // the older key's result.
    const int32_t cycles = ini.ReadInt("CritReadyCycles1", -1);
    if (cycles >= 0) CritReadyCycles = cycles;
    flag("CritReadyAuto", &CritReadyAuto);
    flag("EndStepsOn", &EndStepsOn);
    flag("DfOn", &DfOn);
    Df = number("Df", Df);
    CyclesInDf = ini.ReadInt("CyclesInDf", CyclesInDf);
    EqualMaxDelta = number("EqualMaxDelta", EqualMaxDelta);
    Prec_Size = ini.ReadInt("Prec_Size", Prec_Size);
    flag("ByCommandOnly", &ByCommandOnly);
    flag("NoPlateau", &NoPlateau);
    flag("LastPassWithOpt", &LastPassWithOpt);
    flag("SurfaceSendEveryRow", &SurfaceSendEveryRow);
    flag("SurfaceSendDelay", &SurfaceSendDelay);
    SurfaceSendTime = number("SurfaceSendTime", SurfaceSendTime);
    params = ini.ReadInt("Params", 0);
  }
  SetupParams.Clear();
  // A damaged count must not keep the load busy for ever.
  if (params > kMaxSavedParams) params = kMaxSavedParams;
  for (int32_t i = 0; i < params; ++i) {
    // A missing section is skipped and the later ones move up: with a count of 3 and no "Param1",
    // "Param2" lands at index 1.
    if (!ini.OpenSection(ParamSection(i).c_str())) continue;
    TDovIraDataParameter& p = SetupParams.Add();
    p.min = number("min", p.min);
    p.max = number("max", p.max);
    p.startstep = number("startstep", p.startstep);
    p.endtstep = number("endtstep", p.endtstep);
    p.arg = ini.ReadInt("arg", 0) != 0;
  }
}

}  // namespace wv3
