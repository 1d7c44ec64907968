/*
 * Loads the display words of the variable types from the language file into the shared name table,
 * then copies two of them into the chooser texts.
 */
#include "variables/var_type_words.h"

#include "foundation/shell_services.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_paths.h"
#include "variables/type_letters.h"

namespace {

struct TVarTypeWordRow {
  const char* Key;
  TVarTypeNameIndex Index;
};

constexpr TVarTypeWordRow kWords[] = {
    {"Vartype_Matrix_Sel", VtnMatrix},     {"Vartype_Matrix_Disp", VtnMatrixLower},
    {"Vartype_Array_Sel", VtnArray},       {"Vartype_Array_Disp", VtnArrayLower},
    {"Vartype_Logical_Sel", VtnLogical},   {"Vartype_Logical_Disp", VtnLogicalLower},
    {"Vartype_Signal_Sel", VtnSignal},     {"Vartype_Signal_Disp", VtnSignalLower},
    {"Vartype_String_Sel", VtnString},     {"Vartype_String_Disp", VtnStringLower},
    {"Vartype_Runtime_Sel", VtnRuntime},   {"Vartype_Runtime_Disp", VtnRuntimeLower},
    {"Vartype_Bytes_Disp", VtnByteBlock},
};

}  // namespace

void TranslateVarTypeWords() {
  // Starting from the built-in words keeps a repeated call from leaving words of the previous
  // language where the new file has none.
  ResetDisplayNameTable();
  TInterfaceGroupHolder holder;
  const QString path = GetLanguageFilePath();
  if (!path.isEmpty() && holder.LoadGroup(path, "General")) {
    for (const TVarTypeWordRow& row : kWords) {
      holder.Object = holder.Group->FindObject(row.Key);
      // The current word goes in as the default, so an unreplaced text is stored back unchanged.
      QString text = DisplayNameTable(row.Index);
      holder.ReplaceText(kTextCaption, text);
      SetDisplayNameTableEntry(row.Index, text);
    }
  }
  // Done even when no file was loaded, so the choosers match the reset table.
  VarTypeChooserTexts[0] = DisplayNameTable(VtnMatrix);
  VarTypeChooserTexts[1] = DisplayNameTable(VtnArray);
}
