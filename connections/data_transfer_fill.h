#pragma once
// Filling a block's transfer array from its connection list: one item per
// connection that starts at the block, in the order the connections were
// entered, each filled by its connection. Model blocks fill theirs when the
// calculation arrays are prepared; port blocks fill theirs from their port
// links when a value is first delivered to the port.

class TBlock;
class TConnectionList;
class TDataTransferArray;

// From `links`: only output entries whose point is the connection's source
// count, each connection once (a wrongly directed end would give a second
// copy of another source's transfer). The array stays marked running while
// the items are filled, so a fill reached again through a cycle of ports
// leaves it alone.
void FillDataTransferArray(const TConnectionList& links, TDataTransferArray& array);
// From the block's own connection list.
void FillDataTransferArray(TBlock* block, TDataTransferArray& array);
