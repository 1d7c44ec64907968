#pragma once
// The binary form of connections and buses, read and written over their
// public state: a subsystem's body, block files, undo images and the
// selection form of copy and paste carry it.

#include <cstdint>
#include <vector>

class TBaseIO;
class TConnection;
class TMacroBlock;
class TPlainConnection;
struct TConnPastedEnd;
struct TLoadParameters;

// A new connection of a stored kind at the end of the subsystem's list,
// made by the load's factory (the installed one when the load names none);
// null for an unknown kind.
TConnection* NewStoredConnection(TMacroBlock& subsystem, int32_t kind,
                                 const TLoadParameters& params);

// Any connection by its kind, as a subsystem's body stores it: a save
// option other than 0 substitutes unselected ends; reading with one gives
// unique ids, `recordList` is a std::vector<TConnPastedEnd>. A kind that is
// neither a plain connection nor a bus answers for itself.
bool SaveBin(TConnection& connection, TBaseIO* stream, int32_t saveOption);
bool LoadBin(TConnection& connection, TBaseIO* stream, int32_t saveOption, void* recordList,
             TLoadParameters& params);

// A plain connection's or a bus's binary form. With `substitute`, ends
// whose block or bus is not selected are written as a free point followed
// by the real one; with `absolute`, block ends write absolute positions.
bool SaveBin(TPlainConnection& connection, TBaseIO* io, bool substitute, bool absolute);
// `pasted` (may be null) receives the real ends behind substituted free
// points. `wholeScheme` (when given and false, outside undo and redo): the
// connection takes a new id and drops its translation id. False on a read
// failure, a bad point or segment kind, or a segment whose ends are not
// points of the connection. With `uniqueIds` a layer the subsystem lacks
// becomes its default layer, unless `storedLayer`: then the id stays as
// stored for the caller to map (a paste looks it up by name in the layer
// table that came with the connection).
bool LoadBin(TPlainConnection& connection, TBaseIO* io, bool uniqueIds,
             std::vector<TConnPastedEnd>* pasted, const bool* wholeScheme,
             bool storedLayer = false);
