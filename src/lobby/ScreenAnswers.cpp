/*
 * Builds the fallback callbacks for a screen's request, guarding each with a weak pointer to that
 * screen.
 */
#include "ScreenAnswers.h"

#include <QPointer>

#include "UIManager.h"
#include "ui/Node.h"

net::AnswerFallbacks MessagesWhileShown(ui::Node *screen, UIManager &shell, bool hideLoader)
{
    const QPointer<ui::Node> shown(screen);
    UIManager *ui = &shell;
    net::AnswerFallbacks fallbacks;
    if (hideLoader) {
        // Needs only that the screen still exists, not that it is active: a screen hidden
        // meanwhile still takes its loader down.
        fallbacks.always = [shown, ui] {
            if (shown)
                ui->HideLoader();
        };
    }
    fallbacks.failure = [shown, ui](const QString &message) {
        if (shown && shown->activeInHierarchy())
            ui->DisplayMessagePanel(message);
    };
    fallbacks.undecodable = [shown, ui] {
        if (shown && shown->activeInHierarchy())
            ui->DisplayMessagePanel(net::SomethingWentWrong);
    };
    return fallbacks;
}
