#pragma once
// A block's automatic connections (its notify pairs) read: the "auto"
// section of its text and its binary record (the writers are the pairs'
// SaveText and SaveBin, scheme/notify_holder.h).

#include <cstdint>
#include <string>

class TBaseIO;
class TBlock;
class TNotifyHolder;
class TTextFileStack;

// Reads from the line after "auto" up to "end"; pairs are checked against
// `block` when given (errors are reported with `prefix` and the pair is
// dropped). 1 when "end" was reached, 0 when the input ended first.
int32_t ReadAutoConnectionsText(TNotifyHolder& pairs, TTextFileStack& reader,
                                const std::string& prefix, TBlock* block);
// False on a failed read or a count the stream cannot hold; the pairs are
// then left empty.
bool ReadAutoConnectionsBin(TNotifyHolder& pairs, TBaseIO* stream);
