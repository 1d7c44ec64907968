/*
 * Resolves Types.dat for the current interface language and loads it into the shared
 * SchemeStructTypes.
 */
#include "shell/default_struct_types.h"

#include <QString>
#include "foundation/program_folders.h"
#include "scheme_files/struct_types_form.h"
#include "variables/struct_holder.h"

void LoadDefaultStructTypes() {
  LoadStructTypesFile(SchemeStructTypes, CurrentLanguageFilePath(QStringLiteral("Types.dat")));
}
