#pragma once
// TSubsystemConnPage: the connections page of the subsystem properties
// dialog, without widgets. It holds the tree of the subsystem's variables
// (marked against the dialog's structure copy once, at opening), lists the
// connections of the parent that touch the chosen variable with the object
// references of each entry, and turns a show command into the request the
// dialog's caller carries out.

#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/strings_with_ids.h"
#include "scheme/chooser_lists.h"

class TBlock;
class TConnection;
class TMacroBlock;
class TStructVar;

// Calls `visit` for each connection of the block's list once, from the
// head of the list back; nothing for a null block.
void VisitBlockConnectionsOnce(TBlock* block, const std::function<void(TConnection*)>& visit);

// Lists into `strings` (cleared first), for each connection of the block's
// list once, the connection's description lines of the links of the
// variable `path`. `references` gets, under the line's index, the line's
// object reference: the id texts of the connection and of the object at
// the far end, comma-separated (ids are given to objects that have none).
void ListVarConnections(TBlock* block, QStringList& strings, const std::string& path,
                        TStringsWithIds& references);

class TSubsystemConnPage {
 public:
  // Tree images after marking.
  enum : int32_t { ImagePresent = 0, ImageDeleted = 2 };

  // Fills the tree with the subsystem's variables and marks it against the
  // copy. A subsystem without variables gives an empty tree and an empty
  // page. `deletedText` is the status of a variable the copy lost.
  void Open(TBlock* subsystem, TStructVar* copy, const std::string& deletedText);
  // Every node whose head name the copy lacks shows image 2, the others 0.
  void MarkTreeNodes(TStructVar* copy);
  const TVarTree& Tree() const { return tree_; }

  // A tree node chosen (-1: none): the show buttons go off, the status text
  // follows the node's image and the entries list its connections.
  void SelectNode(int32_t node);
  const std::string& StatusText() const { return status_; }
  const QStringList& Entries() const { return entries_; }
  // An entry chosen: the buttons are on when it has a reference.
  void SelectEntry(int32_t index);
  bool ShowButtonsEnabled() const { return buttonsOn_; }

  // A show command on the chosen entry: with a reference, the request is
  // stored and true is returned (the dialog then closes with result 6).
  bool RequestShow(bool showObject, bool showConnection);
  const std::string& RequestReference() const { return requestRef_; }
  bool RequestShowsObject() const { return requestObject_; }
  bool RequestShowsConnection() const { return requestConnection_; }

 private:
  TBlock* subsystem_ = nullptr;
  std::string deletedText_;
  TVarTree tree_;
  std::string status_;
  QStringList entries_;
  TStringsWithIds references_;
  int32_t entry_ = -1;
  bool buttonsOn_ = false;
  std::string requestRef_;
  bool requestObject_ = false;
  bool requestConnection_ = false;
};
