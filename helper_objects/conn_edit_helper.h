#pragma once
// TConnEditHelper: the connection editor object of model libraries. A model
// describes a connection or a bus as a numbered list of points and a
// numbered list of lines between them, reads such a description out of an
// existing connection, tidies it, and lets the program build a net from it
// (a new connection or bus in a subsystem, or the net of an existing one).
// Nothing in the scheme changes until the description is applied. A block
// or bus that is destroyed meanwhile drops out of the description (its
// points become free points at their stored places).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_edit_exchange.h"
#include "foundation/points.h"
#include "helper_objects/helper_object.h"

class TBlock;
class TConnection;
class TMacroBlock;
class TStructVar;
class TVar;
struct ZPX_LINEDESCRIPTION;
struct ZPX_POINTDESCRIPTION;

struct TConnEditHelperPoint {
  TBlock* Block = nullptr;     // the block of a block point, not owned
  TConnection* Bus = nullptr;  // the bus of a bus point, not owned
  std::string VarName;         // block variable or bus channel (UTF-8)
  uint8_t Flag0 = 0;           // label shown
  uint8_t Flag1 = 0;           // explicit label offset
  uint8_t Flag2 = 1;           // automatic label placement
  uint8_t Flag3 = 0;           // label placement pending
  int32_t NameDX = 0;
  int32_t NameDY = 0;
  int32_t X = 0;  // relative to the block for a block point, else absolute
  int32_t Y = 0;
  uint8_t Source = 0;  // the point feeds the data
  // The texts a point description hands out, kept until the point changes.
  std::string DescribedObjectName;
  std::u16string DescribedObjectNameW;
  std::u16string DescribedVarNameW;
};

struct TConnEditHelperLine {
  int32_t Point1 = -1;
  int32_t Point2 = -1;
  bool IsBezier = false;
  int32_t DX1 = 0;
  int32_t DY1 = 0;
  int32_t DX2 = 0;
  int32_t DY2 = 0;
};

// Result codes of building a net from the description.
enum : int32_t {
  cebDone = 0,
  cebNoEditor = 1,       // no editor object, or its deletion is pending
  cebNoTarget = 2,       // no subsystem or no connection
  cebBadDescription = 3, // a line names a point the description lacks
  cebNotMade = 4,        // the connection could not be made
};

class TConnEditHelper : public THelperObject, public TConnEditExchange {
 public:
  TConnEditHelper();
  ~TConnEditHelper() override;
  TConnEditHelper(const TConnEditHelper&) = delete;
  TConnEditHelper& operator=(const TConnEditHelper&) = delete;

  void Reset() override;
  int32_t SetInternalPoint(int32_t number, int32_t x, int32_t y) override;
  // Refused (-1) without a block or with an empty variable name. The point
  // is a source when the block has the variable and it is not an input.
  int32_t SetBlockPoint(int32_t number, TBlock* block, TPoint position, int32_t labelDX,
                        int32_t labelDY, int32_t descriptionFlags,
                        const std::string& varName) override;
  // Refused (-1) without a bus, for a connection that is not a bus, or with
  // an empty channel name.
  int32_t SetBusPoint(int32_t number, TConnection* bus, TPoint position, int32_t labelDX,
                      int32_t labelDY, int32_t descriptionFlags, bool output,
                      const std::string& channel) override;
  int32_t SetLine(int32_t number, int32_t first, int32_t second) override;
  int32_t SetBezier(int32_t number, int32_t first, int32_t second, int32_t dx1, int32_t dy1,
                    int32_t dx2, int32_t dy2) override;
  // The description flags map back to point flags: 1 label shown, 2
  // explicit offset, 4 clear: label fixed, 8 placement pending; a block or
  // bus point that is no source is an input.
  std::vector<std::unique_ptr<TConnPoint>> MakePoints(bool busPortEnds) override;
  std::vector<std::unique_ptr<TConnLine>> MakeSegments() override;
  // Every line's two ends name points of the description.
  bool IsValid() const;

  // --- The helper object: commands 0 empty, 1 to 3 the counts of points,
  // lines and channels, 4 tidy up (the argument its flags); the out value
  // goes to the int32_t that `b` points at (when not null). Integer
  // properties 1 to 3 the counts, 4 tidy up with the index as flags ---
  int32_t TypeCode() const override { return hocConnEdit; }
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  int32_t GetInt(int32_t id, int32_t index) override;
  // Points on the block (or bus) become free points at their places.
  void BlockDeleted(TBlock* block) override;
  void ConnDeleted(TConnection* connection) override;
  // Channels of the renamed type follow it (conn_edit_channels.cpp).
  void StructRenamed(const std::string& oldName, TStructVar* newType) override;

  // Tidies the description: flag 1 prunes dangling branches of free points
  // (down to a junction), flag 2 removes free points in the middle of a
  // straight horizontal or vertical run of two straight lines. True when at
  // least one point and one line remain.
  bool Normalize(int32_t flags);
  // Fill the model's records; false for an index out of range or a record
  // too short for the fields written.
  bool DescribePoint(int32_t number, ZPX_POINTDESCRIPTION* record);
  bool DescribeLine(int32_t number, ZPX_LINEDESCRIPTION* record);

  // --- The scheme (conn_edit_scheme.cpp) ---
  // Empties the description and lets the connection or bus write its net
  // (and a bus its channels) into it; false when that fails.
  bool ReadFrom(TConnection* connection);
  // A new connection (kind 1) or bus (kind 2) in the subsystem built from
  // the description, or null with the reason in `code` (cebNotMade: the
  // connection refused to be made).
  TConnection* CreateIn(TMacroBlock* subsystem, int32_t kind, int32_t& code);
  // Rebuilds the connection's net (and a bus's channels) from the
  // description and tells its blocks of the new geometry.
  bool ApplyTo(TConnection* connection, int32_t& code);
  // The code a refused build gives while the deletion is pending.
  int32_t ErrorCode = 0;

  // --- The channels of a bus (conn_edit_channels.cpp): a structure whose
  // fields are the channels, made on first use ---
  // Appends a copy (a bus offers its channels so).
  void AddChannel(const TVar& channel) override;
  // Inserts `variable` (owned from now on) before `position` (out of range:
  // appends); false, and the variable deleted, for a null variable, an
  // empty name or a name the set holds already.
  bool InsertChannel(int32_t position, TVar* variable);
  // A new channel as a variable set adds a variable with flags 0
  // (NewVarSetVariable, vars_helper.h); false when it cannot be made or is
  // refused as above.
  bool AddChannelOfType(const std::string& name, char typeLetter, const std::string& structName,
                        int32_t arrayDepth);
  // Copies of the channels in order; false (nothing handed) while no
  // channel set was made.
  bool TakeChannels(std::vector<std::unique_ptr<TVar>>& channels) override;
  int32_t ChannelCount() const;
  // Drops the channel set (a later apply keeps the bus's channels).
  void ClearChannels();

  std::vector<TConnEditHelperPoint> Points;
  std::vector<TConnEditHelperLine> Lines;
  std::unique_ptr<TStructVar> Channels;  // null until the first channel
};
