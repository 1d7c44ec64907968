#pragma once
// The calculation control the services reach (zpxStartCalc and the start
// command of the queue), the same with windows and without: the start goes
// through the open scheme's mode switches, as the Start command of the main
// window goes (calculation mode first, its models told, then the run), in
// the run mode the program's settings give. The main window's host and the
// run without windows derive from it.

#include <cstdint>

#include "service_api/calc_control_host.h"

class TSchemeModes;

class TProgramCalcControl : public TCalcControlHost {
 public:
  // The open scheme's mode switches; null while none is open.
  void SetSchemeModes(TSchemeModes* modes) { modes_ = modes; }
  virtual TSchemeModes* SchemeModes() { return modes_; }
  // The Start command: continuous, the controlling program told; nothing
  // while the calculation runs or when no scheme is open.
  void StartCalc() override;

 protected:
  // The run mode of the start (0 the main thread's loop, 1 the calculation
  // thread): the program's setting.
  virtual int32_t StartRunMode();

 private:
  TSchemeModes* modes_ = nullptr;
};
