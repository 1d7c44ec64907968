/*
 * Turns a set of selection criteria into ready test data once and then runs each block, connection
 * and bus of a subsystem through it. ApplyCriteriaToSubsystem builds the matcher, walks the
 * target's block and connection lists and marks whatever passes. The tests work by elimination: a
 * criterion whose check box is off is skipped, and the first one that fails rejects the object.
 * Layer, hidden and class tests sit in MatchCommon, which the three public tests share. The
 * matcher holds a reference to the criteria and still reads check boxes while testing, so after a
 * change to them it has to be built anew.
 */
#include "scheme_services/criteria_matcher.h"

#include <algorithm>

#include "connections/bus.h"
#include "connections/conn_external_params.h"
#include "connections/conn_param_names.h"
#include "connections/conn_point.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/leading_decimal.h"
#include "foundation/number_texts.h"
#include "foundation/utf_codec.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "scheme_services/selection_criteria.h"
#include "service_api/auto_comp_holder.h"
#include "variables/huge_double.h"
#include "variables/var.h"

namespace {

// Block data flag of blocks that are never shown on the scheme.
constexpr uint32_t kBlockDataNotShown = 0x20;

std::unique_ptr<TFileMask> CriteriaMask(const QString& text) {
  return std::unique_ptr<TFileMask>(MakeFileMask(text));
}

// A null mask matches nothing, so a mask criterion that is on without a usable mask rejects the
// object instead of letting it through.
bool MaskMatches(const TFileMask* mask, const QString& text) {
  return mask && mask->Matches(text);
}

// Null stands for no style chosen; the style criteria then reject every object.
const TConnectionStyle* StyleNamed(const QString& name) {
  if (name.isEmpty()) return nullptr;
  return SchemeLineStyles().FindAppearanceByName(UStrToUtf8(name));
}

}  // namespace

TCriteriaMatcher::TCriteriaMatcher(const TSelectionCriteria& criteria) : c_(criteria) {
  // The argument is true when case is to be ignored, the same condition under which MatchObject
  // uppercases the remark. Both sides have to follow the same check box or the fragments would not
  // be found.
  if (c_.Checked("CBComment")) fragments_ = c_.CommentFragments(!c_.Checked("CBCommentCase"));

  TMacroBlock* target = c_.Target();
  if (target) {
    const QStringList layers = TSelectionCriteria::CheckedItems(c_.LayerItems, c_.LayerChecks);
    // Checked names that the target has no layer for are passed over. If no id is left, "CBLayers"
    // rejects everything.
    for (const QString& name : layers)
      if (TLayer* layer = target->FindLayerByName(UStrToUtf8(name)))
        layerIds_.push_back(layer->Id);
  }
  // The shorter list sets the number of pairs, so no name is taken without a value. Each pair adds
  // exactly one id, which keeps paramIds_[i] in step with ParamValues[i]; MatchParams relies on
  // that index.
  const qsizetype pairs = std::min(c_.ParamNames.size(), c_.ParamValues.size());
  if (target)
    for (qsizetype i = 0; i < pairs; ++i)
      paramIds_.push_back(RegisterConnParamName(UStrToUtf8(c_.ParamNames[i])));

  classesOn_ = c_.ClassesShown() && c_.Checked("CB_Classes");
  if (classesOn_) classes_ = c_.SelectedClasses();

  blockMask_ = CriteriaMask(c_.Text("EBlockMask"));
  dllMask_ = CriteriaMask(c_.Text("CmBDllName"));
  // This mask and the module mask are built just when their check box is both enabled and checked;
  // otherwise they stay null, which MatchAutoComp has to allow for.
  if (c_.Enabled("CBAutoCompModelMask") && c_.Checked("CBAutoCompModelMask"))
    modelMask_ = CriteriaMask(c_.Text("CmBAutoCompModel"));
  if (c_.Enabled("CBAutoCompDllName") && c_.Checked("CBAutoCompDllName"))
    moduleMask_ = CriteriaMask(c_.Text("CmBAutoCompDllName"));
  busMask_ = CriteriaMask(c_.Text("EBusMask"));
  // A negative position means that no module is chosen. module_ then stays null and the module
  // name criterion cannot be met.
  const int32_t moduleIndex = c_.Pos("CmBAutoCompMName");
  if (moduleIndex >= 0) module_ = AutoCompHolder().GetUsable(moduleIndex);
  connStyle_ = StyleNamed(c_.SelectedItem("CmBConnStyle"));
  busStyle_ = StyleNamed(c_.SelectedItem("CmBBusStyle"));
  dllFunc_ = UStrToUtf8(c_.Text("CmBDllFunc").trimmed());
  blockStruct_ = UStrToUtf8(c_.SelectedItem("CmBBlockStruct"));
  busStruct_ = UStrToUtf8(c_.SelectedItem("CmBBusStruct"));
  moduleFunc_ = UStrToUtf8(c_.Text("CmBAutoCompDllFunc").trimmed());
  // Uppercased here because MatchAutoComp compares it with the uppercased model name.
  modelName_ = c_.Text("CmBAutoCompModel").toUpper();
}

