#include "service_api/scheme_statistics.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "execution/calc_run_state.h"
#include "execution/dll_manager.h"
#include "foundation/date_stamps.h"
#include "foundation/path_macros.h"
#include "interface_texts/general_words.h"
#include "interface_texts/translated_texts.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/connection.h"
#include "scheme/dyn_var_enumeration.h"
#include "scheme/dyn_vars.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "scheme/registered_name_tables.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/auto_comp_model.h"
#include "service_api/auto_comp_module.h"
#include "variables/var.h"

namespace {

constexpr const char* kStatGroup = "TStatisticsForm";

std::string StatText(const char* key, const char16_t* defaultText) {
  return TranslatedText(kStatGroup, key, 2, defaultText);
}

std::string StatReplace(std::string text, const char* placeholder, const std::string& value) {
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(placeholder), value);
  return text;
}

// The variables of one block's container (oldest first), without the
// reserved kinds whose type text begins with "$".
void StatCollectDynVars(TBlock* block, std::vector<TStatDynVarRow>& rows) {
  TDVRealContainer* container = block->DynVarsReal;
  if (!container) return;
  for (TDVElement* element : container->Elements) {
    if (!IsDynVarObject(element) || element->Container != container) continue;
    const std::string& type = element->TypeUtf8();
    if (!type.empty() && type[0] == '$') continue;
    auto* variable = static_cast<TDVReal*>(element);
    TStatDynVarRow row;
    row.Name = variable->NameUtf8();
    row.Type = type;
    row.OwnerBlock = block;
    row.Owner = block->GetFullNameOrRoot();
    row.Creator = variable->Creator;
    row.Variable = variable;
    rows.push_back(std::move(row));
  }
}

int32_t StatCollectUser(void* block, ZPX_DYNVARLINK*, void* user) {
  if (block)
    static_cast<QStringList*>(user)->append(
        QString::fromStdString(static_cast<TBlock*>(block)->GetFullNameOrRoot()));
  return 1;
}

}  // namespace

void TDllStat::Add(const QString& file, const std::string& function, int32_t kind,
                   bool notFound) {
  if (file.isEmpty()) return;
  auto lib = std::find_if(Libraries.begin(), Libraries.end(),
                          [&](const TDllLibStat& l) { return l.File == file; });
  if (lib == Libraries.end()) {
    TDllLibStat entry;
    entry.File = file;
    if (TDLLInfo* info = DLLManager().FindByFileName(file)) {
      entry.Version = info->Version;
      entry.VersionDate = info->VersionDate;
      entry.Debug = info->Debug;
      entry.Incompatible = info->Incompatible;
    }
    Libraries.push_back(std::move(entry));
    lib = Libraries.end() - 1;
  }
  if (function.empty()) return;
  auto fn = std::find_if(lib->Functions.begin(), lib->Functions.end(),
                         [&](const TDllFuncStat& f) { return f.Name == function; });
  if (fn == lib->Functions.end()) {
    lib->Functions.push_back(TDllFuncStat{function, 1, notFound, kind});
    return;
  }
  ++fn->Uses;
  if (notFound) fn->NotFound = true;
}

void TDllStat::Sort() {
  std::sort(Libraries.begin(), Libraries.end(),
            [](const TDllLibStat& a, const TDllLibStat& b) { return a.File < b.File; });
  for (TDllLibStat& lib : Libraries)
    std::sort(lib.Functions.begin(), lib.Functions.end(),
              [](const TDllFuncStat& a, const TDllFuncStat& b) { return a.Name < b.Name; });
}

TSchemeStatistics::TSchemeStatistics(TMacroBlock* root) : root_(root) {
  if (!root) return;
  CountSubsystem(root);
  Libraries.Sort();
  CollectDynVars(root);
  std::sort(DynVars.begin(), DynVars.end(), [](const TStatDynVarRow& a, const TStatDynVarRow& b) {
    return a.Name != b.Name ? a.Name < b.Name : a.Type < b.Type;
  });
}

