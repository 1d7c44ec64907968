#pragma once
// TAddChannelEditing: what the add-channel dialog does, without widgets:
// the name and remark field, the chained type lists (double to string,
// structures, "Матрица" in the first five lists, "Массив" in the first),
// the direction of the connection being drawn, the clash check of the name
// and the variable built on OK.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "variables/var_type_chain.h"

class TVar;

// Where the connection being drawn starts.
struct TAddChannelStart {
  bool AtBlockOutput = false;
  const TVar* Var = nullptr;  // may be null
};

// What OK hands back.
struct TAddChannelResult {
  std::string Name;
  std::string Remark;
  int32_t Direction = 0;       // 0 to the input, 1 to the output
  std::unique_ptr<TVar> Var;   // when a variable was asked for
};

class TAddChannelEditing {
 public:
  // `start` may be null; `var` is the caller's variable (may be null);
  // `addMode` false edits an existing channel.
  TAddChannelEditing(std::vector<std::string> taken, const TAddChannelStart* start,
                     std::string name, std::string remark, bool wantsDirection,
                     bool wantsVar, const TVar* var, bool addMode);

  // Fills the type lists and shows the starting variable.
  void Open();
  // The type list `list` chose line `row`.
  void ChooseType(int32_t list, int32_t row) { Chain.Choose(list, row); }

  // Leaving the field: true when the name clashes with another channel's;
  // the message is shown and the field returns to the name handed in with
  // the remark entered.
  bool CheckName();
  bool OkEnabled() const;
  // OK: false when nothing happens (a clash or an empty name).
  bool Accept(TAddChannelResult& result);

  // The caption in edit mode ("EditChannel"), empty in add mode.
  std::string EditCaption() const;

  TVarTypeChain Chain;
  std::string Text;  // the name field
  bool ConnectionShown = false;
  bool ToOutputEnabled = true;
  bool ToInput = false;  // else to the output
  bool AddMode = true;

 private:
  std::vector<std::string> taken_;
  const TAddChannelStart* start_;
  std::string name_;
  std::string remark_;
  bool wantsVar_;
  const TVar* var_;
};

// Pixel layout of the dialog: the channel group's height, the connection
// group's top, the buttons' top and the form's height.
struct TAddChannelLayout {
  int32_t ChannelHeight = 0;
  int32_t ConnectionTop = 0;
  int32_t ButtonsTop = 0;
  int32_t FormHeight = 0;
};
// `hiddenListHeights`: the heights of the hidden lists among lists 2 to 6;
// `connectionHeight`: the connection group's height, 0 when it is hidden.
TAddChannelLayout AddChannelLayout(int32_t hiddenListHeights, bool connectionShown,
                                   int32_t connectionHeight);
