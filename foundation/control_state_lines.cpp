/*
 * Builds the value words and lines of a control-state block and hands each line to the shared line
 * writer with indentation 0. A whole block takes Begin, the Control calls and End in that order,
 * which the caller has to keep.
 */
#include "foundation/control_state_lines.h"

#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/utf_codec.h"

std::string ControlStateCheckValue(bool on) { return on ? "on" : "off"; }

std::string ControlStatePosValue(int32_t pos) { return TextKeywordInt("pos", pos); }

std::string ControlStateIdValue(int32_t id) { return TextKeywordInt("id", id); }

std::string ControlStateTextValue(const QString& text) { return TextKeywordString("text", UStrToUtf8(text)); }

std::string ControlStateMemoValue(const QString& text) {
  // Folding CR LF to LF first keeps an existing CR LF from turning into CR CR LF: "a\r\nb\nc" is
  // stored as "a\r\nb\r\nc".
  QString stored = text;
  stored.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return ControlStateTextValue(stored);
}

bool TControlStateWriter::Line(const std::string& text) {
  ok_ = ok_ && IOWriteIndentedLine(out_, text, 0);
  return ok_;
}

bool TControlStateWriter::Begin(const std::string& owner) { return Line("content " + owner) && Line("begin"); }

bool TControlStateWriter::Control(const std::string& name, const std::string& value) {
  return Line("ctrl " + name + ' ' + value);
}

bool TControlStateWriter::End() { return Line("end"); }
