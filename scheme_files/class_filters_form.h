#pragma once
// The scheme's class filters read: the "classfilters" section of scheme
// texts (the writer is the list's WriteText, scheme/class_filters_list.h).

class TClassFiltersList;
class TTextFileStack;

// Reads the section whose head line the reader stands on; the list is
// replaced. False when the text ends inside it; what was read then still
// gets its ids and evaluation order. The conditions' groups nested too deep
// are dropped with their blocks.
bool ReadClassFiltersText(TClassFiltersList& list, TTextFileStack& reader);
