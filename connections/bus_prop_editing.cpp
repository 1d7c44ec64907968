/*
 * Backs a bus property dialog with a working copy of the bus's channels. Open() updates the linked
 * buses, may bring their channels into step, then clones the channels. Later edits touch only the
 * clones, and a replacement under a new name is noted as a rename. Apply() writes the name,
 * appearance, style link and channels to the bus, gives the linked buses copies of the channels
 * and passes the renames on so that connections can follow. Open() must come before Apply(), which
 * hands the clones over and leaves the working list empty.
 */
#include "connections/bus_prop_editing.h"

#include <algorithm>
#include <utility>

#include "connections/bus.h"
#include "connections/bus_prop_hooks.h"
#include "connections/conn_change_notices.h"
#include "connections/conn_edit_undo.h"
#include "connections/line_styles.h"
#include "connections/line_styles_undo.h"
#include "connections/linked_buses.h"
#include "foundation/installed_slot.h"
#include "foundation/line_style_codes.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/macro_block.h"
#include "variables/var.h"

namespace {

TInstalledSlot<TBusPropHooks*> gBusPropHooks;

// The subsystem of `bus` learns that the bus changed: connections on it
// follow the channel renames and bind again. While the subsystem holds
// its notices (no editor yet), the connections are told directly, so that
// a rename never leaves their ends on a channel that is gone.
void BusPropNotifyChanged(TBus& bus, const TStringPairs& renames) {
  TMacroBlock* parent = bus.Parent;
  if (!parent) return;
  // An empty rename list is passed on as null.
  const TStringPairs* r = renames.Count() ? &renames : nullptr;
  if (parent->NoticesOn()) {
    parent->NotifyConnChanged(&bus, r);
  } else {
    for (TConnection* c = parent->FirstConn; c; c = c->Next)
      if (c != &bus) c->ConnChanged(&bus, r);
  }
  NotifyConnChanged(parent, &bus);
}

}  // namespace

TBusPropHooks::~TBusPropHooks() = default;
TBusPropHooks* InstallBusPropHooks(TBusPropHooks* hooks) { return gBusPropHooks.Install(hooks); }
TBusPropHooks* BusPropHooks() { return gBusPropHooks; }

// ------------------------------------------------------------ appearance

TConnectionStyle BusAppearanceOf(const TBusAppearanceControls& c) {
  TConnectionStyle s = AppearanceOfControls(c);
  // A bus line is at least 1 wide, so a control value of 0 is stored as 1.
  s.Pen.Width = std::max(c.Width, 1);
  return s;
}

TBusAppearanceControls BusControlsOf(const TConnectionStyle& style) {
  return AppearanceControlsOf(style);
}

// Goes through BusAppearanceOf() so that the width compared is the one Apply() would store.
int32_t MatchBusStyle(const TLineStyleHolder& styles, const TBusAppearanceControls& controls) {
  const TConnectionStyle s = BusAppearanceOf(controls);
  return styles.IndexOfAppearance(&s, true);
}

// ------------------------------------------------------------ grid texts

std::string BusChannelCountText(int32_t own, int32_t linked) {
  // Own count, then the linked buses' count: 3 and 2 give " 3/2", 3 and 0 give " 3", 0 and 2 give
  // " 0/2". Two zeros leave the cell empty.
  if (own == 0 && linked == 0) return std::string();
  std::string text = " " + std::to_string(own);
  if (linked != 0) text += "/" + std::to_string(linked);
  return text;
}

// The two count columns share the wider title plus 8, and the rest less 4 is split between the
// first two. For width 401 and titles 40 and 50 that is 140, 141, 58 and 58; the second column
// takes the odd pixel.
std::array<int32_t, 4> BusChannelColumnWidths(int32_t clientWidth, int32_t inTitleWidth,
                                              int32_t outTitleWidth) {
  std::array<int32_t, 4> w{};
  w[2] = w[3] = std::max(inTitleWidth, outTitleWidth) + 8;
  w[0] = (clientWidth - w[2] - w[3] - 4) / 2;
  w[1] = clientWidth - w[0] - w[2] - w[3] - 4;
  return w;
}

