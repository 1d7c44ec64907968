#pragma once
// The scheme window's connection drawing tool: a new connection or bus
// drawn point by point. The starts (Ctrl+click, the context menu, a free
// point for a bus, continuing or branching off), the rubber line while the
// mouse moves, and the clicks that add points, end the drawing or open the
// menu of the variable, channel or port an end is tied to.

#include <cstdint>
#include <memory>
#include <string>

#include "editor/ui/sys_win_tool.h"

class TBlock;
class TConnection;
class TPlainConnection;
class TUndoOperation;
class TConnDescription;
class TSysWinConnEditTool;
class TSysWinConnEndMenu;

class TSysWinConnDrawTool : public TSysWinTool {
 public:
  // Joins go to the connection editing; the ends' variables come from the
  // end menus.
  TSysWinConnDrawTool(TSchemeToolHost& host, TSysWinConnEditTool& connEditTool,
                      TSysWinConnEndMenu& connEndMenu)
      : TSysWinTool(host), connEditTool_(connEditTool), connEndMenu_(connEndMenu) {}

  void Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;
  TMoveEnd Move(int32_t mode, int32_t shift, int32_t x, int32_t y) override;
  bool Release(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;
  void KeyDown(int32_t mode, int key, int32_t shift) override;
  void KeyUp(int32_t mode, int key, int32_t shift) override;

  void StartConnAtObject(int32_t x, int32_t y);
  // `key` and `value`: the variable and direction of a source or
  // destination entry (tags 102 and 103).
  void M_VarTemplate1Click(int32_t tag, const std::string& caption, const std::string& key,
                           int32_t value);
  void M_StartBusClick();
  void M_ContinueConnClick();
  void DrawRubberLine(int32_t shift, int32_t x, int32_t y);
  void ConnDrawingClick(int32_t button, int32_t shift, int32_t x, int32_t y);
  void StartEndState(TConnDescription& state);
  // x, y in scheme units; `pending` is recorded together with this step.
  void AddDrawnPoint(int32_t x, int32_t y, TBlock* hitBlock, TConnection* hitConnection,
                     const std::string& varName, std::unique_ptr<TUndoOperation> pending,
                     int32_t value);
  // The limit of entries per direction in the variable menus.
  int32_t MaxVarsInConnectionPopup();
  void LinkConnDrawingCommands();
  void BusStartClick(int32_t button, int32_t shift, int32_t x, int32_t y);
  void UpdateBusStartCursor();
  // A bus start waits for the press that starts the bus.
  bool BusStartPending() const { return busStartPending_; }
  void SetBusStartPending(bool pending) { busStartPending_ = pending; }
  // The rubber line keeps to right angles (Shift held).
  bool OrthoRubber() const { return orthoRubber_; }
  void M_StartBus1Click();


  // The subsystem or bus port block under the menu is the start: false
  // when `kind` is not what lies there.
  bool PrepareBusStart(int32_t kind);
  void StartBusAtTarget(const std::string& name, int32_t value);
  // An entry of that submenu: tag 3 a new port, 5 the port named.
  void M_PortTemplateClick(int32_t tag, const QString& caption);

 private:
  // A free point put into `segment` of `connection` at (DownX, DownY); the
  // hit becomes that point.
  void InsertDrawingNodeAtDown(TPlainConnection* connection, int32_t segment);
  void M_StartConnectionClick();
  void StartAtBusChannel(std::string name, int32_t value);
  // What other parts of the window do for a drawing: joining the drawn
  // connection or bus with another, the classes of a new connection and
  // the warning about new objects that cannot be seen.
  void JoinDrawnConnections(TConnection* other, int32_t x, int32_t y);
  void JoinDrawnBuses(TConnection* bus, int32_t x, int32_t y);
  // A new connection gets the current classes; the user is asked when it
  // would not be seen.
  void SettleNewConnClasses(TConnection* connection);

  TSysWinConnEditTool& connEditTool_;
  TSysWinConnEndMenu& connEndMenu_;
  // A bus start waits for its press.
  bool busStartPending_ = false;
  // The rubber line keeps to right angles.
  bool orthoRubber_ = false;
};
