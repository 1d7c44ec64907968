// The menus that tie a connection end to a block variable, a bus channel
// or a bus port, the choosers behind their entries, the new channels and
// ports made for an end, and what a choice then does: it ends the drawn
// connection there, re-attaches a dragged end or starts a connection.

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QMenu>

#include <memory>
#include <string>
#include <utility>

#include "connections/add_channel_editing.h"
#include "connections/bus.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/conn_point.h"
#include "connections/linked_buses.h"
#include "connections/plain_connection.h"
#include "connections/ui/add_channel_form.h"
#include "connections/ui/channel_tree_form.h"
#include "editor/conn_drawing_steps.h"
#include "editor/conn_end_menu.h"
#include "editor/scheme_edit_commands.h"
#include "editor/scheme_edit_host.h"
#include "editor/scheme_view.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/sys_win_conn_draw_tool.h"
#include "editor/ui/sys_win_conn_end_menu.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/undo_add_block.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_double_operation.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_store_host.h"
#include "foundation/block_creation.h"
#include "interface_texts/ui/layer_choosers.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/ui/break_column_menu.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/output_block.h"
#include "scheme/ui/array_index_form.h"
#include "scheme/ui/input_block_prop_form.h"
#include "scheme/ui/var_tree_form.h"
#include "variables/array_var.h"
#include "variables/name_and_remark.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Listing bits of the menus: variables with the menu mark, listed as
// "path=caption" with their remarks, inputs (0x1) or outputs (0x2).
constexpr int32_t kConnMenuListBits = 0x008 | 0x080 | 0x400;
// A bus channel listing without the channels something feeds already.
constexpr int32_t kChannelsNotFed = 0x001;
// ShowModalForm must return this for a choice to count. The callers below treat a different result
// as a cancel and leave the connection as it was.
constexpr int32_t kConnChoiceOk = 1;
constexpr int32_t kConnMenuDestinationImage = 3;
constexpr int32_t kConnMenuSourceImage = 4;

// Gives an empty text while the end has no variable yet. The struct name below follows the same
// rule, so the listings can pass both on without testing Var.
std::string ConnMenuTypeText(const TConnDescription& state) {
  return state.Var ? state.Var->TypeText() : std::string();
}
std::string ConnMenuStructName(const TConnDescription& state) {
  return state.Var ? state.Var->StructTypeName() : std::string();
}

// `bits` is added to the common listing bits: 0 for the sources of a bus, kChannelsNotFed for its
// destinations. The type text and struct name of the end go along to ListChannels.
QStringList ConnMenuChannelList(TBus* bus, const TConnDescription& state, int32_t bits) {
  TVarChooserList list;
  bus->ListChannels(list, ConnMenuTypeText(state), ConnMenuStructName(state),
                    bits | kConnMenuListBits, -1);
  QStringList out;
  for (const std::string& item : list.Items) out.append(QString::fromStdString(item));
  return out;
}

// The highest n of names "base[n" in the list; -1 when none.
int32_t HighestListedIndex(const QStringList& names, const std::string& base) {
  // With base "a", the names "a[2]", "a[10]" and "ab[7]" give 10: "ab[7]" fails the prefix test
  // because the bracket is part of the prefix. Only the digits right after the bracket are read,
  // so "a[3,5]" counts as 3, and "a[]" is skipped because an empty text does not convert.
  int32_t highest = -1;
  const QString prefix = QString::fromStdString(base) + u'[';
  for (const QString& name : names) {
    if (!name.startsWith(prefix)) continue;
    qsizetype end = prefix.size();
    while (end < name.size() && name[end].isDigit()) ++end;
    bool ok = false;
    const int32_t n = name.mid(prefix.size(), end - prefix.size()).toInt(&ok);
    if (ok && n > highest) highest = n;
  }
  return highest;
}

// Where a dragged end goes on `block`: the line from the chosen position
// towards the end's neighbour leaves the block there; snapped when the
// subsystem snaps.
TPoint ReattachedEndPoint(TMacroBlock* system, TBlock* block, TPlainConnection& connection,
                          int32_t index, TPoint target) {
  // The neighbour's position is read from the connection as it stands, so call this before
  // ReplacePoint. The result is in scheme units, while SchemePoint is given coordinates multiplied
  // by Zoom: at Zoom 2 an x of 10.5 goes in as 21.
  const TPoint at =
      ConnDrawExitPoint(block, target, connection.LinkedPointPosition(index, target));
  return TSchemeEditCommands(system).SchemePoint(int32_t(at.x * system->Zoom),
                                                 int32_t(at.y * system->Zoom));
}

bool ConnVarIsMatrix(TVar* var) { return var && var->TypeLetter() == 'M'; }

uint8_t ConnVarShape(TVar* var) {
  // A null variable or one that is not an array gives 0, which AskArrayElement passes to the index
  // form as false.
  auto* array = dynamic_cast<TArrayVar*>(var);
  return array ? array->OneIndex : 0;
}

}  // namespace

// ------------------------------------------------------------ waiting

void TSysWinConnEndMenu::Press(int32_t, int32_t, int32_t, int32_t, int32_t) {
  // A press drops the choice that was being waited for. The hit record is cleared as well, so the
  // re-attaching code, which casts HitConnection and stops at null, has no connection to change.
  gesture_.MouseMode = kSysWinModeTransient;
  host_.SetMouseMode(kSysWinModeIdle, true);
  gesture_.HitBlock = nullptr;
  gesture_.HitConnection = nullptr;
  gesture_.HitOnName = false;
}