// Cuts at the first dot or bracket, so "a.b" and "a[2]" both give "a"; a path with neither is
// returned whole.
std::string BusChannelOfPath(const std::string& path) {
  return path.substr(0, path.find_first_of(".["));
}

// ------------------------------------------------------------ the dialog

TBusPropEditing::TBusPropEditing(TBus* bus) : bus_(bus) {}

// Frees the list of linked buses that Open() updated, so the bus must outlive this object.
TBusPropEditing::~TBusPropEditing() {
  if (bus_) bus_->FreeLinkedBusList();
}

void TBusPropEditing::Open(const std::u16string& caption) {
  if (!bus_) return;
  bus_->UpdateLinkedBusList(true);
  if (bus_->LinkedBuses && !bus_->LinkedBuses->ChannelsInStep() &&
      MessageBoxByKey("BusOutOfSync",
                      u"Эта шина соединена с шинами в других подсистемах, но набор каналов у них "
                      u"не совпадает. Синхронизировать наборы каналов соединенных шин?",
                      caption.c_str(), kMbYesNo | kMbIconWarning) == kIdYes) {
    // This changes the buses at once, before the dialog is applied, and goes into the undo history
    // as a set of its own.
    TConnEditUndoSet set = bus_->LinkedBuses->SyncChannels(true);
    if (!set.empty()) {
      if (TConnEditUndoHistory* history = ConnEditUndoHistory()) history->AddSet(std::move(set));
    }
  }
  // Cloned after the possible synchronising, so the working copy shows its outcome.
  channels_.clear();
  for (int32_t i = 0; i < bus_->ChannelCount(); ++i)
    if (TVar* copy = bus_->CloneChannelVar(i)) channels_.emplace_back(copy);
}

std::string TBusPropEditing::Caption(const std::string& formCaption) const {
  std::string text = formCaption + " \"" + bus_->Name + "\"";
  if (gBusPropHooks && gBusPropHooks->ObjectIdMode()) {
    // The number is shown, so the bus must have one first.
    bus_->EnsureId();
    text += " (# " + std::to_string(bus_->Id) + ")";
  }
  return text;
}

TVar* TBusPropEditing::Channel(int32_t index) const {
  return index >= 0 && index < Count() ? channels_[static_cast<size_t>(index)].get() : nullptr;
}

std::vector<std::string> TBusPropEditing::ChannelNames() const {
  std::vector<std::string> names;
  for (const auto& v : channels_) names.push_back(v->NameUtf8());
  return names;
}

TBusChannelRow TBusPropEditing::Row(int32_t index) const {
  TBusChannelRow row;
  const TVar* v = Channel(index);
  if (!v) return row;
  row.Name = v->DisplayName();
  row.Type = v->TypeDisplayText().toStdString();
  int32_t feeding = 0, taking = 0, linkedFeeding = 0, linkedTaking = 0;
  // The counts are looked up in the bus by the working name, so a channel just added or renamed to
  // a new name shows none until it is applied.
  const int32_t own = bus_->IndexOfChannel(v->NameUtf8());
  if (own >= 0) {
    bus_->CountChannelLinks(own, feeding, taking);
    bus_->CountLinkedChannelLinks(own, linkedFeeding, linkedTaking);
  }
  row.In = BusChannelCountText(feeding, linkedFeeding);
  row.Out = BusChannelCountText(taking, linkedTaking);
  return row;
}

bool TBusPropEditing::MoveChannel(int32_t from, int32_t to) {
  if (from < 0 || from >= Count() || to < 0) return false;
  // A target past the end means the last place. The index is the one after removal: moving A, B, C
  // from 0 to 2 gives B, C, A.
  to = std::min(to, Count() - 1);
  if (to == from) return false;
  std::unique_ptr<TVar> moved = std::move(channels_[static_cast<size_t>(from)]);
  channels_.erase(channels_.begin() + from);
  channels_.insert(channels_.begin() + to, std::move(moved));
  return true;
}

