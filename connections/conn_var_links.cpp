/*
 * Lists how one block's variable is linked on a connection, as text lines and a count.
 * DescribeVarLinks takes each end of the block whose index-free name lies in the path and pairs it
 * with the connection's other bound ends; the directions of the two decide the form of the line.
 * DescribeVarAtBlock wraps this for callers that hold a Qt list.
 */
#include "connections/conn_var_links.h"

#include <QStringList>

#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "connections/plain_connection.h"
#include "interface_texts/general_words.h"
#include "scheme/block.h"

std::string VarNameWithoutIndices(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  bool inside = false;
  for (char ch : name) {
    if (inside) {
      if (ch == ']') {
        out += ']';
        inside = false;
      }
      continue;
    }
    out += ch;
    if (ch == '[') inside = true;
  }
  if (inside) out += ']';
  return out;
}

bool VarNameInPath(const std::string& strippedName, const std::string& path) {
  size_t n = path.size();
  // A path "a[]" is compared as "a[", and the name "a[].b" then goes on with "]", which the check
  // below accepts. The same check keeps "ab" out of the path "a".
  if (n > 0 && (path[n - 1] == ']' || path[n - 1] == ')')) --n;
  if (strippedName.size() < n || strippedName.compare(0, n, path, 0, n) != 0) return false;
  if (strippedName.size() == n) return true;
  const char next = strippedName[n];
  return next == ' ' || next == '(' || next == ')' || next == '.' || next == '[' || next == ']';
}

namespace {

// The name and id text of the far end `q` when it is a bound block or bus
// end; false otherwise.
bool VarLinkTarget(TConnPoint* q, std::string& name, std::string* idText) {
  // The kind is what makes the cast to the end type valid, so it is tested first. An unbound end
  // returns false with both outputs untouched.
  if (q->GetKind() == cpkBlock) {
    auto* end = static_cast<TConnBlockPoint*>(q);
    if (!end->Block) return false;
    name = end->BlockName;
    if (idText) *idText = end->Block->IdText();
    return true;
  }
  if (q->GetKind() == cpkBus) {
    auto* end = static_cast<TConnBusPoint*>(q);
    if (!end->Bus) return false;
    name = end->Bus->BusName();
    if (idText) *idText = ConnectionIdText(*end->Bus);
    return true;
  }
  return false;
}

}  // namespace

int32_t DescribeVarLinks(TPlainConnection& connection, std::vector<std::string>* lines,
                         const std::string& blockName, const std::string& path,
                         std::vector<std::string>* ids) {
  const std::string ownId = ids ? ConnectionIdText(connection) : std::string();
  int32_t count = 0;
  const int32_t points = connection.PointCount();
  for (int32_t i = 0; i < points; ++i) {
    TConnPoint* p = connection.Point(i);
    if (p->GetKind() != cpkBlock || !p->RefersToBlock(blockName)) continue;
    const std::string pv = p->GetVarName();
    if (!VarNameInPath(VarNameWithoutIndices(pv), path)) continue;
    // Every other end is paired, so a link between two ends of the same block that both lie in the
    // path is reported from either side, and counted twice if their directions differ.
    for (int32_t j = 0; j < points; ++j) {
      if (j == i) continue;
      TConnPoint* q = connection.Point(j);
      std::string target, targetId;
      if (!VarLinkTarget(q, target, ids ? &targetId : nullptr)) continue;
      const std::string far = target + ":" + q->GetVarName();
      std::string line;
      if (p->IsInput() != q->IsInput()) {
        line = p->IsInput() ? far + " -> " + pv : pv + " -> " + far;
        ++count;
      } else if (p->IsInput()) {
        line = "... ->" + far;
      } else {
        line = GeneralWord(gwConnListErrorPrefix).toStdString() + " " + far + " -> " + pv;
      }
      // Each pair adds one entry to either list given, so lines and ids that start out empty match
      // by index. The count does not depend on them.
      if (lines) lines->push_back(line);
      if (ids) ids->push_back(ownId + "," + targetId);
    }
  }
  return count;
}

int32_t TPlainConnection::DescribeVarAtBlock(QStringList* lines, const std::string& blockName,
                                             const std::string& variable, int32_t,
                                             std::vector<std::string>* references) {
  std::vector<std::string> texts;
  const int32_t count =
      DescribeVarLinks(*this, lines ? &texts : nullptr, blockName, variable, references);
  if (lines)
    for (const std::string& text : texts) lines->append(QString::fromStdString(text));
  return count;
}
