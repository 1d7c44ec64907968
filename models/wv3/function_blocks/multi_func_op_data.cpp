/*
 * Receives functions on the block's inputs, has them composed into one and sends the result to the
 * output, then carries parameter values and queries between the two sides. An accepted offer is
 * stored in its input, and once the inputs are complete ComposeResult builds the text that is sent
 * on. Composing also declares the block's variables and sets the Connected flags, by which
 * AcceptParameter and the queries decide what passes through. Throughout, the position in Inputs
 * gives the block variable: input k is variable kMultiFirstInputVar + k, so the list is reordered
 * only together with a new declaration. LoadText composes once, so that the variables fit a
 * restored state.
 */
#include "function_blocks/multi_func_op_data.h"

#include <cstring>

#include "block_helpers.h"
#include "function_blocks/block_var_access.h"
#include "function_blocks/function_op_data.h"
#include "function_blocks/state_words.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_declarations.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

TMultiFuncOpWindowFn MultiFuncOpWindowHook = nullptr;

namespace {

// The order of these lines must match the fixed variable numbers, 0 for _Start to 4 for
// _Index_chg. The last line has no line break, because SetBlockVars puts one before each line it
// adds.
const char kFixedVarLines[] =
    "signal name \"_Start\" in run default 1\n"
    "signal name \"_Ready\" out default 0\n"
    "char name \"Func_out\" out menu default 0\n"
    "int name \"Index_in\" in run default -1\n"
    "signal name \"_Index_chg\" default 0";
constexpr int32_t kFirstInputOffset = 8;

struct TMessageDefault {
  const char* Key;
  const char* Text;
};
// A key used in the code but not listed here would be shown to the user as the bare key, see
// MultiFuncOpMessage.
const TMessageDefault kMessages[] = {
    {"Msg_BadData", "Блок-источник передает неверные данные"},
    {"Msg_BlockRing", "Блоки замкнуты в кольцо"},
    {"Msg_NoDataOnInput", "Нет данных на одном из входов блока"},
    {"Msg_InternalError", "Внутренняя ошибка (%d)"},
    {"Msg_SyncError", "Ошибка синхронизации данных: %NAME"},
    {"Msg_ErrorsFound", "Обнаружены ошибки:"},
    {"Msg_IndexChangingInput",
     "В процессе расчета на входе Index_in изменяется значение индекса (используется только "
     "начальное значение)"},
    {"Msg_ErrorAcceptingFunc", "Ошибка приема функции: %NAME"},
    {"Msg_ErrorAddingFunc", "Ошибка добавления принятой функции: %NAME"},
    {"Msg_ErrorProcessingOperation", "Ошибка обработки текста операции"},
    {"Msg_ErrorCompilingResult", "Ошибка компиляции текста результата"},
};

}  // namespace

QString MultiFuncOpMessage(const char* key) {
  for (const TMessageDefault& m : kMessages)
    if (std::strcmp(m.Key, key) == 0)
      return LibraryText("TMultiFuncOpForm_Msg", key, 2, QString::fromUtf8(m.Text));
  return QString::fromUtf8(key);
}

TMultiFuncOpInput::TMultiFuncOpInput(const std::string& name) : Name(name), Text(kZeroFunctionText) {}

