/*
 * Combines two function texts into one. AcceptTwoFuncOffer stores an arriving text, fills in a
 * zero for an unconnected input where the operation allows it, and calls ComposeTwoFunctions once
 * enough has arrived; the result is then sent to the output. Composing parses the texts, joins
 * their variables into one set, adds the functions to it as inner ones and writes a new body that
 * calls them. Problems are collected in the data's error fields, which the hint text reads.
 */
#include "function_blocks/two_func_op_data.h"

#include "block_helpers.h"
#include "function_blocks/state_words.h"
#include "number_texts.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_declarations.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/transfer_records.h"
#include "userfuncs/user_name_rules.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

TTwoFuncOpWindowFn TwoFuncOpWindowHook = nullptr;

namespace {

const char kZeroText[] = "0.0";

// The parameters of a function's arguments, with no block variables of
// their own: the block declares none for them, so that a parameter that
// arrives is never written into the block's variables.
void RebuildTransfer(const TWv3UserVarList& vars, Wv3_FuncTransfer& transfer) {
  DeclareArgumentInputs(vars, nullptr, transfer, nullptr, 0, -1);
}

// Both the flag and the exact text "0.0" count; a zero text of another form is composed as an
// ordinary constant.
bool IsZero(bool zero, const std::string& text) { return zero && text == kZeroText; }

std::string Trimmed(const std::string& text) {
  return UStrToUtf8(Utf8ToUStr(text).trimmed());
}

const char* SignOf(int32_t op) {
  switch (op) {
    case TwoFuncAdd: return "+";
    case TwoFuncSubtract: return "-";
    case TwoFuncMultiply: return "*";
    case TwoFuncDivide: return "/";
    case TwoFuncPower: return "^";
    default: return "?";
  }
}

void ClashError(TTwoFuncOpData& data, const std::string& name) {
  AddCompositionError(data, "Переменную " + name + " не удалось объединить: разные типы в F1 и F2");
}

// Join 2: each variable of one function renamed, fixed or kept by its
// replacement list.
void JoinByReplacements(TTwoFuncOpData& data, TWv3UserVarList& result, const TWv3UserVarList& vars,
                        const QStringList* list, int which, QStringList* names) {
  // Each pass appends exactly one entry to `names`, also on an error, because the list becomes the
  // call's arguments by position. With F1(x, y) and the line "x=2", the entries are the literal
  // for 2 and then y, and F1 adds no x to the result's variables.
  for (int32_t i = 0; i < vars.Count(); ++i) {
    const TWv3UserVar& v = *vars.At(i);
    // The marker stands for F2's call, which CallText puts in its place; the substituted variable
    // is not added to the result.
    if (which == 1 && data.Op == TwoFuncSubstitute && v.Name == data.Subst) {
      names->append(QStringLiteral("@"));
      continue;
    }
    const std::string replacement = ReplacementOf(list, v.Name);
    if (replacement.empty()) {
      if (!AddOrMergeVar(result, v.Name, v.Type, false, names, v.Value)) ClashError(data, v.Name);
    } else if (IsNumberText(replacement)) {
      if (v.Type == 'V' || v.Type == 'P') {
        names->append(Utf8ToUStr(ValueToCppLiteral(replacement)));
      } else {
        AddOrMergeVar(result, v.Name, v.Type, false, names, v.Value);
        AddCompositionError(data, "Замена переменной " + v.Name + " в F" + std::to_string(which) +
                                      " на константу невозможна: переменная не числового типа");
      }
    } else if (CheckUserNameRules(Utf8ToUStr(replacement), QString(), false, 0, true)) {
      if (!AddOrMergeVar(result, replacement, v.Type, false, names, v.Value))
        AddCompositionError(data, "Переменную " + replacement + " не удалось объединить с " +
                                      v.Name + ": разные типы");
    } else {
      AddOrMergeVar(result, v.Name, v.Type, false, names, v.Value);
      AddCompositionError(data, "Недопустимое имя переменной замены: " + replacement);
    }
  }
}

// With the arguments a and @ and the substituted text g(b), an inner function called f gives
// f(a,g(b)).
std::string CallText(const TWv3GeneralUserFunction* inner, const QStringList& arguments,
                     const std::string& substituted) {
  std::string call = inner->CallIdentifier() + "(";
  for (int i = 0; i < arguments.size(); ++i) {
    if (i) call += ",";
    call += arguments[i] == QStringLiteral("@") ? substituted : UStrToUtf8(arguments[i]);
  }
  return call + ")";
}

// Builds the body from the two call texts. A zero F1 is dropped for addition but kept for
// subtraction, where "0.0-" supplies the sign. Division stores the divisor in _v_1 so that F2 is
// evaluated once, and returns zpxcppHugeDouble when the divisor is 0 or that value itself. An
// unknown operation still yields a body, with `known` false for the caller to report.
std::string BodyOf(const TTwoFuncOpData& data, const std::string& c1, const std::string& c2,
                   bool* known) {
  *known = true;
  const bool f1Zero = IsZero(data.F1Zero, data.F1ZeroText);
  const bool f2Zero = IsZero(data.F2Zero, data.F2ZeroText);
  switch (data.Op) {
    case TwoFuncAdd:
      if (f1Zero) return "return " + c2 + ";";
      if (f2Zero) return "return " + c1 + ";";
      return "return " + c1 + "+" + c2 + ";";
    case TwoFuncSubtract:
      if (f2Zero) return "return " + c1 + ";";
      return "return " + c1 + "-" + c2 + ";";
    case TwoFuncMultiply:
      return "return " + c1 + "*" + c2 + ";";
    case TwoFuncDivide:
      return "double _v_1;\n_v_1=" + c2 +
             ";\nif(_v_1==0.0 || _v_1==zpxcppHugeDouble) return zpxcppHugeDouble;\nreturn " + c1 +
             "/_v_1;";
    case TwoFuncSubstitute:
      return "return " + c1 + ";";
    case TwoFuncPower:
      return "return pow(" + c1 + "," + c2 + ");";
    default:
      *known = false;
      return "return zpxcppHugeDouble;";
  }
}

}  // namespace

