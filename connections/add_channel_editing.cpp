/*
 * Holds the state and decisions of a dialog that adds or edits a channel, with no widgets
 * involved. Open has to run first: it turns the starting variable into a choice in the type lists
 * and fills the text field. User edits then change Chain, Text and ToInput, and Accept checks the
 * name again before building the result from them. Name and remark share the one string Text,
 * joined on opening and split again whenever the name is needed. The pointers to the start and the
 * variable are borrowed and must stay valid until Open has read them.
 */
#include "connections/add_channel_editing.h"

#include <utility>

#include "connections/channel_choice.h"
#include "connections/conn_user_text_frame_state.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "platform/message_box_flags.h"
#include "variables/array_var.h"
#include "variables/name_and_remark.h"
#include "variables/var.h"
#include "variables/var_type_descriptions.h"

namespace {

// Every plain type from double to string and the structures; matrices in
// the first five lists, the array entry in the first.
constexpr int32_t kAddChannelTypeMask = 0x1FE0 | VarTypeChoiceStructs | VarTypeChoiceMatrix |
                                        VarTypeChoiceArray;

}  // namespace

TAddChannelEditing::TAddChannelEditing(std::vector<std::string> taken,
                                       const TAddChannelStart* start, std::string name,
                                       std::string remark, bool wantsDirection, bool wantsVar,
                                       const TVar* var, bool addMode)
    : ConnectionShown(wantsDirection),
      AddMode(addMode),
      taken_(std::move(taken)),
      start_(start),
      name_(std::move(name)),
      remark_(std::move(remark)),
      wantsVar_(wantsVar),
      var_(var) {}

std::string TAddChannelEditing::EditCaption() const {
  return AddMode ? std::string() : TranslatedText("TAddChannelForm", "EditChannel", 1, u"Канал");
}

void TAddChannelEditing::Open() {
  Chain.Init(false, true, kAddChannelTypeMask, 5, std::string(), true, true);
  if (ConnectionShown && start_) {
    // A connection that begins at a block's output has to end at the input: the output choice is
    // disabled, ToInput becomes true and Accept reports direction 0.
    ToOutputEnabled = !start_->AtBlockOutput;
    ToInput = start_->AtBlockOutput;
  }
  // A given start takes precedence even when its Var is null: the lists then open on 'I' and
  // `var_` is not consulted.
  const TVar* startVar = start_ ? start_->Var : var_;
  Text = JoinNameAndRem(name_, remark_, startVar && startVar->ShowRemMark == 1);
  if (!startVar) {
    Chain.SetTypeByLevels('I', 0, false, std::string());
    return;
  }
  int32_t levels = 0;
  const TVar* v = startVar;
  // Peels off one matrix level per list. A matrix of matrices of doubles ends with levels 2 and
  // `v` at the double. The limit keeps the last list for the element type, and a matrix without an
  // element stops the walk at itself.
  while (v && v->TypeLetter() == 'M' && levels < TVarTypeChain::ListCount - 1) {
    const auto* matrix = static_cast<const TArrayVar*>(v);
    if (!matrix->Element) break;
    v = matrix->Element;
    ++levels;
  }
  const bool firstIsArray = levels > 0 && startVar->IndexCount() == 1;
  Chain.SetTypeByLevels(v->TypeLetter(), levels, firstIsArray, v->StructTypeName());
}

bool TAddChannelEditing::CheckName() {
  std::string name, remark;
  SplitNameAndRem(Text, name, remark);
  if (!ChannelNameClashes(name, name_, taken_)) return false;
  const std::u16string caption =
      QString::fromStdString(AddMode ? TranslatedText("TAddChannelForm", "Caption", 1,
                                                      u"Добавить канал")
                                     : EditCaption())
          .toStdU16String();
  // The message quotes the whole field as typed, remark included. It points into Text, so it has
  // to be shown before Text is replaced below.
  const char* const placeholders[] = {"%NAME", Text.c_str(), nullptr};
  MessageBoxByKeyFmtCaption(kMbIconWarning, "ChannelAlreadyExists",
                            u"Канал \"%NAME\" уже существует", caption.c_str(), placeholders);
  Text = TrimLabelBlanks(name_ + " " + TrimLabelBlanks(remark));
  return true;
}

bool TAddChannelEditing::OkEnabled() const { return !TrimLabelBlanks(Text).empty(); }

// Returns false with `result` untouched on a clash or an empty name. The name is tested here
// because OkEnabled looks at the field as a whole, which can hold a remark without a name.
bool TAddChannelEditing::Accept(TAddChannelResult& result) {
  if (CheckName()) return false;
  std::string name, remark;
  const bool quoted = SplitNameAndRem(Text, name, remark);
  if (name.empty()) return false;
  if (wantsVar_) {
    std::unique_ptr<TVar> var(Chain.BuildVar());
    if (var) {
      var->Name.SetUtf8(name);
      var->SetRem(remark);
      // Open compares this mark with 1 when it joins name and remark, so a quoted remark is
      // recognised as such the next time.
      var->ShowRemMark = quoted ? 1 : 2;
    }
    result.Var = std::move(var);
  }
  result.Name = name;
  result.Remark = remark;
  result.Direction = ToInput ? 0 : 1;
  return true;
}

TAddChannelLayout AddChannelLayout(int32_t hiddenListHeights, bool connectionShown,
                                   int32_t connectionHeight) {
  TAddChannelLayout l;
  // With 40 pixels of lists hidden and the connection group shown, h is 145 and a is 330: the
  // group starts at 152, the buttons at 230 and the form is 290 high. The buttons stay 60 above
  // the form's lower end in every case.
  const int32_t h = 185 - hiddenListHeights;
  const int32_t a = 330 - (connectionShown ? 0 : connectionHeight);
  l.ChannelHeight = h;
  l.ConnectionTop = h + 7;
  l.ButtonsTop = a + h - 245;
  l.FormHeight = a + h - 185;
  return l;
}