// ------------------------------------------------------------ filling

void AddMenuTemplate(QMenu* menu, const char* name) {
  // This hidden item has to be the menu's first action: ClearMenuButTemplate keeps whatever stands
  // at index 0 and removes the rest. Add it while the menu is still empty.
  QAction* item = menu->addAction(QString());
  item->setObjectName(QString::fromLatin1(name));
  item->setVisible(false);
}

void ClearMenuButTemplate(QMenu* menu) {
  const QList<QAction*> items = menu->actions();
  // Starts at 1 to keep the template. `items` is a separate list, so removing actions from the
  // menu does not disturb the loop.
  for (qsizetype i = 1; i < items.size(); ++i) {
    menu->removeAction(items[i]);
    // Only actions the menu owns are deleted. One that belongs to another object is merely taken
    // out of the menu, since its owner still holds it.
    if (items[i]->parent() == menu) delete items[i];
  }
}

namespace {

// Rebuilds the menu from a prepared entry list and leads each command back to M_VarTemplateClick.
// `context` bounds the life of the signal connections, while `chooser` is captured as a bare
// pointer and so has to live as long as the items can be triggered.
void FillConnEndMenu(QObject* context, TSysWinConnEndMenu* chooser, QMenu* menu,
                     const std::vector<TConnEndMenuEntry>& entries) {
  ClearMenuButTemplate(menu);
  for (const TConnEndMenuEntry& e : entries) {
    if (e.Separator) {
      menu->addSeparator();
      continue;
    }
    QAction* item = menu->addAction(e.Caption);
    item->setData(e.Tag);
    // Sources show the output picture of the shared list, destinations the
    // input picture; the commands show none.
    if (e.Tag == cemSource || e.Tag == cemDestination)
      item->setIcon(QIcon(VarTreeImage(e.Tag == cemSource ? kConnMenuSourceImage
                                                          : kConnMenuDestinationImage)));
    TBreakColumnMenu::SetColumnBreak(item, e.NewColumn);
    // The lambda needs its own copies: it runs when the user picks the item, long after the
    // caller's temporary entry vector is gone.
    const int32_t tag = e.Tag, value = e.Value;
    const std::string caption = e.Caption.toStdString(), key = e.Key;
    QObject::connect(item, &QAction::triggered, context,
                     [chooser, tag, caption, key, value] {
                       chooser->M_VarTemplateClick(tag, caption, key, value);
                     });
  }
}

}  // namespace

// The state decides what is offered. Inputs are listed in any case, but outputs only while the
// connection has no source, because a connection that is already fed must not get a second source.
void TSysWinConnEndMenu::FillBlockVarMenu(QMenu* menu, TBlock* block, TConnDescription& state) {
  if (!menu || !block) return;
  QStringList sources, destinations;
  block->ListVariables(destinations, ConnMenuTypeText(state), ConnMenuStructName(state),
                       kConnMenuListBits | 0x001, -1);
  if (!state.HasSource)
    block->ListVariables(sources, ConnMenuTypeText(state), ConnMenuStructName(state),
                         kConnMenuListBits | 0x002, -1);
  FillConnEndMenu(
      host_.OwnerWidget(), this, menu,
      BlockVarMenuEntries(sources, destinations, block->GetKind() == bkSubsystem,
                          state.HasSource != 0, connDrawTool_.MaxVarsInConnectionPopup()));
}

void TSysWinConnEndMenu::FillBusChannelMenu(QMenu* menu, TConnection* bus, TConnDescription& state,
                                            bool withNewChannel) {
  auto* channels = dynamic_cast<TBus*>(bus);
  if (!menu || !channels) return;
  // Channels are listed as sources only while the connection has none. The destinations leave out
  // channels that something feeds already, so one channel does not get two feeders.
  QStringList sources;
  if (!state.HasSource) sources = ConnMenuChannelList(channels, state, 0);
  const QStringList destinations = ConnMenuChannelList(channels, state, kChannelsNotFed);
  FillConnEndMenu(host_.OwnerWidget(), this, menu,
                  BusChannelMenuEntries(sources, destinations, withNewChannel,
                                        connDrawTool_.MaxVarsInConnectionPopup()));
}

void TSysWinConnEndMenu::FillBusPortMenu(QMenu* menu, TBlock* block, bool withNewPort) {
  auto* subsystem = dynamic_cast<TMacroBlock*>(block);
  if (!menu || !subsystem) return;
  // Only the direct children of the subsystem are searched, in their list order. Ports of nested
  // subsystems are not offered.
  std::vector<std::string> ports;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next)
    if (b->GetKind() == bkBusPort) ports.push_back(b->NameUtf8());
  FillConnEndMenu(host_.OwnerWidget(), this, menu, BusPortMenuEntries(ports, withNewPort));
}

// ------------------------------------------------------------ the choice

