#pragma once
// The tool-module description list: "*.ext" descriptions (header word
// "tools") read by the common description reader, kept in the user's
// order, and the usable ones handed to the tool modules as the
// descriptions they are called by.

#include <QString>

class TAvailableMethodsHolder;

// The program's tool-module description list.
TAvailableMethodsHolder& ToolModuleHolder();

// Reads the descriptions of both folders and the order file, then
// refreshes ToolModuleDescriptions(); false as the reader answers.
bool LoadToolModuleDescriptions(const QString& standardFolder, const QString& userFolder,
                                const QString& orderFile);

// ToolModuleDescriptions() becomes the holder's usable entries in order.
void RefreshToolModuleDescriptions();
