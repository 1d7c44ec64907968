/*
 * Expands a block's template into model text. GenerateModelText prepares the lists and markers,
 * then walks the template: the hidden part is rebuilt from the set, command lines go to
 * ExpandCommandLine, and other lines have their markers replaced. Commands whose output is a block
 * are expanded again by Reexpand, which comes back to ExpandCommandLine through ExpandPass.
 * Markers and Replacements in Set are parallel lists shared by the whole run, so a macro affects
 * the lines handled after it. Produced, Depth and Overflow bound the work, and once Overflow is
 * set the loops stop and the generation fails.
 */
#include "generator/model_template_expander.h"

#include <cstdlib>

#include "foundation/utf_codec.h"
#include "generator/generated_code_names.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

// ExpandCommandLine relies on the length of 3 in its compare and substr calls; change them
// together.
const char kCommandPrefix[] = "//@";

// A decimal integer as the C run time reads one: blanks, a sign, digits.
int64_t CInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  return textwords::LeadingDecimal(text, i);
}

// `text` escaped as the contents of a C string literal, in double quotes;
// empty when the program gives nothing.
std::string QuotedCString(const std::string& text) {
  char* escaped = Svc.zpxProcessTextA(text.c_str(), 0, nullptr);
  // The result is then empty without even the quotes, so the marker is replaced by nothing.
  if (!escaped) return {};
  std::string quoted = "\"" + std::string(escaped) + "\"";
  Svc.zpxFree(escaped);
  return quoted;
}

}  // namespace

// Counts UTF-8 bytes plus one for the line end. With MaxBytes 10, two lines of 4 bytes bring
// Produced to exactly 10 and pass; an empty line after them makes 11 and is dropped. Lines of a
// block are counted again in each pass, so the limit bounds the work and not just the final size.
void TModelTemplateExpander::Emit(QStringList& out, const std::string& line) {
  Produced += static_cast<int64_t>(line.size()) + 1;
  if (Produced > Limits.MaxBytes) {
    Overflow = true;
    return;
  }
  out << Utf8ToUStr(line);
}

void TModelTemplateExpander::EmitReplaced(QStringList& out, const std::string& line) {
  // Produced may already exceed the limit, so negative room is turned into 0 below; cast to size_t
  // it would become a huge allowance.
  const int64_t room = Limits.MaxBytes - Produced;
  bool tooLong = false;
  const std::string replaced =
      Set.ApplyMarkerReplacements(line, room > 0 ? static_cast<size_t>(room) : 0, &tooLong);
  if (tooLong) {
    Overflow = true;
    return;
  }
  Emit(out, replaced);
}

// For lines already placed in a list: they stay there, and the overflow is left for the callers to
// notice.
void TModelTemplateExpander::Account(const QStringList& lines) {
  for (const QString& line : lines) Produced += line.size() + 1;
  if (Produced > Limits.MaxBytes) Overflow = true;
}

void TModelTemplateExpander::SetMacro(const std::string& name, const std::string& value) {
  if (name.empty()) return;
  const QString key = Utf8ToUStr("/*@" + name + "*/");
  for (qsizetype k = 0; k < Set.Markers.size(); ++k) {
    if (QString::compare(Set.Markers[k], key, Qt::CaseInsensitive) != 0) continue;
    if (k < Set.Replacements.size()) {
      Set.Replacements[k] = Utf8ToUStr(value);
      return;
    }
    break;
  }
  Set.Markers << key;
  Set.Replacements << Utf8ToUStr(value);
}