void TSysWinConnEndMenu::M_VarTemplateClick(int32_t tag, const std::string& caption,
                                            const std::string& key, int32_t value) {
  // In these modes no end is waiting for a variable, so the choice starts a new connection in the
  // draw tool. Transient counts only with ReturnMode 0; with another ReturnMode a dragged or drawn
  // end is still waiting and the choice is applied to it below. The mode is set to idle first, so
  // the draw tool does not start from the transient one.
  if (gesture_.MouseMode == kSysWinModeIdle ||
      (gesture_.MouseMode == kSysWinModeTransient && gesture_.ReturnMode == 0)) {
    if (gesture_.MouseMode == kSysWinModeTransient) {
      gesture_.MouseMode = kSysWinModeIdle;
    }
    connDrawTool_.M_VarTemplate1Click(tag, caption, key, value);
    return;
  }
  // The two kinds of entry use different arguments. A variable entry hands over its key as the
  // name and its value as the side, while a command hands over its caption and its tag.
  // ApplyVarChoice therefore gets either a side or a command code in `value`.
  if (tag == cemSource || tag == cemDestination) {
    ApplyVarChoice(key, value);
  } else {
    ApplyVarChoice(caption, tag);
  }
}

namespace {

// Leaves a choice of the variable menu: back to idle also from the mode
// of a dragged end waiting for it.
void EndConnChoice(TSchemeToolHost& host) {
  host.Gesture().MouseMode = kSysWinModeTransient;
  host.SetMouseMode(kSysWinModeIdle, true);
}

}  // namespace

void TSysWinConnEndMenu::ApplyVarChoice(const std::string& text, int32_t value) {
  if (!System()) return;
  // The order of these tests matters. New ports come first because their text is a menu caption
  // and not a variable name. A bus under the drop is next, then a bus being connected to a block,
  // and only what remains is a plain connection going to a block variable.
  if (value == cemNewExtInput || value == cemNewExtOutput) {
    AddPortForConn(value == cemNewExtInput, false);
    return;
  }
  std::string name, remark;
  SplitNameAndRem(text, name, remark);
  if (gesture_.TargetBus) {
    AttachToBusChannel(name, value);
    return;
  }
  // The port gets the unsplit `text`, not `name`, so a port name is taken whole and is not cut by
  // the split into name and remark.
  if (gesture_.ConnEndState && gesture_.ConnEndState->Kind == cnkBus) {
    AttachToBusPort(text, value);
    return;
  }
  if (!gesture_.TargetBlock) {
    EndConnChoice(host_);
    return;
  }
  // The chooser overwrites `value` with the side that was picked, 0 for an input and 1 otherwise,
  // or with -1 on cancel. A direct entry already carries its side and only needs an index if the
  // name has a bracket.
  if (value == cemChooser) {
    name = ChooseBlockVariable(gesture_.TargetBlock, value);
  } else {
    name = AskArrayElement(name, gesture_.TargetBlock, nullptr, false);
  }
  if (value == -1 || name.empty()) {
    EndConnChoice(host_);
    return;
  }
  // While a line is being drawn there is no finished connection to edit, so the choice becomes the
  // next point of the drawing. The re-attachment below applies only to an end of an existing
  // connection.
  if (gesture_.MouseMode == kSysWinModeRubberLine || gesture_.MouseMode == kSysWinModeConnDraw) {
    connDrawTool_.AddDrawnPoint(gesture_.TargetX, gesture_.TargetY, gesture_.TargetBlock, nullptr,
                                      name, nullptr, -1);
    EndConnChoice(host_);
    host_.UpdateControls(true);
    return;
  }
  auto* connection = dynamic_cast<TPlainConnection*>(gesture_.HitConnection);
  if (!connection || gesture_.HitIndex < 0 || gesture_.HitIndex >= connection->PointCount()) return;
  // The undo step is built from two snapshots, one before the point is replaced and one after the
  // block has been told. The record is added to the holder only when both are taken; with undo
  // switched off `edit` stays null and the edit still goes ahead.
  std::unique_ptr<TUndoEditConnection> edit;
  if (SysUndoHolder().Enabled()) {
    edit = std::make_unique<TUndoEditConnection>(System(), int32_t(connection->RuntimeId));
    edit->SaveBefore(connection);
  }
  const TPoint at = ReattachedEndPoint(System(), gesture_.TargetBlock, *connection,
                                       gesture_.HitIndex, TPoint{gesture_.TargetX, gesture_.TargetY});
  // The side is turned round here: `value` 0 means an input variable, while NewConnBlockEnd takes
  // 1 for an input.
  connection->ReplacePoint(NewConnBlockEnd(gesture_.TargetBlock, at, name, value == 0 ? 1 : 0),
                           gesture_.HitIndex, true);
  gesture_.TargetBlock->NotifyNewConnection(connection);
  connection->SendConnGeometry(1, gesture_.HitIndex, 0, -1);
  host_.SetSchemeModified(ckConnectionEdited);
  if (edit) {
    edit->SaveAfter(connection);
    SysUndoHolder().Add(std::move(edit));
  }
  UndoStoreHost().UpdateControls();
  EndConnChoice(host_);
  host_.UpdateControls(true);
  host_.RedrawAfterEdit();
}

// ------------------------------------------------------------ choosers

