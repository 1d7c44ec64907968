/*
 * Declares the variables of the function source blocks and keeps their state text. The declaration
 * is a fixed list, one more line for a network block, and the argument inputs of the parsed
 * function; the parameter transfer is then rebuilt to match. Saving writes words with values, and
 * loading reads them back in whatever order they come. Loading also reports whether the variables
 * must be declared again, which is left to the caller.
 */
#include "function_blocks/input_func_data.h"

#include <QStringList>

#include "block_helpers.h"
#include "function_blocks/state_words.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_declarations.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

const char kFunctionCheckTemplate[] = "$ZPXINCLUDE$\\ZpxWv3Mk2\\QelWv3Mk2Check.mdl";

namespace {

// The order is fixed by the index constants in the header: these six lines are variables 0 to 5,
// so arguments begin at index 6. The last line has no line break because what follows brings its
// own.
const char kFixedLines[] =
    "signal name \"_Start\" in run default 1\n"
    "signal name \"_Ready\" out default 0\n"
    "char name \"Func_in\" in menu default 0\n"
    "char name \"Func_out\" out menu default 0\n"
    "short name \"Aux_in\" in hide default 0\n"
    "short name \"Aux_out\" out hide default 0";
// This becomes variable 6, which moves a network block's first argument from index 6 to 7 and from
// offset 8 to 9.
const char kEnabledLine[] = "\nlogical name \"Enabled_in\" in hide default 1";

}  // namespace

TInputFuncData::TInputFuncData(bool logical, bool network) : Logical(logical) {
  // A null Network is how the rest of the code recognises a block that isn't on a channel.
  if (network) Network = std::make_unique<TNetworkData>();
}

std::string TInputFuncData::FunctionText() const { return Utf8OrEmpty(Function.Text()); }

bool ParseFunctionText(const std::string& text, TWv3UserVarsAndFuncs& set) {
  const QStringList lines = TextToLines(Utf8ToUStr(text));
  return set.LoadFromText(&lines, false);
}

void DeclareSourceVars(void* block, TInputFuncData& data, const TWv3UserVarsAndFuncs* parsed) {
  const bool network = data.Network != nullptr;
  std::string declaration = kFixedLines;
  if (network) declaration += kEnabledLine;
  std::string links;
  if (parsed)
    declaration += DeclareArgumentInputs(
        parsed->SimpleVars, &links, data.Transfer, nullptr,
        network ? kNetworkFirstArgOffset : kSourceFirstArgOffset,
        network ? kNetworkFirstArgIndex : kSourceFirstArgIndex);
  // Without matching variables the old transfer entries would point at inputs that no longer
  // exist, so they are dropped. Only a successful declaration registers the function's parameters.
  if (!ApplyVarStructure(block, declaration.c_str(), links.c_str()) || !parsed)
    data.Transfer.Clear();
  else
    RegisterTransfer(parsed->ServVars, data.Transfer);
}

void SaveSourceState(const TInputFuncData& data) {
  WriteMultilineText("line", data.FunctionText());
  // The word's presence is what counts when loading; it is left out when there is no error.
  if (data.CompileError) Svc.zpxWriteBlockDataTextA("error", 1);
  Svc.zpxWriteWordValueTextA("version", 1);
  Svc.zpxWriteWordValueTextA("localversion", 1);
  Svc.zpxWriteWordStringTextA("vars", data.StructureText.c_str());
  data.Transfer.SaveText("transnum", "transparam");
  Svc.zpxWriteWordStringTextA("tr_text", data.TextRectText.c_str());
  Svc.zpxWriteWordValueTextA("tr_mode", data.TextRectMode);
  if (data.Network)
    Svc.zpxWriteWordStringTextA("network", data.Network->SettingsText().c_str());
}

bool LoadSourceState(TInputFuncData& data, const char* text, void* block) {
  // The reset comes before the empty test, so an empty text leaves no old function, mark or
  // transfer behind.
  data.CompileError = false;
  data.TextRectMode = 0;
  data.Function.Assign(nullptr);
  data.Transfer.Clear();
  if (!text || !*text) return false;
  std::string function, vars;
  int32_t version = 0, localVersion = 0;
  bool rebuild = false;
  TStateWordReader reader(text);
  std::string word;
  // The transfer's own reader continues at the reader's place.
  int32_t position = 0;
  while (reader.Next(&word)) {
    // A function may be spread over several "line" words; their texts are joined in order.
    if (word == "line") function += reader.Text();
    else if (word == "order") reader.Text();
    else if (word == "error") data.CompileError = true;
    else if (word == "version") version = reader.Integer();
    else if (word == "localversion") localVersion = reader.Integer();
    else if (word == "vars") vars = reader.Text();
    else if (word == "transnum") data.Transfer.Reserve(reader.Integer());
    else if (word == "transparam") {
      position = reader.Position();
      if (!data.Transfer.LoadText(text, &position)) rebuild = true;
      reader.SetPosition(position);
    } else if (word == "tr_text") data.TextRectText = reader.Text();
    else if (word == "tr_mode") data.TextRectMode = reader.Integer();
    else if (word == "network") {
      // The value is read even in a block without a network side, or it would be taken for the
      // next word.
      const std::string settings = reader.Text();
      if (data.Network) data.Network->ParseSettings(settings);
    }
  }
  data.Function.Assign(function.c_str());
  // A missing word leaves its version at 0, so a text with "version" 1 but no "localversion" asks
  // for a rebuild. The transfer is compared with the block's variables last, when the cheaper
  // tests have found nothing.
  return version < 1 || localVersion < 1 || vars != data.StructureText || rebuild ||
         !TransferMatchesBlockVars(block, data.Transfer);
}

}  // namespace wv3
