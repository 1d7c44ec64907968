/*
 * Wraps the program's service functions for work on blocks: composing the text rectangle, finding
 * variables and links, replacing the variable structure, saving text and showing dialogs, windows
 * and icons. Records passed to be filled carry their size in servSize, which is set before the
 * call. The composed text, the dialog's answer and the structure editor are released here once
 * used.
 */
#include "block_helpers.h"

#include <cstring>

#include "foundation/utf_codec.h"
#include "helper_language.h"
#include "library_state.h"
#include "wv3_string.h"

namespace wv3 {

void SetBlockTextRectText(void* block, int32_t mode, const char* first, const char* second,
                          bool checked, const char* third) {
  if (!block || mode == TextRectNone) return;
  if (checked && !QueryTextRectOption()) return;
  ZPX_BLOCKTEXTRECTDATA record{};
  record.servSize = sizeof record;
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  if (!Svc.zpxGetBlockTextRectParams(block, &record, &font)) return;
  // This overrides the modes that use the third text as well: TextRectThirdFirst with an empty
  // second text shows the first alone.
  if (!second || !*second) mode = TextRectFirstOnly;
  Wv3_String firstText, secondText, thirdText;
  firstText.Assign(first);
  secondText.Assign(second);
  thirdText.Assign(third);
  // A null second entry means that the text has one part.
  const Wv3_String* order[2] = {&firstText, nullptr};
  switch (mode) {
    case TextRectSecondFirst: order[0] = &secondText, order[1] = &firstText; break;
    case TextRectFirstSecond: order[1] = &secondText; break;
    case TextRectThirdFirst: order[0] = &thirdText, order[1] = &firstText; break;
    case TextRectFirstThird: order[1] = &thirdText; break;
    default: break;
  }
  char* text = nullptr;
  if (order[0]->Text()) Svc.zpxAddToDynStrA(&text, order[0]->Text(), 1);
  if (order[1]) {
    // A blank part loses only the line feed; its own characters are still added below.
    if (!order[0]->IsBlank() && !order[1]->IsBlank()) Svc.zpxAddToDynStrA(&text, "\n", 1);
    if (order[1]->Text()) Svc.zpxAddToDynStrA(&text, order[1]->Text(), 1);
  }
  const char* composed = text ? text : "";
  const char* present = record.TextA ? record.TextA : "";
  if (!(checked && std::strcmp(composed, present) == 0)) {
    // The record and font still hold what the program returned, so only the text changes.
    // `composed` may point into `text`, which is therefore freed after the call.
    record.TextA = composed;
    record.TextW = nullptr;
    Svc.zpxSetBlockTextRectParamsA(block, &record, &font, 1);
  }
  if (text) Svc.zpxFree(text);
}

std::string BlockVarName(void* block, int32_t index) {
  ZPX_VARDESCRIPTION description{};
  description.servSize = sizeof description;
  if (!Svc.zpxGetBlockVar(block, index, &description) || !description.NameA) return std::string();
  return description.NameA;
}

namespace {
// `*varName` is set before the walk and so holds the name even when no link is found. A null
// `connection` asks for the first link, and each link returned is passed back to get the next.
bool FindLinkOfWv3Var(void* block, int32_t index, bool inputs, std::string* varName) {
  const std::string name = BlockVarName(block, index);
  if (varName) *varName = name;
  ZPX_POINTDESCRIPTION point{};
  void* connection = nullptr;
  void* first = nullptr;
  for (;;) {
    // Clearing the record for each link keeps a name left from the previous one out of the
    // comparison.
    point = ZPX_POINTDESCRIPTION{};
    point.servSize = sizeof point;
    void* next = Svc.zpxGetBlockLink(block, connection, inputs ? 1 : 0, inputs ? 0 : 1, &point);
    // A program that does not know the link passed back starts the list
    // over: the walk ends where it began instead of going round for ever.
    if (!next || next == connection || next == first) return false;
    if (!first) first = next;
    connection = next;
    ZPX_CONNDESCRIPTION description{};
    description.servSize = sizeof description;
    Svc.zpxGetConnDescription(connection, &description);
    if (description.Active && point.VarNameA &&
        std::strncmp(point.VarNameA, name.c_str(), name.size()) == 0)
      return true;
  }
}
}  // namespace

bool FindInputLinkOfVar(void* block, int32_t index, std::string* varName) {
  return FindLinkOfWv3Var(block, index, true, varName);
}

bool FindOutputLinkOfVar(void* block, int32_t index, std::string* varName) {
  return FindLinkOfWv3Var(block, index, false, varName);
}

// Each step runs only if the one before succeeded, and the block itself is touched only by the
// last, so a bad description leaves it as it was. The editor is deleted on success and failure
// alike.
int32_t ApplyVarStructure(void* block, const char* description, const char* autoConns) {
  void* editor = Svc.zpxVSCreateEditor();
  if (!editor) return 0;
  int32_t result = Svc.zpxVSCreateByDescrA(editor, description ? description : "");
  if (result && autoConns) result = Svc.zpxVSCreateAutoConnsByDescrA(editor, autoConns);
  if (result) {
    int32_t error = 0;
    result = Svc.zpxVSApplyToBlock(editor, block, &error);
  }
  Svc.zpxDeleteObject(editor);
  return result;
}

void WriteMultilineText(const char* keyword, const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The end is moved past the line feed so that it stays with its line: "a\nb" is written as
    // "a\n" and then "b". An empty text writes nothing.
    end = end == std::string::npos ? text.size() : end + 1;
    Svc.zpxWriteWordStringTextA(keyword, text.substr(start, end - start).c_str());
    Svc.zpxWriteBlockDataTextA(nullptr, 1);
    start = end;
  }
}