std::string TSysWinConnEndMenu::ChooseBlockVariable(TBlock* block, int32_t& value) {
  // The form writes its answer through the pointers to `path` and `notInput`, so both must outlive
  // it and are read only after an accepted result. On cancel `value` becomes -1 and the name is
  // empty; callers test for both.
  std::string path;
  bool notInput = false;
  const bool noSource = !gesture_.ConnEndState || !gesture_.ConnEndState->HasSource;
  const std::string typeText =
      gesture_.ConnEndState ? ConnMenuTypeText(*gesture_.ConnEndState) : std::string();
  TVarTreeForm form(host_.OwnerWidget(), block, true, noSource, typeText, &path, &notInput);
  if (ShowModalForm(&form) != kConnChoiceOk) {
    value = -1;
    return std::string();
  }
  value = notInput ? 1 : 0;
  return path;
}

std::string TSysWinConnEndMenu::ChooseBusChannel(TConnection* bus, int32_t& value) {
  auto* channels = dynamic_cast<TBus*>(bus);
  if (!channels) {
    value = -1;
    return std::string();
  }
  std::string path;
  // `result` starts as the caller's value and the form may change it. AttachToBusChannel looks at
  // it afterwards, because the form can also answer with the request for a new channel.
  int32_t result = value;
  const bool noSource = !gesture_.ConnEndState || !gesture_.ConnEndState->HasSource;
  const std::string typeText =
      gesture_.ConnEndState ? ConnMenuTypeText(*gesture_.ConnEndState) : std::string();
  TChannelTreeForm form(host_.OwnerWidget(), channels, true, noSource, typeText, &path, &result);
  if (ShowModalForm(&form) != kConnChoiceOk) {
    value = -1;
    return std::string();
  }
  value = result;
  return path;
}

std::string TSysWinConnEndMenu::AddBusChannelForConn(TConnection* bus, int32_t& value,
                                                     std::unique_ptr<TUndoOperation>& record) {
  auto* target = dynamic_cast<TBus*>(bus);
  if (!target || !System()) {
    value = -1;
    return std::string();
  }
  // The names in use are collected before the dialog opens and handed to it, together with the
  // variable and direction of the waiting end as the starting proposal.
  std::vector<std::string> taken;
  target->ListChannelNames(taken);
  std::string name, remark;
  int32_t direction = 0;
  std::unique_ptr<TVar> var;
  TAddChannelStart start;
  if (gesture_.ConnEndState) {
    start.AtBlockOutput = gesture_.ConnEndState->HasSource != 0;
    start.Var = gesture_.ConnEndState->Var;
  }
  TAddChannelForm form(host_.OwnerWidget(), taken, &start, &name, &remark, &direction, &var, true,
                       "m_AddBusChnConn");
  // An accepted dialog that delivers no variable is handled like a cancel, so nothing is added to
  // the bus.
  if (ShowModalForm(&form) != kConnChoiceOk || !var) {
    value = -1;
    return std::string();
  }
  value = direction;
  AddChannelToLinkedBuses(target, std::move(var), record);
  return name;
}

// Adds the channel to `target` and a clone to each bus linked with it, so that their channel lists
// stay alike. The undo steps of all these buses go into one set, which is returned through
// `record` and not stored, so the caller can join it with the attachment of the end.
void TSysWinConnEndMenu::AddChannelToLinkedBuses(TBus* target, std::unique_ptr<TVar> var,
                                                 std::unique_ptr<TUndoOperation>& record) {
  const bool undo = SysUndoHolder().Enabled();
  std::unique_ptr<TUndoOperationSet> set;
  std::unique_ptr<TUndoEditConnection> edit;
  if (undo) {
    set = std::make_unique<TUndoOperationSet>(0, false);
    edit = std::make_unique<TUndoEditConnection>(System(), int32_t(target->RuntimeId));
    edit->SaveBefore(target);
  }
  // Ownership passes to the target bus here. The bare pointer is kept because the linked buses
  // below are given clones made from it.
  TVar* channel = var.release();
  target->AddChannel(channel);
  if (edit) {
    edit->SaveAfter(target);
    set->Add(std::move(edit));
  }
  target->UpdateLinkedBusList(true);
  if (target->LinkedBuses) {
    for (TBus* other : target->LinkedBuses->Buses) {
      // The target may be in its own list of linked buses and has its channel already; without
      // this test it would get the channel twice.
      if (other == target) continue;
      std::unique_ptr<TUndoEditConnection> otherEdit;
      // The undo record needs the scheme that holds the bus, so a bus without a parent gets its
      // channel but no undo step.
      if (undo && other->Parent) {
        otherEdit = std::make_unique<TUndoEditConnection>(other->Parent, int32_t(other->RuntimeId));
        otherEdit->SaveBefore(other);
      }
      other->AddChannel(channel->Clone());
      if (other->Parent) other->Parent->NotifyConnChanged(other, nullptr);
      other->CompileLinks(true);
      if (otherEdit) {
        otherEdit->SaveAfter(other);
        set->Add(std::move(otherEdit));
      }
    }
  }
  // The list is released only after the loop, which walks through it. With undo off, or with
  // nothing recorded, `record` keeps the value the caller gave it.
  target->FreeLinkedBusList();
  if (set && set->Count() > 0) record = std::move(set);
}

