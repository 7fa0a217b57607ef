#pragma once

#include <QString>

#include "HistoryRecords.h"
#include "net/Decoded.h"

// A hand of the history as a readable text (the format is in
// docs/hand-export-format.md) and as its JSON record, and the reading of the
// text back. Pure functions, no throw.
namespace history {

inline const QString ExportFirstLine = QStringLiteral("# hold'em hand history v1");

QString HandExportText(const FullGameHistoryResult::GameHistory &hand);
net::Decoded<FullGameHistoryResult::GameHistory> ParseHandExportText(const QString &text);
// The record as indented JSON, keys in the record's order.
QString HandExportJson(const FullGameHistoryResult::GameHistory &hand);

// A file name part made from a server's text: letters, digits, '-' and '_'
// as they are (at most 64), anything else a digest, so no text can name a
// folder or a path outside the data folder.
QString SafeFileStem(const QString &text);

} // namespace history