TCriteriaMatcher::~TCriteriaMatcher() = default;

// Layers, forced hiding and classes: the tests blocks, connections and
// buses share.
bool TCriteriaMatcher::MatchCommon(int32_t layerId, bool hidden,
                                   const TObjectClassList& classes) const {
  if (c_.Checked("CBLayers") &&
      std::find(layerIds_.begin(), layerIds_.end(), layerId) == layerIds_.end())
    return false;
  if (c_.Checked("CBHidden")) {
    // Item 1 asks for hidden objects, item 0 for the others. With item 0 and a hidden object, (0
    // == 1) is false and differs from true, so the object is rejected.
    const int32_t wanted = c_.Pos("CmBHidden");
    // No item chosen: no object meets the criterion.
    if (wanted < 0 || (wanted == 1) != hidden) return false;
  }
  if (classesOn_) {
    switch (c_.Pos("CmBClassMode")) {
      case cmAnyClass:
        if (!classes.ContainsAny(classes_)) return false;
        break;
      // Further classes on the object do no harm. With no class selected the loop has nothing to
      // refuse and the object passes.
      case cmAllClasses:
        for (int32_t i = 0; i < classes_.Count(); ++i)
          if (!classes.Contains(classes_.At(i))) return false;
        break;
      // Compares just the number of classes; which classes are selected plays no part.
      case cmClassCount:
        if (classes.Count() != c_.Pos("UD_ClassesCount")) return false;
        break;
      // The remaining positions, including none chosen, ask for the same class list as the
      // selected one.
      default:
        if (!classes.Equals(classes_)) return false;
        break;
    }
  }
  return true;
}

