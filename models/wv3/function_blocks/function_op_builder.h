#pragma once
// Builds the function that a function operation block puts out: the
// received function becomes an inner function of a new one, whose body
// defines the macros of the operation (the call with the operation
// variable as the macro parameter, the range, the steps, the tolerances)
// and includes the computing source "ZpxWv3Mk2/Wv3Mk2Bits.cpp" of the
// compiler module's include folder, which leaves the result in a variable
// the body returns.

#include <QString>
#include <string>

#include "function_blocks/function_op_data.h"

namespace wv3 {

// The call of the inner function around the macro parameter.
struct TFuncOpCall {
  std::string Front;  // "_f_ID(" and the arguments before the operation variable
  std::string Back;   // the arguments after it and ")"
};

// The macro texts of the values (a service variable's name, or the value
// in parentheses).
struct TFuncOpValueTexts {
  std::string Min, Max, Step, End;
};

// The body texts of the three kinds, piece by piece as the computing
// source expects them.
std::string ArgMaxBody(const TFuncOpArgMaxData& data, const std::string& title,
                       const TFuncOpCall& call, const TFuncOpValueTexts& values);
std::string DerivativeBody(const TFuncOpArgMaxData& data, const std::string& title,
                           const TFuncOpCall& call, const TFuncOpValueTexts& values);
std::string IntegralBody(const std::string& title, const TFuncOpCall& call,
                         const TFuncOpValueTexts& values);

// A value as generated source writes it ("zpxcppHugeDouble" for no value).
std::string FuncOpValueLiteral(double value);
// The block's identifier as the names of its service variables carry it:
// the 8 upper-case hexadecimal digits of its four bytes in memory order.
std::string FuncOpBlockIdText(void* block);
// The default title of an operation with "%NAME" replaced by `name`.
std::string FuncOpDefaultTitle(int32_t operation, const std::string& name);
// Back to the untranslated default titles (tests).
void ResetFuncOpDefaultTitles();
// `name` with the index appended when asked and the index is not negative.
std::string IndexedName(const std::string& name, bool addIndex, int32_t index);

// Rebuilds the output function from the input function and the settings,
// re-declaring the block's variables when it gets that far (a null block
// is the calling block). The output function is the zero function when
// the rebuild stops early.
void RebuildFuncOpOutput(TFuncOpArgMaxData& data, void* block);

// The hint of the block's marks; empty when nothing is to be said.
QString FuncOpHintText(const TFuncOpArgMaxData& data);

}  // namespace wv3