// Finds the first "name=replacement" line whose name matches without regard to case: "x=2" gives
// "2" for X. An empty answer means no replacement, whether no line matched or nothing follows the
// equals sign; lines without one are passed over.
std::string ReplacementOf(const QStringList* list, const std::string& name) {
  if (!list) return std::string();
  const QString wanted = Utf8ToUStr(name);
  for (const QString& line : *list) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    if (line.left(eq).compare(wanted, Qt::CaseInsensitive) == 0) return UStrToUtf8(line.mid(eq + 1));
  }
  return std::string();
}

// Adds a variable or shares one already there. If the list has x of type V, a second x of type V
// is shared; with `copy` it gets a unique name and the answer is true; x of another type without
// `copy` also gets a unique name, but the answer is false. So a clash still leaves a variable and
// one entry in `names`.
bool AddOrMergeVar(TWv3UserVarList& list, const std::string& name, char kind, bool copy,
                   QStringList* names, const std::string& value) {
  const TWv3UserVar* found = list.FindByName(name);
  if (!found || (found->Type == kind && !copy)) {
    if (!found) {
      TWv3UserVar* v = list.AddNewVar();
      v->Name = name;
      v->Type = kind;
      v->Value = value;
    }
    if (names) names->append(Utf8ToUStr(name));
    return true;
  }
  const std::string unique = list.MakeUniqueVarName(name, nullptr, nullptr);
  TWv3UserVar* v = list.AddNewVar();
  v->Name = unique;
  v->Type = kind;
  v->Value = value;
  if (names) names->append(Utf8ToUStr(unique));
  return copy;
}

void AddCompositionError(TTwoFuncOpData& data, const std::string& text) {
  if (!data.CompositionErrorText.empty()) data.CompositionErrorText += "\n";
  data.CompositionErrorText += text;
  data.CompositionError = true;
}