bool TCriteriaMatcher::MatchObject(TBlock* block) const {
  // Tested ahead of the criteria, so no combination of check boxes can select such a block.
  if (block->BlockData.Flags & kBlockDataNotShown) return false;
  switch (block->GetKind()) {
    case bkSubsystem:
      if (!c_.Checked("CBSystems")) return false;
      break;
    case bkModel:
      if (!c_.Checked("CBSimpleBlocks")) return false;
      break;
    case bkInput:
    case bkOutput: {
      const bool input = block->GetKind() == bkInput;
      if (!c_.Checked(input ? "CBExtInputs" : "CBExtOutputs")) return false;
      // The type text has to be equal. The structure name is compared just when the criteria give
      // one, so an empty PortStruct accepts any structure.
      if (c_.Checked("CBIOType")) {
        std::string type, structName;
        if (input)
          static_cast<TInputBlock*>(block)->GetPortVarTypeText(&type, &structName);
        else
          static_cast<TOutputBlock*>(block)->GetPortVarTypeText(&type, &structName);
        if (type != c_.PortType) return false;
        if (!c_.PortStruct.empty() && structName != c_.PortStruct) return false;
      }
      break;
    }
    case bkBusPort:
      if (!c_.Checked("CBPorts")) return false;
      break;
    // Kinds without a check box of their own go on to the remaining tests.
    default:
      break;
  }
  if (!MatchCommon(block->LayerId, (block->Options & boHidden) != 0, block->Classes)) return false;

  if (c_.Checked("CBBlockMask") && !MaskMatches(blockMask_.get(), block->NameUnicode().toUpper()))
    return false;
  const TDllFunction& model = block->Model.Get();
  if (c_.Checked("CBDllName") && !model.FileMatches(dllMask_.get())) return false;
  // A match in either the 32-bit or the 64-bit pair is enough. An empty dllFunc_ therefore meets a
  // block with an empty function name in one of the pairs.
  if (c_.Checked("CBDllFun") && dllFunc_ != model.Pair32.Func.GetUtf8() &&
      dllFunc_ != model.Pair64.Func.GetUtf8())
    return false;
  if (c_.Checked("CBBlockUsingStruct") &&
      (blockStruct_.empty() || block->UsesStructType(blockStruct_, false) <= 0))
    return false;
  // The slot this platform calls names the model (the 64-bit one, else the
  // 32-bit one).
  const TDllFunctionPair& callSlot = model.CallSlot();
  // One of the chosen faults is enough. With none of the three boxes below checked, all the flags
  // are false and every block is rejected.
  if (c_.Checked("CBDllErrors")) {
    // A library or function counts as missing when the slot names it but the block holds no loaded
    // counterpart. An empty name is no error.
    const bool libMissing = c_.Checked("CBDllErrorLib") && !callSlot.File.IsEmpty() && !block->Module;
    const bool funcMissing =
        c_.Checked("CBDllErrorFunc") && !callSlot.Func.IsEmpty() && !block->ModelFunc;
    const bool refused = c_.Checked("CBDllErrorVar") && block->ModelState == 1;
    if (!libMissing && !funcMissing && !refused) return false;
  }
  if (c_.Checked("CBComment")) {
    if (fragments_.isEmpty()) return false;
    QString comment = block->Remark.IsEmpty() ? QString() : block->Remark.Unicode().trimmed();
    if (!c_.Checked("CBCommentCase")) comment = comment.toUpper();
    const bool any = c_.Checked("RBCommentOr");
    // "Or" starts unmet and ends at the first fragment found; "and" starts met and ends at the
    // first one not found. For fragments A and B and the remark "A C", "or" succeeds at A while
    // "and" fails at B.
    bool met = !any;
    for (const QString& fragment : fragments_) {
      const bool found = comment.contains(fragment);
      if (any && found) {
        met = true;
        break;
      }
      if (!any && !found) {
        met = false;
        break;
      }
    }
    if (!met) return false;
  }
  if (c_.Checked("CBPictureExists")) {
    const int32_t wanted = c_.Pos("CmBPictureExists");
    if (wanted < 0 || (wanted == 1) != block->HasPicture()) return false;
  }
  if (c_.Checked("CBBlockLinks")) {
    const int32_t wanted = c_.Pos("CmBBlockLinks");
    if (wanted < 0 || (wanted == 1) != (block->ConnList.Count() > 0)) return false;
  }
  // Blocks that name neither a library nor a function have no model to start and never meet this
  // criterion. Here item 0 is the "yes" case (bmCycle set), unlike the picture and link lists
  // above, where it is item 1.
  if (c_.Checked("CBModelStart")) {
    if (callSlot.File.IsEmpty() && callSlot.Func.IsEmpty()) return false;
    const int32_t wanted = c_.Pos("CmBModelStart");
    const bool everyCycle = (block->ModelFlags & bmCycle) != 0;
    if (wanted < 0 || (wanted == 0) != everyCycle) return false;
  }
  if (c_.Checked("CBDrawer")) {
    // List order and look kinds differ: item 1 stands for look kind 2 and item 2 for look kind 1.
    // The range check has to precede the array access.
    static constexpr int32_t kLookOfItem[] = {0, 2, 1};
    const int32_t item = c_.Pos("CmBDrawer");
    if (item < 0 || item > 2 || block->GetLookKind() != kLookOfItem[item]) return false;
  }
  return !c_.Checked("CBAutoComp") || MatchAutoComp(block);
}

