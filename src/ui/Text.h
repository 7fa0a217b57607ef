#pragma once

#include <QColor>

#include "ui/Node.h"

namespace ui {

// A label. An invalid colour means the view's own style.
class Text : public ui::Node {
    Q_OBJECT
    QML_NAMED_ELEMENT(TextNode)
    QML_UNCREATABLE("Texts are created by their screen models")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    // Longest text a label holds; a longer one is cut with an ellipsis. Labels
    // show names, amounts and messages: laying out a text of megabytes that a
    // server sent would hold the window still for seconds.
    static constexpr qsizetype MaxLength = 2000;
    // `text` cut to at most `max` characters, the last one an ellipsis
    // (never half a character): what a label holds, and what a model's own
    // text property a view shows should hold too (laying out a long text
    // holds the window).
    static QString Bounded(const QString &text, qsizetype max = MaxLength);

    using Node::Node;

    QString text() const { return text_; }
    void setText(const QString &text);
    QColor color() const { return color_; }
    void setColor(const QColor &color);

    QString typeName() const override { return QStringLiteral("Text"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void textChanged();
    void colorChanged();

private:
    QString text_;
    QColor color_;
};

} // namespace ui