// Runs after the generator lists and InAndServVars are filled, because their sizes are frozen into
// text here. ALLINPUTS is a sum: 2 service inputs and 3 simple variables give 5.
void TModelTemplateExpander::SetBuiltInMarkers() {
  Set.Markers.clear();
  Set.Replacements.clear();
  const int32_t serviceInputs = static_cast<int32_t>(Set.GeneratorLists[0].size());
  const std::pair<const char*, std::string> markers[] = {
      {"/*@@NVAR*/", std::to_string(Set.NumVars.Count())},
      {"/*@@IVAR*/", std::to_string(Set.SimpleVars.Count())},
      {"/*@@FUNC*/", std::to_string(Set.UserFunctions.Count())},
      {"/*@@SERVIN*/", std::to_string(serviceInputs)},
      {"/*@@OUTMATR*/", std::to_string(Set.OutTables.Count())},
      {"/*@@SVAR*/", std::to_string(Set.ServVars.Count())},
      {"/*@@IANDSVAR*/", std::to_string(Set.InAndServVars.Count())},
      {"/*@@ENDSTEP*/", (Set.NumVars.Flags & 1) ? "1" : "0"},
      {"/*@@ALLINPUTS*/", std::to_string(serviceInputs + Set.SimpleVars.Count())},
      {"/*@@HELPUI*/", QuotedCString(UStrToUtf8(Set.HelpFile))},
      {"/*@@HELPTOPIC*/", QuotedCString(Set.HelpTopic)},
  };
  for (const auto& [marker, value] : markers) {
    Set.Markers << QString::fromLatin1(marker);
    Set.Replacements << Utf8ToUStr(value);
  }
}

bool TModelTemplateExpander::GenerateModelText(QStringList* out) {
  if (!out || Set.TemplateText.isEmpty()) return false;
  Refused = TRefusedName();
  // Checked before any work, since these names are written into the code unchanged. The refused
  // name stays in Refused for the caller.
  if (!NamesFitGeneratedCode(Set, &Refused)) return false;
  Produced = 0;
  Depth = 0;
  Overflow = false;

  Set.NumVars.ListInputParts(Set.GeneratorLists[0], Set.GeneratorLists[1],
                             Set.GeneratorLists[2], Set.GeneratorLists[3]);
  Set.OutTableFuncSets.ClearRecordList();
  for (int32_t i = 0; i < Set.OutTables.Count(); ++i) Set.ResolveOutTableIndexes(Set.OutTables.At(i), i);
  Set.InAndServVars.CopyVarsFrom(Set.SimpleVars, true, false);
  Set.InAndServVars.CopyVarsFrom(Set.ServVars, false, false);
  SetBuiltInMarkers();

  // Into a list of its own, so that a failed generation leaves `out` as it was.
  QStringList generated, command;
  const QStringList& templ = Set.TemplateText;
  // The index has no step in the loop header: WriteHiddenPart and a successful ExpandCommandLine
  // move it past what they consumed, and a plain line advances it by one.
  for (int32_t i = 0; i < templ.size() && !Overflow;) {
    if (templ[i] == QStringLiteral("$HIDDEN")) {
      WriteHiddenPart(generated, i);
    } else if (ExpandCommandLine(templ, i, command)) {
      generated << command;
      command.clear();
    } else {
      EmitReplaced(generated, UStrToUtf8(templ[i]));
      ++i;
    }
  }
  // Cleared on overflow too, so macros of one run do not leak into the next.
  Set.Markers.clear();
  Set.Replacements.clear();
  if (Overflow) return false;
  *out << generated;
  return true;
}

