/*
 * Keeps an ordered list of variables and converts it to and from two text forms: a section of
 * records in braces, and one line per variable. The list owns its variables through unique
 * pointers, so reordering keeps addresses valid while deletion ends them. Names are looked up by
 * exact text, and a variable's position serves as its index in the other methods. ReadSection
 * fills the variables, the layout or both, and WriteSection writes the records back. Other methods
 * build unique names, list the parts fed by block inputs and give the grid its cell texts.
 */
#include "userfuncs/user_var_list.h"

#include <QString>
#include <algorithm>

#include "foundation/utf_codec.h"
#include "userfuncs/text_words.h"

namespace wv3 {

using textwords::SkipBlanks;
using textwords::TrimText;

// The list keeps ownership; the pointer returned is valid until the variable is deleted or
// extracted, even if the vector grows.
TWv3UserVar* TWv3UserVarList::AddNewVar() {
  Vars.push_back(std::make_unique<TWv3UserVar>());
  return Vars.back().get();
}

TWv3UserVar* TWv3UserVarList::Add(std::unique_ptr<TWv3UserVar> var) {
  Vars.push_back(std::move(var));
  return Vars.back().get();
}

// Ownership passes to the caller and the later variables move down by one. The slot is erased
// after the move because At and its callers expect no null entries.
std::unique_ptr<TWv3UserVar> TWv3UserVarList::Extract(int32_t index) {
  if (index < 0 || index >= Count()) return nullptr;
  std::unique_ptr<TWv3UserVar> var = std::move(Vars[static_cast<size_t>(index)]);
  Vars.erase(Vars.begin() + index);
  return var;
}

// The extracted variable is destroyed with the temporary pointer, so addresses of it held
// elsewhere become invalid.
bool TWv3UserVarList::DeleteAt(int32_t index) { return Extract(index) != nullptr; }

// Returns false for equal indexes as well as for bad ones, so true means that the order really
// changed. Only the pointers are swapped; the Order fields keep their old numbers until Renumber.
bool TWv3UserVarList::Exchange(int32_t i, int32_t j) {
  if (i < 0 || j < 0 || i >= Count() || j >= Count() || i == j) return false;
  std::swap(Vars[static_cast<size_t>(i)], Vars[static_cast<size_t>(j)]);
  return true;
}

// The two switches let ReadSection refresh variables and layout independently. Flags goes with the
// variables, so bit 0 has to be set again after a clearing with `deleteVars`.
void TWv3UserVarList::Clear(bool deleteVars, bool clearLayout) {
  if (deleteVars) {
    Vars.clear();
    Flags = 0;
  }
  if (clearLayout) {
    ColTitles.clear();
    ColCodes.clear();
    ColCount = 0;
  }
}

int32_t TWv3UserVarList::FindNameIndex(const std::string& name) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (At(i)->Name == name) return i;
  return -1;
}

TWv3UserVar* TWv3UserVarList::FindByName(const std::string& name) const {
  const int32_t i = FindNameIndex(name);
  return i < 0 ? nullptr : At(i);
}

// Returns `name` unchanged unless it occurs exactly in one of the sources. Otherwise it collects
// the numbers in use behind the same stem and steps just outside them. With x3 and x4 taken,
// asking for x3 gives low 3 and the result x2; with x1 and x2 taken, asking for x1 gives low 1 and
// high 2, so the result is x3.
std::string TWv3UserVarList::MakeUniqueVarName(const std::string& name,
                                               const QStringList* extraNames,
                                               const TWv3UserVarList* otherList) const {
  std::string stem;
  textwords::SplitTrailingNumber(name, stem);
  bool found = false;
  int32_t high = -1, low = -1;
  auto visit = [&](const std::string& other) {
    if (other == name) found = true;
    std::string otherStem;
    const int32_t n = textwords::SplitTrailingNumber(other, otherStem);
    if (otherStem != stem) return;
    if (high == -1 || high < n) high = n;
    if (low == -1 || n < low) low = n;
  };
  for (const auto& var : Vars) visit(var->Name);
  if (extraNames)
    for (const QString& extra : *extraNames) visit(UStrToUtf8(extra));
  if (otherList)
    for (const auto& var : otherList->Vars) visit(var->Name);
  if (!found) return name;
  // Below 2 there is no positive number left under `low`, so the name goes above `high`. The sum
  // is made in 64 bits because `high` may be the largest int32_t.
  if (low < 2) return stem + std::to_string(high < 0 ? 1 : static_cast<int64_t>(high) + 1);
  return stem + std::to_string(low - 1);
}

