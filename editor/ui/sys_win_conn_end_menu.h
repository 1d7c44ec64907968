#pragma once
// The menus that tie a connection end to a block variable, a bus channel or
// a bus port (the window waits for the choice in its variable-menu mode),
// the choosers behind their entries, the new channels and ports made for an
// end, and what a choice then does: it ends the drawn connection there,
// re-attaches a dragged end or starts a connection.

#include <cstdint>
#include <memory>
#include <string>

#include "editor/ui/sys_win_tool.h"

class QMenu;
class TBlock;
class TBus;
class TConnDescription;
class TConnection;
class TMacroBlock;
class TUndoOperation;
class TVar;
class TSysWinConnDrawTool;

// These menus, like the bus-port submenu of the context menu, keep a hidden
// first item (the template) that stays when they are filled anew:
// AddMenuTemplate makes it, ClearMenuButTemplate drops every other item.
void AddMenuTemplate(QMenu* menu, const char* name);
void ClearMenuButTemplate(QMenu* menu);

class TSysWinConnEndMenu : public TSysWinTool {
 public:
  // A choice made while a connection is drawn goes to the drawing.
  TSysWinConnEndMenu(TSchemeToolHost& host, TSysWinConnDrawTool& connDrawTool)
      : TSysWinTool(host), connDrawTool_(connDrawTool) {}

  // A press while the menu waits ends the wait: the end stays as it is.
  void Press(int32_t mode, int32_t button, int32_t shift, int32_t x, int32_t y) override;

  std::string AddBusChannelForConn(TConnection* bus, int32_t& value,
                                   std::unique_ptr<TUndoOperation>& record);
  // A new bus port block in the subsystem for a bus end (its undo record,
  // when made, in `added`); null when none could be made.
  TBlock* AddBusPortForConn(TMacroBlock* subsystem, std::unique_ptr<TUndoOperation>& added);
  // The new channel goes to `target` and to every bus linked with it, in
  // one undo step (`record`).
  void AddChannelToLinkedBuses(TBus* target, std::unique_ptr<TVar> var,
                               std::unique_ptr<TUndoOperation>& record);
  std::string AddPortForConn(bool input, bool fromStartMenu);
  void ApplyVarChoice(const std::string& text, int32_t value);
  // Empty: the choice is cancelled.
  std::string AskArrayElement(const std::string& name, TBlock* block, TConnection* bus,
                              bool direction);
  void AttachToBusChannel(std::string name, int32_t value);
  void AttachToBusPort(const std::string& text, int32_t value);
  // The choosers of a variable and of a bus channel (the value in and out:
  // -1 when cancelled), and the new channel of a bus for the end being
  // tied (its undo record, when made, in `record`); the name chosen.
  std::string ChooseBlockVariable(TBlock* block, int32_t& value);
  std::string ChooseBusChannel(TConnection* bus, int32_t& value);
  void FillBlockVarMenu(QMenu* menu, TBlock* block, TConnDescription& state);
  void FillBusChannelMenu(QMenu* menu, TConnection* bus, TConnDescription& state,
                          bool withNewChannel);
  void FillBusPortMenu(QMenu* menu, TBlock* block, bool withNewPort);
  void M_VarTemplateClick(int32_t tag, const std::string& caption, const std::string& key,
                          int32_t value);
  void M_VariableClick();
  // The port variable's name of an input or output port block.
  static std::string PortNameOf(TBlock* block);

 private:
  TSysWinConnDrawTool& connDrawTool_;
};