// Puts the wanted inputs in place one by one by swapping, then erases the rest. From a, b, c and
// the names c, a: c is swapped to the front, giving c, b, a; then a to the second place, giving c,
// a, b; b is not marked and goes. An input that stays keeps its text and transfer. A null list
// removes all inputs.
void TMultiFuncOpData::SyncInputs(const QStringList* names) {
  if (!names) {
    Inputs.clear();
    return;
  }
  for (auto& input : Inputs) input->Keep = false;
  for (int i = 0; i < names->size(); ++i) {
    const std::string name = UStrToUtf8((*names)[i]);
    int32_t at = FindInput(name);
    if (at < 0) {
      Inputs.push_back(std::make_unique<TMultiFuncOpInput>(name));
      at = static_cast<int32_t>(Inputs.size()) - 1;
    }
    // Names already placed keep their places: look only behind them.
    if (at < i) {
      // This is reached for a repeated name. With the names a, a and one input a, the second
      // search finds place 0, which is taken; nothing free lies behind it, so a second input of
      // that name is added.
      for (size_t j = static_cast<size_t>(i); j < Inputs.size(); ++j)
        if (Inputs[j]->Name == name && !Inputs[j]->Keep) at = static_cast<int32_t>(j);
      if (at < i) {
        Inputs.push_back(std::make_unique<TMultiFuncOpInput>(name));
        at = static_cast<int32_t>(Inputs.size()) - 1;
      }
    }
    // Only the owning pointers change places, so a pointer to an input stays valid through the
    // reordering.
    std::swap(Inputs[static_cast<size_t>(i)], Inputs[static_cast<size_t>(at)]);
    Inputs[static_cast<size_t>(i)]->Keep = true;
  }
  std::erase_if(Inputs, [](const std::unique_ptr<TMultiFuncOpInput>& input) { return !input->Keep; });
}

// With repeated names the first input wins. On a miss the output pointer is set to null, so the
// caller may test it instead of the returned -1.
int32_t TMultiFuncOpData::FindInput(const std::string& name, TMultiFuncOpInput** input) const {
  for (size_t i = 0; i < Inputs.size(); ++i) {
    if (Inputs[i]->Name != name) continue;
    if (input) *input = Inputs[i].get();
    return static_cast<int32_t>(i);
  }
  if (input) *input = nullptr;
  return -1;
}

void TMultiFuncOpData::AddError(const QString& text) {
  if (!ComposeErrorText.isEmpty()) ComposeErrorText += u'\n';
  ComposeErrorText += text;
  ComposeErrors = true;
}

// SourceId serves as a yes or no here: 1 when a function source feeds the input, 0 when not.
// TakeFunction runs this only while SourcesKnown is false; CheckParamTransfer runs it again in
// phase 0.
void TMultiFuncOpData::FindSources(void* block) {
  for (size_t k = 0; k < Inputs.size(); ++k)
    Inputs[k]->SourceId =
        IsFedByFunctionSource(block, kMultiFirstInputVar + static_cast<int32_t>(k)) ? 1 : 0;
  SourcesKnown = true;
}

void TMultiFuncOpData::SetBlockVars(void* block, const TWv3UserVarList& args,
                                    const TWv3UserVarList* service) {
  std::string declaration = kFixedVarLines;
  // The inputs are declared directly after the fixed variables and the arguments after the inputs.
  // With two inputs these are variables 5 and 6, and the first argument is 7.
  for (const auto& input : Inputs)
    declaration += "\nchar name \"" + input->Name + "\" in menu default 0";
  const int32_t n = static_cast<int32_t>(Inputs.size());
  std::string links;
  declaration += DeclareArgumentInputs(args, &links, Transfer, nullptr, kFirstInputOffset + n,
                                       kMultiFirstInputVar + n);
  // Ties Index_in to _Index_chg, the flag ModelStep tests before it reads the index.
  links += "\nvar \"Index_in\" ctrl \"_Index_chg\"";
  // When the structure is not applied the transfer is emptied, as its items would stand for
  // variables the block does not have.
  if (!ApplyVarStructure(block, declaration.c_str(), links.c_str())) {
    Transfer.Clear();
  } else if (service) {
    RegisterTransfer(*service, Transfer);
  }
}

void TMultiFuncOpData::AcceptFunction(void* block, const Wv3_AcceptFunctionData* offer) {
  const bool refused = RecvError;
  TakeFunction(block, offer);
  if (RecvError != refused) Svc.zpxForceBlockRedraw(block);
}

