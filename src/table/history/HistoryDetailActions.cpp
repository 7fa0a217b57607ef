/*
 * Joins the star toggle and the export button of the detail panel to the star store and the data
 * folder. A newly shown hand or a change of the stars sets the toggle from the store; a click on
 * the toggle goes to the store and is turned back if refused. The export writes both files before
 * it touches the clipboard. Each action reads the hand from the panel when it runs, so no copy is
 * kept here.
 */
#include "HistoryDetailActions.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include "FullGameHistoryPanel.h"
#include "HandExport.h"
#include "HandStars.h"
#include "HistoryAnswers.h"

namespace {
bool writeFile(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

void systemClipboard(const QString &text)
{
    // Only a window system has a clipboard (the tests run without one).
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::clipboard())
        QGuiApplication::clipboard()->setText(text);
    else
        qCInfo(lcHandHistory) << "no clipboard: the exported hand is in the files only";
}
} // namespace

HistoryDetailActions::HistoryDetailActions(FullGameHistoryPanel &detail, HandStars &stars, QString dataFolder,
                                           QObject *parent)
    : QObject(parent), detail_(detail), stars_(stars), folder_(std::move(dataFolder)), clipboard_(systemClipboard)
{
    detail_.btnExport()->onClick.AddListener([this] { Export(); });
    detail_.toggleStar()->onValueChanged.AddListener([this](bool on) { onStarToggled(on); });
    connect(&detail_, &FullGameHistoryPanel::handShown, this, &HistoryDetailActions::refreshStar);
    connect(&stars_, &HandStars::starsChanged, this, &HistoryDetailActions::refreshStar);
}

void HistoryDetailActions::refreshStar()
{
    const QString &gameId = detail_.fullHistory().gameId;
    // A star needs an account and a hand with an id; the export only a hand.
    detail_.toggleStar()->SetActive(!stars_.account().isEmpty() && !gameId.isEmpty());
    // With no hand id this gives off, since the store takes in no empty id.
    detail_.toggleStar()->setIsOn(stars_.IsStarred(gameId));
    detail_.btnExport()->SetActive(!folder_.isEmpty());
}

void HistoryDetailActions::onStarToggled(bool on)
{
    // A changed star needs nothing more here: starsChanged leads to refreshStar.
    if (stars_.SetStarred(detail_.fullHistory().gameId, on))
        return;
    detail_.toggleStar()->setIsOn(!on);
    detail_.txtExportResult()->setText(StarFailed);
}

void HistoryDetailActions::Export()
{
    const FullGameHistoryResult::GameHistory &hand = detail_.fullHistory();
    const QString text = history::HandExportText(hand);
    const QString folder = folder_ + QStringLiteral("/hand-exports");
    // A hand with the id "g-1023" becomes hand-g-1023.txt and hand-g-1023.json; exporting it again
    // replaces both.
    const QString stem = QStringLiteral("hand-") + history::SafeFileStem(hand.gameId);
    const QString textFile = folder + u'/' + stem + QStringLiteral(".txt");
    const QString jsonFile = folder + u'/' + stem + QStringLiteral(".json");
    // The steps stop at the first failure, and the last file paths then still name the previous
    // successful export.
    if (!QDir().mkpath(folder) || !writeFile(textFile, text) || !writeFile(jsonFile, history::HandExportJson(hand))) {
        qCWarning(lcHandHistory) << "the hand could not be exported into" << folder;
        detail_.txtExportResult()->setText(ExportFailed);
        return;
    }
    lastTextFile_ = textFile;
    lastJsonFile_ = jsonFile;
    // An empty function set through setClipboard leaves this step out.
    if (clipboard_)
        clipboard_(text);
    detail_.txtExportResult()->setText(QStringLiteral("Copied, and saved as %1.txt and .json").arg(stem));
}