void ComposeTwoFunctions(TTwoFuncOpData& data, std::string* result) {
  result->clear();
  data.CompositionError = false;
  data.CompositionErrorText.clear();
  const bool f1Zero = IsZero(data.F1Zero, data.F1ZeroText);
  const bool f2Zero = IsZero(data.F2Zero, data.F2ZeroText);
  // With one side zero the other function is passed on word for word. Replacements rule this out,
  // as they may rename or fix its variables, and 0 - F2 is absent because it has to be composed.
  if (data.Join != JoinReplacements) {
    if (data.Op == TwoFuncAdd && f1Zero) {
      *result = data.F2Text;
      return;
    }
    if ((data.Op == TwoFuncAdd || data.Op == TwoFuncSubtract) && f2Zero) {
      *result = data.F1Text;
      return;
    }
  }

  TWv3UserVarsAndFuncs s1, s2, r;
  bool parsed = true;
  if (!data.F1Zero) {
    const QStringList lines = TextToLines(Utf8ToUStr(data.F1Text));
    parsed = s1.LoadFromText(&lines, false);
  }
  if (parsed && !data.F2Zero) {
    const QStringList lines = TextToLines(Utf8ToUStr(data.F2Text));
    parsed = s2.LoadFromText(&lines, false);
  }
  if (!parsed) {
    AddCompositionError(data, "Ошибка импорта функций (1)");
    return;
  }
  if (data.F1Zero) data.F1Trans.Clear();
  else RebuildTransfer(s1.SimpleVars, data.F1Trans);
  if (data.F2Zero) data.F2Trans.Clear();
  else RebuildTransfer(s2.SimpleVars, data.F2Trans);

  QStringList a1, a2;
  if (data.Join == JoinReplacements) {
    JoinByReplacements(data, r.SimpleVars, s1.SimpleVars, data.R1.get(), 1, &a1);
    JoinByReplacements(data, r.SimpleVars, s2.SimpleVars, data.R2.get(), 2, &a2);
  } else {
    // F1's variables go into the empty result first, so they keep their names, value kinds and
    // order; F2's are then merged, and the names they end up with go to `a2`.
    for (int32_t i = 0; i < s1.SimpleVars.Count(); ++i) {
      const TWv3UserVar& v = *s1.SimpleVars.At(i);
      if (data.Op == TwoFuncSubstitute && v.Name == data.Subst) {
        a1.append(QStringLiteral("@"));
        continue;
      }
      TWv3UserVar* copy = r.SimpleVars.AddNewVar();
      copy->Name = v.Name;
      copy->Type = v.Type;
      copy->Value = v.Value;
      copy->ValueKind = v.ValueKind;
      copy->Order = v.Order;
      a1.append(Utf8ToUStr(v.Name));
    }
    for (int32_t i = 0; i < s2.SimpleVars.Count(); ++i) {
      const TWv3UserVar& v = *s2.SimpleVars.At(i);
      if (!AddOrMergeVar(r.SimpleVars, v.Name, v.Type, data.Join == JoinCopy, &a2, v.Value))
        ClashError(data, v.Name);
    }
  }

  TWv3GeneralUserFunction *i1 = nullptr, *i2 = nullptr;
  const int32_t index1 = data.F1Zero ? 0 : r.ComposeFunction(s1, "f1", &i1);
  const int32_t index2 = data.F2Zero ? 0 : r.ComposeFunction(s2, "f2", &i2);
  if (index1 < 0 || index2 < 0 || (!data.F1Zero && !i1) || (!data.F2Zero && !i2)) {
    AddCompositionError(data, "Ошибка импорта функций (2)");
    return;
  }
  // c2 has to exist before c1, which contains it when substituting. For inner functions called f
  // and g that share the variable x, multiplying gives "return f(x)*g(x);" and substituting g for
  // x gives "return f(g(x));".
  const std::string c2 = data.F2Zero ? data.F2ZeroText : CallText(i2, a2, std::string());
  const std::string c1 = data.F1Zero ? data.F1ZeroText : CallText(i1, a1, c2);
  TWv3UserFunction* function = r.UserFunctions.GetOrCreate(0);
  if (!function) {
    AddCompositionError(data, "Ошибка импорта функций (3)");
    return;
  }
  bool known = true;
  function->Body = BodyOf(data, c1, c2, &known);
  // This error, like a type clash, does not stop the composition: the function is still built, and
  // the error is shown beside it.
  if (!known) AddCompositionError(data, "Неизвестная операция");
  if (data.Op == TwoFuncSubstitute) {
    // Titles "sin x" and "t" with x substituted give "(sin x|x=(t))"; addition gives "(sin x) +
    // (t)".
    if (i1 && i2)
      function->Title = "(" + Trimmed(i1->Title) + "|" + data.Subst + "=(" + Trimmed(i2->Title) + "))";
  } else {
    const std::string t1 = data.F1Zero ? Trimmed(data.F1ZeroText) : i1 ? Trimmed(i1->Title) : "";
    const std::string t2 = data.F2Zero ? Trimmed(data.F2ZeroText) : i2 ? Trimmed(i2->Title) : "";
    function->Title = "(" + t1 + ") " + SignOf(data.Op) + " (" + t2 + ")";
  }
  QStringList lines;
  r.SaveFunctionToText(0, &lines, false);
  // A result its receivers could not read (names with control characters
  // that came in with a function) is an error, not a function to pass on.
  const std::string composed = ListTextToUtf8(lines);
  TWv3UserVarsAndFuncs check;
  const QStringList sent = TextToLines(Utf8ToUStr(composed));
  // Each error return leaves `*result` empty, and OutTrans keeps its old parameters until the text
  // has passed this check.
  if (!check.LoadFromText(&sent, false)) {
    AddCompositionError(data, "Ошибка импорта функций (4)");
    return;
  }
  *result = composed;
  RebuildTransfer(r.SimpleVars, data.OutTrans);
}

