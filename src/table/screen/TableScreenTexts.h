#pragma once

#include <QString>
#include <QtGlobal>

namespace table {

// The table screen's fixed texts, counts and waits outside the hand's
// flights (HandPlaces.h has those). GamePanel has them as its own
// (GamePanel::LeaveQuestion).
struct TableScreenTexts {
    // Seat positions of the largest layout; a room uses as many as it has
    // seats (2 to 9). View 0 is where the own seat is drawn.
    static constexpr int MaxSeats = 9;
    static constexpr int MinSeats = 2;
    static constexpr double NextScreenSeconds = 1.0;
    static constexpr int DefaultTurnTime = 10;
    static inline const QString LeaveQuestion = QStringLiteral("Are you sure you want to leave Game? ");
    static inline const QString NotEnoughChips = QStringLiteral("You do not have enough chips to play in this table.");
    static inline const QString HandRankPrefix = QStringLiteral("Current Hand Rank: ");
    static inline const QString HandNumberPrefix = QStringLiteral("Hand #");
    static constexpr qsizetype MaxHandNumberLength = 24;
    static constexpr qsizetype MaxTableNumberLength = 48;
    // The server ended the table's game namespace (the socket's "disconnect"
    // reason); the screen joins it once again and rebuilds the table.
    static inline const QString ServerDisconnectReason = QStringLiteral("io server disconnect");
    static inline const QString RejoiningText =
        QStringLiteral("The table connection was closed by the server. Rejoining\u2026");
    // How long the re-join may take before the screen gives up, how long
    // the notice stays at least, and the time within which a second server
    // disconnect is not joined again but taken back to the lobby.
    static constexpr double RejoinWaitSeconds = 10.0;
    static constexpr double RejoinNoticeSeconds = 2.0;
    static constexpr double RejoinQuietSeconds = 30.0;
    static inline const QString RejoinFailedText =
        QStringLiteral("The table connection was closed by the server and could not be opened again. "
                       "Your game is still running: open it from the lobby.");
    // The chips PlayerAddChips adds to the own stack.
    static constexpr double PlayerAddChipsAmount = 1000;
    // How long the notice of raised blinds stays up.
    static constexpr double BlindsRaisedNoticeSeconds = 1.5;
    // The turn ring's picture while a turn runs on extra time: the ring has
    // started again over the seconds the turn now has.
    static inline const QString ExtraTimeRing = QStringLiteral("TurnExtraTime");
};

} // namespace table
