/*
 * Turns a connection into editable dialog state and writes that state back on OK. Open fills the
 * fields from the connection and has to run before the other steps, since they work on Controls,
 * StyleShown, LinkChecked and LinkEnabled. MatchStyle, ChooseStyle, StylesEdited and CreateStyle
 * keep those four consistent while the user edits. Apply then reads them, changes the connection
 * and possibly the linked style, and records the change if an undo history exists. The installed
 * hooks are optional and are tested before use.
 */
#include "connections/conn_prop_editing.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "connections/conn_edit_undo.h"
#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "connections/conn_prop_hooks.h"
#include "connections/line_style_creation.h"
#include "connections/line_styles.h"
#include "connections/line_styles_undo.h"
#include "connections/plain_connection.h"
#include "foundation/double_text.h"
#include "foundation/installed_slot.h"
#include "foundation/line_style_codes.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "platform/message_box_flags.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/var.h"

namespace {

TInstalledSlot<TConnPropHooks*> gConnPropHooks;

std::string ConnPropText(const char* key, int32_t kind, const char16_t* defaultText) {
  return TranslatedText("TConnPropForm", key, kind, defaultText);
}

// The codes come from AddConnPropEnd. Code '0', like an unknown one, gives empty text, so a
// working end shows no message.
std::string ConnPropStatusMessage(char status) {
  switch (status) {
    case '1': return ConnPropText("Error_NoVariable", 6, u"Нет такой переменной");
    case '2':
      return ConnPropText("Error_DuplicateOutput", 6, u"Связь уже подсоединена к другому выходу");
    case '3': return ConnPropText("Error_IncompatibleType", 6, u"Несоответствие типов");
    default: return std::string();
  }
}

// One end; `rowsBefore` is the number of rows the list already holds.
void AddConnPropEnd(std::vector<TConnPropEnd>& ends, TConnPoint* point, bool outputs) {
  // Status starts as '0' from the struct and is replaced only when one of the checks below
  // applies.
  TConnPropEnd end;
  end.Direction = outputs ? 'o' : 'i';
  bool missing = true;
  bool linkError = false;
  // The kind decides the cast, so each static_cast must stay under its own GetKind test.
  if (point->GetKind() == cpkBlock) {
    auto* p = static_cast<TConnBlockPoint*>(point);
    end.Name = p->BlockName + ":" + p->VarName;
    if (p->Block && p->NotifyConnector() && p->NotifyConnector()->Target)
      end.Name += " (" + p->NotifyConnector()->Target->NameUtf8() + ")";
    if (p->Block) {
      // The id has to exist before it is turned into hex text; otherwise the row would refer to a
      // block by an unassigned id.
      p->Block->EnsureId();
      end.ObjectRef = Int32BytesToHex(p->Block->Id);
    }
    end.Type = p->GetVarTypeText();
    missing = p->VarConnector.Target == nullptr;
    linkError = (p->Flags & cpfLinkError) != 0;
  } else if (point->GetKind() == cpkBus) {
    auto* p = static_cast<TConnBusPoint*>(point);
    end.Name = (p->Bus ? p->Bus->BusName() : std::string("???")) + ":" + p->ChannelName();
    if (p->Bus) end.ObjectRef = ConnectionIdText(*p->Bus);
    end.Type = p->GetVarTypeText();
    missing = p->ChannelIndex < 0;
    linkError = (p->Flags & cpfLinkError) != 0;
  } else {
    // A point of another kind has no name or type to show and adds no row.
    return;
  }
  // The order of the tests is the priority: a missing variable hides a second output, which hides
  // a type mismatch. With two bound outputs the first row gets '0' or '3' and the second '2'; if
  // the second has no variable it gets '1' instead.
  if (missing) {
    end.Status = '1';
  } else if (outputs && !ends.empty()) {
    // Relies on CollectConnPropEnds adding all outputs before the first input: while outputs are
    // added, a non-empty list can only hold earlier outputs. An unbound earlier output counts too.
    end.Status = '2';
  } else if (linkError) {
    end.Status = '3';
  }
  end.Message = ConnPropStatusMessage(end.Status);
  ends.push_back(std::move(end));
}

}  // namespace

TConnPropHooks::~TConnPropHooks() = default;
TConnPropHooks* InstallConnPropHooks(TConnPropHooks* hooks) {
  return gConnPropHooks.Install(hooks);
}
TConnPropHooks* ConnPropHooks() { return gConnPropHooks; }

