#pragma once
// The reader of the text form of a connection or a bus ("conn" and "bus"
// sections of subsystem texts): the head line's words, the body lines (the
// layer, the classes, the label, the style, the flags, the external
// parameters), the points and the lines, and a bus's channels and name.
// It fills the connection through its setters; the points are not bound
// here.

#include <string>
#include <string_view>

class TBus;
class TConnection;
class TConnLineTempHolder;
class TConnPointTempHolder;
class TLineStyleHolder;
class TPlainConnection;
class TStructHolder;
class TTextFileStack;

class TConnectionTextReader {
 public:
  // `styles` may be null (no style is found then); `classHolder` takes the
  // class names; a translation id is kept only `withTransIds`.
  TConnectionTextReader(TTextFileStack& reader, const TStructHolder* types,
                        const TLineStyleHolder* styles, void* classHolder, bool withTransIds);

  // Reads the section whose head line is current into `connection` (a bus
  // by its kind); false when the text ended inside it.
  bool Read(TPlainConnection& connection);

 private:
  bool ReadPlain(TPlainConnection& c);
  // The id words of a head line: after "id" or "transid" reads the value
  // into `c` and answers true (a translation id is kept only
  // `withTransIds_`, else dropped); false for any other word, with nothing
  // read.
  bool ReadHeadIdWord(std::string_view word, const char*& cursor, TConnection& c);
  bool ReadBus(TBus& bus);
  // One body line with its first word (lower case) and the cursor after
  // it; false only when a section ran into the end of the text.
  bool ReadBodyLine(TPlainConnection& c, std::string_view word, const char* cursor,
                    const std::string& prefix, TConnPointTempHolder& map,
                    TConnLineTempHolder& lines);
  bool ReadPoints(TPlainConnection& c, TConnPointTempHolder& map, const std::string& prefix);
  bool ReadLines(TConnPointTempHolder& map, TConnLineTempHolder& lines,
                 const std::string& prefix);
  bool ReadChannels(TBus& bus);

  TTextFileStack& reader_;
  const TStructHolder* types_;
  const TLineStyleHolder* styles_;
  void* classHolder_;
  bool withTransIds_;
};
