#pragma once
// The reader of variables in the scheme text format (the writers are the
// variables' own SaveText and SaveFieldsText, variables/): one variable's
// line of attribute words after its type words, and a list of variable
// descriptions between "begin" and "end" that fills a structure, as blocks'
// variable lists, structure types, group edit options and the descriptions
// models hand over hold them. Variables are made by the factory of their
// type letters and filled through their public attributes and setters.

#include <cstdint>

#include "variables/message_prefix.h"

class TStringPairs;
class TStructHolder;
class TStructVar;
class TTextFileStack;
class TVar;

class TVarTextReader {
 public:
  explicit TVarTextReader(TTextFileStack& reader) : reader_(reader) {}

  // Reads the attribute words that follow the type words on the reader's
  // current line into `var`, from `position` (null: the line's start) to the
  // end of the line; `prefix` names the owner in load errors. An unknown
  // word is reported and ends the line early, a misplaced "oneindex" is
  // reported and skipped; neither fails the read. A hidden one-index array
  // hides its element as well.
  bool ReadLine(TVar& var, const char*& position, const TMessagePrefix& prefix);

  // Clears the fields of `list` and reads variable descriptions until the
  // list ends. False when a type letter has no kind, when `strictEnd` and
  // the text ends before "end", or when the fields would expand to more
  // than MaxExpandedStructVars variables (reported; the rest of the list is
  // read and dropped). Structure-typed fields take their types from
  // `holder` (the scheme's types when null); `renames` renames the type
  // names read.
  bool ReadList(TStructVar& list, const TMessagePrefix& prefix, TStructHolder* holder,
                const TStringPairs* renames, bool strictEnd);
  // Reads one line of a list: true to go on, false at "end" or on failure
  // (then `ok` is cleared). The variable read is inserted at `insertAt`
  // (-1: appended), with a new name when the list has its name already.
  bool ReadDescription(TStructVar& list, const TMessagePrefix& prefix, bool strict,
                       const TStringPairs* renames, bool& ok, int32_t insertAt,
                       TStructHolder* holder);

 private:
  TTextFileStack& reader_;
};
