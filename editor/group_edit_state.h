#pragma once
// The state of the group edit dialog without its widgets: every control of
// the dialog by its object name (set boxes, value controls, frames' controls)
// with its value and enable state, the counters of the objects being edited,
// and the lists the dialog owns (renames, value assignments, comment search
// pairs, checked classes, connection text, port variable type). The form
// mirrors it; reading the selection, applying and the option files work on
// it alone, so they run unseen (batch processing) and in tests.

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/conn_external_params.h"
#include "foundation/string_pairs.h"

class TBlockSimpleDispParams;
class TGraphContainer;
class TNotifyHolder;
class TStructVar;
struct TBitmapPicture;

enum class TGroupEditControlKind : uint8_t {
  Check,      // "on" / "off"
  Radio,      // "on" / "off"
  List,       // drop-down list: "pos" index
  Edit,       // "text"
  EditCombo,  // editable combo box: "text"
  Spin,       // edit with up-down: "pos" value
  Memo,       // "text", line breaks kept as CR LF
  Color,      // swatch button: "id" colour
};

struct TGroupEditControl {
  QString Name;
  TGroupEditControlKind Kind = TGroupEditControlKind::Check;
  QString Frame;  // the frame that holds it; empty for the form itself
  QString Page;   // the page it sits on
  QString Owner;  // the set box a value control follows
  QString Group;  // radio buttons of one choice
  QString Caption;
  QStringList Items;  // lists and combo boxes
  bool SetBox = false;  // a set box: cleared by "Выключить все" and by loading
  bool Checked = false;
  int32_t Pos = 0;  // list index, up-down value or colour
  int32_t Min = 0;
  int32_t Max = 0;
  QString Text;
  bool Enabled = true;
};

struct TGroupEditCounts {
  int32_t Blocks = 0;  // the sum of the five block counters
  int32_t Simple = 0;
  int32_t Subsystems = 0;
  int32_t Inputs = 0;
  int32_t Outputs = 0;
  int32_t BusPorts = 0;
  int32_t Connections = 0;
  int32_t Buses = 0;
};

// Restriction bits of list-mode callers.
enum : uint32_t {
  gmVarStruct = 0x1,
  gmVarSet = 0x2,
  gmEditorPage = 0x4,
  gmRemarkPage = 0x8,
  gmLayer = 0x10,
  gmDoubleClick = 0x20,
  gmPicture = 0x40,
  gmDrawType = 0x80,
  gmName = 0x100,
  gmScale = 0x200,
  gmConnLook = 0x400,
  gmConnState = 0x800,
  gmEmptyChannels = 0x1000,
  gmDllNames = 0x2000,
  gmDllReactions = 0x4000,
  gmAutoComp = 0x8000,
  gmMoving = 0x10000,
  gmConnParams = 0x20000,
  gmClasses = 0x40000,
};

class TGroupEditState {
 public:
  TGroupEditState();
  ~TGroupEditState();
  TGroupEditState(const TGroupEditState&) = delete;
  TGroupEditState& operator=(const TGroupEditState&) = delete;

  // Null for a name the dialog does not have (compared ignoring case).
  TGroupEditControl* Find(const QString& name);
  const TGroupEditControl* Find(const QString& name) const;
  std::vector<TGroupEditControl>& Controls() { return controls_; }
  const std::vector<TGroupEditControl>& Controls() const { return controls_; }

  bool Checked(const char* name) const;
  void SetChecked(const char* name, bool on);
  int32_t Pos(const char* name) const;
  void SetPos(const char* name, int32_t pos);
  QString Text(const char* name) const;
  void SetText(const char* name, const QString& text);
  bool Enabled(const char* name) const;
  // Checked and enabled.
  bool IsOn(const char* name) const { return Checked(name) && Enabled(name); }
  // Selects the radio button and clears the others of its group.
  void SelectRadio(const char* name);

  // The values every control has after preparing for a new set of objects.
  void ResetValueDefaults();
  // Clears every check box (set boxes and options alike).
  void UncheckAllCheckBoxes();
  // "Выключить все": clears every set box except the two that act as set
  // boxes without being marked as such.
  void UncheckSetBoxes();
  // Clears the set boxes that are checked while disabled.
  void UncheckDisabledSetBoxes();

  // Recomputes every enable state and the visible pages from the counters,
  // the restriction mask, the warning and the check boxes.
  void UpdateControls();
  bool PageVisible(const QString& page) const;

  // The interlocks of the dialog's check boxes, run when the user checks
  // or clears one (the new state is set first).
  void PictureBoxClicked();
  void SimpleDispBoxClicked();
  void RemarkBoxClicked(const char* name);
  void AutoCompBoxClicked(const char* name);

