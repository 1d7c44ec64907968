#pragma once
// Descriptions of outside modules (compiler modules "*.acm", tool modules
// "*.ext"): small keyword texts found in the standard and the user
// descriptions folders, kept in the user's order with an enabled state and
// another name per entry (the order file of the interface language).
//
// Platforms: slot 0 ("file"/"func", "win32") and slot 1 ("file64"/"func64",
// "win64"). This build calls slot 1, so an entry is usable here when it
// declares no platform or declares "win64".

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scheme/dll_function.h"

class TTextFileStack;

struct TAvailableMethod {
  TDllFunction Function;  // Pair32: "file"/"func", Pair64: "file64"/"func64"
  QString Title;          // in the current interface language
  QString OtherName;      // given by the user
  std::string FormatName;
  QString NormPath[2];       // library per slot, expanded and upper-cased
  QString DescriptionPath;   // in path-macro form
  QString DescriptionPathUC;
  QString RelativeFileName;  // relative to the folder it was found in
  bool InUserFolder = false;
  uint8_t Enabled = 1;
  uint8_t UsableHere = 1;
  uint8_t Win32 = 0;
  uint8_t Win64 = 0;
  uint8_t Hidden = 0;
  uint8_t SeqGiven = 0;
  int32_t Seq = 0;
  int32_t SortGroup = 2;
  int32_t SortKey = 0;

  bool Usable() const { return Enabled && UsableHere && !Hidden; }
  // Other name, else title, else "function@file" (" @ " when spaced).
  QString DisplayName(bool spaced) const;
  // Where the module may keep its own data (the program never touches it).
  QString DataFile() const;
  // The platform words of the declared platforms, joined by ", ".
  QString PlatformsText() const;
  void CopyFrom(const TAvailableMethod& other) { *this = other; }
};

class TAvailableMethodsHolder {
 public:
  virtual ~TAvailableMethodsHolder();

  // Reads every description matching `mask` in `folder` (and below it when
  // `recursive`); false when a file failed while being read.
  bool LoadFolder(bool clear, const QString& folder, bool userFolder, const QString& mask,
                  const std::string& header, bool recursive);
  // Standard folder, then (when that succeeded) the user folder, then the
  // order file.
  bool LoadAll(const QString& standardFolder, const QString& userFolder, const QString& mask,
               const std::string& header, const QString& orderFile);
  // Sorts: order-file lines first (line order), then "seq" entries, then
  // the rest. False when the order file failed while being read.
  bool ApplyOrderFile(const QString& path);
  bool SaveOrderFile(const QString& path) const;

  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  TAvailableMethod* Get(int32_t index) const;
  TAvailableMethod* GetUsable(int32_t n) const;
  void FillNames(QStringList& list, bool clear) const;
  TAvailableMethod* FindByFormat(const std::string& format, int32_t* index) const;
  TAvailableMethod* FindByDescriptionPath(const QString& upperPath, int32_t* index) const;
  // Flags: 1 keep the file's letter case, 2 expand path macros, 4 the out
  // index counts usable entries only.
  TAvailableMethod* FindByDllFunction(const QString& file, const std::string& function,
                                      int32_t* index, int32_t flags) const;
  TAvailableMethod* FindByModelFunction(const TDllFunction& function, int32_t* index,
                                        int32_t flags) const;
  void CopyEntries(const TAvailableMethodsHolder& source, bool clear, bool skipHidden,
                   bool skipVisible);
  void Clear() { entries_.clear(); }
  void Append(std::unique_ptr<TAvailableMethod> entry) { entries_.push_back(std::move(entry)); }

  // Reads one description from `reader`; false only for a library file that
  // is exactly "$DLL$". `found` tells whether the header line was there.
  static bool ReadDescription(TTextFileStack& reader, const std::string& header,
                              TAvailableMethod& entry, bool& found);
  // A library file as the lookups compare it: "$DLL$name" read as
  // "$DLL$\name", macros expanded, upper-cased. Empty for an empty file.
  static QString NormalisedLibrary(const QString& file);

 private:
  int32_t IndexOf(const TAvailableMethod* entry, bool usableOnly) const;

  std::vector<std::unique_ptr<TAvailableMethod>> entries_;
};