std::vector<TConnPropEnd> CollectConnPropEnds(TPlainConnection& conn) {
  std::vector<TConnPropEnd> ends;
  // Two passes over the same points group the rows by direction and keep the order of Points
  // within each group.
  for (int pass = 0; pass < 2; ++pass) {
    const bool outputs = pass == 0;
    for (const auto& point : conn.Points) {
      const bool in = point->IsInput();
      const bool out = point->IsOutput();
      if (in == out || out != outputs) continue;
      AddConnPropEnd(ends, point.get(), outputs);
    }
  }
  return ends;
}

int32_t ConnPropDirectionImage(char direction) { return direction == 'i' ? 20 : 21; }

int32_t ConnPropStatusImage(char status) {
  if (status == '1') return 23;
  if (status == '2' || status == '3') return 24;
  return -1;
}

TConnPropControls ConnPropControlsOf(const TConnectionStyle& style) {
  return AppearanceControlsOf(style);
}

TConnectionStyle ReadConnPropAppearance(const TConnPropControls& controls) {
  return AppearanceOfControls(controls);
}

std::string FilterConnPropNumber(const std::string& text) {
  return FilterNumericText(text, false, false);
}

// Empty text leaves from_chars without digits, so the value stays 0. Large input is capped in two
// stages: 99999999999 fits int64_t and is cut to 2147483647 by min, while a number too long even
// for int64_t is reported as out of range and gives the same cap.
int32_t ConnPropNumberValue(const std::string& text) {
  int64_t value = 0;
  const std::string digits = FilterConnPropNumber(text);
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) return INT32_MAX;
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

int32_t CreateConnPropStyle(TLineStyleHolder& styles, const TConnectionStyle& appearance,
                            bool ignoreScale, const TStyleNameAsker& askName) {
  // Adapts the dialog's question to the one the style code expects, dropping its first two
  // strings. An empty askName answers false, which counts as a cancel. The lambda holds askName by
  // reference, so it must not outlive this call.
  const TLineStyleNameAsker ask = [&askName](const std::string&, const std::string&,
                                             std::string& name) {
    return askName && askName(name);
  };
  return CreateLineStyleFromAppearance(styles, appearance, ignoreScale, ask);
}

TConnPropEditing::TConnPropEditing(TPlainConnection& conn, TLineStyleHolder& styles)
    : Conn(conn), Styles(styles) {}

void TConnPropEditing::Open() {
  Ends = CollectConnPropEnds(Conn);
  // A model's alternative appearance in use is not what the user edits.
  Controls = ConnPropControlsOf(Conn.StoredStyle());
  StyleShown = -1;
  // A link needs both the flag and a non-zero id; 0 stands for no style.
  LinkChecked = (Conn.Flags & cfLinkStyle) != 0 && Conn.LinkStyleId != 0;
  LinkEnabled = false;
  if (LinkChecked) {
    // A link whose style is no longer in the list leaves StyleShown at -1 and LinkEnabled false
    // while LinkChecked stays true, so Apply would drop the link.
    StyleShown = Styles.IndexOfId(Conn.LinkStyleId);
    LinkEnabled = StyleShown >= 0;
  } else {
    MatchStyle();
  }
  Disabled = (Conn.Flags & cfOff) != 0;
  AllowMove = (Conn.Flags & cfFixPos) == 0;
  Hidden = (Conn.Flags & cfHidden) != 0;
  LayerId = Conn.LayerId;
}

void TConnPropEditing::MatchStyle() {
  // With the link in use the shown style stays even when the controls differ from it. Apply
  // depends on this to notice the difference and ask about changing the style.
  if (LinkChecked && LinkEnabled) return;
  const TConnectionStyle appearance = ReadConnPropAppearance(Controls);
  StyleShown = Styles.IndexOfAppearance(&appearance, true);
  LinkEnabled = StyleShown >= 0;
}

void TConnPropEditing::ChooseStyle(int32_t index) {
  const TLineStyleItem* style = Styles.Item(index);
  StyleShown = style ? index : -1;
  LinkEnabled = style != nullptr;
  if (!style) return;
  Controls = ConnPropControlsOf(style->Style);
  // Without a link in use this searches again by appearance, so among styles that look the same
  // the one shown may differ from the index chosen.
  MatchStyle();
}

