#pragma once
// The program's private clipboard formats for scheme objects: scheme items
// copied from a subsystem window and block files copied or cut in the
// library window. Their content is a stream of the binary primitives:
//   items:          source id (string), then the selection transfer form
//                   of the subsystem (five bools, block count, ...)
//   library blocks: cut (bool), folders (bool), count (int32), the file
//                   paths one per line, CR LF (string)
// Data on the clipboard may come from another process: every reader checks
// what it reads and refuses cut or forged data cleanly.

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <string>

class TMacroBlock;

inline constexpr char kClipboardItemsMime[] = "application/x-zpx.EXPITEMS2";
inline constexpr char kClipboardLibBlocksMime[] = "application/x-zpx.EXPLIBBLOCKS2";

// The identifier of a subsystem in this running program.
std::string SubsystemClipboardId(TMacroBlock* subsystem);

// The items format of the subsystem's selection (empty when nothing is
// selected or a write failed), and putting it on the clipboard.
QByteArray SelectionClipboardData(TMacroBlock* subsystem);
bool CopySelectionToClipboard(TMacroBlock* subsystem);
// The library blocks format, and putting it on the clipboard.
QByteArray LibraryBlocksClipboardData(bool cut, bool folders, int32_t count,
                                      const QStringList& paths);

// The readers over the formats' bytes (a private copy of the clipboard's
// data); the clipboard functions below fetch the data and call them.
bool PasteItemsData(TMacroBlock* subsystem, QByteArray data, bool editableOnly,
                    std::string* source, void* connRecords, bool* singleBlock);
bool LibraryBlocksInfo(QByteArray data, QStringList* paths, bool* cut, bool* folders,
                       int32_t* count);
bool ItemsDataHaveAutoCompModels(QByteArray data);
// -1 when the data cannot be read.
int32_t ItemsDataBlockCount(QByteArray data);
int32_t LibraryDataBlockCount(QByteArray data);

// Pastes the clipboard's scheme items into the subsystem. `source` (when
// given) gets the identifier read, or "" when there were no items. True
// when the identifier was read and the paste succeeded.
bool PasteFromClipboard(TMacroBlock* subsystem, bool editableOnly, std::string* source,
                        void* connRecords, bool* singleBlock);
// The library blocks on the clipboard. Every given output is cleared
// first and set as soon as its field is read; true when all were read.
bool GetClipboardObjectInfo(QStringList* paths, bool* cut, bool* folders, int32_t* count);
// Whether the clipboard's scheme items hold blocks with auto-compiled
// models: false without items, true when they cannot be read.
bool ClipboardItemsHaveAutoCompModels();
// The number of blocks of the scheme items, else the count of the library
// blocks; -1 when neither is there or the data cannot be read.
int32_t ClipboardBlockCount();
