#pragma once
// Substitution files ("*.dlleq"): pairs of a 32-bit and a 64-bit model
// reference, through which a reference that names only one platform's
// library gets the other platform's library and function.
//
// A file begins (after empty and ";" comment lines) with the word
// "ZPXDLLFUNCPAIRS". Every further line holds keyword/value pairs: "file"
// and "func" for the 32-bit slot, "file64" and "func64" for the 64-bit slot
// (keywords in any letter case; values are words or double-quoted strings
// with backslash escapes). File names stay in force for the following lines;
// a function belongs to its line, and one function alone serves both slots.
// A line with both files set and a function adds an entry.

#include <QString>

#include <string>
#include <vector>

#include "scheme/dll_function.h"

class TDllFunctionSubstList {
 public:
  // Appends the entries of one file; a missing, unreadable or malformed file
  // adds what it gave before the fault, silently.
  void ReadFile(const QString& path);
  // Reads a file's text (UTF-8) in the same way.
  void ReadText(const std::string& text);
  void Clear() { entries_.clear(); }

  // The first entry whose other-platform slot names the reference's file in
  // that slot (ignoring case) and its function or "*"; -1 for none or a
  // platform other than 0 and 1.
  int FindEntry(const TDllFunction& reference, int platform, bool* wildcard) const;
  // The wanted platform's file and function of the matching entry (for a
  // wildcard the reference's own first function name).
  bool Substitute(const TDllFunction& reference, int platform, TDualString& file,
                  TDualString& function) const;
  // Fills every empty slot (platform 0, then 1) that a substitute exists
  // for; true when any slot was filled.
  bool FillEmptySlots(TDllFunction& reference) const;

  const std::vector<TDllFunction>& Entries() const { return entries_; }

 private:
  std::vector<TDllFunction> entries_;
};
