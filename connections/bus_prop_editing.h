#pragma once
// The logic of the bus properties dialog: the linked buses brought in step
// on opening, a working copy of the bus's channels with the renames made on
// it, the texts of the channel grid and of the channel tree's statuses, the
// name check, the appearance controls and their style match, and applying
// everything to the bus and its linked buses as one undo step.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connections/appearance_controls.h"
#include "connections/conn_style.h"
#include "foundation/string_pairs.h"

class TBus;
class TLineStyleHolder;
class TVar;

// The appearance controls of the bus dialog.
using TBusAppearanceControls = TAppearanceControls;

// An appearance from the defaults of a new record and the controls (arrow
// sizes and dot size kept in 0..255, the width at least 1).
TConnectionStyle BusAppearanceOf(const TBusAppearanceControls& controls);
// The controls showing an appearance (a code outside 0..4 shows solid).
TBusAppearanceControls BusControlsOf(const TConnectionStyle& style);
// The first style of the set with the controls' appearance; -1 for none.
int32_t MatchBusStyle(const TLineStyleHolder& styles, const TBusAppearanceControls& controls);

// A link count cell: empty when both are 0, else a blank and the count,
// with "/" and the count over the linked buses when that is not 0.
std::string BusChannelCountText(int32_t own, int32_t linked);
// Columns 0..3 of the channel grid for the grid's client width and the
// text widths of the two count titles.
std::array<int32_t, 4> BusChannelColumnWidths(int32_t clientWidth, int32_t inTitleWidth,
                                              int32_t outTitleWidth);
// The channel that a node path of the channel tree lies in ("s" of "s.a",
// "m" of "m[ ]").
std::string BusChannelOfPath(const std::string& path);

struct TBusChannelRow {
  std::string Name;  // the name joined with the remark
  std::string Type;  // as displayed
  std::string In;    // feeding links
  std::string Out;   // taking links
};

// The texts the dialog shows for channel statuses (interface texts).
struct TBusStatusTexts {
  std::string Deleted = "Удален";
  std::string Renamed = "Переименован в %NAME";
};

enum class TBusNameCheck { Same, Valid, Blank, Taken };

// The values of the dialog's controls that OK stores.
struct TBusPropValues {
  TBusAppearanceControls Appearance;
  bool AllowMove = true;
  bool NameTranslate = false;
  bool Hidden = false;
  std::string Name;
  int32_t LayerId = 0;
  bool LinkChecked = false;
  bool LinkEnabled = false;
  int32_t StyleIndex = -1;  // in the scheme's set
};

struct TBusPropApplyResult {
  bool Applied = false;      // false without a subsystem
  bool LinkDropped = false;  // the user kept the style: the link box is cleared
  std::string Name;          // the name the bus has now
};

class TBusPropEditing {
 public:
  explicit TBusPropEditing(TBus* bus);
  // The working channels still held are freed and so is the linked-bus list.
  ~TBusPropEditing();
  TBusPropEditing(const TBusPropEditing&) = delete;
  TBusPropEditing& operator=(const TBusPropEditing&) = delete;

  TBus* Bus() const { return bus_; }

  // Opening: builds the linked-bus list anew; when the linked buses carry
  // other channel sets, asks "BusOutOfSync" (under `caption`) and on Yes
  // brings them in step as one undo step. Then the working channels are
  // copies of the bus's channels.
  void Open(const std::u16string& caption);
  // The caption: the form's caption, a blank and the quoted bus name; in
  // object-id mode the bus gets an id and " (# id)" follows.
  std::string Caption(const std::string& formCaption) const;

  // --- The working channels ---
  int32_t Count() const { return static_cast<int32_t>(channels_.size()); }
  TVar* Channel(int32_t index) const;
  std::vector<std::string> ChannelNames() const;
  TBusChannelRow Row(int32_t index) const;
  // Moves a channel; `to` beyond the end moves it to the end. False when
  // nothing moved.
  bool MoveChannel(int32_t from, int32_t to);
  bool CanMoveUp(int32_t first, int32_t last) const { return first == last && first > 0; }
  bool CanMoveDown(int32_t first, int32_t last) const {
    return first == last && first >= 0 && first < Count() - 1;
  }
  // The channel dialog's result replaces channel `index`: the variable
  // takes the name and remark; a changed name is recorded as a rename.
  void ReplaceChannel(int32_t index, std::unique_ptr<TVar> var, const std::string& name,
                      const std::string& remark);
  // Appends a new channel; its index.
  int32_t AppendChannel(std::unique_ptr<TVar> var, const std::string& name,
                        const std::string& remark);
  // Asks "DeleteBusChannel" for one row, "DeleteBusChannels" with the
  // quoted names joined by ", " for several; on Yes the channels go. The
  // row to select then: the first of `rows` when it still exists, else the
  // last (-1 when none is left); -2 when nothing was deleted.
  int32_t DeleteChannels(std::vector<int32_t> rows, const std::u16string& caption);
  const TStringPairs& Renames() const { return renames_; }

  // --- Channel tree statuses ---
  // 0 a working channel has the name, else 2 when no rename starts from it
  // (deleted), else 1 (renamed).
  int32_t ChannelImage(const std::string& channelName) const;
  // The status line of a node: nothing for image 0, the deleted text for 2,
  // for 1 the renamed text with the new name (followed by the rest of the
  // path inside a structure channel; "???" when the rename is not found).
  std::string NodeStatusText(const std::string& path, const TBusStatusTexts& texts) const;

  // --- Name ---
  TBusNameCheck CheckName(const std::string& text) const;
  // The name to keep: `text` when it is the bus's own name or valid;
  // otherwise the refusal is shown, with the dialog's caption, and the
  // bus's current name comes back.
  std::string CheckedName(const std::string& text, const std::u16string& caption) const;
  // "Внутренний номер шины: " runtime id, LF, "Внешний номер шины: " id.
  std::string NumbersText() const;

  // Applies the dialog in the fixed order; `storeExtras` stores the
  // classes and the label on the bus after its channels were replaced.
  TBusPropApplyResult Apply(const TBusPropValues& values, const std::u16string& caption,
                            const std::function<void(TBus&)>& storeExtras);

 private:
  TBus* bus_;
  std::vector<std::unique_ptr<TVar>> channels_;
  TStringPairs renames_;
};