uint32_t BlockExtId(void* block) {
  ZPX_BLOCKDESCRIPTION description{};
  description.servSize = sizeof description;
  // An identifier of 0 thus also stands for a block that could not be described.
  if (!Svc.zpxGetBlockDescription(block, &description)) return 0;
  return description.ExtId;
}

bool InputStringDialog(const char* caption, const char* prompt, std::string* text,
                       int32_t width) {
  const QString captionText = Utf8CStrToUStr(caption), promptText = Utf8CStrToUStr(prompt);
  const QString present = Utf8ToUStr(*text);
  ZPX_WCHAR* answer = Svc.zpxInputStringW(UStrChars(captionText), UStrChars(promptText),
                                          UStrChars(present), width);
  // A null answer leaves `*text` unchanged.
  if (!answer) return false;
  *text = WideToUtf8(answer);
  Svc.zpxFree(answer);
  return true;
}

// A 0 may also be the called function's own answer, so it does not prove that the link is missing.
int32_t CallFunctionOfLinkedBlock(const ZPX_FUNCPROVIDERLINK* link, void* data) {
  if (!link || !link->Block) return 0;
  return Svc.zpxCallBlockFunction(link->Block, link->FuncId, data);
}

void ShowBlockInWindow(void* block, bool tellHowToReturn) {
  void* subsystem = Svc.zpxGetParentBlock(block, nullptr);
  // Without a parent subsystem there is no window to open, and the message is left out too.
  if (!subsystem) return;
  Svc.zpxOpenSystemWindow(subsystem);
  Svc.zpxScrollWindowToBlock(block);
  if (Svc.zpxSystemInEditMode()) {
    // The old selection is cleared first; doing it after the next call would deselect the block as
    // well.
    Svc.zpxSelectAll(subsystem, 0, 0);
    Svc.zpxSelectBlock(block, 1, 1);
  }
  if (tellHowToReturn)
    ShowHelperLanguageMessage("PressOkOrEscToReturnIntoSetupWin",
                              "Нажмите OK или клавишу [Esc] для возврата в окно настроек");
}

void DrawStdIconCentered(const ZPX_DRAWDATA* draw, int32_t icon) {
  if (!draw) return;
  int32_t width = 0, height = 0;
  if (!Svc.zpxXGGetStdIconSize(icon, &width, &height)) return;
  // A 32-wide icon in a 100-wide block starts 34 from the left; one larger than the block sticks
  // out on both sides.
  Svc.zpxXGDrawStdIcon(draw->Left + (draw->Width - width) / 2,
                       draw->Top + (draw->Height - height) / 2, icon);
}

}  // namespace wv3