// The checks come in order: the record, the sources of all inputs, the receiving variable, the
// ring. The input's text is replaced only after the last one, so a refused offer leaves the
// earlier function in place.
void TMultiFuncOpData::TakeFunction(void* block, const Wv3_AcceptFunctionData* offer) {
  RecvError = false;
  auto refuse = [&](const char* key) {
    RecvError = true;
    RecvErrorText = MultiFuncOpMessage(key);
  };
  if (!offer || !WV3_COVERS(offer, ReceiverVar) || !offer->Texts || offer->TextCount < 1 ||
      !offer->Texts[0])
    return refuse("Msg_BadData");
  if (!SourcesKnown) FindSources(block);
  // One input without a source is enough to refuse, even if the offer itself came in on another
  // input.
  for (const auto& input : Inputs)
    if (input->SourceId == 0) return refuse("Msg_NoDataOnInput");
  const int32_t k = offer->ReceiverVar - kMultiFirstInputVar;
  if (k < 0 || k >= static_cast<int32_t>(Inputs.size())) return refuse("Msg_BadData");
  TMultiFuncOpInput& input = *Inputs[static_cast<size_t>(k)];
  // A ring refuses this offer only: the block takes the next one again.
  bool ring = Busy;
  // Busy catches an offer that comes back while this block is still composing or sending. The
  // transfer id catches the same transfer reaching the same input a second time; an offer without
  // a context has only the Busy test.
  if (Wv3_FuncTransferContext* context = FunctionContextOf(offer)) {
    if (context->TransferId == input.LastTransferId) ring = true;
    else input.LastTransferId = context->TransferId;
  }
  if (ring) return refuse("Msg_BlockRing");
  input.Text = offer->Texts[0];
  input.Received = true;
  Busy = true;
  // An exception must not leave this function with Busy still set, or later offers would be
  // refused as a ring. It is therefore swallowed and Busy is cleared below.
  try {
    bool all = true;
    for (const auto& i : Inputs) all = all && i->Received;
    // With SendKind 0 the block waits until each input has received its function, so three inputs
    // lead to one composition, not three. Another kind composes at once from what the inputs hold.
    if (offer->SendKind != 0 || all) {
      std::string result, operation, title;
      ComposeResult(block, &result, &operation, &title, true, offer->SendKind != 0);
      // Begins a new round: the next send of kind 0 waits again for a function on each input.
      for (auto& i : Inputs) i->Received = false;
      // The system is marked as modified and the block's text redone only for a new result. The
      // sending below happens in either case, and after a failed composition it sends the zero
      // function.
      if (result != ResultText) {
        ResultText = result;
        Svc.zpxSetSysModifiedFlag(Svc.zpxGetParentBlock(block, nullptr), 1);
        Svc.zpxSetSystemInt(2, 1);
        if (Library.TextRectEnabled)
          SetBlockTextRectText(block, TrMode, TrText.c_str(), title.c_str(), true,
                               operation.c_str());
      }
      SendFunctionText(block, kMultiOutputVar, offer->SendKind, ResultText.c_str(),
                       FunctionContextOf(offer));
    }
  } catch (...) {
  }
  Busy = false;
}

void TMultiFuncOpData::ModelStep(ZPX_BLOCKDATA* bd, bool initial) {
  if (HasIndexIn) {
    char* start = BlockVarBytes(bd->Block, kMultiStartVar, 1);
    int32_t* indexIn = reinterpret_cast<int32_t*>(BlockVarBytes(bd->Block, kMultiIndexInVar, 4));
    char* changed = BlockVarBytes(bd->Block, kMultiIndexChangedVar, 1);
    // The index is taken over in the initial call alone. A different value in a later step leaves
    // Index as it is and raises the warning, since the function has gone out with the first one.
    if (initial) {
      if (!IndexInChecked) {
        IndexInConnected = HasSourceConnection(bd->Block, kMultiIndexInVar, nullptr) ? 1 : 0;
        IndexInChecked = true;
      }
      if (start) *start = 1;
      if (changed && *changed && indexIn) {
        *changed = 0;
        Index = *indexIn;
      }
      return;
    }
    if (changed && *changed && indexIn) {
      *changed = 0;
      if (*indexIn != Index) {
        IndexWarning = true;
        Svc.zpxForceBlockRedraw(nullptr);
      }
    }
  }
  // A block with Index_in has returned above in its initial call; one without it sends its changed
  // parameters in that call too.
  Transfer.SendChangedParameters(bd->VarTreeData, nullptr, nullptr);
}

