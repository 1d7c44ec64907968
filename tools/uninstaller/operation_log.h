#pragma once
// What the installation's records report to the log of the operation that
// runs them: plain and typed lines, the step bar, and whether the user asked
// to stop. The operation's logger implements it.

#include <QString>

#include <cstdint>

namespace uninstaller {

class TOperationLog {
 public:
  virtual ~TOperationLog() = default;
  // A line of a kind ('.' plain, '#' error, '!' warning, ...).
  virtual void AddLine(char16_t kind, const QString& text) = 0;
  // A plain line indented by `indent` blanks.
  virtual void AddText(const QString& text, int32_t indent) = 0;
  virtual void SetStepPosition(double position) = 0;
  virtual bool IsCancelled() const = 0;
};

}  // namespace uninstaller