void TWv3UserVarList::Renumber() {
  for (int32_t i = 0; i < Count(); ++i) At(i)->Order = i;
}

bool TWv3UserVarList::IsNumbered() const {
  for (int32_t i = 0; i < Count(); ++i)
    if (At(i)->Order != i) return false;
  return true;
}

bool TWv3UserVarList::HasNonDoubleValues() const {
  for (const auto& var : Vars)
    if (var->Type == 'V' && var->ValueKind != 'D') return true;
  return false;
}

bool TWv3UserVarList::HasVarOfType(char type, char kind) const {
  for (const auto& var : Vars)
    if (SameVarType(var->Type, var->ValueKind, type, kind)) return true;
  return false;
}

// A variable survives if either mark is set, so InUse must be up to date before the call.
// Addresses of the removed variables become invalid.
void TWv3UserVarList::DeleteUnused() {
  std::erase_if(Vars, [](const auto& var) { return !var->InUse && !var->KeepOnNewFunction; });
}

// Position `p` is the next place to fill, and names not in the list do not use up a place. For the
// list a, b, c and the names c, x, a: c is exchanged with a, giving c, b, a; x is skipped; a is
// exchanged with b, giving c, a, b. Variables not named end up behind, not necessarily in their
// former order.
void TWv3UserVarList::ApplyOrder(const QStringList& names) {
  int32_t p = 0;
  for (const QString& name : names) {
    if (p >= Count()) break;
    const int32_t i = FindNameIndex(UStrToUtf8(name));
    if (i < 0) continue;
    if (i != p) Exchange(i, p);
    ++p;
  }
}

// Copies name, type, value, kind and order number; limits, step, end, input marks and the rest
// take the defaults of a new TWv3UserVar. The order numbers are those of the source and need not
// match the positions here.
void TWv3UserVarList::CopyVarsFrom(const TWv3UserVarList& source, bool replace,
                                   bool skipExisting) {
  // Copying a list onto itself would either empty it first or append to the vector being walked.
  if (&source == this) return;
  if (replace) {
    Vars.clear();
    // After clearing, skipping could only drop repeated names of the source itself, so a
    // replacement copies those too.
    skipExisting = false;
  }
  for (const auto& from : source.Vars) {
    // The search includes variables added by this same loop, so the second of two equal names in
    // the source is skipped.
    if (skipExisting && FindNameIndex(from->Name) >= 0) continue;
    TWv3UserVar* to = AddNewVar();
    to->Name = from->Name;
    to->Type = from->Type;
    to->Value = from->Value;
    to->ValueKind = from->ValueKind;
    to->Order = from->Order;
  }
}

// Fills four parallel lists, one entry in each per part that comes from an input; `positions`
// holds the variable's index as text. A variable k at index 2 with its value and maximum from
// inputs gives the names k_0 and k_max, the positions 2 and 2 and the suffixes _0 and _max. A
// simple list has no such parts and leaves the four lists empty.
void TWv3UserVarList::ListInputParts(QStringList& names, QStringList& positions,
                                     QStringList& defaults, QStringList& suffixes) const {
  names.clear();
  positions.clear();
  defaults.clear();
  suffixes.clear();
  if (Simple) return;
  for (int32_t i = 0; i < Count(); ++i) {
    const TWv3UserVar& var = *At(i);
    // The value is listed as kPartZero, not kPartValue: its input needs the suffix "_0" to differ
    // from the variable itself. End counts when bit 0 of Flags is set.
    struct {
      bool FromInput;
      int32_t Part;
      const std::string* Text;
    } const parts[] = {{var.ValueFromInput, kPartZero, &var.Value},
                       {var.MinFromInput, kPartMin, &var.Min},
                       {var.MaxFromInput, kPartMax, &var.Max},
                       {var.StepFromInput, kPartStep, &var.Step},
                       {var.EndFromInput && (Flags & 1), kPartEnd, &var.End}};
    for (const auto& part : parts) {
      if (!part.FromInput) continue;
      const std::string suffix = VarPartSuffix(part.Part);
      names << Utf8ToUStr(var.Name + suffix);
      positions << QString::number(i);
      suffixes << Utf8ToUStr(suffix);
      // The step text is passed on as it stands, while the other parts go through
      // TextToDeclString.
      defaults << Utf8ToUStr(part.Part == kPartStep ? *part.Text
                                                    : TrimText(textwords::TextToDeclString(*part.Text)));
    }
  }
}