std::string TSysWinConnEndMenu::AskArrayElement(const std::string& name, TBlock* block,
                                                TConnection* bus, bool direction) {
  // A name without a bracket is no array element and goes back unchanged. For "a[3]" the base is
  // "a" and the proposal "a[0]"; the index in the name is dropped and a new one is asked for.
  const size_t bracket = name.find('[');
  if (bracket == std::string::npos) return name;
  const std::string base = name.substr(0, bracket);
  const std::string proposal = base + "[0]";
  int32_t suggested = 0;
  uint8_t shape = 0;
  bool ask = true;
  // On a bus the form is shown in any case, and only a matrix gets a suggestion beyond 0: one more
  // than the highest index linked on that side. On a block, a variable that is not a matrix skips
  // the form and takes the proposal as it is.
  if (auto* channels = dynamic_cast<TBus*>(bus)) {
    TVar* var = channels->ResolveChannelPath(base);
    if (ConnVarIsMatrix(var)) {
      suggested = channels->MaxLinkIndex(base, direction, !direction) + 1;
      shape = ConnVarShape(var);
    }
  } else if (block) {
    QStringList used;
    if (QStringList* names = block->ListConnectedVarNames()) {
      used = *names;
      // The list is allocated for the caller, so it is copied and then freed here.
      delete names;
    }
    // `var` points into this cloned structure and is valid only as long as `copy` lives. What is
    // needed from it is therefore copied into `suggested` and `shape` inside the block.
    std::unique_ptr<TStructVar> copy(block->CloneVarStruct());
    TVar* var = copy ? copy->FindFieldByChars(base.c_str()) : nullptr;
    if (ConnVarIsMatrix(var)) {
      // With "a[0]" and "a[4]" connected the suggestion is 5. With no element connected the
      // highest index is -1, so it is 0.
      suggested = HighestListedIndex(used, base) + 1;
      shape = ConnVarShape(var);
    } else {
      ask = false;
    }
  }
  if (!ask) return proposal;
  std::string result = proposal;
  TArrayIndexForm form(host_.OwnerWidget(), 0, suggested, &result, base, shape != 0);
  // An empty name tells the caller that the question was cancelled.
  if (ShowModalForm(&form) != kConnChoiceOk) return std::string();
  return result;
}

// ------------------------------------------------------------ new ports

