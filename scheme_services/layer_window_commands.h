#pragma once
// What the layer window does to the subsystem it shows, without the window:
// the rows of its layer and class grids, the clicks on their icon columns,
// the class buttons, the choice of the current configuration and of
// whether it remembers its changes, and the layer and configuration
// commands with their questions and name checks. Every change is one undo
// step of the subsystem's layer data and marks the scheme modified.
//
// Layer grid: row 0 is the header, row r shows position r-1 of the current
// configuration's layer order; columns: 0 name, 1 shown, 2 editable,
// 3 current. Class grid: row 1 "all classes" (-2), row 2 "objects without
// a class" (-1), row r from 3 on the class at index r-3; columns: 0 name,
// 1 shown, 2 given to new objects.

#include <cstdint>
#include <string>
#include <vector>

class TConfig;
class TMacroBlock;

enum TLayerGridColumn : int32_t { lgName = 0, lgShown = 1, lgEditable = 2, lgCurrent = 3 };
enum TClassGridColumn : int32_t { cgName = 0, cgShown = 1, cgCurrent = 2 };

// The rows of the layer grid now selected (first..last, 1-based data rows).
struct TLayerRows {
  int32_t First = 0;
  int32_t Last = 0;
  int32_t Count() const { return Last - First + 1; }
  bool Valid() const { return First >= 1 && Last >= First; }
};

struct TLayerWindowButtons {
  bool LayerUp = false, LayerDown = false, LayerName = false, LayerAdd = false;
  bool LayerMerge = false, LayerDelete = false;
  bool ConfigUp = false, ConfigDown = false, ConfigName = false, ConfigAdd = false;
  bool ConfigDelete = false;
  bool ClassShowAll = false, ClassShowNone = false, ClassesEdit = false;
  bool RememberState = false;  // the "Запоминать состояние" boxes
};

// What a click did to the scheme window.
struct TLayerClickResult {
  bool Changed = false;
  // The window drops its selection (states changed, or a hidden or locked
  // layer became current).
  bool DropSelection = false;
};

class TLayerWindowCommands {
 public:
  explicit TLayerWindowCommands(TMacroBlock* subsystem) : sub_(subsystem) {}

  TMacroBlock* Subsystem() const { return sub_; }
  // The subsystem may be edited.
  bool Editable() const;
  TConfig* Config() const;
  int32_t LayerRowCount() const;  // without the header
  int32_t ClassRowCount() const;  // without the header, with the two fixed rows
  // The layer id a data row shows; 0 for none.
  int32_t LayerIdAt(int32_t row) const;
  // The row a layer id is shown in; -1 for none.
  int32_t RowOfLayer(int32_t layerId) const;
  std::string LayerNameAt(int32_t row) const;
  // The class index a class row stands for (-2, -1 or the index); -3 for
  // none.
  static int32_t ClassOfRow(int32_t row);

  // Cell states the grids draw.
  bool LayerShown(int32_t row) const;
  bool LayerEditable(int32_t row) const;
  bool LayerCurrent(int32_t row) const;
  bool ClassShown(int32_t row) const;
  bool ClassCurrent(int32_t row) const;

  TLayerClickResult ClickLayerCell(int32_t row, int32_t column);
  TLayerClickResult ClickClassCell(int32_t row, int32_t column);
  bool ShowAllClasses();
  bool ShowNoClasses();
  // Makes the configuration current (restoring the one left when it
  // forgets its changes); the models and the linked subsystems follow.
  bool SelectConfig(int32_t index);
  // `remember` checked: the configuration keeps its changes; unchecked: it
  // forgets them when another becomes current (only while the program
  // allows it).
  bool SetRememberChanges(bool remember);

  // Layer commands; the rows to select afterwards come back in `select`.
  void AddLayer(TLayerRows* select);
  // Asks first; false when declined or nothing was done.
  bool MergeLayers(const TLayerRows& rows);
  bool DeleteLayers(const TLayerRows& rows);
  // The layer that takes the objects of deleted rows: the current layer
  // when it is not deleted, else the one above the rows, else the one below
  // them; 0 when there is none.
  int32_t DeleteTarget(const TLayerRows& rows) const;
  // Moves the rows to the target row (0, the header, is the top); false
  // when the target lies inside them.
  bool MoveLayers(const TLayerRows& rows, int32_t targetRow, TLayerRows* select);
  // The trimmed name must not be another layer's trimmed name
  // ("LayerAlreadyExists" is shown then); false when refused.
  bool RenameLayer(int32_t layerId, const std::string& text);

  void AddConfig();
  bool DeleteConfig(int32_t index);
  // Moves the configuration and makes it current; the index it has now.
  int32_t MoveConfig(int32_t from, int32_t to);
  bool RenameConfig(int32_t index, const std::string& text);

  TLayerWindowButtons Buttons(const TLayerRows& rows, int32_t configIndex) const;
  // The classes tab is offered while classes are on and the scheme has any.
  static bool ClassesTabShown();

 private:
  // Makes the first editable layer current, else the first shown one
  // (made editable), else the one at position 0 (made editable).
  static void ChooseCurrentLayer(TConfig& config);
  TMacroBlock* sub_;
};