// Indexes may have shifted in the other dialog, so a linked style is looked up again by name. If
// the name is gone, MatchStyle falls back to a style with the same appearance.
void TConnPropEditing::StylesEdited(const std::string& shownName) {
  StyleShown = -1;
  if (LinkChecked) StyleShown = Styles.IndexOfName(shownName);
  LinkEnabled = StyleShown >= 0;
  MatchStyle();
}

bool TConnPropEditing::CreateStyle(const TStyleNameAsker& askName) {
  const TConnectionStyle appearance = ReadConnPropAppearance(Controls);
  const int32_t index = CreateConnPropStyle(Styles, appearance, true, askName);
  if (index < 0) return false;
  StyleShown = index;
  LinkEnabled = true;
  return true;
}

bool TConnPropEditing::StylesEnabled() const { return Styles.Count() > 0; }

std::string TConnPropEditing::CaptionSuffix() {
  if (!gConnPropHooks || !gConnPropHooks->ObjectIdMode()) return std::string();
  // The id is created here if needed, so asking for the caption can change the connection.
  Conn.EnsureId();
  return " (# " + std::to_string(Conn.Id) + ")";
}

bool TConnPropEditing::Apply(const TChangeStyleQuestion& askChangeStyle,
                             const TConnPropPageStore& storePages) {
  TMacroBlock* parent = Conn.Parent;
  if (!parent) return false;
  TConnEditUndoHistory* history = ConnEditUndoHistory();
  // Begun before anything is changed, so the record can hold the earlier state; StoreAfter at the
  // end completes it.
  std::unique_ptr<TConnEditUndo> undo =
      history ? history->BeginConnectionEdit(parent, Conn.RuntimeId) : nullptr;

  const TConnectionStyle appearance = ReadConnPropAppearance(Controls);
  TLineStyleItem* style = LinkChecked && LinkEnabled ? Styles.Item(StyleShown) : nullptr;
  std::unique_ptr<TConnEditUndo> stylesRecord;
  bool styleChanged = false;
  // A differing linked style is a choice: Yes changes the style itself, while No, or no question
  // callback, unlinks this connection and keeps the edited appearance on it alone.
  if (style && !style->Style.SameAs(appearance)) {
    if (askChangeStyle && askChangeStyle(style->Name)) {
      if (undo) stylesRecord = BeginLineStylesUndo(Styles);
      style->Style.Assign(appearance);
      styleChanged = true;
    } else {
      LinkChecked = false;
      style = nullptr;
    }
  }

  Conn.Style = appearance;
  // All three bits are cleared first so that unticked boxes take effect. AllowMove is the reverse
  // of cfFixPos, so it sets the bit when false.
  Conn.Flags &= ~(cfOff | cfFixPos | cfHidden);
  if (Disabled) Conn.Flags |= cfOff;
  if (!AllowMove) Conn.Flags |= cfFixPos;
  if (Hidden) Conn.Flags |= cfHidden;
  Conn.ClearAltAppearance();
  if (LayerId >= 0) Conn.LayerId = LayerId;
  if (storePages) storePages(Conn);

  if (style) {
    // A style gets its id when first linked, because id 0 in LinkStyleId would read as no link.
    if (style->Id == 0) style->Id = Styles.NewId();
    Conn.Flags |= cfLinkStyle;
    Conn.LinkStyleId = style->Id;
  } else {
    Conn.Flags &= ~cfLinkStyle;
    Conn.LinkStyleId = 0;
  }
  // The notice to the root comes after the connection has its new link and the style its new
  // values. styleChanged implies that style is not null.
  if (styleChanged) {
    if (TMacroBlock* root = parent->Root()) root->LineStyleChanged(style, true);
  }

  Conn.CheckErrors();
  if (gConnPropHooks) gConnPropHooks->SchemeChanged(parent);
  if (undo) {
    undo->StoreAfter();
    if (stylesRecord) {
      // One step; the styles, added last, are restored first.
      stylesRecord->StoreAfter();
      TConnEditUndoSet step;
      step.push_back(std::move(undo));
      step.push_back(std::move(stylesRecord));
      history->AddSet(std::move(step));
    } else {
      history->Add(std::move(undo));
    }
  }
  return true;
}

const char* ConnPropHelpTopic(const std::string& pageName) {
  if (pageName == "Tab_ExtParams") return "m_ConnProp_Add";
  if (pageName == "Tab_Classes") return "m_ConnProp_Classes";
  if (pageName == "Tab_Text") return "m_ConnProp_Text";
  return "m_ConnProp";
}
