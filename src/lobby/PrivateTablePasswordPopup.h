#pragma once

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Text.h"

class LobbyPanel;
class TableData;
class UIManager;

// The password prompt of a private cash table: the server checks the
// password ("PrivateRoomLogin"); on success the lobby row enters the table.
class PrivateTablePasswordPopup : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the lobby")
    Q_PROPERTY(ui::Text *txtTitle READ txtTitle CONSTANT)
    Q_PROPERTY(ui::InputField *inptPassword READ inptPassword CONSTANT)
    Q_PROPERTY(ui::Button *btnUnlock READ btnUnlock CONSTANT)
    Q_PROPERTY(ui::Button *btnCancel READ btnCancel CONSTANT)

public:
    static inline const QString IncorrectPasswordText = QStringLiteral("Incorrect password value");
    static inline const QString TableNotFoundText = QStringLiteral("Table not found");

    PrivateTablePasswordPopup(UIManager &shell, LobbyPanel *lobby, ui::Node *parent);

    // Keeps the row and its room id, sets the title and shows the prompt.
    void OpenTablePasswordPopup(TableData *row);
    Q_INVOKABLE void OnUnlockButtonTap();
    Q_INVOKABLE void OnCloseButtonTap();

    TableData *tableData() const { return tableData_; }
    // The room the prompt was opened for, kept while a refresh replaces its row.
    QString roomId() const { return roomId_; }
    ui::Text *txtTitle() const { return txtTitle_; }
    ui::InputField *inptPassword() const { return inptPassword_; }
    ui::Button *btnUnlock() const { return btnUnlock_; }
    ui::Button *btnCancel() const { return btnCancel_; }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void onAnswer(const QString &roomId, bool success, const QString &message);

    UIManager &shell_;
    LobbyPanel *lobby_;
    QPointer<TableData> tableData_;
    QString roomId_;
    ui::Text *txtTitle_;
    ui::InputField *inptPassword_;
    ui::Button *btnUnlock_;
    ui::Button *btnCancel_;
};
