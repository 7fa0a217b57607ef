/*
 * Shows the news screen and keeps it current by asking the server again at each showing. The
 * answer goes through apply, which makes one row per item and hands those same row nodes to the
 * highlights carousel as its panels. A tap on a row passes its title and long text to the one
 * detail panel that the rows share. Since list and carousel point at the same nodes, hiding the
 * screen empties the carousel before it clears the list.
 */
#include "NewsPanel.h"

#include <QDateTime>
#include <QPointer>

#include "NewsRecords.h"
#include "ScreenAnswers.h"
#include "UIManager.h"
#include "shell/platform/Device.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "timing/Scheduler.h"

// --- a row ---------------------------------------------------------------------------------

newsList::newsList(ui::Node *container, PanelNewsDetails *details)
    : ui::Node(QStringLiteral("newsList"), container),
      details_(details),
      date_(new ui::Text(QStringLiteral("Date"), this)),
      title_(new ui::Text(QStringLiteral("Title"), this)),
      description_(new ui::Text(QStringLiteral("Description"), this)),
      open_(new ui::Button(QStringLiteral("OpenButton"), this))
{
    open_->setCaption(QStringLiteral("Read"));
    open_->onClick.AddListener([this] { NewsListDetailPanelOpen(); });
}

void newsList::SetData(const QString &title, const QString &shortText, const QString &longText)
{
    // The items carry no date: a row says the day it was loaded.
    const timing::Scheduler *clock = timing::Scheduler::current();
    // Uses the scheduler's clock when there is one and the system clock otherwise. Both give local
    // time, so 24 December 2026 reads 24/12/2026 in DateFormat.
    const QDateTime now = clock ? QDateTime::fromMSecsSinceEpoch(clock->wallClockMs()) : QDateTime::currentDateTime();
    date_->setText(now.toString(NewsPanel::DateFormat));
    title_->setText(title);
    description_->setText(shortText);
    // Held in the row without being displayed, so that a later tap can open it without another
    // request.
    longDesc_ = longText;
}

void newsList::NewsListDetailPanelOpen()
{
    // A row made without a detail panel ignores the tap.
    if (details_)
        details_->SetData(title_->text(), longDesc_);
}

// --- the detail panel ----------------------------------------------------------------------

PanelNewsDetails::PanelNewsDetails(ui::Node *parent)
    : ui::Node(QStringLiteral("NewsDetailsPanel"), parent, false),
      title_(new ui::Text(QStringLiteral("Title"), this)),
      mainDescription_(new ui::Text(QStringLiteral("MainDescription"), this)),
      close_(new ui::Button(QStringLiteral("btnClose"), this))
{
    close_->setCaption(QStringLiteral("Close"));
    close_->onClick.AddListener([this] { NewsListDetailPanelClose(); });
}

void PanelNewsDetails::SetData(const QString &title, const QString &longText)
{
    title_->setText(title);
    // A long text is shown whole, up to the toolkit's bound for any label.
    mainDescription_->setText(longText);
    MyExtension::Open(this);
    // The carousel is created after this panel under the same parent, so without this step the
    // panel would come before it in sibling order.
    SetAsLastSibling();
}

void PanelNewsDetails::NewsListDetailPanelClose()
{
    MyExtension::Close(this);
}

// --- the screen ----------------------------------------------------------------------------

NewsPanel::NewsPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("NewsPanel"), parent, false),
      shell_(shell),
      newsDataParent_(new ui::Node(QStringLiteral("NewsDataParent"), this)),
      details_(new PanelNewsDetails(this)),
      highlights_(new ui::SnapScrolling(QStringLiteral("Highlights"), this))
{
    // The factory reads details_ when a row is made, not here, so details_ has to be set before
    // the first Instantiate.
    rows_ = new ui::RowList<newsList>(
        newsDataParent_, [this](ui::Node *c) { return new newsList(c, details_); }, this);
    highlights_->panelWidth = 340;
    highlights_->panOffset = 24;
    highlights_->scaleOffset = 4;
    // The shell keeps the display on for the whole app; the carousel asks
    // for it while shown and leaves it as the shell set it when hidden.
    highlights_->keepAwake = [this](bool on) {
        if (Device *device = shell_.services().device)
            device->setKeepScreenOn(on || UIManager::KeepsScreenOn);
    };
}

void NewsPanel::OnShown()
{
    // An item left open on an earlier visit must not cover the fresh list.
    details_->NewsListDetailPanelClose();
    // The answer can arrive after the panel is destroyed. QPointer then reads as null, where a
    // captured this would dangle.
    QPointer<NewsPanel> self(this);
    shell_.SocketGameManager->GetnewsBlog(net::OnAnswer<PokerEventListResponse<GetnewsBlogResult>>(
        MessagesWhileShown(this, shell_, true), [self](const PokerEventListResponse<GetnewsBlogResult> &answer) {
            // An answer that comes after the screen was hidden is dropped too, otherwise it would
            // refill the rows OnHidden has just cleared.
            if (self && self->activeInHierarchy())
                self->apply(answer.result);
        }));
}

void NewsPanel::OnHidden()
{
    // The carousel lets go of the row nodes first, so it holds none of them when the list clears
    // them.
    highlights_->setPanels({});
    rows_->Clear();
    details_->NewsListDetailPanelClose();
}

void NewsPanel::apply(const std::vector<GetnewsBlogResult> &items)
{
    // Each load shows the answer's items afresh.
    rows_->Clear();
    for (const GetnewsBlogResult &item : items) {
        newsList *row = rows_->Instantiate();
        if (!row)
            return;
        row->SetData(item.title, item.shortDesc, item.longDesc);
    }
    // Kept in a local because both iterators below must come from the same list. The range copy
    // also turns each newsList pointer into a Node pointer, and an answer with no items gives an
    // empty carousel.
    const QList<newsList *> rows = rows_->rows();
    highlights_->setPanels(std::vector<ui::Node *>(rows.begin(), rows.end()));
}