// True means the command was consumed and `index` stands after it, or after its end line. False
// leaves `index` alone, and the caller writes the line as text.
bool TModelTemplateExpander::ExpandCommandLine(const QStringList& lines, int32_t& index,
                                               QStringList& output) {
  output.clear();
  if (index < 0 || index >= lines.size()) return false;
  const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[index]));
  if (line.compare(0, 3, kCommandPrefix) != 0) return false;
  const TTemplateCommandInfo* info = FindTemplateCommand(line.substr(3));
  if (!info) return false;
  const std::string rest = line.substr(3 + std::string(info->Name).size());

  TTemplateCommandCall call;
  call.Command = info->Command;
  int32_t next = index + 1;
  std::string arguments = rest;
  if (info->EndName) {
    char* end = nullptr;
    // The number ties a command to its own end line, which lets blocks be nested under different
    // numbers. Without digits strtol gives 0 and leaves `end` at the start, so the arguments are
    // still read whole.
    call.Number = std::strtol(rest.c_str(), &end, 10);
    arguments = rest.substr(static_cast<size_t>(end - rest.c_str()));
    const std::string endLine = std::string(kCommandPrefix) + info->EndName + std::to_string(call.Number);
    int32_t j = index + 1;
    for (; j < lines.size(); ++j) {
      const QString& candidate = lines[j];
      // A line starting with $ opens another part of the template, and a block may not reach
      // across it.
      if (candidate.startsWith(u'$')) return false;
      if (textwords::SkipBlanks(UStrToUtf8(candidate)).compare(0, endLine.size(), endLine) == 0) break;
    }
    if (j >= lines.size()) return false;
    // With the command at index 5 and its end line at 9, the body is the 3 lines from 6 to 8 and
    // work resumes at 10.
    call.Body = lines.mid(index + 1, j - index - 1);
    next = j + 1;
  }
  call.Arguments = arguments;
  if (info->ReplaceMarkersInArguments) {
    const int64_t room = Limits.MaxBytes - Produced;
    bool tooLong = false;
    call.Arguments =
        Set.ApplyMarkerReplacements(arguments, room > 0 ? static_cast<size_t>(room) : 0, &tooLong);
    if (tooLong) {
      // Taken as run: the generation fails.
      Overflow = true;
      index = next;
      return true;
    }
  }

  QStringList block;
  // Block output is gathered apart, because it may contain commands and has to pass through
  // Reexpand before it reaches `output`.
  QStringList& target = info->Output == TCommandOutput::Block ? block : output;
  switch (info->Command) {
    case TTemplateCommand::Calc:
    case TTemplateCommand::If:
    case TTemplateCommand::Define:
    case TTemplateCommand::Set:
    case TTemplateCommand::CheckType:
    case TTemplateCommand::Clear:
    case TTemplateCommand::Rem:
      RunOwnCommand(call, target);
      break;
    default:
      if (!RunItemCommand(call, target)) return false;
      break;
  }
  index = next;
  if (info->Output == TCommandOutput::Block) Reexpand(block, output);
  return true;
}

// Repeats passes until one meets no command, and that last pass counts too: with MaxPasses 3 the
// third must be free of commands, or the generation overflows. This stops a block that keeps
// producing new commands, while Depth stops commands nested too deeply. On overflow `output` is
// left as it was.
void TModelTemplateExpander::Reexpand(QStringList& block, QStringList& output) {
  if (Overflow) return;
  if (++Depth > Limits.MaxDepth) {
    Overflow = true;
    --Depth;
    return;
  }
  QStringList current = block, pass;
  for (int32_t passes = 0;; ++passes) {
    if (passes >= Limits.MaxPasses) {
      Overflow = true;
      break;
    }
    pass.clear();
    const bool expanded = ExpandPass(current, pass);
    // `current` now holds the new lines and `pass` the old ones, which are cleared at the start of
    // the next round.
    current.swap(pass);
    if (!expanded || Overflow) break;
  }
  --Depth;
  if (!Overflow) output = current;
}

// Returns whether at least one command ran, which tells Reexpand that its output may hold further
// commands.
bool TModelTemplateExpander::ExpandPass(const QStringList& lines, QStringList& out) {
  bool expanded = false;
  QStringList command;
  for (int32_t i = 0; i < lines.size() && !Overflow;) {
    if (ExpandCommandLine(lines, i, command)) {
      out << command;
      command.clear();
      expanded = true;
    } else {
      EmitReplaced(out, UStrToUtf8(lines[i]));
      ++i;
    }
  }
  return expanded;
}