void UpdateTwoFuncSourceLinks(void* block, TTwoFuncOpData& data) {
  data.F1Fed = IsFedByFunctionSource(block, kTwoFuncF1Var);
  data.F2Fed = IsFedByFunctionSource(block, kTwoFuncF2Var);
  data.SourcesKnown = true;
}

void AcceptTwoFuncOffer(void* block, TTwoFuncOpData& data, const Wv3_AcceptFunctionData* offer) {
  static const QString kBadData = QStringLiteral("Блок-источник передает неверные данные");
  data.InputError = false;
  auto refuse = [&](const QString& text) {
    data.InputError = true;
    data.InputErrorText = text;
  };
  // Sending the result below can bring an offer back to this block before the first one is done,
  // which shows a ring. LoopFound stays set until the switch to calculation mode reports it.
  if (data.AcceptBusy) {
    data.LoopFound = true;
    refuse(QStringLiteral("Блоки замкнуты в кольцо"));
    return;
  }
  if (!offer || !WV3_COVERS(offer, ReceiverVar) || !offer->Texts || offer->TextCount < 1 ||
      !offer->Texts[0]) {
    refuse(kBadData);
    return;
  }
  if (!data.SourcesKnown) UpdateTwoFuncSourceLinks(block, data);
  if (!data.F1Fed || !data.F2Fed) {
    // Addition and subtraction can go on with 0.0 for a missing side; the other operations refuse.
    // The zero side is marked as received at each offer, since composing clears the marks, so one
    // arriving function is enough.
    if (data.Op != TwoFuncAdd && data.Op != TwoFuncSubtract) {
      refuse(QStringLiteral("Нет данных на одном из входов блока"));
      return;
    }
    if (!data.F2Fed) {
      data.F2Zero = data.F2Received = true;
      data.F2ZeroText = kZeroText;
    }
    if (!data.F1Fed) {
      data.F1Zero = data.F1Received = true;
      data.F1ZeroText = kZeroText;
    }
  }
  if (offer->ReceiverVar == kTwoFuncF1Var) {
    data.F1Text = offer->Texts[0];
    data.F1Received = true;
  } else if (offer->ReceiverVar == kTwoFuncF2Var) {
    data.F2Text = offer->Texts[0];
    data.F2Received = true;
  } else {
    refuse(kBadData);
    return;
  }
  data.AcceptBusy = true;
  try {
    // With SendKind 0 the block waits for both sides: F1 arriving alone is just stored, F2 then
    // composes and clears both marks for the next round. With any other kind it composes at once,
    // using the text last stored for the other input.
    if (offer->SendKind != 0 || (data.F1Received && data.F2Received)) {
      data.F1Received = data.F2Received = false;
      std::string result;
      ComposeTwoFunctions(data, &result);
      // An unchanged result does not mark the parent block as modified, but it is sent on all the
      // same, as is the empty text of a failed composition.
      if (result != data.ResultText) {
        data.ResultText = result;
        Svc.zpxSetSysModifiedFlag(Svc.zpxGetParentBlock(block, nullptr), 1);
        Svc.zpxSetSystemInt(2, 1);
      }
      SendFunctionText(block, kTwoFuncOutputVar, offer->SendKind, data.ResultText.c_str(), nullptr);
    }
  } catch (...) {
  }
  data.AcceptBusy = false;
}

