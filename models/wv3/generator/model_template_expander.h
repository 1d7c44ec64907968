#pragma once
// Expands a block's model template (TemplateText of its set) into model
// source: ordinary lines are copied with their markers replaced, command
// lines are executed and replace themselves (and their blocks) by what they
// write, and the template's hidden part is replaced by the block's own
// description. Output of loops, conditions and generated classes is
// expanded again, pass after pass, until a pass finds no command.
//
// Template text comes from files, schemes and other running copies, and a
// user function's body may hold command lines: the passes, the nesting of
// re-expansions and the text produced are bounded, and a generation that
// reaches a bound fails instead of running without end.

#include <QStringList>
#include <cstdint>
#include <string>

#include "generator/generated_code_names.h"
#include "generator/template_commands.h"

namespace wv3 {

class TWv3UserVarsAndFuncs;

struct TExpansionLimits {
  int32_t MaxPasses = 32;  // passes of one re-expanded command's output
  int32_t MaxDepth = 32;   // re-expansions nested in one another
  int64_t MaxBytes = int64_t{32} << 20;  // text produced by one generation, every pass counted
};

class TModelTemplateExpander {
 public:
  explicit TModelTemplateExpander(TWv3UserVarsAndFuncs& set) : Set(set) {}
  virtual ~TModelTemplateExpander() = default;
  TModelTemplateExpander(const TModelTemplateExpander&) = delete;
  TModelTemplateExpander& operator=(const TModelTemplateExpander&) = delete;

  // Appends the expanded template to `out`. False, with `out` unchanged,
  // for no list, an empty template, a name that generated code cannot
  // carry (NamesFitGeneratedCode) or a generation that reached a bound.
  bool GenerateModelText(QStringList* out);
  // When lines[index] is a command line: runs it, puts what it writes into
  // `output` (emptied first), moves `index` past the line or its block and
  // answers true. Otherwise false with `index` unchanged.
  bool ExpandCommandLine(const QStringList& lines, int32_t& index, QStringList& output);
  // One pass over `lines` into `out`; true when it ran a command.
  bool ExpandPass(const QStringList& lines, QStringList& out);
  // Sets the marker "/*@" + name + "*/" (names compared without regard to
  // case; a new one goes last).
  void SetMacro(const std::string& name, const std::string& value);
  // Writes "$HIDDEN" and the block's description in place of the
  // template's hidden part, which `index` skips.
  void WriteHiddenPart(QStringList& out, int32_t& index);
  // The built-in markers, in their order, after emptying the table.
  void SetBuiltInMarkers();

  // Whether the running or last generation reached a bound.
  bool LimitReached() const { return Overflow; }
  // The name that stopped the last generation; an empty name when none did.
  const TRefusedName& RefusedName() const { return Refused; }

  TExpansionLimits Limits;

  // A line passed through the markers into `out`, counted against the bound.
  void EmitReplaced(QStringList& out, const std::string& line);
  // A line as it stands into `out`, counted against the bound.
  void Emit(QStringList& out, const std::string& line);
  // Lines a command wrote, counted against the bound.
  void Account(const QStringList& lines);

 protected:
  // The item loops and the commands that write code for user functions,
  // writing through Emit or EmitReplaced. Answers whether it ran the
  // command; one it does not run stays in the text as an ordinary line.
  virtual bool RunItemCommand(const TTemplateCommandCall& call, QStringList& output);

  TWv3UserVarsAndFuncs& Set;

 private:
  void RunOwnCommand(const TTemplateCommandCall& call, QStringList& output);
  void Reexpand(QStringList& block, QStringList& output);

  int64_t Produced = 0;
  int32_t Depth = 0;
  bool Overflow = false;
  TRefusedName Refused;
};

}  // namespace wv3