namespace {

bool PairValueOn(char c) { return c == '1' || c == '+'; }

// A part line ("V", "[", "]", "D", "E" then a mark and the text).
void ReadVarPartLine(const std::string& line, std::string& text, bool& fromInput) {
  if (line.size() < 2) {
    text.clear();
    fromInput = false;
    return;
  }
  // The second character is the mark: "V=5" gives the text 5 entered directly, "V*5" the same text
  // with the value taken from an input.
  fromInput = line[1] != '=';
  text = line.substr(2);
}

// The lines of one variable record after its "{V" up to its "}".
bool ReadVarRecord(const QStringList& lines, int32_t& lineIndex, TWv3UserVar& var,
                   bool keepOffered) {
  while (lineIndex < lines.size()) {
    const std::string line = SkipBlanks(UStrToUtf8(lines[lineIndex++]));
    const char first = line.empty() ? 0 : line[0];
    switch (first) {
      case 'N': var.Name = line.substr(1); break;
      case 'T':
        // A bare "T" stores a zero type, for which VarTypeName gives "?". The kind is first set to
        // 'D', so "TV" is a number and "TVB" a logical value, and a kind letter behind another
        // type is ignored.
        var.Type = line.size() > 1 ? line[1] : 0;
        var.ValueKind = 'D';
        if (var.Type == 'V' && line.size() > 2 && (line[2] == '3' || line[2] == 'B' || line[2] == 'D'))
          var.ValueKind = line[2];
        break;
      case 'V': ReadVarPartLine(line, var.Value, var.ValueFromInput); break;
      case '[': ReadVarPartLine(line, var.Min, var.MinFromInput); break;
      case ']': ReadVarPartLine(line, var.Max, var.MaxFromInput); break;
      case 'D': ReadVarPartLine(line, var.Step, var.StepFromInput); break;
      case 'E': ReadVarPartLine(line, var.End, var.EndFromInput); break;
      case '_':
        if (keepOffered) var.KeepOnNewFunction = true;
        break;
      case '}': return true;
      // A '$' line means the closing brace is absent; the false result makes ReadSection stop and
      // fail too.
      case '$': return false;
      default: break;
    }
  }
  return false;
}

}  // namespace

