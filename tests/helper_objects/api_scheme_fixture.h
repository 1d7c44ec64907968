#pragma once
// A small open scheme for the tests that reach the program only through
// the model API header: everything is handed out as plain handles.
//
// Root: model blocks "A" at (100, 50) (Start, Ready, output y) and "B" at
// (400, 60) (Start, Ready, input u), input port "In1", output port "Out1",
// subsystem "Sub" with model block "Inner" and its own connection, bus
// "Bus1" with channel "x", and connection 0 from A.y over a free point
// (200, 80) to B.u.

#include <string>

class TApiSchemeFixture {
 public:
  TApiSchemeFixture();
  ~TApiSchemeFixture();
  TApiSchemeFixture(const TApiSchemeFixture&) = delete;
  TApiSchemeFixture& operator=(const TApiSchemeFixture&) = delete;

  void* Root() const;
  // By name in the root, or "Sub/Inner".
  void* Block(const std::string& path) const;
  void* Bus() const;
  void* Connection() const;  // connection 0
  // The connections and buses of the subsystem, in order.
  int ConnCount(void* subsystem) const;
  void* ConnAt(void* subsystem, int index) const;
  // The text form of a connection, and of a copy of it read back from that
  // text.
  std::string ConnText(void* connection) const;
  std::string ReloadedConnText(void* connection) const;
  // The scheme's structure type of that name as a type text ("" if none).
  std::string StructTypeText(const std::string& name) const;
  int StructTypeCount() const;
  void AddStructType(const std::string& name, const std::string& fieldLetters);
  void DeleteBlock(void* block) const;
  void DeleteConnection(void* connection) const;
  // The block's variable names and type letters: "Start:S,Ready:S,y:D".
  std::string BlockVars(void* block) const;
  // The port block's variable type letter ('\0' without one).
  char PortVarLetter(void* port) const;
  // A connection 0 drawn as the editor draws it: A.y, free (250, 80),
  // B.u, a straight line and a curve.
  void* DrawReferenceConnection() const;

 private:
  struct TData;
  TData* data_;
};
