// The composition of the several-function operation block's result: the
// received functions become inner functions of the operation, every call
// of an input's name in the operation's C body is rewritten into a call of
// its inner function with the full parameter list, and the parameters the
// operation leaves unbound become arguments of the result, indexed when
// asked.

#include <vector>

#include "function_blocks/function_op_data.h"
#include "function_blocks/input_func_data.h"
#include "function_blocks/multi_func_op_data.h"
#include "library_messages.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/c_text_processor.h"
#include "userfuncs/text_words.h"
#include "userfuncs/transfer_declarations.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

// The number tells which step failed: 1 is the operation's own text, 2 the function passed
// through, 3 the composed result read back. With the default text, number 2 gives "Внутренняя
// ошибка (2)".
QString WithNumber(const char* key, int number) {
  return MultiFuncOpMessage(key).replace(QStringLiteral("%d"), QString::number(number));
}

QString WithName(const char* key, const std::string& name) {
  return FormatWithPlaceholders(MultiFuncOpMessage(key), {{"%NAME", name.c_str()}});
}

bool ParseText(TWv3UserVarsAndFuncs& set, const std::string& text) {
  const QStringList lines = TextToLines(Utf8ToUStr(text));
  return set.LoadFromText(&lines, false);
}

// Starts all parameters of an input as bound by the operation; the walk over the calls in
// ComposeInto then disconnects those it leaves unbound.
void MarkAllConnected(Wv3_FuncTransfer& transfer) {
  for (Wv3_FuncTransferParameter& p : transfer.Items) p.Connected = true;
}

}  // namespace

// ComposeInto resets ComposeErrors, so the old flag is kept here first. Only the flag is compared:
// two failures in a row with different texts cause no redraw here.
void TMultiFuncOpData::ComposeResult(void* block, std::string* result, std::string* operation,
                                     std::string* title, bool testCompile, bool skipCheck) {
  const bool failed = ComposeErrors;
  ComposeInto(block, result, operation, title, testCompile, skipCheck);
  if (ComposeErrors != failed) Svc.zpxForceBlockRedraw(block);
}

