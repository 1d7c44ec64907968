#pragma once
// Commands the program shows before the feature behind them exists (none
// now: every command of the menus is built). Each stays disabled with its
// reason as its hint, so none is silently dead. This table is the one place
// to drop a command once its feature lands.

#include <QString>

#include <span>

struct TUnbuiltCommand {
  const char* Name;        // object name of the menu item or tool button
  const char16_t* Reason;  // the hint that says why it is disabled
};

// Every such command of the main window and of the scheme windows.
std::span<const TUnbuiltCommand> UnbuiltCommands();
// The reason `name` is unavailable; empty when the command works.
QString UnbuiltCommandReason(const char* name);
