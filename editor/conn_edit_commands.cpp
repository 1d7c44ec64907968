/*
 * Carries out the context-menu edits on one connection or bus. A command checks its arguments, and
 * where needed asks the user, before it changes the connection. The undo record takes its first
 * image before the edit and its second after it, and goes to the undo store at the end. Edits that
 * keep the connection in one piece record that connection alone, while deleting a node or a line
 * records all connections of the subsystem. The host is then told what kind of change was made,
 * and the main controls are refreshed.
 */
#include "editor/conn_edit_commands.h"

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_connection_records.h"
#include "interface_texts/message_boxes.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kCommandHitPoint = 1;
constexpr int32_t kCommandHitPointLabel = 4;
// Yes/No with a warning icon; Yes/No with a question icon.
constexpr int kCommandWarnFlags = 52;
constexpr int kCommandAskFlags = 36;
// The one answer that lets a deletion go on; with any other the command returns false and the
// connection stays as it was.
constexpr int kCommandYes = 6;
// How a bus re-places the ends on it after its segments changed.
constexpr int32_t kRelinkAfterDelete = 0;
// Given to GeometryChanged when the points stay and only the shape of a segment changes.
constexpr int32_t kRelinkAfterReshape = 1;

bool CommandIsBus(const TPlainConnection* c) { return c->GetKind() == cnkBus; }

// A connection record opened before an edit and stored after it.
class TConnCommandRecord {
 public:
  // Without a subsystem, or with undo off, no record is made and Store does nothing, so the
  // commands need not test for either.
  explicit TConnCommandRecord(TMacroBlock* system, TConnection* connection) {
    if (!system || !SysUndoHolder().Enabled()) return;
    record_ = std::make_unique<TUndoEditConnection>(system, int32_t(connection->RuntimeId));
    record_->SaveBefore(connection);
  }
  // Must run after the last change to the connection. A command that returns without it drops the
  // record unsaved, and no undo step appears.
  void Store(TConnection* connection) {
    if (!record_) return;
    record_->SaveAfter(connection);
    SysUndoHolder().Add(std::move(record_));
  }

 private:
  std::unique_ptr<TUndoEditConnection> record_;
};

// The same for all connections and buses of the subsystem (the edit may
// split one connection into several).
class TConnDataCommandRecord {
 public:
  // The subsystem is kept because Store saves the state of the whole of it again.
  explicit TConnDataCommandRecord(TMacroBlock* system) : system_(system) {
    if (!system || !SysUndoHolder().Enabled()) return;
    record_ = std::make_unique<TUndoChangeConnData>(system);
    record_->SaveBefore(system);
  }
  // Takes no connection, since after a split the edited one no longer stands for the whole result.
  void Store() {
    if (!record_) return;
    record_->SaveAfter(system_);
    SysUndoHolder().Add(std::move(record_));
  }

 private:
  TMacroBlock* system_;
  std::unique_ptr<TUndoChangeConnData> record_;
};

// The variable end a name command acts on: a variable point hit itself, or
// any point whose name label was hit.
TConnVarPoint* CommandNamedPoint(TPlainConnection* c, int32_t point, int32_t hitKind) {
  if (!c) return nullptr;
  TConnPoint* p = c->Point(point);
  if (!p) return nullptr;
  if (hitKind == kCommandHitPoint) {
    // A hit on the point itself counts only at a block variable, a bus channel or a bus port; a
    // free end or a bend gives null.
    const int32_t kind = p->GetKind();
    if (kind != cpkBlock && kind != cpkBus && kind != cpkBusPort) return nullptr;
  } else if (hitKind != kCommandHitPointLabel) {
    return nullptr;
  }
  // A label hit skips the test of the kind above, so this cast is what turns away a point that is
  // no variable end.
  return dynamic_cast<TConnVarPoint*>(p);
}

}  // namespace

TConnEditCommands::TConnEditCommands(TMacroBlock* system, TSchemeEditHost& host)
    : system_(system), host_(host) {}

bool TConnEditCommands::Snaps() const {
  return system_ && (system_->EditorFlags & efSnap) != 0;
}

// The kind is ckObjectsDeleted when a whole connection goes and ckConnectionEdited for the other
// commands. DeleteNode makes the two host calls itself, because it stores its undo record between
// them.
void TConnEditCommands::Modified(int32_t kind) {
  host_.SetModified(system_, kind);
  host_.UpdateMainControls();
}