bool TCriteriaMatcher::MatchAutoComp(TBlock* block) const {
  if (!block->AutoComp || !block->AutoComp->Model) return false;
  // Having a model is enough here, so this answer comes before the hooks are needed.
  if (c_.Checked("CBAutoCompAll")) return true;
  TAutoCompHooks* hooks = AutoCompHooks();
  if (!hooks) return false;
  TAutoCompModel* model = block->AutoComp->Model;
  // A module set on the block itself takes precedence; otherwise the hooks supply the one
  // belonging to the model.
  TAutoCompModule* module = block->AutoComp->Module ? block->AutoComp->Module : hooks->ModelModule(model);
  if (c_.Checked("CBAutoCompModule")) {
    if (c_.Checked("CBAutoCompMName")) {
      if (!module_ || !module || !hooks->ModuleMatches(module, module_->Function)) return false;
    } else {
      // Without a module an empty pair is compared, so the file mask and function tests below
      // still run, against the pair's default texts.
      const TDllFunctionPair library = module ? hooks->ModuleLibrary(module) : TDllFunctionPair();
      if (c_.Checked("CBAutoCompDllName") &&
          !MaskMatches(moduleMask_.get(), library.File.GetUnicode()))
        return false;
      if (c_.Checked("CBAutoCompDllFunc") && library.Func.GetUtf8() != moduleFunc_) return false;
    }
  }
  if (c_.Checked("CBAutoCompModel")) {
    const QString name = Utf8ToUStr(hooks->ModelName(model));
    // Without a prepared mask the test falls back to comparing the whole name regardless of case.
    if (c_.Checked("CBAutoCompModelMask") && modelMask_) {
      if (!modelMask_->Matches(name)) return false;
    } else if (name.toUpper() != modelName_) {
      return false;
    }
  }
  return true;
}

bool TCriteriaMatcher::MatchParams(TConnection* connection) const {
  // No prepared ids means nothing to compare, so the connection passes.
  if (!c_.Checked("CBConnParam") || paramIds_.empty()) return true;
  auto* plain = dynamic_cast<TPlainConnection*>(connection);
  const bool allPairs = c_.Pos("CmBConnParamMode") == 0;
  for (size_t i = 0; i < paramIds_.size(); ++i) {
    const std::string value = UStrToUtf8(c_.ParamValues[static_cast<qsizetype>(i)]);
    // Stays null when the connection is not a plain one, has no external parameters or lacks this
    // one; the pair then counts as not met.
    const TConnectionExternalParam* param =
        plain && plain->ExtParams ? plain->ExtParams->FindById(paramIds_[i]) : nullptr;
    bool met = false;
    if (param) {
      // The stored type decides how the value text is read: 'A' as text or mask, 'D' as a
      // floating-point number, 'I' as an integer. Parameters of another type never meet a pair.
      switch (param->Type) {
        case 'A':
          if (c_.Checked("CBConnParamWild")) {
            std::unique_ptr<TFileMask> mask(MakeFileMask(Utf8ToUStr(value)));
            met = mask && mask->Matches(Utf8ToUStr(param->Text));
          } else {
            met = param->Text == value;
          }
          break;
        case 'D':
          // "?" stands for HugeDouble. Numbers are compared exactly, without a tolerance.
          met = param->DoubleValue == (value == "?" ? HugeDouble : TextToDouble(value));
          break;
        case 'I':
          met = param->IntValue == LeadingDecimalInt32(std::string_view(value));
          break;
        default:
          break;
      }
    }
    if (allPairs && !met) return false;
    if (!allPairs && met) return true;
  }
  // Reaching the end means that every pair was met in "all" mode, or none in "any" mode. With two
  // pairs of which just the second is met, "all" returns false at the first and "any" returns true
  // at the second.
  return allPairs;
}

