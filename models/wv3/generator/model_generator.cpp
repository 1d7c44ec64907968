/*
 * Routes the item commands that the base expander does not run itself to the loop expander or the
 * code writer. Both are built afresh for each call around this generator, so what they write
 * shares its limits and markers.
 */
#include "generator/model_generator.h"

#include "generator/function_code_writer.h"
#include "generator/template_item_loops.h"

namespace wv3 {

bool TModelGenerator::RunItemCommand(const TTemplateCommandCall& call, QStringList& output) {
  TFunctionCodeWriter code(*this);
  switch (call.Command) {
    case TTemplateCommand::ForEach:
    case TTemplateCommand::ForOne:
    case TTemplateCommand::Count:
      TTemplateItemLoops(*this).ExpandItemCommand(call, &output);
      return true;
    case TTemplateCommand::FuncClass: code.WriteFunctionClass(call.Arguments, output); return true;
    case TTemplateCommand::IncludeFuncClasses: code.WriteLogicClassIncludes(output); return true;
    case TTemplateCommand::FuncText: code.WriteFunctionText(call.Arguments, output); return true;
    case TTemplateCommand::FuncExport: code.WriteFunctionExport(call.Arguments, output); return true;
    case TTemplateCommand::AllFuncTitles: code.WriteAllFunctionTitles(call.Arguments, output); return true;
    case TTemplateCommand::AllFuncBodies: code.WriteAllFunctionBodies(call.Arguments, output); return true;
    // Makes ExpandCommandLine report the line as no command, so it is written out as ordinary
    // text.
    default: return false;
  }
}

}  // namespace wv3
