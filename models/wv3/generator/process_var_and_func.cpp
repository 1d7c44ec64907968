/*
 * Serves numbered requests about model descriptions: reading their functions, generating model
 * text, merging received functions into a model file, translating titles and comparing functions.
 * The exported call switches on the mode, and an extended call goes to ServeTemplateRequest, which
 * wraps the record's input texts, runs one request and hands the collected answer texts and the
 * result back through the same record. The variable and function sets built here live for a single
 * request. What lasts between requests is the data kept in the module's ModuleData slot and the
 * setup-window handler.
 */
#include "generator/process_var_and_func.h"
#include "library_exports.h"

#include <QFileInfo>
#include <QStringList>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "foundation/utf_codec.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "tools/update_ac_models.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/text_rect_text.h"

namespace wv3 {

namespace {

// The request's input texts.
class TRequestTexts {
 public:
  explicit TRequestTexts(const ZPX_TOOLEXTCALLDATA& record) : Record(record) {}
  // Without an array the count is zero whatever NInStrings says, so loops over the texts need no
  // check of their own.
  int32_t Count() const { return Record.InStringsW ? Record.NInStrings : 0; }
  bool Has(int32_t i) const { return i < Count() && Record.InStringsW[i]; }
  // Whether there are `minimum` texts and each of `required` is there.
  bool Holds(int32_t minimum, std::initializer_list<int32_t> required) const {
    if (!Record.InStringsW || Record.NInStrings < minimum) return false;
    for (int32_t i : required)
      if (!Has(i)) return false;
    return true;
  }
  // A missing text reads as an empty one, so a request may ask for an optional text without
  // testing for it first.
  QString Text(int32_t i) const { return Has(i) ? UStrFromChars(Record.InStringsW[i]) : QString(); }
  std::string Utf8(int32_t i) const { return UStrToUtf8(Text(i)); }
  QStringList Lines(int32_t i) const { return TextToLines(Text(i)); }

 private:
  // Only a reference is kept, so the record must outlive this object.
  const ZPX_TOOLEXTCALLDATA& Record;
};

// The answer's texts, handed over as texts of the program (null stays
// null) when the request is done.
class TAnswerTexts {
 public:
  void Add(const std::string& text) { Texts.push_back(Svc.zpxDynStrCopyA(text.c_str())); }
  // A text the program already holds.
  void AddOwned(char* text) { Texts.push_back(text); }
  // Moves the collected texts into the record, which owns them and the array from then on. With no
  // texts the record's output fields are not touched.
  void Give(ZPX_TOOLEXTCALLDATA& record) {
    if (Texts.empty()) return;
    auto** array = static_cast<char**>(
        Svc.zpxAllocate(static_cast<int32_t>(Texts.size() * sizeof(char*))));
    if (!array) {
      // Without the array nobody could reach the copies, so they are freed here and the record
      // gets no texts.
      for (char* text : Texts) Svc.zpxFree(text);
      Texts.clear();
      return;
    }
    for (size_t i = 0; i < Texts.size(); ++i) array[i] = Texts[i];
    record.OutStringsA = array;
    record.NOutStrings = static_cast<int32_t>(Texts.size());
    // The pointers now belong to the record; left in the list, they would be freed by the
    // destructor too.
    Texts.clear();
  }
  // Frees what was never handed over, as when a request throws after adding some texts.
  ~TAnswerTexts() {
    for (char* text : Texts) Svc.zpxFree(text);
  }

