#pragma once
// The commands a session's command file names, each answering with its
// result lines: load, draw, the mouse commands (click, mousedown, mouseup,
// mousemove, mousedblclick), execmenu, menu, blkinfo, varassign, call,
// getprop, setprop, setmode, reset and getmode. nop and quit are the
// session's own. All run on the main thread.

#include <QStringList>

#include <string>

class TBlock;
class TSession;
class TSessionHost;

// Installs every command's handler into `session`.
void InstallSessionCommands(TSession& session, TSessionHost& host);

// The block's context menu as a session lists it: "[Menu]", then an
// "Item<k>=<name>,<id>,<value1>,<value2>,<visible>,<enabled>,<checked>,
// <separator>,<caption>" line per item (its registered items, then those
// its model adds to the popup). `freeSpace`: the menu of the free space of
// the subsystem `block`. `setupCaption`/`hasSetup`: the setup item, asked
// only while the calculation does not run.
void WriteSessionMenu(TBlock* block, bool freeSpace, QStringList& lines, std::string& setupCaption,
                      bool& hasSetup, bool convert);