void TMultiFuncOpData::ComposeInto(void* block, std::string* result, std::string* operation,
                                   std::string* title, bool testCompile, bool skipCheck) {
  // In edit mode the connection is looked up at each composition; outside it the first answer is
  // kept.
  if (!HasIndexIn) {
    IndexInConnected = 0;
  } else if (!IndexInChecked) {
    IndexInConnected = HasSourceConnection(block, kMultiIndexInVar, nullptr) ? 1 : 0;
    if (!Svc.zpxSystemInEditMode()) IndexInChecked = true;
  }
  *result = kZeroFunctionText;
  // Each early return below leaves the zero function set above as the result, so the caller has a
  // text to send on even after a failure.
  ComposeErrors = false;
  ComposeErrorText.clear();
  operation->clear();
  title->clear();

  TWv3UserVarsAndFuncs a;
  if (!ParseText(a, Description) || a.UserFunctions.Count() == 0) {
    ComposeErrorText = WithNumber("Msg_InternalError", 1);
    ComposeErrors = true;
    return;
  }
  // From here on NumVars holds the inputs of the operation: their names, in this order, name and
  // order the block's function inputs.
  a.MoveParamsToNumVars();
  a.ClearUsedMarks();
  TWv3UserFunction* op = a.UserFunctions.At(0);
  *operation = op->Body;
  const std::string opTitle = op->Title;
  // An empty C body with at least one input means the first input's function is the result, under
  // the operation's title.
  const bool passThrough = Utf8ToUStr(op->Body).trimmed().isEmpty() && a.NumVars.Count() > 0;
  op->ClearInner();
  op->Body.clear();

  QStringList names;
  for (int32_t i = 0; i < a.NumVars.Count(); ++i) names << Utf8ToUStr(a.NumVars.At(i)->Name);
  SyncInputs(&names);
  if (!skipCheck) {
    for (const auto& input : Inputs) {
      if (input->Received) continue;
      AddError(WithName("Msg_SyncError", input->Name));
      return;
    }
  }
  // Indexing is ruled out in one case only: IndexConn asks for a connected Index_in and there is
  // none. With IndexConn off the stored Index is used either way.
  const bool indexAllowed = !(IndexConn && IndexInConnected == 0);
  for (int32_t i = 0; i < a.SimpleVars.Count(); ++i) a.SimpleVars.At(i)->InUse = true;

  if (passThrough) {
    // There is a first input here: passThrough needs a NumVar, and SyncInputs has just made one
    // input for each of them.
    TMultiFuncOpInput& first = *Inputs.front();
    if (!ParseText(a, first.Text) || a.UserFunctions.Count() == 0) {
      ComposeErrorText = WithNumber("Msg_InternalError", 2);
      ComposeErrors = true;
      return;
    }
    DeclareArgumentInputs(a.SimpleVars, nullptr, first.Transfer, nullptr, 0, -1);
    op = a.UserFunctions.At(0);
    op->Title = opTitle;
  } else {
    TCIdentList idents, calls;
    TWv3UserVarsAndFuncs b;
    for (const auto& input : Inputs) {
      b.Clear();
      const bool parsed = ParseText(b, input->Text);
      DeclareArgumentInputs(b.SimpleVars, nullptr, input->Transfer, nullptr, 0, -1);
      MarkAllConnected(input->Transfer);
      b.ClearUsedMarks();
      if (!parsed) {
        AddError(WithName("Msg_ErrorAcceptingFunc", input->Name));
        return;
      }
      TWv3GeneralUserFunction* inner = nullptr;
      if (a.ComposeFunction(b, input->Name, &inner) < 0 || !inner) {
        AddError(WithName("Msg_ErrorAddingFunc", input->Name));
        return;
      }
      TCIdent* ident = idents.Add(input->Name);
      ident->Replacement = inner->CallIdentifier();
      for (int32_t p = 0; p < inner->Params.Count(); ++p) {
        const TWv3InnerFunctionParam& param = *inner->Params.At(p);
        // Name and value start out equal. After the rewriting, a value still equal to its name
        // marks a parameter the call did not bind.
        TCIdentParameter* item = AddCTextItem(ident->Params);
        item->Name = param.Name;
        item->Value = param.Name;
        item->Kind = param.Kind;
        item->Type = param.Type;
        if (param.Kind == 'V')
          if (const TWv3UserVar* v = b.SimpleVars.FindByName(param.Name)) item->Extra = v->Value;
      }
    }
    // The rewriting works on a copy, because the caller is to get the C body as it was written.
    std::string body = *operation;
    if (!RewriteCText(body, calls, idents, kCAnyQualifier)) {
      AddError(MultiFuncOpMessage("Msg_ErrorProcessingOperation"));
      return;
    }
    op = a.UserFunctions.At(0);
    op->Body = body;
    op->Title = opTitle;
    for (int32_t c = 0; c < calls.Count(); ++c) {
      // A call carries the name it was emitted under and, as its
      // replacement, the name of the input whose function it calls.
      const TCIdent& call = *calls.At(c);
      TMultiFuncOpInput* input = nullptr;
      FindInput(call.Replacement, &input);
      if (!call.Params) continue;
      for (const auto& e : *call.Params) {
        bool keep = true;
        // A bound parameter can still be needed from outside. If x is given the value 2*x, the
        // body still reads x, so x is declared as an argument and disconnected on the input. If
        // the body no longer mentions the name, the parameter is settled and skipped.
        if (e->Value != e->Name) {
          if (!ScanCTextForIdent(op->Body, e->Name, kCUnqualified)) continue;
          // The name may be in the body only because of another input's call. With x = 5 for input
          // f and x left open for g, the x found belongs to g: f's parameter stays connected, g's
          // is disconnected.
          for (int32_t d = 0; d < calls.Count() && keep; ++d) {
            const TCIdent& other = *calls.At(d);
            if (other.Replacement == call.Replacement || !other.Params) continue;
            if (!FindCTextItemByName(other.Params, e->Name)) continue;
            for (const auto& item : *other.Params)
              if (ScanCTextForIdent(item->Value, e->Name, kCUnqualified)) keep = false;
          }
        }
        if (input && keep) input->Transfer.DisconnectByName(e->Name.c_str());
        // Functions that share an open parameter name share one argument; the first call that
        // reaches it settles its type and value.
        if (!a.SimpleVars.FindByName(e->Name)) {
          TWv3UserVar* v = a.SimpleVars.AddNewVar();
          v->Name = e->Name;
          v->Type = e->Kind;
          v->ValueKind = e->Type;
          v->InUse = false;
          if (e->Kind == 'V') v->Value = e->Extra;
        }
      }
    }
  }
  *title = op->Title;

  const std::string indexText = std::to_string(Index);
  // Index 0 is a valid index; a negative one, such as the default -1 of Index_in, turns the
  // indexing off.
  const bool indexing = IndexOp != 0 && Index >= 0 && indexAllowed;
  if (ConnVarSet) {
    op->ConnVar = textwords::TrimText(ConnVarName);
    if (indexAllowed && ConnVarIndex && IndexOp != 0 && Index >= 0 && !op->ConnVar.empty())
      op->ConnVar += indexText;
  }
  struct TIds {
    int32_t Old, New;
  };
  // One pair for each argument, with both ids equal unless the argument is renamed below.
  std::vector<TIds> ids;
  bool renamed = false;
  if (indexing) {
    for (int32_t i = 0; i < a.SimpleVars.Count(); ++i) {
      TWv3UserVar* v = a.SimpleVars.At(i);
      const int32_t id = Transfer.RegisterName(v->Name);
      ids.push_back({id, id});
      // Mode 2 renames only the arguments listed in IndexVars; other nonzero modes rename them
      // all.
      if (IndexOp == 2 && !IndexVars.contains(Utf8ToUStr(v->Name))) continue;
      const std::string newName = v->Name + indexText;
      // With index 3, x becomes x3. If an x3 exists already, x keeps its name, as two arguments
      // would otherwise merge into one.
      if (a.SimpleVars.FindByName(newName)) continue;
      ReplaceCIdentifier(op->Body, newName, v->Name, kCUnqualified);
      v->SourceName = v->Name;
      v->Name = newName;
      ids.back().New = Transfer.RegisterName(newName);
      renamed = true;
    }
    if (IndexTitle) {
      // With index 3 and the mark "$N", the title "Phase $N" becomes "Phase 3". An empty mark
      // leaves the title alone. Without replacement the index is appended, so "Phase" becomes
      // "Phase3".
      if (IndexTitleRepl) {
        const QString replaced = Utf8ToUStr(IndexTitleTxt).trimmed();
        if (!replaced.isEmpty())
          op->Title = UStrToUtf8(
              Utf8ToUStr(op->Title).replace(replaced, Utf8ToUStr(indexText), Qt::CaseSensitive));
      } else {
        op->Title += indexText;
      }
      *title = op->Title;
    }
  }
  QStringList lines;
  a.SaveFunctionToText(0, &lines, false);
  // A result its receivers could not read back (names with control
  // characters that came in with a function) goes on as the zero function.
  const std::string composed = ListTextToUtf8(lines);
  TWv3UserVarsAndFuncs check;
  const QStringList sent = TextToLines(Utf8ToUStr(composed));
  // This test comes before SetBlockVars, so a result that fails it leaves the block's variables as
  // they were.
  if (!check.LoadFromText(&sent, false)) {
    ComposeErrorText = WithNumber("Msg_InternalError", 3);
    ComposeErrors = true;
    return;
  }
  SetBlockVars(block, a.SimpleVars, &a.ServVars);
  // Done after SetBlockVars, which works on the same Transfer. An item keeps the id of the old
  // name, x, and gets that of x3 as its forward id.
  if (renamed) {
    for (const TIds& id : ids) {
      if (id.New == id.Old) continue;
      for (Wv3_FuncTransferParameter& p : Transfer.Items)
        if (p.NameId == id.Old) p.ForwardNameId = id.New;
    }
  }
  *result = composed;
  // A result equal to the last one is not compiled again. When the compilation fails the zero
  // function goes out, but the variables declared above stay.
  if (testCompile && composed != ResultText &&
      !a.TestCompile(QString::fromUtf8(kFunctionCheckTemplate), block, true)) {
    AddError(MultiFuncOpMessage("Msg_ErrorCompilingResult"));
    *result = kZeroFunctionText;
  }
}

}  // namespace wv3
