#pragma once
// The link lines of one block variable on a connection, as a block's
// dialogs list them: "Src:y -> x" for a link into the variable, "x -> Dst:u"
// out of it, "... ->Other:u" for another taker of the same source, and an
// error line for two sources on one connection.

#include <cstdint>
#include <string>
#include <vector>

class TPlainConnection;

// The variable name with the contents of every bracket pair removed
// ("a[3].b[1]" -> "a[].b[]"; an unclosed "[" is closed at the end).
std::string VarNameWithoutIndices(const std::string& name);
// Whether a variable name (indices removed) belongs to the path: it starts
// with the path (a closing "]" or ")" of the path left out) and continues
// with the end, a blank or one of "()", ".", "[", "]".
bool VarNameInPath(const std::string& strippedName, const std::string& path);

// Lines (when given) for every end of `blockName` whose variable lies in
// `path`, against every other bound block or bus end. With `ids`, each
// line gets the connection's id text, "," and the other end's id text.
// The number of proper links (ends of opposite direction).
int32_t DescribeVarLinks(TPlainConnection& connection, std::vector<std::string>* lines,
                         const std::string& blockName, const std::string& path,
                         std::vector<std::string>* ids);
