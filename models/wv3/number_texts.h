#pragma once
// Numbers as texts, read and written by the program (so that every text
// holds the program's number form), and the text rules of generated model
// source: number literals and texts inside block-variable declarations.

#include <QString>
#include <string>

namespace wv3 {

// What generated model source writes for the no-value double.
inline constexpr char kCppHugeDouble[] = "zpxcppHugeDouble";

// The program's number text (its default form); empty when it gives none.
std::string DoubleToText(double value);
QString DoubleToTextW(double value);
// A double read by the program ("?" gives the no-value double); 0 when the
// program leaves the value alone.
double ParseDoubleA(const char* text);
double ParseDoubleUtf8(const std::string& text);
double ParseDoubleW(const QString& text);
// Exactly the program's no-value double.
bool IsHugeDouble(double value);

// A trimmed text that is "?", the no-value name or a plain decimal number
// (one sign before the point, one point before the exponent, an exponent
// with a digit after a digit). A text without digits counts as a number.
bool IsNumberText(const std::string& text);
// A value text as generated source writes it: "?" as the no-value name,
// which stays as it is, anything else read and written by the program.
std::string ValueToCppLiteral(const std::string& text);
std::string DoubleToCppLiteral(double value);
// Double quotes, LFs and CRs made blanks: fit to stand between quotes.
std::string TextToDeclString(const std::string& text);
// A C string literal of the text, escaped by the program; empty when the
// program gives nothing.
std::string QuoteProcessedText(const std::string& text);

}  // namespace wv3