// True means that the closing "}" was reached; running out of lines or meeting '$' gives false,
// with what was read so far left in the list. Title, captions, Simple and the Show switches are
// not reset at the start and keep their values where the section has no line for them.
bool TWv3UserVarList::ReadSection(const QStringList& lines, int32_t& lineIndex, bool readVars,
                                  bool readLayout) {
  Clear(readVars, readLayout);
  bool ok = false;
  while (lineIndex < lines.size()) {
    const std::string line = SkipBlanks(UStrToUtf8(lines[lineIndex++]));
    const char first = line.empty() ? 0 : line[0];
    if (first == '$') break;
    if (first == '}') {
      ok = true;
      break;
    }
    if (first == '{') {
      if (line.size() > 1 && line[1] == 'V') {
        TWv3UserVar dropped;
        // With `readVars` off the record is still parsed, into a throwaway variable, so that its
        // inner lines and its "}" are not taken for lines of the section.
        TWv3UserVar& var = readVars ? *AddNewVar() : dropped;
        if (!ReadVarRecord(lines, lineIndex, var, KeepOffered)) break;
      } else {
        if (lineIndex < lines.size()) ++lineIndex;  // the line after it is skipped too
      }
      continue;
    }
    if (first == 'W') {
      if (readVars) ColWidths.ParseList(Utf8ToUStr(line.substr(1)));
      continue;
    }
    if (!readLayout) continue;
    switch (first) {
      case 'B':
        // The line holds pairs of a button letter and a mark: "BA+U-" turns ShowAdd on and ShowUp
        // off. The bound i + 1 drops a last letter without a mark.
        for (size_t i = 1; i + 1 < line.size(); i += 2) {
          const bool on = PairValueOn(line[i + 1]);
          switch (line[i]) {
            case 'A': ShowAdd = on; break;
            case 'U': ShowUp = on; break;
            case 'D': ShowDown = on; break;
            case 'X': ShowDelete = on; break;
            case 'P': ShowProperties = on; break;
            default: break;
          }
        }
        break;
      case 'C': {
        const QStringList items = textwords::CommaTextToList(line.substr(1));
        // Each item is a code letter followed by the column title: "NName,VValue" gives the codes
        // "NV" and the titles Name and Value. An empty item counts in ColCount but adds neither
        // code nor title.
        ColCount = static_cast<int32_t>(items.size());
        for (const QString& item : items) {
          if (item.isEmpty()) continue;
          const std::string utf8 = UStrToUtf8(item);
          ColCodes += utf8[0];
          ColTitles << Utf8ToUStr(utf8.substr(1));
        }
        break;
      }
      case 'E':
        if (line.size() > 1 && line[1] == '+') {
          // The captions are cleared first, so those absent from the line end up empty:
          // "E+[Low,]High" leaves MinCaption Low, MaxCaption High and the other four blank. "E-"
          // makes the list simple without touching the captions.
          Simple = false;
          MinCaption.clear();
          MaxCaption.clear();
          StepCaption.clear();
          EndCaption.clear();
          ValueCaption.clear();
          ArgValueCaption.clear();
          for (const QString& item : textwords::CommaTextToList(line.substr(2))) {
            if (item.isEmpty()) continue;
            const QString caption = item.mid(1);
            switch (item[0].unicode()) {
              case u'[': MinCaption = caption; break;
              case u']': MaxCaption = caption; break;
              case u'D': StepCaption = caption; break;
              case u'E': EndCaption = caption; break;
              case u'V': ValueCaption = caption; break;
              case u'X': ArgValueCaption = caption; break;
              default: break;
            }
          }
        } else if (line.size() > 1 && line[1] == '-') {
          Simple = true;
        }
        break;
      case 'T': Title = Utf8ToUStr(line.substr(1)); break;
      default: break;
    }
  }
  // Codes add up over several 'C' lines while ColCount holds the size of the last, so the count is
  // raised to cover every code.
  if (ColCount < static_cast<int32_t>(ColCodes.size())) ColCount = static_cast<int32_t>(ColCodes.size());
  return ok;
}

namespace {

QString VarPartLine(char letter, bool fromInput, const std::string& text) {
  std::string line = "  ";
  line += letter;
  line += fromInput ? '*' : '=';
  return Utf8ToUStr(line + TrimText(text));
}

}  // namespace

// Writes the column widths and the variable records, neither the layout lines nor the section's
// closing "}". For a simple list the limits, step and end are left out, and a later reading gives
// them their defaults.
void TWv3UserVarList::WriteSection(QStringList& lines) const {
  lines << QStringLiteral(" W") + ColWidths.ToText();
  for (const auto& var : Vars) {
    lines << QStringLiteral(" {V");
    lines << QStringLiteral("  N") + Utf8ToUStr(var->Name);
    std::string type = "  T";
    if (var->Type) type += var->Type;
    // Kind 'D' is not written because ReadVarRecord assumes it when no letter follows.
    if (var->Type == 'V' && var->ValueKind != 'D' && var->ValueKind) type += var->ValueKind;
    lines << Utf8ToUStr(type);
    if (KeepOffered && var->KeepOnNewFunction) lines << QStringLiteral("  _");
    if (var->Type == 'V') lines << VarPartLine('V', var->ValueFromInput, var->Value);
    if (!Simple) {
      lines << VarPartLine('[', var->MinFromInput, var->Min);
      lines << VarPartLine(']', var->MaxFromInput, var->Max);
      lines << VarPartLine('D', var->StepFromInput, var->Step);
      lines << VarPartLine('E', var->EndFromInput, var->End);
    }
    lines << QStringLiteral(" }");
  }
}