void TModelTemplateExpander::RunOwnCommand(const TTemplateCommandCall& call, QStringList& output) {
  const std::string& text = call.Arguments;
  size_t cursor = 0;
  auto word = [&] { return textwords::ReadBlankSeparatedWord(text, cursor); };
  switch (call.Command) {
    case TTemplateCommand::Set: {
      // Read in a statement of its own because C++ does not fix the order in which call arguments
      // are evaluated; two word() calls in one call could swap name and value.
      const std::string name = word();
      SetMacro(name, word());
      break;
    }
    case TTemplateCommand::CheckType: {
      const std::string code = word();
      const std::string name = word();
      // The code word holds the type and then the kind, as in VB; a missing character is passed as
      // 0.
      const char type = code.empty() ? 0 : code[0];
      const char kind = code.size() < 2 ? 0 : code[1];
      SetMacro(name, Set.UsesType(type, kind) ? "1" : "0");
      break;
    }
    case TTemplateCommand::Calc: {
      const std::string name = word(), a = word(), op = word(), b = word();
      const int64_t x = CInteger(a), y = CInteger(b);
      if (op == "+") SetMacro(name, std::to_string(x + y));
      else if (op == "-") SetMacro(name, std::to_string(x - y));
      else if (op == "&&") SetMacro(name, x != 0 && y != 0 ? "1" : "0");
      else if (op == "||") SetMacro(name, x != 0 || y != 0 ? "1" : "0");
      else if (op == "CAT") SetMacro(name, a + b);
      break;
    }
    case TTemplateCommand::Clear: {
      const std::string name = word();
      if (name.empty()) break;
      const QString key = Utf8ToUStr("/*@" + name + "*/");
      for (qsizetype k = 0; k < Set.Markers.size(); ++k) {
        if (QString::compare(Set.Markers[k], key, Qt::CaseInsensitive) != 0) continue;
        if (k < Set.Replacements.size()) {
          // Both entries go together, otherwise every later marker would be paired with its
          // neighbour's replacement.
          Set.Markers.removeAt(k);
          Set.Replacements.removeAt(k);
        }
        break;
      }
      break;
    }
    case TTemplateCommand::Define: {
      const std::string name = word(), kind = word();
      if (name.empty()) break;
      // -1 marks an unknown kind, which writes nothing, whereas an empty list still gives a
      // #define with 0.
      int32_t count = -1;
      if (kind == "NVAR") count = Set.NumVars.Count();
      else if (kind == "IVAR") count = Set.SimpleVars.Count();
      else if (kind == "FUNC") count = Set.UserFunctions.Count();
      else if (kind == "SVAR") count = Set.ServVars.Count();
      else if (kind == "IANDSVAR") count = Set.InAndServVars.Count();
      else if (kind == "OUTMATR") count = Set.OutTables.Count();
      if (count >= 0) Emit(output, "#define " + name + " " + std::to_string(count));
      break;
    }
    case TTemplateCommand::If: {
      const std::string a = word(), op = word(), b = word();
      // Compared as text, so 1 and 01 differ. An operator other than EQ and NE never holds.
      const bool holds = (op == "EQ" && a == b) || (op == "NE" && a != b);
      if (holds)
        for (const QString& line : call.Body) EmitReplaced(output, UStrToUtf8(line));
      break;
    }
    default:
      break;  // a comment line
  }
}

bool TModelTemplateExpander::RunItemCommand(const TTemplateCommandCall&, QStringList&) {
  return false;
}

// The template's own lines up to the next one starting with $ are skipped, and the sections are
// written anew from the set; `index` stops on that line or at the end. A section appears only when
// its list has entries, and the numeric variables and output tables also need their Use flag.
void TModelTemplateExpander::WriteHiddenPart(QStringList& out, int32_t& index) {
  out << QStringLiteral("$HIDDEN");
  const QStringList& templ = Set.TemplateText;
  for (++index; index < templ.size() && !templ[index].startsWith(u'$'); ++index) {
  }
  QStringList options;
  if (Set.LogicalValues) options << QStringLiteral("LogicalValues=1");
  if (Set.NumVars.Count() > 0 && Set.UseNumVars) {
    out << QStringLiteral("{N");
    Set.NumVars.WriteSection(out);
    out << QStringLiteral("}");
    options << ((Set.NumVars.Flags & 1) ? QStringLiteral("EndStep=1") : QStringLiteral("EndStep=0"));
  }
  if (Set.SimpleVars.Count() > 0) {
    out << QStringLiteral("{I");
    Set.SimpleVars.WriteSection(out);
    out << QStringLiteral("}");
  }
  if (Set.ServVars.Count() > 0) {
    out << QStringLiteral("{S");
    Set.ServVars.WriteSection(out);
    out << QStringLiteral("}");
  }
  if (Set.UserFunctions.Count() > 0) {
    out << QStringLiteral("{F");
    Set.UserFunctions.WriteText(out);
    out << QStringLiteral("}");
  }
  if (Set.OutTables.Count() > 0 && Set.UseOutTables) {
    out << QStringLiteral("{T");
    Set.OutTables.WriteText(out);
    out << QStringLiteral("}");
  }
  // Written last, as the sections above add to the options: EndStep is given, as 0 or 1, only
  // along with the numeric variables.
  if (!options.isEmpty()) {
    out << QStringLiteral("{O");
    for (const QString& option : options) out << QStringLiteral(" :") + option;
    out << QStringLiteral("}");
  }
}

}  // namespace wv3