void TSchemeStatistics::AddBlockModels(TBlock* block) {
  TDllFunctionPair slot = block->Model.CallSlot();
  Libraries.Add(slot.File.GetUnicode(), slot.Func.GetUtf8(), 1, !block->CanCallModel());
  TBlockAutoCompParams* params = block->AutoComp;
  if (!params || !params->Module) return;
  TAutoCompModule* module = params->Module;
  const bool notFound = !params->Model || module->IndexOfModel(params->Model) < 0 ||
                        module->LoadErrors() != 0;
  Libraries.Add(QString::fromStdString(module->LibraryFile()), module->FunctionWithOptions(), 2,
                notFound);
}

void TSchemeStatistics::CountSubsystem(TMacroBlock* subsystem) {
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) {
    if (c->GetKind() == 2) ++Buses;
    else ++Connections;
  }
  for (TBlock* block = subsystem->FirstChild; block; block = block->Next) {
    switch (block->GetKind()) {
      case bkSubsystem:
        ++Systems;
        CountSubsystem(static_cast<TMacroBlock*>(block));
        break;
      case bkModel:
        ++Simple;
        if ((block->ModelFlags & bmCycle) && block->ModelFunc) ++EveryCycle;
        break;
      case bkInput:
        ++Inputs;
        break;
      case bkOutput:
        ++Outputs;
        break;
      case bkBusPort:
        ++Ports;
        break;
      default:
        continue;
    }
    AddBlockModels(block);
  }
}

void TSchemeStatistics::CollectDynVars(TMacroBlock* subsystem) {
  StatCollectDynVars(subsystem, DynVars);
  for (TBlock* block = subsystem->FirstChild; block; block = block->Next) {
    if (block->GetKind() == bkSubsystem) CollectDynVars(static_cast<TMacroBlock*>(block));
    else StatCollectDynVars(block, DynVars);
  }
}

QStringList TSchemeStatistics::DynVarUsers(const TStatDynVarRow& row) {
  QStringList users;
  if (!row.Variable) return users;
  FindDynVarSubscriberBlock(row.Variable, &StatCollectUser, &users);
  users.removeDuplicates();
  users.sort();
  if (row.Creator) {
    const QString creator = QString::fromStdString(row.Creator->GetFullNameOrRoot());
    users.removeAll(creator);
    users.prepend(creator + " " +
                  QString::fromStdString(StatText("_BlockIsDynVarCreator", u"(создатель)")));
  }
  return users;
}

std::string TSchemeStatistics::CountText(int32_t count) {
  return count == 0 ? std::string("-") : std::to_string(count);
}

TStatRunTexts TSchemeStatistics::RunTexts(const TCalcRunState& run) const {
  TStatRunTexts texts;
  if (!run.StatisticsValid) return texts;
  texts.Steps = std::to_string(static_cast<int64_t>(run.ActiveCyclesPerSecond));
  texts.Refresh = std::to_string(static_cast<int64_t>(run.RefreshShare * 100.0));
  if (run.ThreadUsed.load())
    texts.Thread = std::to_string(static_cast<int64_t>(100.0 - run.SleepShare * 100.0));
  if (!run.SleepSetting) {
    texts.WaitExplanation = StatText("NoRunThreadWait",
                                     u"Потоку расчета запрещено входить в режим ожидания");
  } else if (EveryCycle != 0) {
    texts.WaitExplanation =
        StatReplace(StatText("EveryCycleBlocksMsg",
                             u"В системе есть блоки (%d), работавшие каждый такт"),
                    "%d", std::to_string(EveryCycle));
  }
  texts.BevelVisible = !texts.WaitExplanation.empty();
  return texts;
}

