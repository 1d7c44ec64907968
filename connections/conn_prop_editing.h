#pragma once
// The connection properties dialog without widgets: the ends of the
// connection with their status, the appearance the controls give and its
// match against the scheme's line styles, the style link, and applying
// everything to the connection (with the style linked to it changed too
// when the user agrees) as one undo step.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "connections/appearance_controls.h"
#include "connections/conn_style.h"

class TLineStyleHolder;
class TPlainConnection;

// One end of the connection as the ends page lists it.
struct TConnPropEnd {
  char Direction = 'o';  // 'o' feeds the connection, 'i' is fed by it
  char Status = '0';     // '0' works, '1' no such variable or channel,
                         // '2' a second output, '3' types do not match
  std::string Name;
  std::string Type;
  std::string Message;    // empty for a working end
  std::string ObjectRef;  // id of the block or bus as 8 hex digits
};

// The outputs first, then the inputs; a point that is both or neither is
// left out. Blocks and buses at the ends get an id when they have none.
std::vector<TConnPropEnd> CollectConnPropEnds(TPlainConnection& conn);
// Images of the main window's variable image list: 20 input, 21 output;
// 23 missing variable, 24 second output or type mismatch, -1 a working end.
int32_t ConnPropDirectionImage(char direction);
int32_t ConnPropStatusImage(char status);

// The appearance controls as typed.
using TConnPropControls = TAppearanceControls;

// The controls showing an appearance (a style code outside 0..4 as solid).
TConnPropControls ConnPropControlsOf(const TConnectionStyle& style);
// A new appearance record with the controls' values; arrow sizes and dot
// size kept in 0..255.
TConnectionStyle ReadConnPropAppearance(const TConnPropControls& controls);
// The text of a size field reduced to an unsigned whole number: digits
// only, cut at the first '.' or ','.
std::string FilterConnPropNumber(const std::string& text);
// The value of such a field; empty text is 0, large values stay large.
int32_t ConnPropNumberValue(const std::string& text);

// Asks for the name of a new style, starting with `name`; false on cancel.
using TStyleNameAsker = std::function<bool(std::string& name)>;
// Makes a style of `appearance` (CreateLineStyleFromAppearance), the set
// edit recorded through the dialog's hooks; the new index, -1 on cancel.
int32_t CreateConnPropStyle(TLineStyleHolder& styles, const TConnectionStyle& appearance,
                            bool ignoreScale, const TStyleNameAsker& askName);

// Asked when a linked style would change; true for Yes.
using TChangeStyleQuestion = std::function<bool(const std::string& styleName)>;
// Writes the other pages (parameters, classes, text) into the connection.
using TConnPropPageStore = std::function<void(TPlainConnection& conn)>;

class TConnPropEditing {
 public:
  TConnPropEditing(TPlainConnection& conn, TLineStyleHolder& styles);

  // Reads ends, appearance, style link, layer and flags of the connection.
  void Open();

  // The style the controls' appearance matches, unless the link is in use.
  void MatchStyle();
  // A style chosen in the list (-1 none): the controls take its values.
  void ChooseStyle(int32_t index);
  // The styles were edited in their own dialog; `shownName` is the name the
  // list showed before.
  void StylesEdited(const std::string& shownName);
  // A style made from the controls' appearance becomes the one shown.
  bool CreateStyle(const TStyleNameAsker& askName);
  bool StylesEnabled() const;
  bool CreateStyleEnabled() const { return StyleShown < 0; }

  // OK. Nothing without a parent subsystem (false).
  bool Apply(const TChangeStyleQuestion& askChangeStyle, const TConnPropPageStore& storePages);

  // " (# id)" in object-id mode (the connection gets an id), else empty.
  std::string CaptionSuffix();

  TPlainConnection& Conn;
  TLineStyleHolder& Styles;
  std::vector<TConnPropEnd> Ends;
  TConnPropControls Controls;
  int32_t StyleShown = -1;
  bool LinkChecked = false;
  bool LinkEnabled = false;
  bool Disabled = false;
  bool AllowMove = true;
  bool Hidden = false;
  int32_t LayerId = 0;  // below 0: the connection keeps its layer
  std::string ShowRequest;
};

// The help topic of the page with that object name: the parameters,
// classes and text pages have their own.
const char* ConnPropHelpTopic(const std::string& pageName);
