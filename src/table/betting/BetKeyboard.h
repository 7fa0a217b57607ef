#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class BetPanel;

// The action bar's keyboard, placed in its view: it watches the window's key
// and pointer events and hands the keys to the bar's model while the bar is
// shown and no text field (chat, amount entry) has the focus. A touch or
// mouse press ends the keyboard's use (the buttons hide their key hints); a
// key press starts it. It decides nothing: the model says which keys it uses.
class BetKeyboard : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BetPanel *panel READ panel WRITE setPanel NOTIFY panelChanged)

public:
    explicit BetKeyboard(QQuickItem *parent = nullptr);
    ~BetKeyboard() override;

    BetPanel *panel() const { return panel_; }
    void setPanel(BetPanel *panel);

signals:
    void panelChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void watch(QQuickWindow *window);
    bool textFieldHasFocus() const;

    QPointer<BetPanel> panel_;
    QPointer<QQuickWindow> watched_;
};