// Puts a new variable in the channel's place and takes ownership of it. The old name is read
// before the old variable is destroyed, and a rename is recorded only when the names differ.
void TBusPropEditing::ReplaceChannel(int32_t index, std::unique_ptr<TVar> var,
                                     const std::string& name, const std::string& remark) {
  if (!var || index < 0 || index >= Count()) return;
  const std::string old = channels_[static_cast<size_t>(index)]->NameUtf8();
  var->Name.SetUtf8(name);
  var->SetRem(remark);
  channels_[static_cast<size_t>(index)] = std::move(var);
  if (name != old) renames_.AddRename(old, name);
}

int32_t TBusPropEditing::AppendChannel(std::unique_ptr<TVar> var, const std::string& name,
                                       const std::string& remark) {
  if (!var) return -1;
  var->Name.SetUtf8(name);
  var->SetRem(remark);
  channels_.push_back(std::move(var));
  return Count() - 1;
}

// Asks first, then deletes from the working copy. Returns -2 when nothing was deleted, -1 when no
// channel is left, and otherwise the row to select next.
int32_t TBusPropEditing::DeleteChannels(std::vector<int32_t> rows, const std::u16string& caption) {
  std::erase_if(rows, [this](int32_t r) { return r < 0 || r >= Count(); });
  if (rows.empty()) return -2;
  // Taken before sorting, so it is the first row passed in and not the lowest. Rows 3 and 1 out of
  // five leave three channels, and the answer is 2, the last.
  const int32_t first = rows.front();
  std::sort(rows.begin(), rows.end());
  // A repeated row would otherwise erase a second channel.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  int32_t answer = 0;
  if (rows.size() == 1) {
    const std::string name = channels_[static_cast<size_t>(rows[0])]->NameUtf8();
    const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
    answer = MessageBoxByKeyFmtCaption(kMbYesNo | kMbIconQuestion, "DeleteBusChannel",
                                       u"Удалить канал \"%NAME\"?", caption.c_str(), placeholders);
  } else {
    std::string list;
    for (int32_t r : rows) {
      if (!list.empty()) list += ", ";
      list += "\"" + channels_[static_cast<size_t>(r)]->NameUtf8() + "\"";
    }
    const char* const placeholders[] = {"%TEXT", list.c_str(), nullptr};
    answer = MessageBoxByKeyFmtCaption(kMbYesNo | kMbIconQuestion, "DeleteBusChannels",
                                       u"Удалить каналы %TEXT?", caption.c_str(), placeholders);
  }
  if (answer != kIdYes) return -2;
  // Goes from the highest row down, so the rows still to be erased keep their numbers.
  for (auto r = rows.rbegin(); r != rows.rend(); ++r) channels_.erase(channels_.begin() + *r);
  if (Count() == 0) return -1;
  return first < Count() ? first : Count() - 1;
}

// 0 when a working channel has the name, 1 when the name is the old one of a rename, 2 when
// neither holds. A present channel wins over a rename.
int32_t TBusPropEditing::ChannelImage(const std::string& channelName) const {
  for (const auto& v : channels_)
    if (v->NameUtf8() == channelName) return 0;
  return renames_.IndexOfKey(channelName) < 0 ? 2 : 1;
}

std::string TBusPropEditing::NodeStatusText(const std::string& path,
                                            const TBusStatusTexts& texts) const {
  const std::string channel = BusChannelOfPath(path);
  const int32_t image = ChannelImage(channel);
  if (image == 0) return std::string();
  if (image == 2) return texts.Deleted;
  const int32_t at = renames_.IndexOfKey(channel);
  std::string name = at < 0 ? "???" : renames_.ValueList[at].toStdString();
  // Inside a structure channel the rest of the node's path follows.
  if (path.size() > channel.size() && path[channel.size()] == '.') name += path.substr(channel.size());
  // With channel a renamed to b, the path "a.x" puts "b.x" in place of the first %NAME.
  std::string text = texts.Renamed;
  const size_t mark = text.find("%NAME");
  if (mark != std::string::npos) text.replace(mark, 5, name);
  return text;
}