 private:
  std::vector<char*> Texts;
};

TSetupWindowRequestFn& SetupWindowRequests() {
  static TSetupWindowRequestFn serve = nullptr;
  return serve;
}

std::string DescriptionText(const TWv3UserVarsAndFuncs& set, int32_t index) {
  QStringList lines;
  set.SaveFunctionToText(index, &lines, false);
  return ListTextToUtf8(lines);
}

// The load's result is dropped, so requests built on this answer from whatever the set holds.
// Request 2 loads for itself because it has to answer 0 on failure.
void LoadTexts(TWv3UserVarsAndFuncs& set, const TRequestTexts& in, const char* options = nullptr) {
  set.LoadFromFiles(false, in.Text(1), in.Text(0), options);
}

// Request 3: the function of description text 2 into slot IntParam of the
// model file; written only when its lines change.
int32_t MergeOneFunction(const ZPX_TOOLEXTCALLDATA& record, const TRequestTexts& in) {
  TWv3UserVarsAndFuncs model;
  // The whole model is loaded because writing regenerates the whole file from the set; any failure
  // up to the merge leaves before the file is touched.
  if (!model.LoadFromFiles(true, in.Text(1), in.Text(0), nullptr)) return 0;
  TWv3UserVarsAndFuncs received;
  const QStringList lines = in.Lines(2);
  if (!received.LoadFromText(&lines, false)) return 0;
  if (!model.MergeReceivedFunction(record.IntParam, received)) return 0;
  return model.WriteGeneratedModel(FullFilePathW(in.Text(1)), true) ? 1 : 0;
}

// Request 6: the functions of texts 2, 3, ... into slots 0, 1, ... (an
// empty text keeps its slot), unused variables dropped; written always.
int32_t MergeFunctions(const TRequestTexts& in) {
  TWv3UserVarsAndFuncs model;
  bool ok = model.LoadFromFiles(true, in.Text(1), in.Text(0), nullptr);
  // Text i goes to slot i - 2, so text 4 fills slot 2. The first failure ends the loop, and as the
  // merges happen only in memory, the file then stays as it was.
  for (int32_t i = 2; ok && i < in.Count(); ++i) {
    const QStringList lines = in.Lines(i);
    if (in.Text(i).isEmpty()) continue;
    TWv3UserVarsAndFuncs received;
    ok = received.LoadFromText(&lines, false) && model.MergeReceivedFunction(i - 2, received);
  }
  if (!ok) return 0;
  // The marks are renewed after the last merge, since the merged functions can change which
  // variables are used, and the dropping relies on them.
  model.MarkUsedVars(true);
  model.DropUnusedVars();
  return model.WriteGeneratedModel(FullFilePathW(in.Text(1)), false) ? 1 : 0;
}

// Request 9: the description emptied to one empty function.
int32_t EmptyDescription(const TRequestTexts& in) {
  TWv3UserVarsAndFuncs model;
  if (!model.LoadFromFiles(true, in.Text(1), in.Text(0), nullptr)) return 0;
  for (TWv3UserVarList* list : {&model.NumVars, &model.SimpleVars, &model.ServVars})
    list->Clear(true, false);
  model.UserFunctions.Clear();
  model.OutTables.Clear(false, true);
  // Added after the clearing, so that the written model has exactly one function.
  model.UserFunctions.AddNew();
  model.MarkUsedVars(true);
  model.DropUnusedVars();
  return model.WriteGeneratedModel(FullFilePathW(in.Text(1)), false) ? 1 : 0;
}

// Request 11: the text-rectangle text and the function titles of a model
// file in the interface language; the model file written when any changed.
int32_t TranslateModelTexts(ZPX_TOOLEXTCALLDATA& record, const TRequestTexts& in,
                            TAnswerTexts& out) {
  TWv3UserVarsAndFuncs model;
  if (!model.LoadFromFiles(true, in.Text(1), in.Text(0), nullptr)) return 0;
  // The caller's record may be shorter than this structure; Block is read only when servSize
  // reaches it, and otherwise the request runs with no block.
  const bool coversBlock =
      record.servSize >= static_cast<int32_t>(offsetof(ZPX_TOOLEXTCALLDATA, Block) + 4);
  void* block = coversBlock ? record.Block : nullptr;
  std::string text = in.Utf8(2);
  bool anyChanged = false, textChanged = false;
  int32_t result = 0;
  model.TranslateFunctionTitles(block, record.IntValue, &text, &anyChanged, &textChanged, &result);
  // The text is answered only when it changed; otherwise the record gets no output text.
  if (textChanged) {
    out.Add(text);
    ApplyFunctionTextsToTextRect(model, block, record.IntValue, text);
  }
  // A failed write replaces the translation's own result with 2; when nothing changed, no write is
  // tried.
  if (anyChanged && !model.WriteGeneratedModel(FullFilePathW(in.Text(1)), false)) result = 2;
  return result;
}

}  // namespace

// Setting null turns requests 0 and 7 off again.
void SetSetupWindowRequests(TSetupWindowRequestFn serve) { SetupWindowRequests() = serve; }

// Inside the switch, a plain return leaves the record as it came, while a break hands over the
// texts and sets Result.
void ServeTemplateRequest(ZPX_TOOLEXTCALLDATA* record, TProcessVarAndFuncData* data) {
  if (!record || record->servSize < static_cast<int32_t>(offsetof(ZPX_TOOLEXTCALLDATA, Result) + 4))
    return;
  const TRequestTexts in(*record);
  TAnswerTexts out;
  int32_t result = record->Result;
  switch (record->Command) {
    case 0:
    case 7: {
      if (!in.Holds(2, {0, 1}) || !SetupWindowRequests() || !data) return;
      TSetupWindowAnswer answer = SetupWindowRequests()(*record, data->Windows);
      // An absent text still takes its place as a null, so later texts keep their positions: "a",
      // absent, "b" gives three entries.
      for (const auto& text : answer.Texts) {
        if (text)
          out.Add(*text);
        else
          out.AddOwned(nullptr);
      }
      result = answer.Result;
      break;
    }
    case 1: {
      if (!in.Holds(2, {0, 1})) return;
      TWv3UserVarsAndFuncs set;
      LoadTexts(set, in);
      out.Add(set.FunctionBody(0));
      out.Add(set.VarNamesText(0));
      out.Add(set.VarNamesText(1));
      out.Add(set.FunctionTitle(0));
      result = 1;
      break;
    }
    case 2: {
      if (!in.Holds(3, {0, 1, 2})) return;
      TWv3UserVarsAndFuncs set;
      const std::string options = in.Utf8(2);
      if (!set.LoadFromFiles(false, in.Text(1), in.Text(0), options.c_str())) {
        result = 0;
        break;
      }
      // May be null when nothing was generated; the null keeps the first place, so the description
      // is always the second text.
      out.AddOwned(set.GeneratedModelText());
      out.Add(DescriptionText(set, 0));
      result = 1;
      break;
    }
    case 3:
      if (!in.Holds(3, {0, 1, 2})) return;
      result = MergeOneFunction(*record, in);
      break;
    case 4: {
      if (!in.Holds(2, {0, 1})) return;
      TWv3UserVarsAndFuncs set;
      LoadTexts(set, in);
      out.Add(set.VarNamesText(0));
      out.Add(set.VarNamesText(1));
      // Two variable texts come first, then three per function, so function i starts at output 2 +
      // 3 * i: function 1 has its title at 5, its variable name at 6 and its body at 7.
      for (int32_t i = 0; i < set.UserFunctions.Count(); ++i) {
        out.Add(set.FunctionTitle(i));
        out.Add(set.FunctionConnVarName(i));
        out.Add(set.FunctionBody(i));
      }
      result = 1;
      break;
    }
    case 5: {
      if (!in.Holds(2, {0, 1})) return;
      TWv3UserVarsAndFuncs set;
      LoadTexts(set, in);
      for (int32_t i = 0; i < set.UserFunctions.Count(); ++i) out.Add(DescriptionText(set, i));
      result = 1;
      break;
    }
    case 6:
      if (!in.Holds(2, {0, 1})) return;
      result = MergeFunctions(in);
      break;
    case 8:
      // Only noted here; the user is asked later, in the after-load mode.
      if (data) data->OutdatedModelsSeen = true;
      return;
    case 9:
      if (!in.Holds(2, {0, 1})) return;
      result = EmptyDescription(in);
      break;
    case 10:
      result = Library.TextRectEnabled ? 1 : 0;
      break;
    case 11:
      // Three texts must be counted, but the third may be null and is then read as empty.
      if (!in.Holds(3, {0, 1})) return;
      result = TranslateModelTexts(*record, in, out);
      break;
    case 12: {
      if (!in.Holds(2, {0, 1})) return;
      TWv3UserVarsAndFuncs a, b;
      // Here texts 0 and 1 are themselves the descriptions to compare. One that fails to load
      // gives 0, the same answer as a difference.
      const QStringList first = in.Lines(0), second = in.Lines(1);
      result = a.LoadFromText(&first, false) && b.LoadFromText(&second, false) &&
                       a.SameFunctionText(0, b)
                   ? 1
                   : 0;
      break;
    }
    default:
      return;
  }
  out.Give(*record);
  record->Result = result;
}

int32_t ProcessVarAndFuncCall(int32_t mode, ZPX_TOOLMODULEDATA* module, void* record) {
  auto** own = module ? reinterpret_cast<TProcessVarAndFuncData**>(&module->ModuleData) : nullptr;
  switch (mode) {
    case ZPX_TOOLM_INIT:
      if (own) *own = new TProcessVarAndFuncData();
      break;
    case ZPX_TOOLM_CLEANUP:
      if (own) {
        if (*own) (*own)->Windows.reset();
        delete *own;
        *own = nullptr;
      }
      break;
    case kToolModeAfterLoad:
      // The flag is cleared before the question, so declining it brings no second one until
      // request 8 comes again.
      if (own && *own && (*own)->OutdatedModelsSeen) {
        (*own)->OutdatedModelsSeen = false;
        constexpr int32_t kYes = 6;
        if (ShowLibraryMessage("UpdateOutdatedModels",
                               QStringLiteral("В схеме обнаружены устаревшие модели. Обновить их?"),
                               QString(), 0x44) == kYes)
          UpdateACModelsInScheme(true, false);
      }
      break;
    case kToolModeExtCall:
      // Exceptions end here instead of crossing the exported call; Result is set last, so it then
      // keeps the caller's value.
      try {
        ServeTemplateRequest(static_cast<ZPX_TOOLEXTCALLDATA*>(record), own ? *own : nullptr);
      } catch (...) {
      }
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace wv3

WV3_EXPORT int32_t ProcessVarAndFunc(int32_t mode,
                                                                            ZPX_TOOLMODULEDATA* module,
                                                                            void* record) {
  return wv3::ProcessVarAndFuncCall(mode, module, record);
}
