#pragma once

#include "ui/Event.h"
#include "ui/Selectable.h"

namespace ui {

// A text entry. Edits made by the player fire onValueChanged; the end of an
// edit (the view loses focus or the player confirms) fires onEndEdit. Sets
// from code fire neither. A password field is drawn masked and never shows
// its text in a dump.
class InputField : public ui::Selectable {
    Q_OBJECT
    QML_NAMED_ELEMENT(InputFieldNode)
    QML_UNCREATABLE("Input fields are created by their screen models")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged)
    Q_PROPERTY(bool password READ password WRITE setPassword NOTIFY passwordChanged)
    // 0: no limit.
    Q_PROPERTY(int characterLimit READ characterLimit WRITE setCharacterLimit NOTIFY characterLimitChanged)

public:
    using Selectable::Selectable;

    Event<QString> onValueChanged;
    Event<QString> onEndEdit;

    QString text() const { return text_; }
    void setText(const QString &text);
    QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString &text);
    bool password() const { return password_; }
    void setPassword(bool on);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);

    // The player's edit and end of edit, from the view: ignored when not
    // interactable or not shown.
    Q_INVOKABLE void userEdit(const QString &text);
    Q_INVOKABLE void userEndEdit();

    QString typeName() const override { return QStringLiteral("InputField"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void textChanged();
    void placeholderChanged();
    void passwordChanged();
    void characterLimitChanged();

private:
    QString limited(const QString &text) const;

    QString text_;
    QString placeholder_;
    bool password_ = false;
    int characterLimit_ = 0;
};

} // namespace ui
