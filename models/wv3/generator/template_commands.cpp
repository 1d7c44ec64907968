/*
 * Holds the table of template commands and finds the entry whose name a command text begins with.
 */
#include "generator/template_commands.h"

#include <cstring>

namespace wv3 {

namespace {

// Names are matched as prefixes in this order, so a name that begins with another one must stand
// before it: a new "Wv3CMD_SETALL" placed after "Wv3CMD_SET" would never be found. Block output
// does not imply an end line; Wv3_FUNCCLASS has the one without the other.
constexpr TTemplateCommandInfo kCommands[] = {
    {TTemplateCommand::ForEach, "Wv3CMD_FOREACH_BEGIN_", "Wv3CMD_FOREACH_END_", TCommandOutput::Block, true},
    {TTemplateCommand::ForOne, "Wv3CMD_FORONE_BEGIN_", "Wv3CMD_FORONE_END_", TCommandOutput::Block, true},
    {TTemplateCommand::Count, "Wv3CMD_COUNT", nullptr, TCommandOutput::None, true},
    {TTemplateCommand::Calc, "Wv3CMD_CALC", nullptr, TCommandOutput::None, true},
    {TTemplateCommand::If, "Wv3CMD_IF_BEGIN_", "Wv3CMD_IF_END_", TCommandOutput::Block, true},
    {TTemplateCommand::Define, "Wv3CMD_DEFINE", nullptr, TCommandOutput::Direct, false},
    {TTemplateCommand::Set, "Wv3CMD_SET", nullptr, TCommandOutput::None, true},
    {TTemplateCommand::CheckType, "Wv3CMD_CHECKTYPE", nullptr, TCommandOutput::None, true},
    {TTemplateCommand::Clear, "Wv3CMD_CLEAR", nullptr, TCommandOutput::None, false},
    {TTemplateCommand::FuncText, "Wv3CMD_FUNCTEXT", nullptr, TCommandOutput::Direct, false},
    {TTemplateCommand::Rem, "Wv3_REM", nullptr, TCommandOutput::None, false},
    {TTemplateCommand::FuncClass, "Wv3_FUNCCLASS", nullptr, TCommandOutput::Block, false},
    {TTemplateCommand::FuncExport, "Wv3_FUNCEXPORT", nullptr, TCommandOutput::Direct, false},
    {TTemplateCommand::AllFuncTitles, "Wv3_ALLFUNCTITLES", nullptr, TCommandOutput::Direct, false},
    {TTemplateCommand::AllFuncBodies, "Wv3_ALLFUNCBODIES", nullptr, TCommandOutput::Direct, false},
    {TTemplateCommand::IncludeFuncClasses, "Wv3_INCLUDEFUNCCLASSES", nullptr, TCommandOutput::Direct, false},
};

}  // namespace

const TTemplateCommandInfo* FindTemplateCommand(const std::string& text) {
  // Only the name's length is compared, so a block number or arguments may follow directly. A text
  // shorter than the name does not match, and case matters. The pointer returned is into the
  // constant table and stays valid.
  for (const TTemplateCommandInfo& info : kCommands)
    if (text.compare(0, std::strlen(info.Name), info.Name) == 0) return &info;
  return nullptr;
}

}  // namespace wv3
