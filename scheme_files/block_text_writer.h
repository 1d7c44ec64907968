#pragma once
// The text form of a block written: the whole plain block, and the body
// lines every kind shares (the subsystem writer writes its block part with
// them).

#include <cstdint>
#include <string>

class TBaseIO;
class TBlock;

// The whole block (not a subsystem) in its kind's text form: the kind
// keyword with name, id and translation id, then "begin", the common lines
// and "end". A block of no stored kind writes nothing. False when a write
// failed.
bool WritePlainBlockText(TBlock& block, TBaseIO* stream, int32_t level, bool omitIds,
                         const std::string& sourceText, bool withTranslationIds);
// The body lines every kind shares, at `level`.
bool SaveTextCommon(TBlock& block, TBaseIO* stream, int32_t level, bool omitIds,
                          const std::string& sourceText, bool withTranslationIds);

// The file the blocks being written go to, as the compiler modules hear
// of it when a block that uses a model is written; set for the while of a
// save by TBlockSaveTarget.
const std::string& BlockSaveTargetFile();
// The model name and alternative name stored for a block that uses a
// compiled model, in either form: its compiler module hears that the block
// is written (and may give other names) when `askModule`, else they are the
// model's name and the block's alternative text. The model name is empty
// when none is to be stored.
void AutoCompNamesToStore(TBlock& block, bool askModule, std::string& modelName,
                          std::string& altName);
class TBlockSaveTarget {
 public:
  explicit TBlockSaveTarget(std::string file);
  ~TBlockSaveTarget();
  TBlockSaveTarget(const TBlockSaveTarget&) = delete;
  TBlockSaveTarget& operator=(const TBlockSaveTarget&) = delete;

 private:
  std::string saved_;
};