// Finds the parameter among those of the receiving input and passes it to the block's own transfer
// if the operation left it unbound. A parameter the input does not know is dropped.
void TMultiFuncOpData::AcceptParameter(Wv3_AcceptParameterData* data, void* block) {
  if (!data || !WV3_COVERS(data, ReceiverVar)) return;
  const int32_t k = data->ReceiverVar - kMultiFirstInputVar;
  if (k < 0 || k >= static_cast<int32_t>(Inputs.size())) return;
  for (const Wv3_FuncTransferParameter& p : Inputs[static_cast<size_t>(k)]->Transfer.Items) {
    if (p.NameId != data->NameId || p.SubKey != data->SubKey) continue;
    // A parameter the operation binds stays here.
    if (!p.Connected) Transfer.AcceptParameter(data, block, nullptr, nullptr);
    return;
  }
}

// Result 0 means still open. An entry connected at this block becomes 2 if the block itself asks
// and 1 if another does; entries answered earlier are not touched. What stays open is then asked
// of the sources, input by input.
void TMultiFuncOpData::IsParameterTransferredWithFunc(void* block, Wv3_ParamQueryData* query) {
  if (!query || !WV3_COVERS(query, Asker) || !query->Results || query->Count <= 0) return;
  // Comes first, because the answers below rest on the Connected flags.
  Transfer.UpdateConnections(block);
  bool anyOpen = false;
  for (int32_t j = 0; j < query->Count; ++j) {
    if (query->Results[j] != 0) continue;
    anyOpen = true;
    for (const Wv3_FuncTransferParameter& p : Transfer.Items)
      if (p.NameId == query->NameIds[j] && p.SubKey == query->SubKeys[j] && p.Connected)
        query->Results[j] = query->Asker == block ? 2 : 1;
  }
  if (!anyOpen) return;
  // Each input asks its sources about the open entries it passes through
  // (parameters of its function that the operation leaves unbound), and
  // about those only: a parameter the operation binds on an input does not
  // travel with the result, wherever its source block takes it from.
  std::vector<int32_t> entries, nameIds, subKeys, results;
  // The open entries are packed into a smaller query, and entries remembers where each came from.
  // If only entry 2 of three is open and passes through this input, the source is asked about one
  // parameter, and its results[0] goes back to Results[2].
  for (size_t k = 0; k < Inputs.size(); ++k) {
    entries.clear();
    nameIds.clear();
    subKeys.clear();
    for (int32_t j = 0; j < query->Count; ++j) {
      // An entry answered through an earlier input is not asked again.
      if (query->Results[j] != 0) continue;
      for (const Wv3_FuncTransferParameter& p : Inputs[k]->Transfer.Items)
        if (p.NameId == query->NameIds[j] && p.SubKey == query->SubKeys[j] && !p.Connected) {
          entries.push_back(j);
          nameIds.push_back(query->NameIds[j]);
          subKeys.push_back(query->SubKeys[j]);
          break;
        }
    }
    if (entries.empty()) continue;
    results.assign(entries.size(), 0);
    // The copy keeps the other fields, such as Asker. The array pointers are taken only now, when
    // the vectors no longer grow, and must hold until the query returns.
    Wv3_ParamQueryData upstream = *query;
    upstream.Size = sizeof upstream;
    upstream.Count = static_cast<int32_t>(entries.size());
    upstream.NameIds = nameIds.data();
    upstream.SubKeys = subKeys.data();
    upstream.Results = results.data();
    Wv3_FuncTransfer::PassQueryUpstream(block, &upstream,
                                        kMultiFirstInputVar + static_cast<int32_t>(k));
    for (size_t i = 0; i < entries.size(); ++i)
      if (results[i] != 0) query->Results[entries[i]] = results[i];
  }
}

void TMultiFuncOpData::CheckParamTransfer(void* block, Wv3_CheckParamTransferData* data) {
  if (!data || !WV3_COVERS(data, ReportFn)) return;
  // Phase 0 composes only for the effect on the variables and the transfer, and drops the three
  // texts. Phase 1 sends its requests from the items refreshed there. Other phases are ignored.
  if (data->Phase == 0) {
    FindSources(block);
    std::string result, operation, title;
    ComposeResult(block, &result, &operation, &title, false, true);
    Transfer.UpdateConnections(block);
    Transfer.BuildReceiverList(block, kMultiOutputVar);
    Transfer.FreeParameterTexts();
  } else if (data->Phase == 1) {
    for (const Wv3_FuncTransferParameter& p : Transfer.Items) Transfer.SendCheckRequest(block, p, data);
  }
}