std::string TSysWinConnEndMenu::AddPortForConn(bool input, bool fromStartMenu) {
  // Makes an input or output block inside the target subsystem, lets the user edit it, and then
  // ties the waiting end to it. From the start menu it stops after making the port and returns its
  // name. An empty result means that no port was made.
  auto* subsystem = dynamic_cast<TMacroBlock*>(gesture_.TargetBlock);
  if (!System() || !subsystem) return std::string();
  const int32_t kind = input ? bkInput : bkOutput;
  int32_t px = 0, py = 0;
  subsystem->NewPortBlockPosition(kind, px, py);
  const TPoint place = TSchemeEditCommands(subsystem).SchemePoint(
      int32_t(px * subsystem->Zoom), int32_t(py * subsystem->Zoom));
  // The port takes over the type of the connection by cloning its variable, provided the
  // connection is a plain one with at least one end tied. Otherwise it gets a new variable of type
  // letter 'D'.
  TVar* var = nullptr;
  if (gesture_.ConnEndState && gesture_.ConnEndState->Kind == cnkPlain &&
      (gesture_.ConnEndState->HasSource || gesture_.ConnEndState->HasDestination) &&
      gesture_.ConnEndState->Var)
    var = gesture_.ConnEndState->Var->Clone();
  else
    var = NewVarOfType('D', std::string(), nullptr, false);
  if (!var) return std::string();
  std::string name = input ? "Input1" : "Output1";
  // The name must be free both as a port variable and as a block name, and making it unique for
  // one may break the other. The two steps are repeated until a pass changes nothing: a free
  // "Input1" comes back unchanged and ends the loop in the first pass.
  for (;;) {
    const std::string candidate =
        subsystem->MakeUniqueBlockName(subsystem->UniquePortVarName(name));
    if (candidate == name) break;
    name = candidate;
  }
  var->Name.SetUtf8(name);
  var->SetDirLetter(input ? 'I' : 'O');
  TBlock* block = CreateBlockOfKind(kind, subsystem, name.c_str(), true, false);
  // The variable has not been handed to a block yet, so on this path both have to be deleted. Once
  // SetPortVar has been called, deleting the block is the only cleanup done.
  if (!block || (block->GetKind() != bkInput && block->GetKind() != bkOutput)) {
    delete block;
    delete var;
    return std::string();
  }
  block->EnsureId();
  if (input)
    static_cast<TInputBlock*>(block)->SetPortVar(var);
  else
    static_cast<TOutputBlock*>(block)->SetPortVar(var);
  block->SetPos(place.x, place.y);
  subsystem->DeselectAll();
  block->SetSelected(1);
  SettleNewObjectClasses(subsystem, block, nullptr);
  {
    uint8_t changed = 0;
    TInputBlockPropForm form(host_.OwnerWidget(), false, &changed, block);
    if (form.CB_OpenSysWindow) {
      form.CB_OpenSysWindow->setVisible(!fromStartMenu);
      form.CB_OpenSysWindow->setChecked(SchemeWindowHost().OpenSysWinOnExtInOutCreation());
    }
    const int32_t result = ShowModalForm(&form);
    // Read again because the user can rename the port in the dialog. If the dialog is cancelled or
    // the name left empty, the block goes, and since no undo record exists yet, none has to be
    // withdrawn.
    name = PortNameOf(block);
    if (result != kConnChoiceOk || name.empty()) {
      delete block;
      return std::string();
    }
  }
  const bool openWindow = SchemeWindowHost().OpenSysWinOnExtInOutCreation() && !fromStartMenu;
  // Recorded only after the dialog is accepted, so the undo step holds the port with its final
  // properties. It is kept aside here so that it can be joined with the edit of the connection.
  std::unique_ptr<TUndoOperation> added;
  if (SysUndoHolder().Enabled())
    added = std::make_unique<TUndoAddBlock>(subsystem, block, nullptr);
  block->SetSelected(1);
  if (openWindow) subsystem->ShowWindow();
  // The subsystem may have no window, either because opening was not asked for or because none was
  // open before.
  if (subsystem->Window) {
    subsystem->Window->UpdateSelectionFrame();
    subsystem->Window->UpdateControls(true);
    subsystem->Window->ShowBlock(block, true);
  }
  UndoStoreHost().SetModified(subsystem, ckObjectsAdded);
  // The start menu has no end waiting, so the new port is an undo step of its own and the caller
  // uses the returned name.
  if (fromStartMenu) {
    if (added) SysUndoHolder().Add(std::move(added));
    return name;
  }
  // The record of the new port travels with the drawn point instead of being stored here. The last
  // argument is the side: 0 for an input, 1 for an output.
  if (gesture_.MouseMode == kSysWinModeRubberLine || gesture_.MouseMode == kSysWinModeConnDraw) {
    connDrawTool_.AddDrawnPoint(gesture_.TargetX, gesture_.TargetY, gesture_.TargetBlock, nullptr,
                                      name, std::move(added), input ? 0 : 1);
    EndConnChoice(host_);
    host_.UpdateControls(true);
    host_.SetSchemeModified(ckConnectionEdited);
    UndoStoreHost().UpdateControls();
    return name;
  }
  auto* connection = dynamic_cast<TPlainConnection*>(gesture_.HitConnection);
  if (connection && gesture_.HitIndex >= 0 && gesture_.HitIndex < connection->PointCount()) {
    std::unique_ptr<TUndoEditConnection> edit;
    if (SysUndoHolder().Enabled()) {
      edit = std::make_unique<TUndoEditConnection>(System(), int32_t(connection->RuntimeId));
      edit->SaveBefore(connection);
    }
    const TPoint at =
        ReattachedEndPoint(System(), gesture_.TargetBlock, *connection, gesture_.HitIndex,
                           TPoint{gesture_.TargetX, gesture_.TargetY});
    connection->ReplacePoint(NewConnBlockEnd(gesture_.TargetBlock, at, name, input ? 1 : 0),
                             gesture_.HitIndex, true);
    connection->SendConnGeometry(1, gesture_.HitIndex, 0, -1);
    host_.SetSchemeModified(ckConnectionEdited);
    std::unique_ptr<TUndoOperation> record;
    if (edit) {
      edit->SaveAfter(connection);
      record = std::move(edit);
    }
    // The new port and the changed end become one undo step, with the port as the first operation
    // because the end refers to it by name. If only one record exists, it is stored alone.
    if (added && record)
      record = std::make_unique<TUndoDoubleOperation>(std::move(added), std::move(record));
    else if (added)
      record = std::move(added);
    if (record) SysUndoHolder().Add(std::move(record));
  } else if (added) {
    SysUndoHolder().Add(std::move(added));
  }
  UndoStoreHost().UpdateControls();
  EndConnChoice(host_);
  host_.UpdateControls(true);
  host_.RedrawAfterEdit();
  return name;
}

// Gives an empty name for a block of another kind or one without a variable; AddPortForConn takes
// that as a reason to discard the block.
std::string TSysWinConnEndMenu::PortNameOf(TBlock* block) {
  TVar* var = nullptr;
  if (auto* in = dynamic_cast<TInputBlock*>(block)) var = in->PortVar();
  if (auto* out = dynamic_cast<TOutputBlock*>(block)) var = out->PortVar();
  return var ? var->NameUtf8() : std::string();
}

// ------------------------------------------------------------ bus ends

TBlock* TSysWinConnEndMenu::AddBusPortForConn(TMacroBlock* subsystem,
                                              std::unique_ptr<TUndoOperation>& added) {
  // Unlike the input and output ports, a bus port is made without a dialog and gets no name from
  // here. `added` is filled only when undo is on, and storing it is left to the caller. A null
  // result means that nothing was created.
  int32_t px = 0, py = 0;
  subsystem->NewPortBlockPosition(bkBusPort, px, py);
  const TPoint place = TSchemeEditCommands(subsystem).SchemePoint(
      int32_t(px * subsystem->Zoom), int32_t(py * subsystem->Zoom));
  TBlock* made = CreateBlockOfKind(bkBusPort, subsystem, nullptr, true, false);
  if (!made) return nullptr;
  made->EnsureId();
  made->SetPos(place.x, place.y);
  subsystem->DeselectAll();
  made->SetSelected(1);
  SettleNewObjectClasses(subsystem, made, nullptr);
  if (SysUndoHolder().Enabled()) added = std::make_unique<TUndoAddBlock>(subsystem, made, nullptr);
  subsystem->ShowWindow();
  if (subsystem->Window) subsystem->Window->ShowBlock(made, true);
  UndoStoreHost().SetModified(subsystem, ckObjectsAdded);
  return made;
}

