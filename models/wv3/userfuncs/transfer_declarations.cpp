/*
 * Turns a variable list into declaration text, link text and transfer items in one pass, so that
 * the three agree. Both Declare functions walk the list with a running byte offset and variable
 * index, advance them for each declared signal, number or matrix, and record the place in the
 * transfer. TransferMatchesBlockVars later compares those places with the block's real variables.
 * The offsets are packed without gaps, so the order of the declarations and the order of the
 * counting must stay the same.
 */
#include "userfuncs/transfer_declarations.h"

#include "foundation/utf_codec.h"
#include "service_table.h"
#include "userfuncs/func_transfer.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_var_list.h"

namespace wv3 {

namespace {

// Bytes of a change signal, a number and a matrix in the block's data area.
constexpr int32_t kSignalSize = 1, kDoubleSize = 8, kMatrixSize = 16;

// Any part without a text of its own falls back to the value, so callers write "?" for kPartZero
// themselves.
const std::string& PartText(const TWv3UserVar& var, int32_t part) {
  switch (part) {
    case kPartMin: return var.Min;
    case kPartMax: return var.Max;
    case kPartStep: return var.Step;
    case kPartEnd: return var.End;
    default: return var.Value;
  }
}

// Parts without a mark, kPartZero among them, answer false and are therefore skipped for a
// variable that declares marked parts only.
bool PartFromInput(const TWv3UserVar& var, int32_t part) {
  switch (part) {
    case kPartValue: return var.ValueFromInput;
    case kPartMin: return var.MinFromInput;
    case kPartMax: return var.MaxFromInput;
    case kPartStep: return var.StepFromInput;
    case kPartEnd: return var.EndFromInput;
    default: return false;
  }
}

// Quotes must become blanks before the trimming: "5" in quotes first turns into 5 between blanks,
// then into plain 5. The other order would leave the blanks.
std::string SafeDefault(const std::string& text) {
  return textwords::TrimText(textwords::TextToDeclString(text));
}

// A null `links` means that the caller wants no link text. Entries are separated by a line feed,
// with none after the last.
void AddLink(std::string* links, const std::string& name, const std::string& signal) {
  if (!links) return;
  if (!links->empty()) *links += '\n';
  *links += "var \"" + name + "\" ctrl \"" + signal + "\"";
}

// `use`: "in menu run" for an input, "out menu" for an output.
std::string MatrixLine(char type, const std::string& name, const char* use) {
  std::string line = "\nmatrix double";
  if (type == 'A') line += " oneindex";
  return line + " name \"" + name + "\" " + use + " default \"[ ] ?\"";
}

}  // namespace

std::string DeclareArgumentInputs(const TWv3UserVarList& vars, std::string* links,
                                  Wv3_FuncTransfer& transfer, const QStringList* exclude,
                                  int32_t firstOffset, int32_t firstIndex) {
  // Items and links are cleared before the early return, so an empty list also removes what an
  // earlier call recorded.
  transfer.Clear();
  if (links) links->clear();
  std::string text;
  if (vars.Count() == 0) return text;
  int32_t offset = 0, index = -1, allSignal = 0;
  // One change signal serves all the numbers and takes the first place. With firstOffset 100 and
  // firstIndex 5 the signal is variable 5 at byte 100, the first number variable 6 at 101, the
  // next variable 7 at 109.
  if (firstIndex >= 0) {
    text = "\nsignal name \"_allinval_dchg\" default 1";
    allSignal = firstOffset;
    offset = firstOffset + kSignalSize;
    index = firstIndex + 1;
  }
  for (const auto& var : vars.Vars) {
    const std::string name = var->SourceName.empty() ? var->Name : var->SourceName;
    // The exclusion goes by the variable's own name, while the declaration and the registered name
    // prefer SourceName.
    const bool declared = firstIndex >= 0 &&
                          !(exclude && exclude->contains(Utf8ToUStr(var->Name), Qt::CaseInsensitive));
    // Programs get a name id too, although the next line leaves them without an item.
    const int32_t nameId = transfer.RegisterName(name);
    if (var->Type == 'P') continue;
    if (var->Type == 'V') {
      for (int32_t part = kPartValue; part < kPartCount; ++part) {
        // Only a variable of value kind 'D' has parts besides its value.
        if (part != kPartValue && var->ValueKind != 'D') continue;
        if (var->DeclareMarkedPartsOnly && !PartFromInput(*var, part)) continue;
        const std::string partName = name + VarPartSuffix(part);
        int32_t dataOffset = 0;
        if (declared) {
          std::string defaultText = "?";
          // With marked parts only, each declared part shows its own text; otherwise just the
          // value does and the other parts keep "?".
          if (var->DeclareMarkedPartsOnly ? part != kPartZero : part == kPartValue)
            defaultText = SafeDefault(PartText(*var, part));
          const bool menu = var->DeclareMarkedPartsOnly || part == kPartValue;
          text += "\ndouble name \"" + partName + "\" in" + (menu ? " menu" : "") +
                  " run default \"" + defaultText + "\"";
          dataOffset = offset;
          offset += kDoubleSize;
        }
        // Index -1 marks a part without a declaration; TransferMatchesBlockVars skips such items.
        transfer.AddItem(nameId, part, false, declared ? index : -1, allSignal, dataOffset);
        if (declared) {
          ++index;
          AddLink(links, partName, "_allinval_dchg");
        }
      }
      continue;
    }
    // Each matrix has a change signal of its own directly before it. If the next free place is
    // variable 7 at byte 109, the signal goes there, the matrix becomes variable 8 at 110, and the
    // next free place is variable 9 at 126. The item records the matrix's index, not the signal's.
    int32_t signalOffset = 0, dataOffset = 0;
    const std::string signal = "_" + name + "_mchg";
    if (declared) {
      text += "\nsignal name \"" + signal + "\" default 1";
      signalOffset = offset;
      offset += kSignalSize;
      ++index;
      text += MatrixLine(var->Type, name, "in menu run");
      dataOffset = offset;
      offset += kMatrixSize;
    }
    transfer.AddItem(nameId, kPartValue, true, declared ? index : -1, signalOffset, dataOffset);
    if (declared) {
      ++index;
      AddLink(links, name, signal);
    }
  }
  return text;
}

std::string DeclareFunctionOutputs(const TWv3UserVarList& vars, std::string* links,
                                   Wv3_FuncTransfer& transfer, int32_t firstOffset,
                                   int32_t firstIndex) {
  transfer.Clear();
  if (links) links->clear();
  std::string text;
  if (vars.Count() == 0) return text;
  int32_t offset = firstOffset, index = firstIndex;
  for (const auto& var : vars.Vars) {
    const std::string& name = var->Name;
    const int32_t nameId = transfer.RegisterName(name);
    if (var->Type == 'P') continue;
    if (var->Type == 'V') {
      for (int32_t part = kPartValue; part < kPartCount; ++part) {
        if (part != kPartValue && var->ValueKind != 'D') continue;
        const std::string partName = name + VarPartSuffix(part);
        // Unlike the inputs, every output part has its own signal. Starting from variable 0 at
        // byte 0, the signal is variable 0, its number variable 1 at byte 1, and the next signal
        // variable 2 at byte 9.
        const std::string signal = "_" + partName + "_en";
        text += "\nsignal name \"" + signal + "\" default 1";
        const int32_t signalOffset = offset;
        offset += kSignalSize;
        ++index;
        const std::string defaultText =
            part == kPartZero ? std::string("?") : SafeDefault(PartText(*var, part));
        text += "\ndouble name \"" + partName + "\" out" + (part == kPartValue ? " menu" : "") +
                " default \"" + defaultText + "\"";
        transfer.AddItem(nameId, part, false, index, signalOffset, offset);
        offset += kDoubleSize;
        ++index;
        AddLink(links, partName, signal);
      }
      continue;
    }
    const std::string signal = "_" + name + "_en";
    text += "\nsignal name \"" + signal + "\" default 0";
    const int32_t signalOffset = offset;
    offset += kSignalSize;
    ++index;
    text += MatrixLine(var->Type, name, "out menu");
    transfer.AddItem(nameId, kPartValue, true, index, signalOffset, offset);
    offset += kMatrixSize;
    ++index;
    AddLink(links, name, signal);
  }
  return text;
}

// Nothing is cleared here, so existing items stay. One item per variable is enough, without the
// further parts of kind 'D'.
void RegisterTransfer(const TWv3UserVarList& vars, Wv3_FuncTransfer& transfer) {
  for (const auto& var : vars.Vars) {
    const int32_t nameId = transfer.RegisterName(var->Name);
    if (var->Type != 'P') transfer.AddItem(nameId, kPartValue, var->Type != 'V', -1, 0, 0);
  }
}

bool TransferMatchesBlockVars(void* block, const Wv3_FuncTransfer& transfer) {
  ZPX_VARDESCRIPTION description{};
  description.servSize = sizeof(description);
  // Variable -1 stands for the whole structure, whose field count is the number of block
  // variables.
  if (!Svc.zpxGetBlockVar(block, -1, &description)) return false;
  const int32_t count = description.StructFields;
  int32_t size = 0;
  const int32_t last = Svc.zpxGetBlockVarOffset(block, count - 1, &size);
  if (last < 0) return false;
  // The end of the last variable bounds the data area; the sum is made in 64 bits so that it
  // cannot overflow.
  const int64_t end = static_cast<int64_t>(last) + size;
  for (const Wv3_FuncTransferParameter& item : transfer.Items) {
    // A part passed on without a declaration has no place to check.
    if (item.Var == -1) continue;
    if (item.Var < 0 || item.Var >= count) return false;
    size = 0;
    const int32_t offset = Svc.zpxGetBlockVarOffset(block, item.Var, &size);
    // The offset must match exactly, since a variable inserted or removed earlier in the block
    // shifts all that follow.
    if (offset < 0 || offset != item.ValueOffset || static_cast<int64_t>(offset) + size > end)
      return false;
    // A signal takes one byte, so the last offset that fits is the end less 1.
    if (static_cast<int64_t>(item.SignalOffset) + 1 > end) return false;
  }
  return true;
}

}  // namespace wv3
