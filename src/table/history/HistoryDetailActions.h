#pragma once

#include <QObject>
#include <QString>

#include <functional>

class FullGameHistoryPanel;
class HandStars;

// The star and the export of the hand a detail panel shows. The export
// writes `hand-exports/hand-<id>.txt` (the text form) and `.json` (the
// record) into the data folder and puts the text on the clipboard.
class HistoryDetailActions : public QObject {
    Q_OBJECT

public:
    static inline const QString StarFailed = QStringLiteral("The star could not be kept.");
    static inline const QString ExportFailed = QStringLiteral("The hand could not be saved.");
    using Clipboard = std::function<void(const QString &text)>;

    HistoryDetailActions(FullGameHistoryPanel &detail, HandStars &stars, QString dataFolder, QObject *parent);

    // Where the text goes besides the files (the system clipboard unless set).
    void setClipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }
    void Export();
    // The two files of the last export (empty before).
    QString lastTextFile() const { return lastTextFile_; }
    QString lastJsonFile() const { return lastJsonFile_; }

private:
    void refreshStar();
    void onStarToggled(bool on);

    FullGameHistoryPanel &detail_;
    HandStars &stars_;
    QString folder_;
    Clipboard clipboard_;
    QString lastTextFile_;
    QString lastJsonFile_;
};
