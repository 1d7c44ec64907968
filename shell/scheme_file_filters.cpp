/*
 * Joins interface words to fixed name patterns, anew on each call.
 */
#include "shell/scheme_file_filters.h"

#include "interface_texts/general_words.h"

// Qt splits entries at ";;" and patterns at spaces.
QString SchemeOpenDialogFilter() {
  return GeneralWord(gwSystemFiles) + QStringLiteral(" (*.zpx *.txt);;") +
         GeneralWord(gwAllFiles) + QStringLiteral(" (*)");
}

QString SchemeSaveDialogFilter() { return GeneralWord(gwSystemFiles) + QStringLiteral(" (*.zpx)"); }