// Contexts 6 and 8 save the settings and the input names but no function texts, transfers or
// result.
void TMultiFuncOpData::SaveText(int32_t context) const {
  const bool full = context != 6 && context != 8;
  WriteMultilineText("line", Description);
  for (const auto& input : Inputs) {
    Svc.zpxWriteWordStringTextA("input", input->Name.c_str());
    if (full) {
      Svc.zpxWriteBlockDataTextA(nullptr, 1);
      WriteMultilineText("text", input->Text);
      input->Transfer.SaveText("transnum", "transparam");
    }
    Svc.zpxWriteBlockDataTextA(nullptr, 1);
  }
  if (full) {
    // The result must be written before the block's own transfer: on reading, "result" ends the
    // last input, and without it the transfer words would go to that input.
    WriteMultilineText("result", ResultText);
    Transfer.SaveText("transnum", "transparam");
  }
  Svc.zpxWriteWordValueTextA("version", 1);
  Svc.zpxWriteWordStringTextA("fcols", FCols.c_str());
  Svc.zpxWriteWordStringTextA("vcols", VCols.c_str());
  if (!IndexVars.isEmpty()) {
    QString list;
    for (const QString& name : IndexVars) list += name + u'\n';
    Svc.zpxWriteWordStringTextA("indexvars", UStrToUtf8(list).c_str());
  }
  Svc.zpxWriteWordValueTextA("index", Index);
  Svc.zpxWriteWordValueTextA("indexop", IndexOp);
  Svc.zpxWriteWordValueTextA("indexconn", IndexConn ? 1 : 0);
  Svc.zpxWriteWordValueTextA("connvarset", ConnVarSet ? 1 : 0);
  Svc.zpxWriteWordStringTextA("connvarname", ConnVarName.c_str());
  Svc.zpxWriteWordValueTextA("connvarindex", ConnVarIndex ? 1 : 0);
  Svc.zpxWriteWordStringTextA("tr_text", TrText.c_str());
  Svc.zpxWriteWordValueTextA("tr_mode", TrMode);
  Svc.zpxWriteWordValueTextA("indextitle", IndexTitle ? 1 : 0);
  Svc.zpxWriteWordValueTextA("indextitlerepl", IndexTitleRepl ? 1 : 0);
  Svc.zpxWriteWordStringTextA("indextitletxt", IndexTitleTxt.c_str());
}