std::vector<TStatTreeNode> TSchemeStatistics::LibraryTree() const {
  std::vector<TStatTreeNode> nodes;
  for (const TDllLibStat& lib : Libraries.Libraries) {
    const bool exists = QFileInfo::exists(ExpandPath(lib.File));
    int32_t uses = 0;
    bool anyNotFound = false;
    for (const TDllFuncStat& f : lib.Functions) {
      uses += f.Uses;
      anyNotFound = anyNotFound || f.NotFound;
    }
    TStatTreeNode top;
    top.Text = lib.File.toStdString();
    if (!exists) {
      top.Text += " - " + StatText("_FileNotFound", u"файл не найден");
    } else if (lib.Incompatible) {
      top.Text += " - " + StatText("_IncompatibleDll", u"несовместимая DLL");
    } else {
      top.Text += " - " + VersionAndDateText(static_cast<uint32_t>(lib.Version),
                                             static_cast<uint32_t>(lib.VersionDate));
      if (lib.Debug) top.Text += " debug";
    }
    top.Text += " - " + StatReplace(StatText("_FunctionsCount", u"функций: %d"), "%d",
                                    std::to_string(uses));
    top.Image = !exists || lib.Incompatible || anyNotFound ? 9 : 7;
    const int32_t parent = static_cast<int32_t>(nodes.size());
    nodes.push_back(top);
    for (const TDllFuncStat& f : lib.Functions) {
      TStatTreeNode child;
      child.Parent = parent;
      child.Text = f.Name + " (" + std::to_string(f.Uses) + ")";
      if (f.Kind == 1) {
        child.Text += " - " + StatText("_BlockModel", u"модель блока");
        child.Image = 12;
      } else if (f.Kind == 2) {
        child.Text += " - " + StatText("_AutoCompModule", u"модуль компиляции");
        child.Image = 13;
      } else {
        child.Image = 255;
      }
      if (f.NotFound) child.StateImage = 2;
      nodes.push_back(child);
    }
  }
  return nodes;
}

std::string TSchemeStatistics::BlockNodeText(TBlock* block) {
  std::string text = block->NameUtf8();
  switch (block->GetKind()) {
    case bkSubsystem: {
      int32_t children = 0;
      for (TBlock* c = static_cast<TMacroBlock*>(block)->FirstChild; c; c = c->Next) ++children;
      text += " (" +
              StatReplace(GeneralWord(gwBlocksCount).toStdString(), "%d",
                          std::to_string(children)) +
              ")";
      break;
    }
    case bkInput:
      if (TVar* var = static_cast<TInputBlock*>(block)->PortVar())
        text += " (" + var->TypeDisplayText().toStdString() + ")";
      break;
    case bkOutput:
      if (TVar* var = static_cast<TOutputBlock*>(block)->PortVar())
        text += " (" + var->TypeDisplayText().toStdString() + ")";
      break;
    default:
      break;
  }
  return text;
}

int32_t TSchemeStatistics::BlockNodeImage(TBlock* block) {
  switch (block->GetKind()) {
    case bkSubsystem: return 10;
    case bkInput: return 3;
    case bkOutput: return 4;
    case bkBusPort: return 37;
    default: return 8;
  }
}

std::vector<TBlock*> TSchemeStatistics::BlockNodeChildren(TMacroBlock* subsystem) {
  std::vector<TBlock*> children;
  if (!subsystem) return children;
  for (int32_t kind : {bkInput, bkOutput, bkBusPort, bkSubsystem, bkModel})
    for (TBlock* c = subsystem->FirstChild; c; c = c->Next)
      if (c->GetKind() == kind) children.push_back(c);
  return children;
}

TBlock* TSchemeStatistics::BlockOfLine(const std::string& line, bool dynVarList) const {
  if (!root_) return nullptr;
  if (line.empty() || line[0] != ':') return root_;
  std::string name = line;
  if (dynVarList) {
    const size_t suffix = name.rfind(" (");
    if (suffix != std::string::npos) name.erase(suffix);
  }
  return root_->FindByPath(name, false);
}

bool TSchemeStatistics::CanShow(const TBlock* block) { return block && block->Parent; }

std::string TSchemeStatistics::HelpTopic(int32_t page) {
  static const char* const kSuffixes[] = {"", "Dll", "Blocks", "Funcs", "AC", "DV"};
  std::string topic = "m_Statistics";
  if (page > 0 && page <= spDynVars) topic += kSuffixes[page];
  return topic;
}

