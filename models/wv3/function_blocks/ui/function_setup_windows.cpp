/*
 * Adapts the general window of variables and functions to blocks that hold a single function,
 * either editable or received over a link. Each entry point parses the function text into the
 * form's set, configures the columns and options, adds the block's appearance and links, and then
 * runs the window. Configuring clears the used marks, so read-only windows mark everything used
 * afterwards. On confirmation the appearance goes back to the record, and an edited function is
 * taken over from the set; a received one is never written back.
 */
#include "function_blocks/ui/function_setup_windows.h"

#include <QApplication>
#include <QStringList>
#include <QTabWidget>
#include <string>

#include "block_helpers.h"
#include "function_blocks/source_windows.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "ui/block_modal.h"
#include "ui/page_visibility.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/var_func_setup_form.h"

namespace wv3 {

namespace {

// The modal result by which the form asks for a block to be shown; RunFunctionWindow loops on it,
// so it is neither a confirmation nor a cancel.
constexpr int kShowBlock = 6;

QString GroupText(const char* group, const char* key, const char* fallback) {
  return LibraryText(group, key, 1, QString::fromUtf8(fallback));
}

// Function 0 is the one these windows edit, as ConfigureFunctionWindow turns the multiple-function
// mode off.
std::string WindowFunctionText(const TWv3UserVarsAndFuncs& set) {
  QStringList lines;
  set.SaveFunctionToText(0, &lines, false);
  return ListTextToUtf8(lines);
}

// The appearance the user set, kept by the block with its argument names.
void StoreTextRect(TVarFuncSetupForm& form, int32_t* mode, std::string* text) {
  const TWv3UserVarsAndFuncs& set = form.VarsAndFuncs;
  form.SaveTextRectToShownBlock(mode, text, set.InputVarsText(), set.OutputVarsText());
}

}  // namespace

// Sets the options by hand rather than relying on the set's earlier state, so it can follow the
// parsing of a text. `columnKeys` must be in the order name, type, value: the titles are matched
// by position with the codes "NTV" and with the fallback texts.
void ConfigureFunctionWindow(TVarFuncSetupForm& form, const char* group, const char* listKey,
                             const char* const columnKeys[3], bool buttons) {
  TWv3UserVarsAndFuncs& set = form.VarsAndFuncs;
  set.ClearUsedMarks();
  set.UseNumVars = false;
  set.UseOutTables = false;
  set.UserFunctions.Multiple = false;
  set.UserFunctions.ConnVarFromList = false;
  set.UserFunctions.ResultVarOptional = true;
  set.UserFunctions.ShowInnerFunctions = false;
  TWv3UserVarList& list = set.SimpleVars;
  list.Title = GroupText(group, listKey, "Аргументы функции");
  static const char* const kColumnDefaults[3] = {"Имя", "Тип", "Значение"};
  list.ColTitles.clear();
  for (int i = 0; i < 3; ++i) list.ColTitles << GroupText(group, columnKeys[i], kColumnDefaults[i]);
  list.ColCount = 3;
  list.ColCodes = "NTV";
  list.ShowAdd = list.ShowUp = list.ShowDown = list.ShowDelete = list.ShowProperties = buttons;
  list.Simple = true;
  list.Flags = 0;
}

// The same form object is run again, so the edits made before the user asked to see a block are
// kept. With the results 6, 6, 1 the window opens three times and 1 is returned.
int RunFunctionWindow(TVarFuncSetupForm& form, void* block) {
  int result = ShowBlockModal(&form, block);
  while (result == kShowBlock) {
    if (form.BlockToShow) ShowBlockInWindow(form.BlockToShow, true);
    result = ShowBlockModal(&form, block);
  }
  return result;
}

// The order matters: ConfigureFunctionWindow clears the used marks, so MarkAllUsed has to come
// after it. The list buttons are off, matching the read-only form.
void ConfigureReceivedFunctionWindow(TVarFuncSetupForm& form, const std::string& functionText) {
  TWv3UserVarsAndFuncs& set = form.VarsAndFuncs;
  ParseFunctionText(functionText, set);
  static const char* const kColumns[3] = {"Col_Name", "Col_Type", "Col_Value"};
  ConfigureFunctionWindow(form, "TFuncParamsOutData", "FuncArgs", kColumns, false);
  set.Caption = GroupText("TFuncParamsOutData", "SetupWinLocked",
                          "Функция и ее аргументы (поступает по связи)");
  set.MarkAllUsed();
  form.ReadOnly = true;
}

void ShowReceivedFunction(const std::string& functionText) {
  TVarFuncSetupForm form(QApplication::activeWindow());
  ConfigureReceivedFunctionWindow(form, functionText);
  form.Setup(1, "0");
  ShowBlockModal(&form, nullptr);
}

// A function that arrives over a link is shown read-only, otherwise it can be edited. Cancelling
// returns 0 before either the appearance or the function is stored.
int32_t ShowInputFuncWindow(ZPX_BLOCKDATA* bd, TInputFuncData& data) {
  void* block = bd ? bd->Block : nullptr;
  const bool fed = IsFedByFunctionSource(block, kSourceInputVar);
  TVarFuncSetupForm form(QApplication::activeWindow());
  TWv3UserVarsAndFuncs& set = form.VarsAndFuncs;
  ParseFunctionText(data.FunctionText(), set);
  static const char* const kColumns[3] = {"VarList_Name", "VarList_Type", "VarList_Value"};
  ConfigureFunctionWindow(form, "InputFunc", "ArgumentsList", kColumns, true);
  set.Caption = fed ? GroupText("InputFunc", "SetupWinLocked",
                                "Функция и ее аргументы (поступает по связи)")
                    : GroupText("InputFunc", "SetupWinEdit", "Ввод функции и ее аргументов");
  set.LogicalValues = data.Logical;
  set.SetHelp(QStringLiteral("$DOCLANG$\\Blocks\\Wv3.ui"), "InputFunc");
  // Placed after ConfigureFunctionWindow, which would otherwise clear these marks again.
  if (fed) {
    set.MarkAllUsed();
    form.ReadOnly = true;
  }
  if (Library.TextRectEnabled && block)
    form.SetTextRectBlock(block, data.TextRectMode, data.TextRectText);
  form.Setup(1, fed ? "0" : "");
  if (block) form.ShowLinks(block, kSourceInputVar);
  const int32_t confirmed = RunFunctionWindow(form, block) == 1 ? 1 : 0;
  if (!confirmed) return 0;
  if (form.TextRectShown()) StoreTextRect(form, &data.TextRectMode, &data.TextRectText);
  // The set is turned back into text only for an editable window; with a link the appearance alone
  // is stored.
  if (!form.ReadOnly) TakeEditedFunction(bd, data, WindowFunctionText(set));
  return 1;
}

// The function is read-only here whether or not one arrives, so the appearance is the one thing a
// confirmation can change. Its page is offered when the option is on, there is a block and the
// parent system may be edited.
int32_t ShowParamsOutSetupWindow(ZPX_BLOCKDATA* bd, TFuncParamsOutData& data) {
  void* block = bd ? bd->Block : nullptr;
  const bool fed = IsFedByFunctionSource(block, kParamsOutInputVar);
  TVarFuncSetupForm form(QApplication::activeWindow());
  ConfigureReceivedFunctionWindow(form, data.FunctionText());
  if (Library.TextRectEnabled && block && Svc.zpxCanEditSystem(Svc.zpxGetParentBlock(block, nullptr)))
    form.SetTextRectBlock(block, data.TextRectMode, data.TextRectText);
  form.Setup(1, "0");
  if (block) form.ShowLinks(block, kParamsOutInputVar);
  if (!fed && !form.TextRectShown()) {
    // Nothing arrives and the scheme may not be edited: nothing to show.
    ShowLibraryMessage("NoInputFunctionAtBlock",
                       QStringLiteral("На этот блок функция сейчас не поступает"), QString(), 48);
    return 0;
  }
  // TextRectShown is certain here, since the case without it returned above; the appearance page
  // can therefore be made current once the other two are hidden.
  if (!fed) {
    // Nothing arrives: only the appearance is there to set.
    for (QWidget* page : {form.VarTabSheet, form.FuncTabSheet})
      SetPageShown(form.PageControl1, form.PageControl1->indexOf(page), false);
    form.PageControl1->setCurrentWidget(form.TextRectTabSheet);
  }
  // Any final result other than 1 counts as a cancel, so callers see just 0 or 1.
  const int32_t confirmed = RunFunctionWindow(form, block) == 1 ? 1 : 0;
  if (confirmed && block && form.TextRectShown())
    StoreTextRect(form, &data.TextRectMode, &data.TextRectText);
  return confirmed;
}

// Two plain assignments, run by the constant below during static initialisation; repeating the
// call changes nothing.
void InstallFunctionSetupWindows() {
  SourceWindowHook = &ShowInputFuncWindow;
  ParamsOutWindowHook = &ShowParamsOutSetupWindow;
}

namespace {
// The library's windows are there once it is loaded.
const bool kFunctionSetupWindowsInstalled = (InstallFunctionSetupWindows(), true);
}  // namespace

}  // namespace wv3