// Each handle is an offset from its own end of the segment. From (0,0) to (10,-20) the first is
// (3,-6) and the second (-3,6), so the new curve lies close to the old straight line. A distance
// below 3 units along an axis gives 0 there.
std::unique_ptr<TConnBezier> TConnEditCommands::OneThirdCurve(int32_t first, int32_t second,
                                                              TPoint p1, TPoint p2) {
  // Integer division truncates toward zero, as the handles are measured.
  return std::make_unique<TConnBezier>(first, second, (p2.x - p1.x) / 3, (p2.y - p1.y) / 3,
                                       (p1.x - p2.x) / 3, (p1.y - p2.y) / 3);
}

int32_t TConnEditCommands::AddNode(TPlainConnection* connection, int32_t segment, TPoint at) {
  if (!system_ || !connection || !connection->Segment(segment)) return -1;
  TConnCommandRecord record(system_, connection);
  const int32_t node = connection->InsertPoint(segment, at.x, at.y, Snaps());
  // No node was made, so the record goes away unsaved with this return.
  if (node < 0) return -1;
  connection->SendConnGeometry(1, node, 0, -1);
  Modified(ckConnectionEdited);
  record.Store(connection);
  return node;
}

bool TConnEditCommands::DeleteNode(TPlainConnection* connection, int32_t point) {
  if (!system_ || !connection || !connection->Point(point)) return false;
  // Two points hold a single segment, and without one of them nothing is left to draw. The whole
  // connection goes without a question, and the caller's pointer is dead after a true result.
  if (connection->PointCount() <= 2) return DeleteWholeConnection(connection);
  const int32_t degree = connection->SegmentCountAt(point);
  // An end has one segment and a bend two, and both go without a question. From three segments on
  // the point is a node whose branches would come apart.
  if (degree > 2) {
    const bool bus = CommandIsBus(connection);
    const int answer =
        bus ? MessageBoxByKey("DelBusNode",
                              u"Удаление этого узла вызовет отделение одной\nили нескольких "
                              u"ветвей шины. Удалять узел?",
                              nullptr, kCommandWarnFlags)
            : MessageBoxByKey("DelConnNode",
                              u"Удаление этого узла вызовет отделение одной\nили нескольких "
                              u"ветвей связи. Удалять узел?",
                              nullptr, kCommandWarnFlags);
    if (answer != kCommandYes) return false;
  }
  // Opened only after the user agreed, and for the whole subsystem, as dissolving a node can leave
  // several connections where there was one.
  TConnDataCommandRecord record(system_);
  connection->DissolvePoint(point, degree);
  connection->GeometryChanged(kRelinkAfterDelete);
  host_.SetModified(system_, ckConnectionEdited);
  record.Store();
  host_.UpdateMainControls();
  return true;
}

bool TConnEditCommands::DeleteLine(TPlainConnection* connection, int32_t segment) {
  if (!system_ || !connection) return false;
  const TConnLine* line = connection->Segment(segment);
  if (!line) return false;
  if (connection->PointCount() <= 2) return DeleteWholeConnection(connection);
  const int32_t degree1 = connection->SegmentCountAt(line->First);
  const int32_t degree2 = connection->SegmentCountAt(line->Second);
  // A degree of 1 means that this side of the segment is a dead end, so the deletion only shortens
  // the connection. With degrees 2 and 3, say, both sides carry further segments and the user must
  // agree.
  if (degree1 != 1 && degree2 != 1) {
    const int answer =
        CommandIsBus(connection)
            ? MessageBoxByKey("DelBusLine",
                              u"Удаление этой линии вызовет отделение\nчасти шины. Удалять линию?",
                              nullptr, kCommandWarnFlags)
            : MessageBoxByKey("DelConnLine",
                              u"Удаление этой линии вызовет отделение\nодной из ветвей связи. "
                              u"Удалять линию?",
                              nullptr, kCommandWarnFlags);
    if (answer != kCommandYes) return false;
  }
  TConnDataCommandRecord record(system_);
  // The degrees were counted while the segment was still there. `line` pointed into the connection
  // and must not be read from here on.
  connection->DeleteSegmentAt(segment, degree1, degree2);
  connection->GeometryChanged(kRelinkAfterDelete);
  record.Store();
  Modified(ckConnectionEdited);
  return true;
}

