#pragma once
// TConnEditHelper: the connection editor object of model libraries. A model
// describes a connection or a bus as a numbered list of points and a
// numbered list of lines between them, reads such a description out of an
// existing connection, and lets the program build a net from it. Nothing in
// the scheme changes until the description is applied. A block or bus that
// is destroyed meanwhile drops out of the description (its points become
// free points at their stored places).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/conn_edit_exchange.h"
#include "foundation/points.h"
#include "scheme/scheme_object_listeners.h"

class TBlock;
class TConnection;
class TStructVar;
class TVar;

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

class TConnEditHelper : public TConnEditExchange, public TSchemeObjectListener {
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

  void BlockDestroying(TBlock* block) override;
  void ConnectionDestroying(TConnection* connection) override;

  // --- The channels of a bus (conn_edit_channels.cpp): a structure whose
  // fields are the channels, made on first use ---
  // Appends a copy (a bus offers its channels so).
  void AddChannel(const TVar& channel) override;
  // Inserts `variable` (owned from now on) before `position` (out of range:
  // appends); false, and the variable deleted, for a null variable, an
  // empty name or a name the set holds already.
  bool InsertChannel(int32_t position, TVar* variable);
  // A new channel of the type letter (a structure letter takes the scheme's
  // structure type of that name), wrapped in `arrayDepth` matrices; false
  // when it cannot be made or is refused as above.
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
