#pragma once
// The nine-character signature that opens the files of schemes, blocks and
// pictures ("EXPSYSUT8", "EXPPICBN2" …), after an optional UTF-8 byte-order
// mark.

#include <cstdint>
#include <string>

class TBaseIO;

constexpr int32_t kFileSignatureLength = 9;

// Reads the signature (after an optional byte-order mark); false when the
// stream is shorter. `read` (may be null) receives the bytes as read, mark
// included, for the reason of a refusal.
bool ReadFileSignature(TBaseIO* stream, std::string& signature, bool& bom,
                       std::string* read = nullptr);
