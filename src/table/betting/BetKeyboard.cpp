/*
 * Installs itself as an event filter on whichever window the item is in and moves along when that
 * window changes. Each key event passes a chain of checks (model present, bar shown, no text field
 * in use, no Ctrl, Alt or Meta) before the model sees it, and the model's answer decides whether
 * the window still gets it.
 */
#include "BetKeyboard.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include "BetPanel.h"

BetKeyboard::BetKeyboard(QQuickItem *parent) : QQuickItem(parent) {}

BetKeyboard::~BetKeyboard()
{
    watch(nullptr);
}

void BetKeyboard::setPanel(BetPanel *panel)
{
    if (panel_ == panel)
        return;
    panel_ = panel;
    emit panelChanged();
}

void BetKeyboard::itemChange(ItemChange change, const ItemChangeData &data)
{
    // data.window is null when the item leaves its scene, which takes the filter off the old
    // window.
    if (change == ItemSceneChange)
        watch(data.window);
    QQuickItem::itemChange(change, data);
}

void BetKeyboard::watch(QQuickWindow *window)
{
    if (watched_ == window)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = window;
    if (watched_)
        watched_->installEventFilter(this);
}

bool BetKeyboard::textFieldHasFocus() const
{
    // A field of a screen that has been hidden may keep the focus: it takes
    // no typing, so it does not count.
    const QQuickItem *focus = watched_ ? watched_->activeFocusItem() : nullptr;
    // Matched by class name, which includes derived types, so controls built on these two count as
    // well.
    return focus && focus->isVisible() && focus->isEnabled()
           && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
}

bool BetKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (!panel_ || watched != watched_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // Only noted, not consumed: the press must still reach the button under it.
        panel_->setKeyboardInUse(false);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!panel_->activeInHierarchy() || !isVisible() || textFieldHasFocus())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts with Ctrl or Alt belong to the window.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const bool used = event->type() == QEvent::KeyPress
                              ? panel_->KeyPressed(key->key(), key->text(), key->isAutoRepeat(), int(key->modifiers()))
                              : panel_->KeyReleased(key->key(), key->isAutoRepeat());
        if (used)
            event->accept();
        // True stops the event here; false lets the window handle a key the model has no use for.
        return used;
    }
    default:
        return false;
    }
}
