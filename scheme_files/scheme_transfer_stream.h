#pragma once
// The scheme transfer stream: the whole scheme as a flat sequence of binary
// records (one for the root, one per block, subsystem, connection and bus,
// each with its ids and its text form), which a controlling program asks
// for and hands back. It travels in a file or in a named shared memory
// area. All integers little-endian:
//   header   FF, int32 version (0)
//   types    02, int32 n, n bytes of UTF-8 text   (only with types)
//   styles   01, int32 n, n bytes                  (only with styles)
//   object   code, int32 id, int32 subsystem id, int32 n, n bytes
//   end      00
// Object codes: 16 model block, 17 subsystem with a parent, 18 input port,
// 19 output port, 20 bus port, 21 root, 32 connection, 33 bus. Records name
// their subsystem by a ":" path, so a reader builds the tree from records
// in any order, with placeholder subsystems for paths not met yet.
//
// Record lengths come from outside the program: a length beyond the bytes
// the stream still holds fails the load before anything is allocated.
// Failures go to the debug log only. Main thread only.

#include <QString>

#include <cstdint>
#include <string>

class TBaseIO;
class TMacroBlock;
class TStubSystems;
class TTextFileStack;
struct TLoadParameters;

// Record codes.
enum : uint8_t {
  tsEnd = 0,
  tsStyles = 1,
  tsTypes = 2,
  tsModelBlock = 16,
  tsSubsystem = 17,
  tsInputBlock = 18,
  tsOutputBlock = 19,
  tsBusPortBlock = 20,
  tsRoot = 21,
  tsConnection = 32,
  tsBus = 33,
  tsHeader = 255,
};

// Writes the scheme under `root`; with `typesAndStyles` the scheme's
// structure types and line styles go first (each only when there are any).
bool WriteSchemeStream(TMacroBlock* root, TBaseIO* stream, bool typesAndStyles);

// Reads a whole stream into the scheme under `root` (which the caller has
// made new when a new scheme is wanted). Objects read before a failure stay
// in the scheme; links are compiled only when the end record was reached.
bool ReadSchemeStream(TMacroBlock* root, TBaseIO* stream);

// One record's text: `path` and `current` carry the current subsystem from
// one record to the next (null current: the root with an empty path).
// `replaceRoot`: the record of the root, whose "system" text is read by the
// existing root.
bool ReadStreamRecordText(TMacroBlock* root, TTextFileStack& reader, std::string& path,
                          TMacroBlock*& current, TLoadParameters& params, bool replaceRoot,
                          TStubSystems& stubs);

// The file is written beside its name and put in place only when every
// write succeeded.
bool SaveSchemeStreamToFile(TMacroBlock* root, const QString& fileName, bool typesAndStyles,
                            int32_t* written);
bool LoadSchemeStreamFromFile(TMacroBlock* root, const QString& fileName);

// The block size of a shared memory save request: its lines are the area
// name, a first and a second number (defaults 1024 and 1,048,576; a single
// number sets both); the size is their mean, at least 5 and at most
// kTransferBlockSizeMax. (The blocks only hold the stream while it is
// written: a larger one would make the controlling program's few bytes
// take that much memory for any scheme.)
inline constexpr int32_t kTransferBlockSizeMax = 1048576;
int32_t TransferRequestBlockSize(const QString& request, QString* name);

// Saves into a new shared memory area of exactly the stream's size. The
// request's first line names the area (empty: a name is made up); on
// success `request` becomes the area's name. The area stays until the next
// shared memory save or CloseTransferArea.
bool SaveSchemeStreamToSharedMem(TMacroBlock* root, QString& request, bool typesAndStyles,
                                 int32_t* size);
// The same, measuring the stream first and writing it straight into the
// mapped area.
bool SaveSchemeStreamToSharedMemExact(TMacroBlock* root, QString& request, bool typesAndStyles,
                                      int32_t* size);
// Reads `size` bytes of the named area (0, or more than the area holds,
// fails).
bool LoadSchemeStreamFromSharedMem(TMacroBlock* root, const QString& name, uint32_t size);
// Whether the named area opens with `size` bytes, as the loader above opens
// it; when it does not, the loader's line for that is logged too.
bool SchemeStreamAreaOpens(const QString& name, uint32_t size);
// Releases the area kept by the last shared memory save (its name goes).
void CloseTransferArea();
