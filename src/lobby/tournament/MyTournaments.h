#pragma once

#include <QObject>
#include <QString>

#include <vector>

#include "LobbyRecords.h"
#include "TournamentRecords.h"
#include "shell/vocab/Vocab.h"

// The player's own tournaments as far as this session has seen them, with no
// request of its own: a tournament is known to be entered from the details
// screen's information answer (`isRegistered`) and from a successful
// registration, runs from its start invitation, and is forgotten on
// unregistration or when a list shows it finished;
// the lobby's list answers keep the known ones' names, seats and states fresh;
// the running-games answer adds the tournament tables the player sits at.
// Emptied when the player logs out.
class MyTournaments : public QObject {
    Q_OBJECT

public:
    struct Entry {
        QString key;          // "t:" + tournament id, or "r:" + room id for a table in play
        QString tournamentId; // empty for a table in play
        GameType kind = GameType::sng;
        QString name;
        QString seats;        // "12/90", or what a sit-and-go row says
        std::int32_t maxPlayers = 0; // of the information answer, 0 unknown
        QString blinds;
        QString buyIn;
        QString status;
        GetCheckRunningGamedata table; // set for a table in play
        bool playing() const { return !table.roomId.isEmpty(); }
    };

    static inline const QString FinishedStatus = QStringLiteral("finished");
    static inline const QString RunningStatus = QStringLiteral("running");

    using QObject::QObject;

    // The tables in play first (in the server's order), then the entered
    // tournaments in the order they became known.
    std::vector<Entry> entries() const;
    bool isEntered(const QString &tournamentId) const;

    void noteInfo(GameType kind, const getTournamentInfoData &info);
    // `shown` is the information the details screen shows of that tournament, if any.
    void noteRegistration(GameType kind, const QString &tournamentId, bool registered,
                          const getTournamentInfoData *shown = nullptr);
    void noteSitNGos(const std::vector<TournamentRoomObject::TournamentRoom> &rows);
    void noteScheduled(const std::vector<NormalTournamentDetails::NormalTournamentData> &rows);
    // The start invitation of an entered tournament: it runs now.
    void noteStarted(const QString &tournamentId);
    // The whole running-games list (empty when the server has none).
    void noteRunning(const std::vector<GetCheckRunningGamedata> &games);
    void clear();

signals:
    void changed();

private:
    Entry *entered(const QString &tournamentId);
    Entry &enter(GameType kind, const QString &tournamentId);
    static void take(Entry &e, const getTournamentInfoData &info);
    void forget(const QString &tournamentId);

    std::vector<Entry> entered_;
    std::vector<Entry> playing_;
};
