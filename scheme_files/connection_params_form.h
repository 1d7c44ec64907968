#pragma once
// The external parameters of a connection read: the "param" section of its
// text and its binary record (the writers are the set's SaveText and
// SaveBin, connections/conn_external_params.h).

#include <string>

class TBaseIO;
class TConnectionExternalParams;
class TTextFileStack;

// Count, then per parameter: type letter (int32), name, flags, value. Fails
// on a negative count, a count the stream cannot hold or a type other than
// 'A', 'D', 'I'; the parameters read so far stay.
bool ReadConnectionParamsBin(TConnectionExternalParams& params, TBaseIO* io);
// The reader stands after the "param" line; the set is replaced. False at
// the end of the text before "end".
bool ReadConnectionParamsText(TConnectionExternalParams& params, TTextFileStack& reader,
                              const std::string& prefix);