// A logical variable k with the value 1 becomes "V k VB 1", a matrix m becomes "V m M"; `service`
// changes the first letter to S. `names` receives the names in list order, which
// SaveFunctionToText needs since it sorts the lines afterwards.
void TWv3UserVarList::WriteVarLines(QStringList& lines, QStringList* names, bool service) const {
  for (const auto& var : Vars) {
    std::string line = service ? "S " : "V ";
    line += var->Name;
    line += ' ';
    if (var->Type) line += var->Type;
    if (var->Type == 'V') {
      if (var->ValueKind != 'D' && var->ValueKind) line += var->ValueKind;
      line += ' ';
      line += var->Value;
    }
    lines << Utf8ToUStr(line);
    if (names) *names << Utf8ToUStr(var->Name);
  }
}

// Reads what WriteVarLines writes; an empty text is accepted and adds nothing. The variable is
// added before its type is checked, so after a false result a partly filled one may remain in the
// list; LoadFromText then clears everything.
bool TWv3UserVarList::ReadVarLine(const std::string& text) {
  if (text.empty()) return true;
  size_t cursor = 0;
  const std::string prefix = textwords::ReadBlankSeparatedWord(text, cursor);
  if (prefix != "V" && prefix != "S") return false;
  TWv3UserVar* var = AddNewVar();
  var->Name = TrimText(textwords::ReadBlankSeparatedWord(text, cursor));
  const std::string type = textwords::ReadBlankSeparatedWord(text, cursor);
  if (type.empty() || std::string("12AMPV").find(type[0]) == std::string::npos) return false;
  var->Type = type[0];
  if (var->Type != 'V') return true;
  var->ValueKind = 'D';
  if (type.size() > 1) {
    if (type[1] != '3' && type[1] != 'B' && type[1] != 'D') return false;
    var->ValueKind = type[1];
  }
  var->Value = textwords::ReadBlankSeparatedWord(text, cursor);
  return true;
}

// A part that comes from an input is shown by its input's name instead of its text. With the
// minimum from an input and the maximum 100, code 'D' gives "k_min...100" for a variable k.
// `listFlags` is the Flags of the list, whose bit 0 adds the end to the step.
std::pair<QString, int32_t> VarCellText(const TWv3UserVar& var, char code, int32_t count,
                                        int32_t rowIndex, uint32_t listFlags) {
  const QString name = Utf8ToUStr(var.Name);
  auto partText = [&](bool fromInput, const char* suffix, const std::string& text) {
    return fromInput ? name + QString::fromLatin1(suffix) : Utf8ToUStr(text);
  };
  switch (code) {
    case '1': return {QString::number(rowIndex + 1), 0};
    case 'I': return {QString::number(rowIndex), 0};
    case 'N': return {name, -1};
    case 'T': return {VarTypeName(var), 0};
    case 'V': return {var.Type == 'V' ? Utf8ToUStr(var.Value) : QString(), 1};
    case 'P':
      return var.ValueFromInput ? std::pair{name, -1} : std::pair{Utf8ToUStr(var.Value), 1};
    case 'X':
      return var.ValueFromInput ? std::pair{name + QStringLiteral("_0"), -1}
                                : std::pair{Utf8ToUStr(var.Value), 1};
    case 'D':
      return {partText(var.MinFromInput, "_min", var.Min) + QStringLiteral("...") +
                  partText(var.MaxFromInput, "_max", var.Max),
              0};
    case 'S': {
      QString text = partText(var.StepFromInput, "_step", var.Step);
      if (listFlags & 1) text += QStringLiteral(" / ") + partText(var.EndFromInput, "_end", var.End);
      return {text, 0};
    }
    case 'M':
      // One row alone needs no second index; otherwise row 0 is labelled differently from the rows
      // after it.
      if (count <= 1) return {QStringLiteral("[0]"), 0};
      return {rowIndex == 0 ? QStringLiteral("[*,0]") : QStringLiteral("[0,*]"), 0};
    default: return {QStringLiteral("?"), 0};
  }
}

}  // namespace wv3