// The unchanged name is accepted before the other tests. A clash shows when the subsystem would
// have to alter the text to make it unique; without a subsystem none is looked for.
TBusNameCheck TBusPropEditing::CheckName(const std::string& text) const {
  if (text == bus_->Name) return TBusNameCheck::Same;
  if (text.empty()) return TBusNameCheck::Blank;
  if (bus_->Parent && bus_->Parent->MakeUniqueBusName(text, bus_->RuntimeId) != text)
    return TBusNameCheck::Taken;
  return TBusNameCheck::Valid;
}

std::string TBusPropEditing::CheckedName(const std::string& text,
                                         const std::u16string& caption) const {
  switch (CheckName(text)) {
    case TBusNameCheck::Same:
    case TBusNameCheck::Valid:
      return text;
    case TBusNameCheck::Blank:
      MessageBoxByKey("BusNameCantBeBlank", u"Необходимо указать имя шины", caption.c_str(),
                      kMbIconWarning);
      break;
    case TBusNameCheck::Taken: {
      const char* const placeholders[] = {"%NAME", text.c_str(), nullptr};
      MessageBoxByKeyFmtCaption(kMbIconWarning, "BusAlreadyExists",
                                u"Шина с именем \"%NAME\" уже есть в подсистеме", caption.c_str(),
                                placeholders);
      break;
    }
  }
  // After the message the bus keeps its present name, and Apply() carries on with it.
  return bus_->Name;
}

std::string TBusPropEditing::NumbersText() const {
  return "Внутренний номер шины: " + std::to_string(static_cast<int32_t>(bus_->RuntimeId)) +
         "\nВнешний номер шины: " + std::to_string(bus_->Id);
}

