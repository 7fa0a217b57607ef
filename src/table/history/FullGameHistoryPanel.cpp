/*
 * Shows one finished hand as header texts, player and winner rows, and a section per street. The
 * constructor builds the fixed set of sections once, hidden; SetData then empties them, fills them
 * from the history and shows only those that have events or board cards. SectionFor picks the
 * section for an event by its round name. The content fitter is switched off during the refill and
 * back on after a delay, or at once when the hand has no events.
 */
#include "FullGameHistoryPanel.h"

// Starts inactive, and SetData shows it when there is something to put in it. The board row is
// made only with hasBoard, so board() is for the flop, turn and river sections.
HandStreetSection::HandStreetSection(const QString &name, const QString &title, const QColor &color, bool hasBoard,
                                     ui::Node *parent)
    : ui::Node(name, parent, false), title_(title), color_(color)
{
    if (hasBoard)
        board_ = new CardRow(name + QStringLiteral("RoundCardContainer"), this);
    container_ = new ui::Node(QStringLiteral("rows"), this);
    rows_ = new ui::RowList<HandEventRowObject>(container_, this);
}

// Members initialise in the order they are declared, so scrollView_ must be declared before the
// containers parented to it, and those before their row lists.
FullGameHistoryPanel::FullGameHistoryPanel(const QString &name, ui::Node *parent)
    : ui::Node(name, parent, false),
      txtHeader1_(new ui::Text(QStringLiteral("txtHeader1"), this)),
      txtHeader2_(new ui::Text(QStringLiteral("txtHeader2"), this)),
      toggleStar_(new ui::Toggle(QStringLiteral("toggleStar"), this, false)),
      btnExport_(new ui::Button(QStringLiteral("btnExport"), this, false)),
      txtExportResult_(new ui::Text(QStringLiteral("txtExportResult"), this)),
      btnClose_(new ui::Button(QStringLiteral("btnClose"), this)),
      scrollView_(new ui::ScrollView(QStringLiteral("scrollView"), this)),
      transPlayerNameWithCards_(new ui::Node(QStringLiteral("transPlayerNameWithCards"), scrollView_)),
      transWinnerPlayers_(new ui::Node(QStringLiteral("transWinnerPlayers"), scrollView_, false)),
      playerRows_(new ui::RowList<PlayerNameWithCardsRowObject>(transPlayerNameWithCards_, this)),
      winnerRows_(new ui::RowList<PlayerWinnerRowObject>(transWinnerPlayers_, this))
{
    scrollView_->setHorizontal(false);
    btnClose_->setCaption(QStringLiteral("Close"));
    btnExport_->setCaption(QStringLiteral("Export"));
    // SectionFor finds sections by position: the first five must keep the order of its names, and
    // "Other" must stay at index 5.
    sections_ = {
        new HandStreetSection(QStringLiteral("transPreFlop"), Preflop, colorPreFlop, false, scrollView_),
        new HandStreetSection(QStringLiteral("transFlop"), Flop, colorFlop, true, scrollView_),
        new HandStreetSection(QStringLiteral("transTurn"), Turn, colorTurn, true, scrollView_),
        new HandStreetSection(QStringLiteral("transRiver"), River, colorRiver, true, scrollView_),
        new HandStreetSection(QStringLiteral("transShowDown"), ShowDown, colorShowDown, false, scrollView_),
        new HandStreetSection(QStringLiteral("transOther"), QStringLiteral("Other"), colorOther, false, scrollView_),
    };
    btnClose_->onClick.AddListener([this] { ClosePanel(); });
}

HandStreetSection *FullGameHistoryPanel::SectionFor(const QString &gameRound) const
{
    static const std::array<QString, 5> names = {Preflop, Flop, Turn, River, ShowDown};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (gameRound == names[i])
            return sections_[i];
    // An empty or unknown round name lands in "Other", so no event is lost.
    return sections_[5];
}

void FullGameHistoryPanel::setContentFitter(bool on)
{
    if (contentFitter_ == on)
        return;
    contentFitter_ = on;
    emit contentFitterChanged();
}

timing::Sequence FullGameHistoryPanel::EnableContentFitter(FullGameHistoryPanel *self)
{
    co_await timing::Seconds(ContentFitterDelay);
    self->setContentFitter(true);
}

void FullGameHistoryPanel::SetData(const FullGameHistoryResult::GameHistory &history)
{
    // Reset: the content's size waits, the view starts at the top, every
    // street hidden, every row gone.
    setContentFitter(false);
    scrollView_->setVerticalNormalizedPosition(1.0);
    for (HandStreetSection *section : sections_) {
        // Hidden first, so a street missing from the new hand does not show the last one's rows.
        section->SetActive(false);
        section->rows()->Clear();
    }
    playerRows_->Clear();
    winnerRows_->Clear();
    txtExportResult_->setText(QString());

    fullHistory_ = history;
    // Shown before the event loop, which starts a sequence on this node.
    SetActive(true);

    txtHeader1_->setText(history.gameName + QStringLiteral(", ") + history.stack);
    txtHeader2_->setText(HandStartedPrefix + history.dataTime + GameIdPrefix + history.gameId);

    for (const FullGameHistoryResult::Player &player : history.players)
        playerRows_->Instantiate()->SetData(player);

    transWinnerPlayers_->SetActive(!history.winners.empty());
    for (const FullGameHistoryResult::Winner &winner : history.winners)
        winnerRows_->Instantiate()->SetData(winner);

    for (const FullGameHistoryResult::HandsEvent &handEvent : history.handsEvents) {
        HandStreetSection *section = SectionFor(handEvent.gameRound);
        section->SetActive(true);
        section->rows()->Instantiate()->SetData(handEvent, section->color());
        StartSequence(EnableContentFitter(this), "ContentFitter");
    }

    // The community cards of the hand before go; each street that brought
    // some shows them (and its section, even without actions).
    const std::array<std::pair<HandStreetSection *, const std::vector<QString> *>, 3> boards = {{
        {transFlop(), &history.tableCards.Flop},
        {transTurn(), &history.tableCards.Turn},
        {transRiver(), &history.tableCards.River},
    }};
    for (const auto &[section, cards] : boards) {
        // Cleared even when the new hand has no cards for the street, because the reset above
        // empties only the event rows.
        section->board()->Clear();
        if (cards->empty())
            continue;
        section->SetActive(true);
        section->board()->SetCards(*cards);
    }
    // Without events no fitter sequence was started, so the fitter would stay off after the reset.
    if (history.handsEvents.empty())
        setContentFitter(true);
    // Comes last, so listeners find the headers, rows and boards already filled.
    emit handShown();
}

void FullGameHistoryPanel::ClosePanel()
{
    SetActive(false);
}