void SaveTwoFuncOpState(const TTwoFuncOpData& data) {
  WriteMultilineText("line1", data.F1Text);
  WriteMultilineText("line2", data.F2Text);
  WriteMultilineText("liner", data.ResultText);
  Svc.zpxWriteWordValueTextA("op", data.Op);
  Svc.zpxWriteWordValueTextA("join", data.Join);
  Svc.zpxWriteWordStringTextA("subst", data.Subst.c_str());
  // This number tells LoadTwoFuncOpState that the parameter lists were saved too and need no
  // rebuilding.
  Svc.zpxWriteWordValueTextA("version", 1);
  auto writeList = [](const char* key, const QStringList* list) {
    if (!list) return;
    for (const QString& line : *list) {
      const QString trimmed = line.trimmed();
      if (trimmed.isEmpty()) continue;
      Svc.zpxWriteBlockDataTextA(nullptr, 1);
      Svc.zpxWriteWordStringTextA(key, UStrToUtf8(trimmed).c_str());
    }
  };
  writeList("r1", data.R1.get());
  writeList("r2", data.R2.get());
  Svc.zpxWriteBlockDataTextA(nullptr, 1);
  // The loader files "transparam" words under the section named last, so each section word has to
  // come before its own parameters.
  Svc.zpxWriteBlockDataTextA("outtrans", 1);
  data.OutTrans.SaveText("transnum", "transparam");
  Svc.zpxWriteBlockDataTextA(nullptr, 1);
  Svc.zpxWriteBlockDataTextA("f1trans", 1);
  data.F1Trans.SaveText("transnum", "transparam");
  Svc.zpxWriteBlockDataTextA(nullptr, 1);
  Svc.zpxWriteBlockDataTextA("f2trans", 1);
  data.F2Trans.SaveText("transnum", "transparam");
}

// Clears texts, parameters and replacement lists first, so a null or empty text leaves them empty.
// Op, Join and Subst are not reset and keep their values when the text has no word for them.
void LoadTwoFuncOpState(TTwoFuncOpData& data, const char* text) {
  int32_t version = -1;
  data.ResultText.clear();
  data.F1Text.clear();
  data.F2Text.clear();
  data.OutTrans.Clear();
  data.F1Trans.Clear();
  data.F2Trans.Clear();
  data.R1.reset();
  data.R2.reset();
  if (!text || !*text) return;

  bool rebuild = false;
  Wv3_FuncTransfer* current = nullptr;
  TStateWordReader reader(text);
  std::string word;
  auto addLine = [&](std::unique_ptr<QStringList>& list) {
    if (!list) list = std::make_unique<QStringList>();
    list->append(Utf8ToUStr(reader.Text()));
  };
  while (reader.Next(&word)) {
    if (word == "line1") data.F1Text += reader.Text();
    else if (word == "line2") data.F2Text += reader.Text();
    else if (word == "liner") data.ResultText += reader.Text();
    else if (word == "op") data.Op = reader.Integer();
    else if (word == "join") data.Join = reader.Integer();
    else if (word == "version") version = reader.Integer();
    else if (word == "subst") data.Subst = reader.Text();
    else if (word == "r1") addLine(data.R1);
    else if (word == "r2") addLine(data.R2);
    else if (word == "outtrans") current = &data.OutTrans;
    else if (word == "f1trans") current = &data.F1Trans;
    else if (word == "f2trans") current = &data.F2Trans;
    else if (word == "transnum") {
      const int32_t count = reader.Integer();
      if (current) current->Reserve(count);
    } else if (word == "transparam") {
      int32_t position = reader.Position();
      if (!current || !current->LoadText(text, &position)) rebuild = true;
      reader.SetPosition(position);
    }
  }
  // Without version 1 or higher, or after a single parameter that could not be read, all three
  // texts are parsed and written again and their parameter lists built from the variables.
  if (version >= 1 && !rebuild) return;
  struct TPair {
    std::string* Text;
    Wv3_FuncTransfer* Transfer;
  } pairs[] = {{&data.ResultText, &data.OutTrans},
               {&data.F1Text, &data.F1Trans},
               {&data.F2Text, &data.F2Trans}};
  for (const TPair& p : pairs) {
    TWv3UserVarsAndFuncs set;
    const QStringList lines = TextToLines(Utf8ToUStr(*p.Text));
    set.LoadFromText(&lines, false);
    QStringList written;
    set.SaveFunctionToText(0, &written, false);
    *p.Text = ListTextToUtf8(written);
    RebuildTransfer(set.SimpleVars, *p.Transfer);
  }
}

QString TwoFuncOpHintText(const TTwoFuncOpData& data) {
  if (!data.InputError && !data.CompositionError) return QString();
  QString text = QStringLiteral("Обнаружены ошибки:\n");
  if (data.InputError) text += data.InputErrorText;
  if (data.InputError && data.CompositionError) text += u'\n';
  if (data.CompositionError) text += Utf8ToUStr(data.CompositionErrorText);
  return text;
}

}  // namespace wv3