bool TCriteriaMatcher::MatchConnection(TConnection* connection) const {
  if (!MatchCommon(connection->LayerId, (connection->Flags & cfHidden) != 0, connection->Classes))
    return false;
  auto* plain = dynamic_cast<TPlainConnection*>(connection);
  if (c_.Checked("CBSourceType")) {
    // The clone belongs to this function and is freed at the end of the block. Connections that
    // are not plain have no source here and are rejected.
    std::unique_ptr<TVar> source(plain ? plain->CloneSourceVar() : nullptr);
    if (!source || source->TypeText() != c_.SourceType) return false;
    if (!c_.SourceStruct.empty() && source->StructTypeName() != c_.SourceStruct) return false;
  }
  if (c_.Checked("CBConnStyle") &&
      (!connStyle_ || !plain || !plain->StoredStyle().SameAs(*connStyle_)))
    return false;
  // The connection's state picks the box to look at: with both boxes checked every connection
  // passes, with neither none does.
  if (c_.Checked("CBConnState") &&
      !c_.Checked(connection->SwitchedOff() ? "CBConnStateOff" : "CBConnStateOn"))
    return false;
  if (c_.Checked("CBConnErrors")) {
    bool met = false;
    // Stops at the first point showing one of the chosen errors. A connection that is not plain
    // skips the loop and is rejected.
    for (int32_t i = 0; plain && !met && i < plain->PointCount(); ++i) {
      const TConnPoint* point = plain->Point(i);
      const auto* inner = dynamic_cast<const TConnInternalPoint*>(point);
      met = (c_.Checked("CBConnErrorTypes") && inner && (inner->Flags & cpfLinkError)) ||
            (c_.Checked("CBConnErrorMissing") && point->ShowsMissingTarget());
    }
    if (!met) return false;
  }
  return MatchParams(connection);
}

bool TCriteriaMatcher::MatchBus(TConnection* bus) const {
  if (!MatchCommon(bus->LayerId, (bus->Flags & cfHidden) != 0, bus->Classes)) return false;
  // Stays null for other connection classes, which matters for the style test alone; structure and
  // mask are asked of the bus itself.
  auto* plain = dynamic_cast<TPlainConnection*>(bus);
  if (c_.Checked("CBBusStyle") && (!busStyle_ || !plain || !plain->StoredStyle().SameAs(*busStyle_)))
    return false;
  if (c_.Checked("CBBusUsingStruct") && (busStruct_.empty() || !bus->UsesStructType(busStruct_)))
    return false;
  if (c_.Checked("CBBusMask") &&
      !MaskMatches(busMask_.get(), Utf8ToUStr(bus->BusName()).toUpper()))
    return false;
  return true;
}

int32_t ApplyCriteriaToSubsystem(TSelectionCriteria& criteria) {
  TMacroBlock* target = criteria.Target();
  if (!target) return 0;
  std::unique_ptr<TCriteriaMatcher> matcher = std::make_unique<TCriteriaMatcher>(criteria);
  // The check box is cleared in the caller's criteria and stays so afterwards. The matcher is then
  // rebuilt, since the criteria must not change under an existing one.
  if (matcher->PreparedParamCount() == 0 && criteria.Checked("CBConnParam")) {
    criteria.SetChecked("CBConnParam", false);
    matcher = std::make_unique<TCriteriaMatcher>(criteria);
  }
  uint8_t mark = 1;
  // With neither radio button checked the old selection stays and the matches are added to it.
  if (criteria.Checked("RBSelect")) target->DeselectAll();
  else if (criteria.Checked("RBRemoveFromSelection")) mark = 2;

  int32_t count = 0;
  if (criteria.Checked("CBBlocks"))
    for (TBlock* block = target->FirstChild; block; block = block->Next)
      if (matcher->MatchObject(block)) {
        block->SetSelected(mark);
        ++count;
      }
  const bool conns = criteria.Checked("CBConns");
  const bool buses = criteria.Checked("CBBuses");
  // Buses and ordinary connections share one list, so a single walk serves both, and the kind
  // decides which check box and which test apply.
  if (conns || buses)
    for (TConnection* connection = target->FirstConn; connection; connection = connection->Next) {
      const bool bus = connection->GetKind() == cnkBus;
      if (bus ? !buses || !matcher->MatchBus(connection)
              : !conns || !matcher->MatchConnection(connection))
        continue;
      connection->SetSelected(mark);
      ++count;
    }
  return count;
}