// Writes the dialog's values to the bus, its linked buses and, if agreed, the linked style, as one
// undo step. The order matters: undo records begin before their objects change and are completed
// after. Without a subsystem the bus is left unchanged.
TBusPropApplyResult TBusPropEditing::Apply(const TBusPropValues& values,
                                           const std::u16string& caption,
                                           const std::function<void(TBus&)>& storeExtras) {
  TBusPropApplyResult result;
  // 1. The name.
  result.Name = CheckedName(values.Name, caption);
  TMacroBlock* parent = bus_->Parent;
  if (!parent) {
    result.Name = bus_->Name;
    return result;
  }
  result.Applied = true;

  // 2. The bus's record; with linked buses, the set that receives it.
  TConnEditUndoHistory* history = ConnEditUndoHistory();
  std::unique_ptr<TConnEditUndo> record =
      history ? history->BeginConnectionEdit(parent, bus_->RuntimeId) : nullptr;
  // Kept as a flag because record itself is moved away in step 5 when there are linked buses.
  const bool undo = record != nullptr;
  TVBusList* linked = bus_->LinkedBuses;

  // 3. The linked style.
  TLineStyleHolder& styles = SchemeLineStyles();
  TLineStyleItem* style = values.LinkChecked && values.LinkEnabled ? styles.Item(values.StyleIndex)
                                                                   : nullptr;
  const TConnectionStyle appearance = BusAppearanceOf(values.Appearance);
  std::unique_ptr<TConnEditUndo> stylesRecord;
  bool styleChanged = false;
  if (style && !style->Style.SameAs(appearance)) {
    const char* const placeholders[] = {"%NAME", style->Name.c_str(), nullptr};
    if (MessageBoxByKeyFmtCaption(kMbYesNo | kMbIconWarning, "ChangeStyleForBus",
                                  u"Внешний вид шины изменен. Изменить таким же образом "
                                  u"параметры связанного стиля \"%NAME\" и всех связей и шин, "
                                  u"привязанных к этому стилю?",
                                  caption.c_str(), placeholders) == kIdYes) {
      if (undo) stylesRecord = BeginLineStylesUndo(styles);
      style->Style.Assign(appearance);
      styleChanged = true;
    } else {
      // Refusing leaves the shared style alone: the bus still takes the new appearance but loses
      // its link to the style.
      style = nullptr;
      result.LinkDropped = true;
    }
  }

  // 4. Appearance, flags, name and layer.
  bus_->Style = appearance;
  bus_->Flags = values.AllowMove ? bus_->Flags & ~uint32_t(cfFixPos) : bus_->Flags | cfFixPos;
  bus_->Flags = values.NameTranslate ? bus_->Flags | cfBusNameTranslate
                                     : bus_->Flags & ~uint32_t(cfBusNameTranslate);
  bus_->Flags = values.Hidden ? bus_->Flags | cfHidden : bus_->Flags & ~uint32_t(cfHidden);
  bus_->SetBusName(result.Name);
  bus_->LayerId = values.LayerId;

  // 5. The other linked buses take copies of the working channels.
  TConnEditUndoSet set;
  // The bus's own record goes in first, and step 10 relies on finding it at the front.
  if (linked && undo) set.push_back(std::move(record));
  if (linked) {
    for (TBus* other : linked->Buses) {
      if (other == bus_) continue;
      std::unique_ptr<TConnEditUndo> otherRecord =
          undo ? history->BeginConnectionEdit(other->Parent, other->RuntimeId) : nullptr;
      other->ClearChannels();
      // Clones go to the other buses while the working channels still exist; step 6 gives those
      // away.
      for (const auto& v : channels_) other->AddChannel(v->Clone());
      BusPropNotifyChanged(*other, renames_);
      other->CompileLinks(false);
      if (otherRecord) {
        otherRecord->StoreAfter();
        set.push_back(std::move(otherRecord));
      }
      if (gBusPropHooks && other->Parent) gBusPropHooks->UpdateSubsystemWindow(other->Parent);
    }
  }

  // 6. The bus takes the working channels themselves.
  bus_->ClearChannels();
  // Ownership passes to the bus, so the emptied pointers are then dropped from the list.
  for (auto& v : channels_) bus_->AddChannel(v.release());
  channels_.clear();
  bus_->ClearAltAppearance();
  if (storeExtras) storeExtras(*bus_);

  // 7. The style link.
  if (style) {
    // An Id of 0 means the style has no number yet; it gets one before the bus stores it as its
    // link.
    if (style->Id == 0) style->Id = styles.NewId();
    bus_->Flags |= cfLinkStyle;
    bus_->LinkStyleId = style->Id;
  } else {
    bus_->Flags &= ~uint32_t(cfLinkStyle);
    bus_->LinkStyleId = 0;
  }

  // 8. Everything linked to a changed style follows it.
  if (styleChanged) {
    // The style is not null here: styleChanged is set only for a linked style that was kept.
    parent->Root()->LineStyleChanged(style, true);
    if (stylesRecord) stylesRecord->StoreAfter();
  }

  // 9. The bus's own subsystem.
  BusPropNotifyChanged(*bus_, renames_);
  bus_->CompileLinks(false);
  if (gBusPropHooks) gBusPropHooks->SchemeModified(parent, 5);
  MainFormServices()->UpdateControls();

  // 10. One undo step.
  if (undo) {
    // The bus's record sits in the set when there are linked buses, otherwise still in record. It
    // is completed only now, after every change to the bus.
    TConnEditUndo* own = linked ? set.front().get() : record.get();
    own->StoreAfter();
    if (stylesRecord) {
      if (!linked) set.push_back(std::move(record));
      set.push_back(std::move(stylesRecord));
    }
    if (!set.empty()) {
      history->AddSet(std::move(set));
    } else {
      // A lone record is added by itself; a set is used only with linked buses or a changed style.
      history->Add(std::move(record));
    }
  }
  return result;
}