  // Adds or replaces a rename; false (nothing added) when a name is empty
  // after trimming. The assignment needs only the variable name.
  bool AddRename(const QString& from, const QString& to);
  bool AddAssignment(const QString& name, const QString& value);
  // The list-box lines: "old -> new" and "name = value".
  QStringList RenameLines() const;
  QStringList AssignmentLines() const;

  // The comment search grid: rows of (search, replacement); the last row
  // is always empty.
  void KeepEmptyCommentRow();

  // The refresh item of a period in milliseconds and back (see the list of
  // "AutoRefreshComboBox").
  void SelectRefreshItem(int32_t periodMs);
  int32_t RefreshPeriodMs() const;

  TGroupEditCounts Counts;
  uint32_t Mask = 0;
  bool Warning = false;           // library blocks are being edited
  bool WarnLibraryBlocks = false; // the program's setting: warn about library blocks
  bool EditingAllowed = true;     // the shell option that allows editing models
  // Names an option file's read errors start with, in the interface language.
  std::string VarsErrorPrefix = "Переменные";
  std::string WallpaperErrorPrefix = "Обои";
  std::string PictureErrorPrefix = "Картинка";
  std::string ConnParamsErrorPrefix = "Дополнительные параметры связи";
  bool ClassesInUse = false;
  int32_t LineStyleCount = 0;
  int32_t ModuleOptions = 0;      // the chosen compiler module's options word
  std::vector<int32_t> LayerIds;  // the items of "LayerComboBox"

  TStringPairs Renames;
  TStringPairs Assignments;
  std::vector<std::pair<QString, QString>> CommentRows{{QString(), QString()}};
  QStringList ClassNames;     // the scheme's classes
  QStringList CheckedClasses;
  QString PortTypeText = QStringLiteral("I");
  QString PortStructName;
  QStringList ConnTextRecord;  // count, lines, show flag, translate flag, alignment
  std::unique_ptr<TStructVar> NewStruct;
  std::unique_ptr<TGraphContainer> Picture;
  QByteArray Wallpaper;  // the bitmap's bytes, empty for none

  // --- Owned values beyond the controls (pictures, fonts, the new
  // structure's auto-connections, connection parameters, text rectangle) ---
  std::unique_ptr<TNotifyHolder> NewAutoConns;  // goes with NewStruct; null: none
  TConnectionExternalParams ConnParams;         // the values "ConnExtParamsSetCheckBox" sets
  std::unique_ptr<TBlockSimpleDispParams> SimpleDisp;  // the text rectangle to set; null: default
  QFont VarFont;                  // variable names (colour not editable)
  QFont BlockFont;                // block names
  uint32_t BlockFontColor = 0;    // the block-name font's colour (COLORREF)

  // The wallpaper as the bitmap block of binary streams (the image, then
  // its transparency settings), which is what option files carry.
  void SetWallpaperImage(const QImage& image);
  void SetWallpaperBitmap(const TBitmapPicture& bitmap);
  // False (the bitmap unchanged) without a wallpaper or for bytes that are
  // not a whole bitmap block.
  bool WallpaperBitmap(TBitmapPicture& bitmap) const;
  QImage WallpaperImage() const;

  // The comment search grid as the dialog shows it: row 0 the header, rows
  // 1.. the entries of CommentRows (the last always empty). Add inserts an
  // empty entry at the row, Up and Down swap it with its neighbour, Delete
  // removes it; each returns the row that is current afterwards.
  int32_t CommentGridRows() const { return static_cast<int32_t>(CommentRows.size()) + 1; }
  int32_t CommentAdd(int32_t row);
  int32_t CommentMoveUp(int32_t row);
  int32_t CommentMoveDown(int32_t row);
  int32_t CommentDelete(int32_t row);
  struct TCommentButtons {
    bool Add = false;
    bool Delete = false;
    bool Up = false;
    bool Down = false;
  };
  TCommentButtons CommentButtonStates(int32_t row) const;
  // Each of the two text columns shares what column 0 leaves of the width.
  static int32_t CommentColumnWidth(int32_t clientWidth, int32_t firstColumnWidth) {
    return (clientWidth - firstColumnWidth - 3) / 2;
  }

 private:
  std::vector<TGroupEditControl> controls_;
  std::map<QString, bool> pages_;
};

// The system window colour, the background swatch's tag while a subsystem
// uses the system colour.
inline constexpr uint32_t kGroupEditWindowColor = 0xFF000005u;

// The pages in their order.
const QStringList& GroupEditPages();

// The text rectangle the dialog's text-rectangle frame shows before it is
// given one (no block: an empty text), owned by the caller.
TBlockSimpleDispParams* NewGroupEditTextRect();