namespace {

void StatCollectUsers(TMacroBlock* subsystem, const QString& file, const std::string& function,
                      bool withFunction, QStringList& list) {
  for (TBlock* block = subsystem->FirstChild; block; block = block->Next) {
    TDllFunctionPair slot = block->Model.CallSlot();
    bool uses = slot.File.GetUnicode() == file && (!withFunction || slot.Func.GetUtf8() == function);
    if (!uses && block->AutoComp && block->AutoComp->Module) {
      TAutoCompModule* module = block->AutoComp->Module;
      uses = QString::fromStdString(module->LibraryFile()) == file &&
             (!withFunction || module->FunctionWithOptions() == function);
    }
    if (uses) list.append(QString::fromStdString(block->GetFullNameOrRoot()));
    if (block->GetKind() == bkSubsystem)
      StatCollectUsers(static_cast<TMacroBlock*>(block), file, function, withFunction, list);
  }
}

QStringList StatModelBlocks(const TAutoCompModel* model) {
  QStringList list;
  for (TBlock* block : model->Blocks)
    if (block) list.append(QString::fromStdString(block->GetFullNameOrRoot()));
  return list;
}

}  // namespace

QStringList TSchemeStatistics::BlocksUsing(const QString& file, const std::string& function,
                                           bool withFunction, int32_t limit) const {
  QStringList list;
  if (root_) StatCollectUsers(root_, file, function, withFunction, list);
  if (limit > 0 && list.size() > limit) {
    list.erase(list.begin() + (limit - 1), list.end());
    list.append(QString::fromStdString(
        StatText("_TooManyBlocks", u"... слишком много блоков ...")));
  }
  return list;
}

std::vector<std::string> TSchemeStatistics::BlockFunctionLines() {
  std::vector<std::string> lines;
  BlockFuncRegTable().ListToStrings(lines);
  return lines;
}

std::vector<TStatTreeNode> TSchemeStatistics::CompilationTree() {
  std::vector<TStatTreeNode> nodes;
  std::vector<TAutoCompModule*> modules = AutoCompHolder().Modules();
  std::sort(modules.begin(), modules.end(), [](TAutoCompModule* a, TAutoCompModule* b) {
    return a->IdentityText(false) < b->IdentityText(false);
  });
  const std::string blocksWord = GeneralWord(gwBlocksCount).toStdString();
  for (TAutoCompModule* module : modules) {
    int32_t total = 0;
    for (int32_t i = 0; i < module->ModelCount(); ++i)
      total += static_cast<int32_t>(module->GetModel(i)->Blocks.size());
    TStatTreeNode top;
    top.Text = module->IdentityText(false) + " - " +
               StatReplace(blocksWord, "%d", std::to_string(total));
    top.Image = module->Working() ? 7 : 9;
    top.Object = module;
    const int32_t parent = static_cast<int32_t>(nodes.size());
    nodes.push_back(top);
    for (int32_t i = 0; i < module->ModelCount(); ++i) {
      TAutoCompModel* model = module->GetModel(i);
      TStatTreeNode child;
      child.Parent = parent;
      child.Text = model->Name.Utf8() + " - " +
                   StatReplace(blocksWord, "%d", std::to_string(model->Blocks.size()));
      child.Image = 14;
      child.Object = model;
      child.IsModel = true;
      nodes.push_back(child);
    }
  }
  return nodes;
}

QStringList TSchemeStatistics::CompiledBlocks(const TStatTreeNode& node) {
  if (!node.Object) return QStringList();
  if (node.IsModel) return StatModelBlocks(static_cast<const TAutoCompModel*>(node.Object));
  QStringList list;
  auto* module = static_cast<const TAutoCompModule*>(node.Object);
  for (int32_t i = 0; i < module->ModelCount(); ++i) list += StatModelBlocks(module->GetModel(i));
  return list;
}