void TSysWinConnEndMenu::AttachToBusPort(const std::string& text, int32_t value) {
  if (!System()) return;
  // The end is tied to the subsystem block as seen from outside, and the port inside it is
  // identified by name only. That is why `port` stays the target block even when a new port is
  // made below.
  TBlock* port = gesture_.TargetBlock;
  std::unique_ptr<TUndoOperation> added;
  std::string portName = text;
  if (value == cemAddNew) {
    auto* subsystem = dynamic_cast<TMacroBlock*>(gesture_.TargetBlock);
    if (!subsystem) return;
    TBlock* made = AddBusPortForConn(subsystem, added);
    if (!made) return;
    // From here on a new port is handled like one picked from the list, which needs the name the
    // block was given and the tag of an existing port.
    portName = made->NameUtf8();
    value = cemBusPort;
  }
  if (gesture_.MouseMode == kSysWinModeRubberLine || gesture_.MouseMode == kSysWinModeConnDraw) {
    connDrawTool_.AddDrawnPoint(gesture_.TargetX, gesture_.TargetY, port, nullptr, portName,
                                      std::move(added), value);
  } else if (auto* bus = dynamic_cast<TBus*>(gesture_.HitConnection);
             bus && gesture_.HitIndex >= 0 && gesture_.HitIndex < bus->PointCount()) {
    const bool undo = SysUndoHolder().Enabled();
    std::unique_ptr<TUndoEditConnection> edit;
    if (undo) {
      edit = std::make_unique<TUndoEditConnection>(System(), int32_t(bus->RuntimeId));
      edit->SaveBefore(bus);
    }
    const TPoint at = ReattachedEndPoint(System(), port, *bus, gesture_.HitIndex,
                                         TPoint{gesture_.TargetX, gesture_.TargetY});
    bus->ReplacePoint(NewConnBusPortEnd(port, at, portName), gesture_.HitIndex, true);
    std::unique_ptr<TUndoOperationSet> set;
    // The new end can link this bus with others through the subsystem. The list of linked buses is
    // therefore rebuilt after ReplacePoint, and their channels are brought into step if they
    // differ.
    bus->UpdateLinkedBusList(true);
    if (bus->LinkedBuses && !bus->LinkedBuses->ChannelsInStep())
      set = UndoSetOfConnEdits(bus->LinkedBuses->SyncChannels(undo));
    bus->FreeLinkedBusList();
    port->NotifyNewConnection(bus);
    bus->SendConnGeometry(1, gesture_.HitIndex, 0, -1);
    host_.SetSchemeModified(ckConnectionEdited);
    std::unique_ptr<TUndoOperation> record;
    if (edit) {
      edit->SaveAfter(bus);
      record = std::move(edit);
      if (added)
        record = std::make_unique<TUndoDoubleOperation>(std::move(added), std::move(record));
      // Bringing the channels into step may have changed other buses. Their records and the
      // attachment go into one set, so a single undo takes back the whole action.
      if (set) {
        set->Add(std::move(record));
        record = std::move(set);
      }
      SysUndoHolder().Add(std::move(record));
    }
    UndoStoreHost().UpdateControls();
  }
  EndConnChoice(host_);
  host_.UpdateControls(true);
  host_.RedrawAfterEdit();
}

void TSysWinConnEndMenu::AttachToBusChannel(std::string name, int32_t value) {
  auto* bus = dynamic_cast<TBus*>(gesture_.TargetBus);
  if (!System() || !bus) return;
  // Holds the undo step of a channel made on the way. It must end up either in the step of the
  // attachment or in the undo holder on its own, or the new channel could not be undone.
  std::unique_ptr<TUndoOperation> record;
  // `value` changes its meaning along this chain: it comes in as a command or a side, and leaves
  // as the side of the chosen channel, 0 for an input, or as -1 on cancel.
  if (value == cemChooser) {
    name = ChooseBusChannel(bus, value);
    // "Новый..." in the chooser asks for a new channel.
    if (value == cemAddNew) name = AddBusChannelForConn(bus, value, record);
  } else if (value == cemAddNew) {
    name = AddBusChannelForConn(bus, value, record);
  } else {
    name = AskArrayElement(name, nullptr, bus, value == 0);
  }
  if (value == -1 || name.empty()) {
    // A channel that was already added stays on the bus even if no end gets tied to it, so its
    // record is stored here by itself.
    if (record && SysUndoHolder().Enabled()) SysUndoHolder().Add(std::move(record));
    EndConnChoice(host_);
    return;
  }
  if (gesture_.MouseMode == kSysWinModeRubberLine || gesture_.MouseMode == kSysWinModeConnDraw) {
    connDrawTool_.AddDrawnPoint(gesture_.TargetX, gesture_.TargetY, nullptr, bus, name,
                                      std::move(record), value);
  } else {
    auto* connection = dynamic_cast<TPlainConnection*>(gesture_.HitConnection);
    if (!connection || gesture_.HitIndex < 0 || gesture_.HitIndex >= connection->PointCount()) {
      if (record) SysUndoHolder().Add(std::move(record));
      return;
    }
    std::unique_ptr<TUndoEditConnection> edit;
    if (SysUndoHolder().Enabled()) {
      edit = std::make_unique<TUndoEditConnection>(System(), int32_t(connection->RuntimeId));
      edit->SaveBefore(connection);
    }
    // An end on a bus sits at the chosen position itself, snapped by SchemePoint. There is no exit
    // point to work out as there is for a block.
    const TPoint at = TSchemeEditCommands(System()).SchemePoint(
        int32_t(gesture_.TargetX * System()->Zoom), int32_t(gesture_.TargetY * System()->Zoom));
    connection->ReplacePoint(NewConnBusEnd(bus, at, name, value == 0), gesture_.HitIndex, true);
    connection->SendConnGeometry(1, gesture_.HitIndex, 0, -1);
    host_.SetSchemeModified(ckConnectionEdited);
    if (edit) {
      edit->SaveAfter(connection);
      std::unique_ptr<TUndoOperation> step = std::move(edit);
      // The channel comes first in the pair because the end refers to it; together they are one
      // step for the user.
      if (record)
        step = std::make_unique<TUndoDoubleOperation>(std::move(record), std::move(step));
      SysUndoHolder().Add(std::move(step));
    }
    UndoStoreHost().UpdateControls();
  }
  EndConnChoice(host_);
  host_.UpdateControls(true);
  host_.RedrawAfterEdit();
}

