#include "scheme_files/scheme_class_section.h"

#include "foundation/text_file_stack.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_files/scheme_file_reader.h"

bool ReadSchemeClassSection(TTextFileStack& reader, TFileLoadParameters& params) {
  auto* target = dynamic_cast<TObjectClassHolder*>(params.Classes);
  if (!target && !params.Classes && params.WholeScheme) {
    target = &SchemeClasses();
    params.Classes = target;
  }
  if (target) return target->ReadText(reader);
  TObjectClassHolder dropped;
  return dropped.ReadText(reader);
}

bool WriteSchemeClassSection(TBaseIO* stream, int32_t level, bool all, TBlock* tree) {
  if (!SchemeProgramServices().ObjectClassesOn()) return true;
  TObjectClassHolder& classes = SchemeClasses();
  if (classes.Count() == 0) return true;
  if (!all) {
    classes.ClearMarks();
    if (auto* sub = dynamic_cast<TMacroBlock*>(tree))
      sub->MarkUsedClasses(classes);
    else if (tree)
      classes.MarkUsed(tree->Classes);
  }
  return classes.WriteText(stream, !all, level);
}