bool TConnEditCommands::DeleteWholeConnection(TConnection* connection) {
  if (!system_ || !connection) return false;
  // The record is made while the connection still exists, since it needs the object itself. After
  // the delete below no caller may touch the pointer, which also holds for DeleteNode and
  // DeleteLine when they end here.
  if (SysUndoHolder().Enabled())
    SysUndoHolder().Add(std::make_unique<TUndoDelConnection>(system_, connection));
  delete connection;
  Modified(ckObjectsDeleted);
  return true;
}

bool TConnEditCommands::DeleteBranch(TPlainConnection* connection, int32_t point,
                                     int32_t segment) {
  if (!system_ || !connection) return false;
  // With true the call only tells whether there is a branch to remove; the call with false further
  // down removes it. The user is thus not asked about a removal that cannot happen.
  if (!connection->DeleteBranch(point, segment, true)) return false;
  // The question stands in for undo: with undo on, the user can take the step back and is not
  // asked.
  if (!SysUndoHolder().Enabled() &&
      MessageBoxByKey("DelBranch", u"Удалить ветвь?", nullptr, kCommandAskFlags) != kCommandYes)
    return false;
  TConnCommandRecord record(system_, connection);
  connection->DeleteBranch(point, segment, false);
  connection->GeometryChanged(kRelinkAfterDelete);
  Modified(ckConnectionEdited);
  record.Store(connection);
  return true;
}

bool TConnEditCommands::ToggleCurve(TPlainConnection* connection, int32_t segment) {
  if (!connection) return false;
  const TConnLine* line = connection->Segment(segment);
  if (!line) return false;
  const TConnPoint* p1 = connection->Point(line->First);
  const TConnPoint* p2 = connection->Point(line->Second);
  if (!p1 || !p2) return false;
  std::unique_ptr<TConnLine> replacement;
  // Back to straight: the new segment keeps the two points but not the handles, so curving it
  // again starts from the one-third handles.
  if (line->GetKind() == cskBezier) {
    replacement = std::make_unique<TConnLine>(line->First, line->Second);
  } else {
    replacement = OneThirdCurve(line->First, line->Second, p1->GetPosition(false),
                                p2->GetPosition(false));
  }
  // Runs before the record is opened, so the refitted ends belong to the state that undo returns
  // to.
  connection->RefitAttached();
  TConnCommandRecord record(system_, connection);
  // The connection takes over the new segment under the same index, which the notice below relies
  // on.
  connection->ReplaceSegment(std::move(replacement), segment);
  connection->GeometryChanged(kRelinkAfterReshape);
  connection->SendConnGeometry(2, -1, 0, segment);
  Modified(ckConnectionEdited);
  record.Store(connection);
  return true;
}

bool TConnEditCommands::PlaceVarNameAuto(TPlainConnection* connection, int32_t point,
                                         int32_t hitKind) {
  TConnVarPoint* named = CommandNamedPoint(connection, point, hitKind);
  if (!named) return false;
  TConnCommandRecord record(system_, connection);
  named->Flags &= ~uint32_t(cpfLabelExplicit | cpfLabelFixed);
  named->AutoPlaceLabel(connection, point);
  // Cleared a second time because placing the label may set them; whatever AutoPlaceLabel does,
  // the label ends up neither explicit nor fixed. It is also shown, even if it was hidden before.
  named->Flags &= ~uint32_t(cpfLabelExplicit | cpfLabelFixed);
  named->Flags |= cpfLabelShown;
  connection->SendConnGeometry(4, point, 0, -1);
  Modified(ckConnectionEdited);
  record.Store(connection);
  return true;
}

bool TConnEditCommands::PlaceVarNameAtCorner(TPlainConnection* connection, int32_t point,
                                             int32_t hitKind, int32_t corner) {
  TConnVarPoint* named = CommandNamedPoint(connection, point, hitKind);
  if (!named || corner < 0 || corner > 3) return false;
  TConnCommandRecord record(system_, connection);
  // Corner 1 gives left false and up true, the right upper corner; corner 2 gives left true and up
  // false, the left lower one.
  const bool left = corner == 0 || corner == 2;
  const bool up = corner == 0 || corner == 1;
  named->PlaceLabel(left, up, connection, point, true);
  // Set after the placing, and it lasts until PlaceVarNameAuto clears it.
  named->Flags |= cpfLabelFixed;
  connection->SendConnGeometry(4, point, 0, -1);
  Modified(ckConnectionEdited);
  record.Store(connection);
  return true;
}