// ------------------------------------------------------------ the variable of an end

void TSysWinConnEndMenu::M_VariableClick() {
  auto* connection = dynamic_cast<TPlainConnection*>(gesture_.HitConnection);
  // Acts only on an end, or its label, of a plain connection. Bends and free points fail the casts
  // below, as they have no variable to change.
  if (!System() || !connection ||
      (gesture_.HitKind != chkPoint && gesture_.HitKind != chkPointLabel))
    return;
  if (gesture_.HitIndex < 0 || gesture_.HitIndex >= connection->PointCount()) return;
  TConnPoint* old = connection->Points[size_t(gesture_.HitIndex)].get();
  auto* blockEnd = dynamic_cast<TConnBlockPoint*>(old);
  auto* busEnd = dynamic_cast<TConnBusPoint*>(old);
  if (!blockEnd && !busEnd) return;
  // Both choosers read the type and the source flag from ConnEndState, so it has to be filled for
  // this end before either of them opens.
  if (!gesture_.ConnEndState) gesture_.ConnEndState = std::make_unique<TConnDescription>();
  connection->GetEndState(*gesture_.ConnEndState, gesture_.HitIndex);
  // The present side of the end in the form the choosers use: 0 for an input, 1 otherwise.
  int32_t value = (static_cast<TConnVarPoint*>(old)->Flags & cpfInput) ? 0 : 1;
  std::string name;
  TBlock* block = nullptr;
  if (blockEnd) {
    // The end may not hold a resolved block pointer yet; then the block is looked up by its stored
    // name. A bus end does the same with its id.
    block = blockEnd->Block ? blockEnd->Block : System()->FindBlockByName(blockEnd->BlockName);
    if (!block) return;
    name = ChooseBlockVariable(block, value);
  } else {
    TConnection* bus = busEnd->Bus ? busEnd->Bus : System()->FindBusById(busEnd->BusId());
    name = ChooseBusChannel(bus, value);
  }
  if (value == -1 || name.empty()) return;
  std::unique_ptr<TUndoEditConnection> edit;
  if (SysUndoHolder().Enabled()) {
    edit = std::make_unique<TUndoEditConnection>(System(), int32_t(connection->RuntimeId));
    edit->SaveBefore(connection);
  }
  std::unique_ptr<TConnPoint> point;
  if (blockEnd) {
    // The new point keeps the position and block name of the old one, so only the variable, its
    // side and the label change and the line stays where it was.
    auto made = std::make_unique<TConnBlockPoint>(blockEnd->X, blockEnd->Y, blockEnd->BlockName,
                                                  name);
    TVar* var = block->FindVarByName(name);
    // The label is shown if the block does not find the variable or if its Visibility is 1. An
    // input with Visibility 1 gets both flags, an output with another Visibility gets none. A bus
    // end below shows its label in either case.
    made->Flags = (value == 0 ? uint32_t(cpfInput) : 0u) |
                  ((!var || var->Visibility == 1) ? uint32_t(cpfLabelShown) : 0u);
    point = std::move(made);
  } else {
    auto made = std::make_unique<TConnBusPoint>(busEnd->X, busEnd->Y, busEnd->BusId(), name);
    made->Flags = cpfLabelShown | (value == 0 ? uint32_t(cpfInput) : 0u);
    point = std::move(made);
  }
  // The connection owns its points, so `old`, `blockEnd` and `busEnd` must not be used after this
  // call. What the new point needs was copied from them above.
  connection->ReplacePoint(std::move(point), gesture_.HitIndex, true);
  host_.SetSchemeModified(ckConnectionEdited);
  UndoStoreHost().UpdateControls();
  if (edit) {
    edit->SaveAfter(connection);
    SysUndoHolder().Add(std::move(edit));
  }
  host_.UpdateControls(true);
  host_.RedrawAfterEdit();
}
