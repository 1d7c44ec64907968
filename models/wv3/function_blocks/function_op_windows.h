#pragma once
// The setup windows of the function operation blocks, reached through a
// hook that the library's window part installs when it is loaded (the
// logic builds without widgets), and the limit check of the integral's
// window, which needs none.

#include <QString>
#include <cstdint>

#include "function_blocks/function_op_data.h"
#include "service_api/zpx_model_api.h"

namespace wv3 {

// Shows the kind's window modally; 1 when the user confirmed (the window
// stored the settings, rebuilt the output function and passed it on).
using TFuncOpWindowFn = int32_t (*)(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data);
extern TFuncOpWindowFn FuncOpWindowHook;
// 0 when no window part is installed.
int32_t ShowFuncOpWindow(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data);

// What the integral's window checks of its limit arguments before OK.
struct TIntegralLimitInput {
  QString Variable;       // the integration variable as typed
  bool LowerIsArgument = false;
  QString LowerName;
  bool UpperIsArgument = false;
  QString UpperName;
};
enum class TLimitField { None, Lower, Upper };
struct TIntegralLimitCheck {
  bool Valid = true;
  bool LowerValid = true, UpperValid = true;
  // The field to focus when the check fails.
  TLimitField Focus = TLimitField::None;
  // Whether each field shows the warning colour (yellow, 0x0000FFFF).
  bool LowerMarked = false, UpperMarked = false;
};
// The check; with `messages` a failure is explained in a box with
// `caption` (a name equal to the integration variable, or one the name
// rules refuse), only the first.
TIntegralLimitCheck CheckIntegralLimits(const TIntegralLimitInput& input, bool messages,
                                        const QString& caption);

// Stores the settings of a confirmed window, rebuilds the output function
// and passes it on from the block's output (send kind 1).
void ApplyFuncOpSettings(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data);

}  // namespace wv3
