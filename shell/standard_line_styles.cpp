/*
 * Adds the connection style and then the bus style to the holder, each set up in a local first.
 * The item is then looked up through AddStyle's result to mark it as the default for target 1 or
 * 2.
 */
#include "shell/standard_line_styles.h"

#include "connections/line_styles.h"

void AddStandardLineStyles(TLineStyleHolder& styles, const std::string& connectionName,
                           const std::string& busName) {
  TConnectionStyle connection;
  connection.SetDotSize(5);
  connection.ArrowLength = 10;
  connection.ArrowWidth = 2;
  TLineStyleItem* item = styles.Item(styles.AddStyle(connectionName, &connection));
  item->DefaultUse = 1;
  item->DefaultTarget = 1;
  item->TypeLetters.clear();

  TConnectionStyle bus;
  bus.Pen.Width = 5;
  bus.SetDotSize(0);
  bus.ArrowLength = 10;
  bus.ArrowWidth = 5;
  item = styles.Item(styles.AddStyle(busName, &bus));
  item->DefaultUse = 1;
  item->DefaultTarget = 2;
}