// Reads the words into the fields, fits the inputs to the operation's text and composes. An empty
// text returns after the resets, without composing.
void TMultiFuncOpData::LoadText(void* block, const char* text, int32_t context) {
  TrMode = 0;
  ResultText.clear();
  Description.clear();
  Inputs.clear();
  IndexVars.clear();
  Index = 0;
  IndexOp = 0;
  IndexConn = true;
  ConnVarSet = false;
  if (!text || !*text) return;

  int32_t version = 0;
  bool reset = false;
  // The input that "text" and the transfer words belong to; while null, transfer words go to the
  // block's own transfer. It points to the input object, so it survives the growth of Inputs.
  TMultiFuncOpInput* present = nullptr;
  TStateWordReader reader(text);
  std::string word;
  while (reader.Next(&word)) {
    if (word == "line") {
      // A long text is saved as several words of the same name, so the pieces are joined.
      Description += reader.Text();
    } else if (word == "result") {
      ResultText += reader.Text();
      present = nullptr;
    } else if (word == "version") {
      version = reader.Integer();
    } else if (word == "fcols") {
      FCols = reader.Text();
    } else if (word == "vcols") {
      VCols = reader.Text();
    } else if (word == "input") {
      const std::string name = reader.Text();
      present = nullptr;
      if (!name.empty()) {
        Inputs.push_back(std::make_unique<TMultiFuncOpInput>(name));
        present = Inputs.back().get();
        // The constructor has put in the zero function, and the saved pieces must not be appended
        // to it.
        present->Text.clear();
      }
    } else if (word == "text") {
      const std::string piece = reader.Text();
      if (present) present->Text += piece;
    } else if (word == "transnum") {
      const int32_t count = reader.Integer();
      (present ? present->Transfer : Transfer).Reserve(count);
    } else if (word == "transparam") {
      // The transfer reads its parameter from the raw text itself, and the reader goes on where it
      // stopped. A failure discards the stored functions and transfers below.
      int32_t position = reader.Position();
      if (!(present ? present->Transfer : Transfer).LoadText(text, &position)) reset = true;
      reader.SetPosition(position);
    } else if (word == "indexvars") {
      IndexVars = TextToLines(Utf8ToUStr(reader.Text()));
      while (!IndexVars.isEmpty() && IndexVars.back().isEmpty()) IndexVars.removeLast();
    } else if (word == "index") {
      Index = reader.Integer();
    } else if (word == "indexop") {
      IndexOp = reader.Integer();
    } else if (word == "indexconn") {
      IndexConn = reader.Flag();
    } else if (word == "connvarset") {
      ConnVarSet = reader.Flag();
    } else if (word == "connvarindex") {
      ConnVarIndex = reader.Flag();
    } else if (word == "indextitle") {
      IndexTitle = reader.Flag();
    } else if (word == "indextitlerepl") {
      IndexTitleRepl = reader.Flag();
    } else if (word == "connvarname") {
      ConnVarName = reader.Text();
    } else if (word == "indextitletxt") {
      IndexTitleTxt = reader.Text();
    } else if (word == "tr_text") {
      TrText = reader.Text();
    } else if (word == "tr_mode") {
      TrMode = reader.Integer();
    }
  }
  // An input a saved "input" did not give starts with the zero function
  // (SyncInputs); one saved without its text as well.
  for (auto& input : Inputs)
    if (input->Text.empty()) input->Text = kZeroFunctionText;
  TWv3UserVarsAndFuncs object;
  const QStringList lines = TextToLines(Utf8ToUStr(Description));
  // The operation's text decides which inputs exist: saved inputs it does not name are dropped,
  // missing ones are created, and the order becomes that of the text.
  object.LoadFromText(&lines, false);
  object.MoveParamsToNumVars();
  QStringList names;
  for (int32_t i = 0; i < object.NumVars.Count(); ++i) names << Utf8ToUStr(object.NumVars.At(i)->Name);
  SyncInputs(&names);
  // The inputs keep their names and places but lose what they received, and the result becomes the
  // zero function. A parameter that could not be read has the same effect, so texts and transfers
  // never stay half restored.
  if (context == 5 || context == 7 || reset) {
    for (auto& input : Inputs) {
      input->Text = kZeroFunctionText;
      input->Transfer.Clear();
    }
    ResultText = kZeroFunctionText;
    Transfer.Clear();
  }
  // A text without a version word counts as 0. Its operation is written anew from the parsed set,
  // in which the parameters are already number variables.
  if (version < 1) {
    QStringList written;
    object.SaveFunctionToText(0, &written, false);
    Description = ListTextToUtf8(written);
  }
  std::string result, operation, title;
  // No input counts as received after loading, so that check is skipped. The composed text is
  // dropped and ResultText stays as loaded; the next composition is compared with it.
  ComposeResult(block, &result, &operation, &title, false, true);
}

// Empty when there is nothing to report. Otherwise the receiving error comes first, then the
// composition errors, then the index warning, each on a new line.
QString TMultiFuncOpData::HintText() const {
  if (!RecvError && !ComposeErrors && !IndexWarning) return QString();
  QString text = MultiFuncOpMessage("Msg_ErrorsFound");
  if (RecvError) text += u'\n' + RecvErrorText;
  if (ComposeErrors) text += u'\n' + ComposeErrorText;
  if (IndexWarning) text += u'\n' + MultiFuncOpMessage("Msg_IndexChangingInput");
  return text;
}

}  // namespace wv3
