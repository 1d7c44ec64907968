#pragma once
// The lines of a control-state block, the part of option files (criteria,
// group settings, batch options, the forms' own states) that keeps the
// controls of a dialog by name:
//
//   content <form or frame name>
//   begin
//   ctrl <name> <value>       value: on | off, pos <n>, id <n>, text "..."
//   end
//
// Every line ends with CR LF and has no indentation. The readers stay with
// their registries; this is the one writer of the lines and value words.

#include <QString>

#include <cstdint>
#include <string>

class TBaseIO;

// The value words.
std::string ControlStateCheckValue(bool on);
std::string ControlStatePosValue(int32_t pos);
std::string ControlStateIdValue(int32_t id);
std::string ControlStateTextValue(const QString& text);
// A multi-line text, its line breaks stored as CR LF.
std::string ControlStateMemoValue(const QString& text);

// Writes one block's lines; after the first failed write nothing more is
// written and Ok() stays false.
class TControlStateWriter {
 public:
  explicit TControlStateWriter(TBaseIO* out) : out_(out) {}
  // "content <name>" and "begin".
  bool Begin(const std::string& owner);
  // "ctrl <name> <value>".
  bool Control(const std::string& name, const std::string& value);
  bool End();
  bool Ok() const { return ok_; }

 private:
  bool Line(const std::string& text);
  TBaseIO* out_;
  bool ok_ = true;
};
