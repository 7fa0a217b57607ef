#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/RowList.h"
#include "ui/SnapScrolling.h"
#include "ui/Text.h"

class UIManager;
class PanelNewsDetails;

// One news row: today's date, the title and the short text; the long text
// is kept for the detail panel the row's tap opens.
class newsList : public ui::Node {
    Q_OBJECT
    QML_NAMED_ELEMENT(NewsListRow) // a QML type name starts with a capital
    QML_UNCREATABLE("Made by the news screen")
    Q_PROPERTY(ui::Text *Date READ Date CONSTANT)
    Q_PROPERTY(ui::Text *Title READ Title CONSTANT)
    Q_PROPERTY(ui::Text *Description READ Description CONSTANT)
    Q_PROPERTY(ui::Button *OpenButton READ OpenButton CONSTANT)

public:
    newsList(ui::Node *container, PanelNewsDetails *details);

    void SetData(const QString &title, const QString &shortText, const QString &longText);
    Q_INVOKABLE void NewsListDetailPanelOpen();
    QString LongDesc() const { return longDesc_; }

    ui::Text *Date() const { return date_; }
    ui::Text *Title() const { return title_; }
    ui::Text *Description() const { return description_; }
    ui::Button *OpenButton() const { return open_; }

    QString typeName() const override { return QStringLiteral("newsList"); }

private:
    PanelNewsDetails *details_;
    ui::Text *date_;
    ui::Text *title_;
    ui::Text *description_;
    ui::Button *open_;
    QString longDesc_;
};

// The detail panel over the news list: one item's title and long text.
class PanelNewsDetails : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the news screen")
    Q_PROPERTY(ui::Text *Title READ Title CONSTANT)
    Q_PROPERTY(ui::Text *MainDescription READ MainDescription CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)

public:
    explicit PanelNewsDetails(ui::Node *parent);

    void SetData(const QString &title, const QString &longText);
    Q_INVOKABLE void NewsListDetailPanelClose();

    ui::Text *Title() const { return title_; }
    ui::Text *MainDescription() const { return mainDescription_; }
    ui::Button *btnClose() const { return close_; }

private:
    ui::Text *title_;
    ui::Text *mainDescription_;
    ui::Button *close_;
};

// The news screen: "newsBlog" each time it is shown, one row per item (in
// the answer's order), the detail panel closed; the rows go when it hides.
// The rows are also the panels of a snapping carousel of highlights.
class NewsPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::RowListModel *rows READ rowModel CONSTANT)
    Q_PROPERTY(PanelNewsDetails *NewsDetailsPanel READ NewsDetailsPanel CONSTANT)
    Q_PROPERTY(ui::SnapScrolling *Highlights READ Highlights CONSTANT)

public:
    static inline const QString DateFormat = QStringLiteral("dd/MM/yyyy");

    NewsPanel(UIManager &shell, ui::Node *parent);

    ui::RowList<newsList> *NewsDataObj() const { return rows_; }
    ui::RowListModel *rowModel() const { return rows_; }
    PanelNewsDetails *NewsDetailsPanel() const { return details_; }
    ui::SnapScrolling *Highlights() const { return highlights_; }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void apply(const std::vector<struct GetnewsBlogResult> &items);

    UIManager &shell_;
    ui::Node *newsDataParent_;
    ui::RowList<newsList> *rows_;
    PanelNewsDetails *details_;
    ui::SnapScrolling *highlights_;
};
