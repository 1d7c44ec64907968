/*
 * Answers the grid view straight from the document's source: texts, fonts and header parts are
 * worked out on each call and no cell is cached here. The row and column counts are the exception;
 * they are copied by Rebuild, so a change in the number of records or columns stays unseen until
 * it is called. An edit runs through setData, which turns the text into a number, stores it in the
 * source, signals the view and then calls CellEdited. While Source is null, cells and headers
 * answer blank and edits are refused.
 */
#include "tools/lexigrid/ui/table_grid_model.h"

#include <QFont>

#include "tools/lexigrid/editor_helpers.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/table_document.h"
#include "tools/lexigrid/utf_conversion.h"
#include "tools/lexigrid/ui/table_header_view.h"

namespace lexigrid {

TTableGridModel::TTableGridModel(TTableDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {}

// Without a source the previous counts stay, so the grid keeps its shape while its cells and
// headers answer blank.
void TTableGridModel::Rebuild() {
  beginResetModel();
  if (const TMultiTableSource* source = document_.Source) {
    rows_ = source->RecordCount();
    columns_ = source->ArgumentCount() + source->ValueCount();
  }
  endResetModel();
}

// A valid parent means a question about a cell's children; a table has none, so the answer must be
// 0.
int TTableGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TTableGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TTableGridModel::data(const QModelIndex& index, int role) const {
  const TMultiTableSource* source = document_.Source;
  if (!source || !index.isValid()) return {};
  const TMultiTableColumn* column = source->GetColumn(index.column());
  if (!column) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return CellText(source->GetCell(index.row(), index.column()), source->EmptyValue, column->Decimals);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::FontRole:
      // Argument columns come first, so with 2 arguments and 3 values the bold columns are 2, 3
      // and 4.
      if (index.column() >= source->ArgumentCount()) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    default:
      return {};
  }
}

bool TTableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TMultiTableSource* source = document_.Source;
  if (role != Qt::EditRole || !source || !index.isValid()) return false;
  const TMultiTableColumn* column = source->GetColumn(index.column());
  if (!column) return false;
  double stored = 0.0;
  // A refused text leaves the source as it was, and neither dataChanged nor CellEdited is sent.
  if (!EditedCellValue(source->GetCell(index.row(), index.column()), source->EmptyValue, value.toString(),
                       column->Decimals, UserDecimalSeparator(), &stored))
    return false;
  source->SetCell(index.row(), index.column(), stored);
  Q_EMIT dataChanged(index, index);
  if (CellEdited) CellEdited();
  return true;
}

QVariant TTableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const TMultiTableSource* source = document_.Source;
  if ((role != Qt::DisplayRole && role != kHeaderIndexRole && role != kHeaderNameRole) || !source) return {};
  // For the vertical header the section is a record index, so this must answer before the section
  // is looked up as a column.
  if (orientation == Qt::Vertical) return source->IsRecordMarked(section) ? QStringLiteral(">>") : QString();
  const TMultiTableColumn* column = source->GetColumn(section);
  if (!column) return {};
  // Value columns count from 0 again: with 2 arguments, section 3 gets index 1.
  const int inGroup = section < source->ArgumentCount() ? section : section - source->ArgumentCount();
  if (role == kHeaderIndexRole) return QString::number(inGroup);
  if (role == kHeaderNameRole) return Utf8StrToUnicode(column->Name);
  return QString::number(inGroup) + QStringLiteral("  ") + Utf8StrToUnicode(column->Name);
}

Qt::ItemFlags TTableGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || !document_.Source) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace lexigrid
